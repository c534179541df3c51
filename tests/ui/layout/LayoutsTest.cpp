/*
 * Checks where three layouts place their children: a grid filled from the top or the bottom, a
 * symmetric row, and a horizontal group that grows with its content. The grid and the group do
 * their work when a frame runs, while the symmetric row is rebuilt by a direct call. Expected
 * positions are local to the container, so they depend on its pivot and on the pivot of each
 * child. The group tests also follow the anchor, the child whose screen position is held still
 * while the others change.
 */
#include "ui/layout/Layouts.h"

#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::Component;
using Engine::Vector2;
using Engine::Gui::RectTransform;

class LayoutsTest : public Testing::UiScene {
protected:
    // A container with its pivot at its top-left corner, as the grid expects.
    RectTransform* Container(Vector2 size) {
        RectTransform* rect = RectOf(Box("Grid", CanvasRect(), {100, 100}, size));
        // With the pivot at the top left, local x runs from 0 to the right and local y from 0
        // downward as negative numbers, which the expected positions rely on.
        rect->SetPivot({0, 1});
        return rect;
    }
    std::vector<RectTransform*> Children(RectTransform* parent, int n, Vector2 size = {10, 10}) {
        std::vector<RectTransform*> made;
        for (int i = 0; i < n; ++i) made.push_back(RectOf(Box("C" + std::to_string(i), parent, {0, 0}, size)));
        return made;
    }
    static Vector2 At(const RectTransform* rect) { return {rect->LocalPosition().x, rect->LocalPosition().y}; }
};

TEST_F(LayoutsTest, TheGridCentresItsRowsAndTheLastRowOnItsOwnCount) {
    RectTransform* grid = Container({400, 300});
    auto* layout = grid->GetGameObject()->AddComponent<EnhancedLayoutGird>();
    layout->CellSize = {100, 50};
    layout->Spacing = {10, 20};
    layout->Column = 3;
    std::vector<RectTransform*> cells = Children(grid, 6);
    cells[5]->GetGameObject()->SetActive(false);  // an inactive child takes no cell
    loop.RunFrames(1);
    // Rows: W(3) = 320 from x 40, W(2) = 210 from x 95; H(2) = 120, so the block starts at y -90.
    const std::vector<Vector2> expected{{40, -90}, {150, -90}, {260, -90}, {95, -160}, {205, -160}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Testing::Near(At(cells[i]), expected[i])) << i;
        EXPECT_EQ(cells[i]->Pivot(), (Vector2{0, 1}));
        EXPECT_EQ(cells[i]->SizeDelta(), layout->CellSize);
    }
}

TEST_F(LayoutsTest, TheBottomGridFillsUpwardFromTheRightWithTheLastChildFirst) {
    RectTransform* grid = Container({400, 300});
    auto* layout = grid->GetGameObject()->AddComponent<EnhancedLayoutGird>();
    layout->Type = TypeEnhancedLayoutGird::BottomCenter;
    layout->CellSize = {100, 50};
    layout->Spacing = {10, 20};
    layout->Column = 3;
    std::vector<RectTransform*> cells = Children(grid, 5);
    loop.RunFrames(1);
    // The last three children fill the bottom row from x 360 leftward; the first two the top row
    // from x 305, both mirrored about the centre of the grid's block.
    const std::vector<Vector2> expected{{195, -140}, {305, -140}, {140, -210}, {250, -210}, {360, -210}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Testing::Near(At(cells[i]), expected[i])) << i;
        EXPECT_EQ(cells[i]->Pivot(), (Vector2{1, 0}));
    }
}

TEST_F(LayoutsTest, TheSymmetricRowSpacesItsShownChildrenByHalfTheFirstWidth) {
    RectTransform* row = RectOf(Box("Row", CanvasRect(), {0, 0}, {400, 100}));
    auto* layout = row->GetGameObject()->AddComponent<HorizontalArrangeLayout>();
    std::vector<RectTransform*> items = Children(row, 4, {100, 40});
    // Nonzero y and z make it visible that the layout keeps y and sets z to 0.
    for (RectTransform* item : items) item->SetLocalPosition({0, 7, 3});
    items[3]->GetGameObject()->SetActive(false);
    layout->Rebuild();
    // The step is half the first width, 100 / 2 = 50, and three shown children spread evenly
    // around 0.
    const std::vector<float> xs{-50, 0, 50};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_FLOAT_EQ(items[i]->LocalPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(items[i]->LocalPosition().y, 7) << "y stays";
        EXPECT_FLOAT_EQ(items[i]->LocalPosition().z, 0);
    }
    items[1]->GetGameObject()->SetActive(false);
    items[2]->GetGameObject()->SetActive(false);
    // An x that the layout would not produce itself shows whether a lone child is moved.
    items[0]->SetLocalPosition({33, 7, 0});
    layout->Rebuild();
    EXPECT_FLOAT_EQ(items[0]->LocalPosition().x, 33) << "one child alone is left where it is";
}

