/*
 * Drags, swipes and steps a pager of five pages and checks which page is centred, which pages are
 * awake and which dot is lit; the last test covers the slider and the hover detector. The fixture
 * works in a fixed order: a popup to open later, the pager, Begin, the pages, then page 2 and half
 * a second for the slide to end. While the pager is shown its index changes at once but the
 * container and the dots follow over time, so tests run the loop before they read positions.
 */
#include "ui/controls/EnhancedPage.h"
#include "ui/controls/EnhancedSlider.h"
#include "ui/controls/PagerPrefabs.h"

#include "platform/engine/Input.h"
#include "platform/gui/BoxCollider2D.h"
#include "platform/gui/Image.h"
#include "tests/ui/popup/PopupScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View;
using Engine::TouchPhase;
using Engine::Vector2;

// Width of a page and of the pager's window alike, so one page fills it and neighbours rest 400
// apart.
constexpr float PageWidth = 400;

Engine::GameObject* BuildPage(Engine::Transform* parent) {
    auto* object = Engine::GameObject::Create<Engine::Gui::RectTransform>("Page", parent);
    static_cast<Engine::Gui::RectTransform*>(object->GetTransform())->SetSizeDelta({PageWidth, 300});
    object->AddComponent<EnhancedPageItem>();
    return object;
}

// A pager of five pages centred on the screen, at rest on the middle page.
class PagerTest : public Testing::PopupScene {
protected:
    PagerTest() {
        AddPopup(PopupName::Message);
        pager = Prefabs::BuildEnhancedPage(CanvasRect(), {PageWidth, 300}, Engine::Prefab("Page", BuildPage));
        Begin();
        pager->Init(5);
        pager->SetIndex(2);
        Run(0.5);
    }

    void Finger(Vector2 at, TouchPhase phase) {
        Engine::Input::FeedTouch({0, at, {}, phase});
        loop.RunFrames(1);
    }
    // Down at the centre, then through the moves, then up where the last move ended.
    void Gesture(const std::vector<Vector2>& moves) {
        // The moves are steps, not places: {-25, 5} and {-60, 0} take the finger to (375, 305) and
        // then to (315, 305).
        Vector2 at{400, 300};
        Finger(at, TouchPhase::Began);
        for (const Vector2 move : moves) Finger(at = at + move, TouchPhase::Moved);
        Finger(at, TouchPhase::Ended);
    }
    float ContainerX() const { return pager->Container->LocalPosition().x; }
    // Where the container rests with page i centred.
    static float RestingX(int i) { return -PageWidth / 2 - PageWidth * static_cast<float>(i); }
    std::vector<int> ActivePages() const {
        std::vector<int> active;
        for (int i = 0; i < pager->NumberItem(); ++i)
            if (pager->GetItem(i)->IsActive) active.push_back(i);
        return active;
    }
    float DotAlpha(int i) const { return pager->PageStatusBar->listPages[i]->Color().a; }

    EnhancedPage* pager = nullptr;
};

TEST_F(PagerTest, AMostlySidewaysDragTurnsThePageTheFingerWentAndAnUpwardOneIsLeftAlone) {
    // RestingX(2) is -200 - 2 * 400 = -1000.
    EXPECT_NEAR(ContainerX(), RestingX(2), 1e-3);
    EXPECT_EQ(ActivePages(), std::vector<int>{2});
    // The first move settles the matter: {10, 30} goes more up than sideways, and the sideways
    // step after it no longer starts a drag, while 20 against 20 does. A first move of 15 is too
    // short, one of 25 is enough.
    const struct {
        std::vector<Vector2> moves;
        bool drags;
        int index;
        std::vector<int> active;
    } cases[] = {
        {{{10, 30}, {-60, 0}}, false, 2, {2}},   // up first: the pager lets the touch go
        {{{-25, 5}, {-60, 0}}, true, 3, {3}},    // left: the next page
        {{{25, -5}, {60, 0}}, true, 1, {1}},     // right: the previous page
        {{{-20, 20}, {-40, 0}}, true, 3, {3}},   // a tie is sideways
        // Back to where the drag began: no turn, and the neighbours woken by the drag stay so.
        {{{-25, 0}, {-60, 0}, {60, 0}}, true, 2, {1, 2, 3}},
        {{{-15, 0}}, false, 2, {2}},             // under the threshold
    };
    for (const auto& c : cases) {
        int moved = 0, ended = 0;
        const auto movedToken = pager->BeginDragHandler.Add([&moved](const void*, const Base::EventArgs&) { ++moved; });
        const auto endedToken = pager->EndDragHandler.Add([&ended](const void*, const Base::EventArgs&) { ++ended; });
        Gesture(c.moves);
        Run(0.5);
        EXPECT_EQ(moved > 0, c.drags) << "case to " << c.index;
        EXPECT_EQ(ended, c.drags ? 1 : 0);
        EXPECT_EQ(pager->Index(), c.index);
        EXPECT_NEAR(ContainerX(), RestingX(c.index), 1e-3) << "re-centred";
        EXPECT_EQ(ActivePages(), c.active);
        EXPECT_EQ(pager->FindLeastItem(), c.index);
        pager->BeginDragHandler.Remove(movedToken);
        pager->EndDragHandler.Remove(endedToken);
        pager->SetIndex(2);
        Run(0.5);
        // Puts to sleep the neighbours that a drag without a turn leaves awake, as the next case
        // may expect page 2 alone. Page 2 itself is spared by passing -1, which matches no page.
        for (int i = 0; i < 5; ++i) pager->DeactiveItem(i == 2 ? -1 : i);
    }
}

