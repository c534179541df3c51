/*
 * Checks where layout groups and fitters put their children and how large they make them. Tests
 * build rows or cells under a panel, then either force a rebuild or step a frame, and read
 * positions back through the world corners. Setting a property on a row does not move anything by
 * itself; the layout follows in the canvas update of the next frame or on a forced rebuild. The
 * aspect ratio fitter is the exception here, as its result is read without either.
 */
#include "tests/platform/gui/GuiScene.h"

#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Engine::Vector2;
using Engine::Gui::LayoutElement;
using Engine::Gui::LayoutRebuilder;
using Engine::Gui::RectTransform;

class LayoutTest : public GuiScene {
protected:
    // A 200 x 500 panel whose top-left corner is at screen (0, 500).
    LayoutTest() : panel(Box("Panel", canvasObject->GetTransform(), {0, 0}, {200, 500})) {}

    // The row states only a preferred height. Its place and final size are up to the layout group
    // of its parent.
    static Engine::GameObject* Row(const std::string& name, Engine::Transform* parent, float preferredHeight) {
        auto* row = Engine::GameObject::Create<RectTransform>(name, parent);
        row->AddComponent<LayoutElement>()->SetPreferredHeight(preferredHeight);
        return row;
    }
    // Distance from the panel's top to the row's top, and the row's height.
    float TopOf(Engine::GameObject* row) const { return 500 - RectOf(row)->GetWorldCorners()[1].y; }
    // Corner 0 is the lower-left and corner 1 the upper-left. The panel's left edge is at x 0, so
    // this is also the distance from that edge.
    static float LeftOf(Engine::GameObject* row) { return RectOf(row)->GetWorldCorners()[0].x; }

    Engine::GameObject* panel;
};

TEST_F(LayoutTest, AVerticalGroupStacksOnlyActiveChildrenByPreferredSize) {
    auto* group = panel->AddComponent<Engine::Gui::VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 0});
    group->SetSpacing(5);
    // Otherwise the rows would share out the panel's spare height and not keep their preferred
    // sizes.
    group->SetChildForceExpandHeight(false);
    auto* a = Row("A", panel->GetTransform(), 50);
    auto* b = Row("B", panel->GetTransform(), 70);
    b->SetActive(false);
    auto* c = Row("C", panel->GetTransform(), 30);
    auto* ignored = Row("Ignored", panel->GetTransform(), 40);
    ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectOf(ignored)->SetAnchoredPosition({7, 7});

    // A starts below the top padding of 20, and C at 20 + 50 + 5 = 75: the hidden B and the
    // ignored row take neither height nor spacing. The width is 200 less 10 on each side, and the
    // preferred height is 20 + 50 + 5 + 30 = 105.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(panel));

    EXPECT_FLOAT_EQ(TopOf(a), 20);
    EXPECT_FLOAT_EQ(RectOf(a)->Height(), 50);
    EXPECT_FLOAT_EQ(TopOf(c), 75);
    EXPECT_FLOAT_EQ(RectOf(c)->Height(), 30);
    EXPECT_FLOAT_EQ(LeftOf(c), 10);
    EXPECT_FLOAT_EQ(RectOf(c)->Width(), 180);
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 105);
    EXPECT_EQ(RectOf(ignored)->AnchoredPosition(), Vector2(7, 7));

    // Showing a child re-lays the group in that frame's canvas update.
    b->SetActive(true);
    // B takes C's former place at 75 and pushes C to 75 + 70 + 5 = 150.
    loop.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(TopOf(b), 75);
    EXPECT_FLOAT_EQ(TopOf(c), 150);
}

TEST_F(LayoutTest, AChangedPreferredSizeIsLaidOutAtTheEndOfTheFrameOrAtOnceOnRequest) {
    auto* group = panel->AddComponent<Engine::Gui::VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    auto* a = Row("A", panel->GetTransform(), 50);
    auto* b = Row("B", panel->GetTransform(), 50);
    loop.Step(1.0 / 60);
    ASSERT_FLOAT_EQ(TopOf(b), 50);

    a->GetComponent<LayoutElement>()->SetPreferredHeight(80);
    // Still the old place: the new preferred height has only marked the layout for the next
    // update.
    EXPECT_FLOAT_EQ(TopOf(b), 50);
    loop.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(TopOf(b), 80);

    a->GetComponent<LayoutElement>()->SetPreferredHeight(10);
    // Lays out at once, without waiting for a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(panel));
    EXPECT_FLOAT_EQ(TopOf(b), 10);
}

TEST_F(LayoutTest, AHorizontalGroupAlignsUncontrolledChildrenInItsMiddle) {
    RectOf(panel)->SetSizeDelta({300, 100});
    auto* group = panel->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    group->SetChildForceExpandWidth(false);
    // The group then leaves the children's own height of 40 alone and only positions them.
    group->SetChildControlHeight(false);
    auto* a = Engine::GameObject::Create<RectTransform>("A", panel->GetTransform());
    a->AddComponent<LayoutElement>()->SetPreferredWidth(50);
    RectOf(a)->SetSizeDelta({0, 40});
    auto* b = Engine::GameObject::Create<RectTransform>("B", panel->GetTransform());
    b->AddComponent<LayoutElement>()->SetPreferredWidth(70);
    RectOf(b)->SetSizeDelta({0, 40});

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(panel));

    // 130 of 300 used: 85 on each side.
    EXPECT_FLOAT_EQ(LeftOf(a), 85);
    EXPECT_FLOAT_EQ(RectOf(a)->Width(), 50);
    // 85 + 50 + 10 = 145. Vertically each child is centred on its own: (100 - 40) / 2 = 30 from
    // the bottom.
    EXPECT_FLOAT_EQ(LeftOf(b), 145);
    EXPECT_FLOAT_EQ(RectOf(b)->Height(), 40);
    EXPECT_FLOAT_EQ(RectOf(b)->GetWorldCorners()[0].y, 30);
}