class HorizontalGroupTest : public LayoutsTest {
protected:
    HorizontalGroupTest() {
        // The width starts at 0 and the height at 60, so the size checked later can only come from
        // the children and the margins.
        group = RectOf(Box("Group", CanvasRect(), {200, 300}, {0, 60}));
        group->SetPivot({0, 0.5f});
        layout = group->GetGameObject()->AddComponent<Control::EnhancedHorizontalLayoutGroup>();
        layout->Space = 10;
        layout->RectOffset.left = 5;
        layout->RectOffset.right = 7;
        layout->RectOffset.top = 2;
        layout->RectOffset.bottom = 3;
        items = Children(group, 3, {40, 20});
        // Centre pivots make each child's local x its middle, which the expected positions count
        // on.
        for (RectTransform* item : items) item->SetPivot({0.5f, 0.5f});
        loop.RunFrames(1);
    }
    float ScreenX(const RectTransform* rect) const { return rect->Position().x; }

    RectTransform* group = nullptr;
    Control::EnhancedHorizontalLayoutGroup* layout = nullptr;
    std::vector<RectTransform*> items;
};

TEST_F(HorizontalGroupTest, ChildrenLineUpAfterTheLeftMarginAndTheGroupTakesTheirSize) {
    // The first middle is the left margin 5 plus half of 40, which is 25; each next one is 40 + 10
    // = 50 further. The width is 3 * 40 + 2 * 10 = 140 plus the margins 5 + 7.
    EXPECT_FLOAT_EQ(items[0]->LocalPosition().x, 25);
    EXPECT_FLOAT_EQ(items[1]->LocalPosition().x, 75);
    EXPECT_FLOAT_EQ(items[2]->LocalPosition().x, 125);
    EXPECT_EQ(group->SizeDelta(), (Vector2{140 + 12, 20 + 5}));
    EXPECT_EQ(layout->Anchor(), items[1]) << "the middle child anchors the row";
}

TEST_F(HorizontalGroupTest, TheAnchorChildStaysStillWhileAnotherGrows) {
    const float before = ScreenX(items[1]);
    items[0]->SetSizeDelta({100, 20});
    loop.RunFrames(1);
    // The comparison is made on screen because the growing neighbour pushes the middles apart from
    // 50 to 80, and the anchor must not be the one that moves.
    EXPECT_NEAR(ScreenX(items[1]), before, 1e-3);
    EXPECT_NEAR(items[1]->LocalPosition().x - items[0]->LocalPosition().x, 50 + 10 + 20, 1e-3);
}

TEST_F(HorizontalGroupTest, ATargetAnchorsTheRowUntilItLeavesTheGroup) {
    // The target becomes the anchor at once, without waiting for a frame.
    layout->UpdateRect(items[2]);
    EXPECT_EQ(layout->Anchor(), items[2]);
    const float before = ScreenX(items[2]);
    items[0]->SetSizeDelta({80, 20});
    loop.RunFrames(1);
    EXPECT_NEAR(ScreenX(items[2]), before, 1e-3);
    // Once the target has left the group, the next frame clears it and the anchor is chosen by
    // position again: index 1 of three children, index 0 of two.
    items[2]->SetParent(CanvasRect());
    loop.RunFrames(1);
    EXPECT_FALSE(layout->target);
    EXPECT_EQ(layout->Anchor(), items[0]) << "of two children the left middle one";
}

TEST_F(HorizontalGroupTest, AGroupWithoutChildrenForgetsItsAnchor) {
    // The pointers in items are dead after this loop, so only the layout is asked from here on.
    for (RectTransform* item : items) Engine::Object::DestroyImmediate(item->GetGameObject());
    loop.RunFrames(1);
    EXPECT_EQ(layout->Anchor(), nullptr);
    EXPECT_TRUE(layout->Items().empty());
}

} // namespace