TEST_F(PagerTest, TheLastPageSlidesBackAndAnOpenPopupHoldsThePagerStill) {
    pager->SetIndex(4);
    Run(0.5);
    // A drag to the left asks for the page after 4, which does not exist, so the container must
    // return.
    Gesture({{-30, 0}, {-100, 0}});
    Run(0.5);
    EXPECT_EQ(pager->Index(), 4);
    EXPECT_NEAR(ContainerX(), RestingX(4), 1e-3);

    Popups().ShowPopup(PopupName::Message);
    Run(1);
    // A drag to the right, where page 3 would be next, so only the open popup can explain that the
    // index stays.
    Gesture({{30, 0}, {100, 0}});
    Run(0.5);
    EXPECT_EQ(pager->Index(), 4);
    EXPECT_NEAR(ContainerX(), RestingX(4), 1e-3);
}

TEST_F(PagerTest, TheIndexIsClampedAndTheDotOfTheShownPageIsLit) {
    // Five pages allow 0 to 4: 7 becomes 4 and -3 becomes 0.
    const struct {
        int set, shown;
    } cases[] = {{7, 4}, {-3, 0}, {3, 3}};
    for (const auto& c : cases) {
        pager->SetIndex(c.set);
        Run(0.7);
        EXPECT_EQ(pager->Index(), c.shown);
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(DotAlpha(i), i == c.shown ? 1.0f : 0.5f) << c.set << " dot " << i;
    }
}

TEST_F(PagerTest, TheDotsFollowAtOnceWhileThePagerIsHiddenAndATenthOfASecondLaterWhileShown) {
    PageStatus* dots = pager->PageStatusBar.Get();
    pager->SetIndex(4);
    // Three frames are about 0.05 s, half the delay; the next 0.1 s carries the dots past it.
    loop.RunFrames(3);
    EXPECT_EQ(dots->currentPage, dots->listPages[2]) << "not yet";
    Run(0.1);
    EXPECT_EQ(dots->currentPage, dots->listPages[4]);
    Run(0.5);
    EXPECT_EQ(ActivePages(), std::vector<int>{4});

    pager->GetGameObject()->SetActive(false);
    EXPECT_TRUE(ActivePages().empty()) << "the shown page is told it is hidden";
    pager->SetIndex(1);
    EXPECT_EQ(dots->currentPage, dots->listPages[1]);
    // The page chosen while the pager was hidden is woken when it is shown again.
    pager->GetGameObject()->SetActive(true);
    EXPECT_TRUE(pager->GetItem(1)->IsActive);
}

TEST_F(PagerTest, SwipesTurnThePageAndOnlyLeftAndRightCount) {
    const struct {
        DirectionSwipe direction;
        int index;
    } cases[] = {{DirectionSwipe::left, 3}, {DirectionSwipe::left, 4}, {DirectionSwipe::left, 4},
                 {DirectionSwipe::right, 3}, {DirectionSwipe::up, 3}, {DirectionSwipe::down, 3}};
    // Each row goes on from the one before, starting at page 2: the third swipe left finds no page
    // after 4. The handler is called directly, so no touch is involved.
    for (const auto& c : cases) {
        pager->OnSwipeEventHandler(nullptr, SwipeEventArgs{c.direction});
        EXPECT_EQ(pager->Index(), c.index);
    }
}

TEST_F(PagerTest, ClearAllLetsThePagerBeBuiltAgain) {
    pager->ClearAll();
    EXPECT_EQ(pager->NumberItem(), 0);
    EXPECT_TRUE(pager->PageStatusBar->listPages.empty());
    pager->SetIndex(1);
    EXPECT_EQ(pager->Index(), 2) << "nothing to show";
    pager->Init(2);
    EXPECT_EQ(pager->NumberItem(), 2);
    // Counted on the container, so pages left over from the first five would show up here.
    EXPECT_EQ(pager->Container->GetTransform()->ChildCount(), 2u);
    pager->SetIndex(1);
    Run(0.5);
    EXPECT_NEAR(ContainerX(), RestingX(1), 1e-3);
}

TEST_F(PagerTest, TheSliderTellsEveryDragStepAndTheHoverDetectorTheMouseComingAndGoing) {
    EnhancedSlider* slider = Prefabs::BuildEnhancedSlider(CanvasRect(), {300, 40});
    RectOf(slider->GetGameObject())->SetAnchoredPosition({0, -200});
    int drags = 0;
    (void)slider->DragHandler.Add([&drags](const void*, const Base::EventArgs&) { ++drags; });
    Run(0.1);
    ui.Drag(*slider->GetGameObject(), {100, 0}, 5);
    EXPECT_GT(drags, 0);
    EXPECT_GT(slider->Value(), slider->MinValue());

    auto* hovered = Box("Hover", CanvasRect(), {0, 0}, {100, 100});
    auto* collider = hovered->AddComponent<Engine::Gui::BoxCollider2D>();
    collider->SetSize({100, 100});
    // The box's origin is its lower left corner, so an offset of half the size puts the collider
    // over it, from 0 to 100 both ways; the mouse at 50 is inside and at 500 outside.
    collider->SetOffset({50, 50});
    auto* detector = hovered->AddComponent<DetectMouseHover>();
    std::vector<std::string> seen;
    (void)detector->MouseEnterHandler.Add([&](const void*, DetectMouseHover* const& d) { seen.push_back(d == detector ? "enter" : "?"); });
    (void)detector->MouseExitHandler.Add([&](const void*, DetectMouseHover* const& d) { seen.push_back(d == detector ? "exit" : "?"); });
    Engine::Input::SetMousePosition({50, 50, 0});
    loop.RunFrames(2);
    Engine::Input::SetMousePosition({500, 500, 0});
    loop.RunFrames(2);
    // A "?" would mean that an event handed over some other detector.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
}

} // namespace