TEST_F(LayoutTest, AGridFillsRowsOfCellsFromTheUpperLeft) {
    auto* grid = panel->AddComponent<Engine::Gui::GridLayoutGroup>();
    grid->SetPadding({5, 0, 5, 0});
    grid->SetCellSize({60, 50});
    grid->SetSpacing({2, 5});
    grid->SetConstraint(Engine::Gui::GridLayoutGroup::Constraint::FixedColumnCount);
    // Three columns need 5 + 3 * 60 + 2 * 2 = 189 of the panel's 200, so the fourth cell opens the
    // second row.
    grid->SetConstraintCount(3);
    std::vector<Engine::GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Engine::GameObject::Create<RectTransform>("Cell" + std::to_string(i), panel->GetTransform()));

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(panel));

    // Columns advance by 60 + 2 and rows by 50 + 5, so the third cell starts at 129 and the second
    // row at 5 + 55 = 60.
    EXPECT_FLOAT_EQ(LeftOf(cells[2]), 5 + 2 * 62);
    EXPECT_FLOAT_EQ(TopOf(cells[2]), 5);
    EXPECT_FLOAT_EQ(LeftOf(cells[3]), 5);
    EXPECT_FLOAT_EQ(TopOf(cells[3]), 60);
    EXPECT_EQ(RectOf(cells[4])->GetRect().Size(), Vector2(60, 50));
    EXPECT_FLOAT_EQ(grid->PreferredHeight(), 5 + 50 + 5 + 50);
}

TEST_F(LayoutTest, AContentSizeFitterGrowsTheContentToNestedPreferredSizes) {
    auto* content = Engine::GameObject::Create<RectTransform>("Content", panel->GetTransform());
    RectOf(content)->SetAnchorMin({0, 1});
    RectOf(content)->SetAnchorMax({1, 1});
    // Anchored across the panel's top edge with the pivot at its own top, the content grows
    // downwards, so distances from the panel's top also hold inside it.
    RectOf(content)->SetPivot({0.5f, 1});
    RectOf(content)->SetSizeDelta({0, 0});
    auto* outer = content->AddComponent<Engine::Gui::VerticalLayoutGroup>();
    outer->SetSpacing(4);
    outer->SetChildForceExpandHeight(false);
    using FitMode = Engine::Gui::ContentSizeFitter::FitMode;
    content->AddComponent<Engine::Gui::ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    Row("Header", content->GetTransform(), 30);
    // A section that is itself a column of two rows reports their sum.
    auto* section = Engine::GameObject::Create<RectTransform>("Section", content->GetTransform());
    section->AddComponent<Engine::Gui::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    Row("First", section->GetTransform(), 20);
    auto* second = Row("Second", section->GetTransform(), 25);

    // One frame settles both levels: the section's 20 + 25 = 45 has to be known before the content
    // can come to 30 + 4 + 45 = 79.
    loop.Step(1.0 / 60);

    EXPECT_FLOAT_EQ(RectOf(section)->Height(), 45);
    EXPECT_FLOAT_EQ(RectOf(content)->Height(), 30 + 4 + 45);
    EXPECT_FLOAT_EQ(TopOf(second), 30 + 4 + 20);

    // The change is made in the inner column but has to reach the fitter two levels up, which
    // shrinks the content to 54.
    second->SetActive(false);
    loop.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(RectOf(content)->Height(), 30 + 4 + 20);
}

TEST_F(LayoutTest, AnAspectRatioFitterHoldsTheRatioBySideOrInsideTheParent) {
    auto* picture = Box("Picture", panel->GetTransform(), {0, 0}, {150, 10});
    auto* fitter = picture->AddComponent<Engine::Gui::AspectRatioFitter>();
    fitter->SetAspectRatio(1.5f);
    fitter->SetAspectMode(Engine::Gui::AspectRatioFitter::AspectMode::WidthControlsHeight);
    // The width of 150 is kept and the height follows: 150 / 1.5 = 100.
    EXPECT_EQ(RectOf(picture)->GetRect().Size(), Vector2(150, 100));

    fitter->SetAspectMode(Engine::Gui::AspectRatioFitter::AspectMode::FitInParent);
    // The parent is 200 x 500. Full height would need a width of 750, so the width limits the fit
    // and the height is about 133.3, a rounded value, hence Near.
    EXPECT_TRUE(Near(RectOf(picture)->GetRect().Size(), {200, 200 / 1.5f}));
    fitter->SetAspectMode(Engine::Gui::AspectRatioFitter::AspectMode::EnvelopeParent);
    // Covering the parent works the other way round: a width of 200 would cover only 133.3 of the
    // height, so the height rules and the width grows to 750.
    EXPECT_TRUE(Near(RectOf(picture)->GetRect().Size(), {500 * 1.5f, 500}));
}

} // namespace
} // namespace Testing
