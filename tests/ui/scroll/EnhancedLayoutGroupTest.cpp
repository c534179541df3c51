/*
 * Checks how the layout groups place children by their centres, fit their own rectangle around
 * them and keep the picture still when children come or go. Each test adds children, calls
 * UpdateRect directly and reads the results at once, so no frames are run. State carries over
 * between calls: the middle child remembered by one layout is the reference whose shift the next
 * layout cancels by moving the row.
 */
#include "ui/scroll/EnhancedLayoutGroup.h"

#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

namespace Scroll = Com::Ombrix::View::Component::Control::Scroll;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Gui::RectTransform;

class EnhancedLayoutGroupTest : public Testing::UiScene {
protected:
    EnhancedLayoutGroupTest() {
        row = RectOf(Box("Row", CanvasRect(), {100, 300}, {50, 50}));
        // The pivot on the left edge makes a child's local x its distance from the row's left
        // edge, so padding and widths add up directly.
        row->SetPivot({0, 0.5f});
        group = row->GetGameObject()->AddComponent<Scroll::EnhancedHorizontalLayoutGroup>();
        group->RectOffset = Engine::Gui::RectOffset{10, 7, 3, 4};
        group->Space = 5;
    }
    RectTransform* Child(float width, float height = 40) const {
        auto* child = RectOf(Engine::GameObject::Create<RectTransform>("Item", row));
        child->SetSizeDelta({width, height});
        return child;
    }
    static float X(const RectTransform* rect) { return rect->LocalPosition().x; }

    RectTransform* row = nullptr;
    Scroll::EnhancedHorizontalLayoutGroup* group = nullptr;
};

TEST_F(EnhancedLayoutGroupTest, ARowPlacesCentresAfterPaddingAndSpacingAndFitsItsRectangle) {
    RectTransform* a = Child(100);
    RectTransform* b = Child(200, 60);
    RectTransform* c = Child(100);
    group->UpdateRect();
    // Padding 10 plus half of 100 is 60; 10 + 100 + 5 + half of 200 is 215; 10 + 100 + 5 + 200 + 5
    // + half of 100 is 370. The row's height comes from the tallest child, 60, plus the vertical
    // padding.
    EXPECT_FLOAT_EQ(X(a), 60);
    EXPECT_FLOAT_EQ(X(b), 215);
    EXPECT_FLOAT_EQ(X(c), 370);
    EXPECT_TRUE(Testing::Near(row->SizeDelta(), {100 + 5 + 200 + 5 + 100 + 10 + 7, 60 + 3 + 4}));
    EXPECT_EQ(group->midRectTransform.Get(), b);
    EXPECT_TRUE(Testing::Near(row->AnchoredPosition(), {100, 300})) << "the first layout does not move the row";
}

TEST_F(EnhancedLayoutGroupTest, AChildAddedAtTheFrontLeavesTheOthersInPlaceOnScreen) {
    std::vector<RectTransform*> children{Child(100), Child(200), Child(100)};
    group->UpdateRect();
    std::vector<float> before;
    for (const RectTransform* child : children) before.push_back(child->Position().x);
    const float rowX = row->LocalPosition().x;

    RectTransform* added = Child(100);
    added->SetAsFirstSibling();
    group->UpdateRect();
    // The new child and its gap push the old middle child from 215 to 320. The row moves left by
    // that same 105, so on screen nothing shifts.
    EXPECT_FLOAT_EQ(X(children[1]), 320);
    EXPECT_NEAR(row->LocalPosition().x, rowX - 105, 1e-3) << "moved back by the reference child's shift";
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_NEAR(children[i]->Position().x, before[i], 1e-3) << i;
    EXPECT_EQ(group->midRectTransform.Get(), children[0]) << "the left of the two middle children";
}

TEST_F(EnhancedLayoutGroupTest, InactiveChildrenTakeNoPlaceScaledOnesTakeTheirScaledWidth) {
    RectTransform* a = Child(100);
    RectTransform* hidden = Child(500);
    RectTransform* wide = Child(100);
    hidden->GetGameObject()->SetActive(false);
    wide->SetLocalScale({2, 1, 1});
    // The hidden child is passed as the target to show that being inactive does not disqualify it:
    // it gets no place in the row, yet it becomes the reference.
    group->UpdateRect(hidden);
    EXPECT_FLOAT_EQ(X(a), 60);
    EXPECT_FLOAT_EQ(X(wide), 60 + 50 + 100 + 5);
    EXPECT_FLOAT_EQ(row->SizeDelta().x, 100 + 5 + 200 + 10 + 7);
    EXPECT_EQ(group->ListRectsItem.size(), 2u);
    EXPECT_EQ(group->target.Get(), hidden) << "a caller's target stays while it is a child";
    EXPECT_EQ(group->midRectTransform.Get(), hidden);

    // Once the target belongs to another parent, the next layout has to drop it, or the row would
    // follow a rectangle outside itself.
    hidden->SetParent(CanvasRect());
    group->UpdateRect();
    EXPECT_EQ(group->target.Get(), nullptr);
}

TEST_F(EnhancedLayoutGroupTest, WithoutChildrenTheRowKeepsItsSizeAndPositionAndForgetsItsReference) {
    RectTransform* only = Child(100);
    group->UpdateRect();
    // Saved while one child is present: 10 + 100 + 7 = 117 wide. An empty layout must not shrink
    // the row to its bare padding.
    const Vector2 size = row->SizeDelta();
    Engine::Object::DestroyImmediate(only->GetGameObject());
    group->UpdateRect();
    EXPECT_TRUE(Testing::Near(row->SizeDelta(), size));
    EXPECT_TRUE(Testing::Near(row->AnchoredPosition(), {100, 300}));
    EXPECT_EQ(group->midRectTransform.Get(), nullptr);
    EXPECT_TRUE(group->ListRectsItem.empty());
}

TEST_F(EnhancedLayoutGroupTest, AColumnStacksFromTheBottomUp) {
    auto* column = RectOf(Box("Column", CanvasRect(), {400, 100}, {50, 50}));
    // With the pivot on the bottom edge, local y is the height above that edge. The first child is
    // centred at 10 + 50 = 60 and the second at 10 + 100 + 5 + 25 = 140.
    column->SetPivot({0.5f, 0});
    auto* stack = column->GetGameObject()->AddComponent<Scroll::EnhancedVerticalLayoutGroup>();
    stack->RectOffset = Engine::Gui::RectOffset{1, 2, 3, 10};
    stack->Space = 5;
    std::vector<RectTransform*> children;
    for (const Vector2 size : {Vector2{80, 100}, Vector2{120, 50}}) {
        children.push_back(RectOf(Engine::GameObject::Create<RectTransform>("Item", column)));
        children.back()->SetSizeDelta(size);
    }
    stack->UpdateRect();
    EXPECT_FLOAT_EQ(children[0]->LocalPosition().y, 60);
    EXPECT_FLOAT_EQ(children[1]->LocalPosition().y, 60 + 50 + 25 + 5);
    EXPECT_TRUE(Testing::Near(column->SizeDelta(), {120 + 1 + 2, 100 + 5 + 50 + 3 + 10}));
}

} // namespace
