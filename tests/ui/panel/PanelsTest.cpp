/*
 * Drives three kinds of panel with simulated touches: notices that can be dragged away, pages that
 * take turns, and small panels of which one is open at a time. Notices report through four events,
 * which the fixture turns into words in a log, so a test can check what happened and that nothing
 * else did. Time matters throughout: the tests run the loop long enough for a movement to end
 * before reading positions, or stop it halfway to catch a fade.
 */
#include "ui/controls/EnhancedButton.h"
#include "ui/panel/DragablePanel.h"
#include "ui/panel/PanelPrefabs.h"
#include "ui/panel/SmallPanel.h"
#include "ui/panel/SwitchingPanel.h"

#include "platform/engine/Input.h"
#include "platform/gui/CanvasGroup.h"
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View;
using Engine::Vector2;

// Notices, pages and pop-out panels on the 800 x 600 screen, touched through the UI driver.
class PanelsTest : public Testing::UiScene {
protected:
    // A 400-wide notice centred on the screen, shown and at rest.
    DragablePanel* Notice(float restX = 0) {
        auto* panel = Prefabs::BuildDragablePanel(CanvasRect(), {400, 100});
        RectOf(panel->GetGameObject())->SetAnchoredPosition({restX, 0});
        panel->Init();
        panel->Show();
        // The wait lets the notice come to rest. The handlers are added only afterwards, so the
        // log holds nothing from showing it.
        Run(1.5);
        for (auto* event : {&panel->RemoveHandler, &panel->EndDragHandler, &panel->ClickHandler, &panel->CompleteHideHandler})
            (void)event->Add([this, event, panel](const void*, const Base::EventArgs&) {
                if (event == &panel->RemoveHandler) log.push_back("removed");
                else if (event == &panel->EndDragHandler) log.push_back("returned");
                else if (event == &panel->ClickHandler) log.push_back("click");
                else log.push_back("hidden");
            });
        return panel;
    }
    static float Alpha(DragablePanel* panel) { return panel->GetGameObject()->GetComponent<Engine::Gui::CanvasGroup>()->Alpha(); }
    static float LocalX(const Engine::Component* c) { return c->GetTransform()->LocalPosition().x; }
    void Press(Vector2 at, Engine::TouchPhase phase) {
        Engine::Input::FeedTouch({0, at, {}, phase});
        // A frame after each touch lets the event system see every phase separately.
        loop.RunFrames(1);
    }

    std::vector<std::string> log;
};

TEST_F(PanelsTest, ANoticeDraggedAQuarterOfItsWidthAwayIsThrownElseItReturnsToTheMiddle) {
    const struct {
        float restX, drag;
        bool thrown;
    } cases[] = {{0, 99, false}, {0, 100, true}, {0, -100, true}, {0, -60, false}, {30, 60, false}, {-30, 120, false}, {-30, 130, true}};
    // What counts is the distance from the middle, resting offset plus drag, against a quarter of
    // the width, 400 / 4 = 100. So 30 + 60 = 90 returns, -30 + 120 = 90 returns, and -30 + 130 =
    // 100 is thrown, as the limit itself is included.
    for (const auto& c : cases) {
        log.clear();
        DragablePanel* panel = Notice(c.restX);
        // A thrown notice is destroyed, and this reference then turns false, so the test can ask
        // about it without touching the raw pointer.
        const Engine::Ref<DragablePanel> alive = panel;
        const Vector2 center = Testing::UiDriver::ScreenCenterOf(*panel->GetGameObject());
        // The drag begins once the finger is past the event system's threshold, 20 pixels in.
        const Vector2 begin = center + Vector2{c.drag > 0 ? 20.f : -20.f, 0};
        ui.DragAlong({center, begin, begin + Vector2{c.drag, 0}});
        Run(0.6);
        if (c.thrown) {
            EXPECT_FALSE(alive) << c.restX << " + " << c.drag;
            EXPECT_EQ(log, std::vector<std::string>{"removed"});
        } else {
            ASSERT_TRUE(alive) << c.restX << " + " << c.drag;
            EXPECT_FLOAT_EQ(LocalX(panel), 0) << "back to the middle, wherever it rested";
            EXPECT_FLOAT_EQ(Alpha(panel), 1);
            EXPECT_EQ(log, std::vector<std::string>{"returned"});
            EXPECT_TRUE(panel->IsDragable());
            // A returned notice lives on and would still cover the middle of the screen when the
            // next case touches it.
            Engine::Object::DestroyImmediate(panel->GetGameObject());
        }
    }
}

TEST_F(PanelsTest, ADraggedNoticeFollowsTheFingerAndFadesWithTheDistance) {
    DragablePanel* panel = Notice();
    const Vector2 center = Testing::UiDriver::ScreenCenterOf(*panel->GetGameObject());
    const Vector2 begin = center + Vector2{20, 0};
    Press(center, Engine::TouchPhase::Began);
    // Alpha falls with the distance over half the width, 200: at -50 it is 0.75 and at 150 it is
    // 0.25. At 0 the finger has only used up the 20 pixel threshold, so the panel has not moved
    // yet.
    for (const float d : {0.f, -50.f, 150.f}) {
        Press(begin + Vector2{d, 0}, Engine::TouchPhase::Moved);
        EXPECT_FLOAT_EQ(LocalX(panel), d);
        EXPECT_FLOAT_EQ(Alpha(panel), 1 - std::abs(d / 200)) << d;
    }
    Press(begin + Vector2{150, 0}, Engine::TouchPhase::Ended);
    EXPECT_FALSE(panel->IsDragable()) << "thrown: no second drag while it flies";
}

TEST_F(PanelsTest, AShortPressIsAClickAndALongOneIsNot) {
    const struct {
        double held;
        bool click;
    } cases[] = {{0.1, true}, {0.45, true}, {0.55, false}};
    for (const auto& c : cases) {
        log.clear();
        DragablePanel* panel = Notice();
        const Vector2 center = Testing::UiDriver::ScreenCenterOf(*panel->GetGameObject());
        Press(center, Engine::TouchPhase::Began);
        // The hold is counted at 60 frames a second, so 0.45 seconds is 27 frames. The limit for a
        // click lies between 0.45 and 0.55 seconds.
        for (int i = 0; i < static_cast<int>(c.held * 60); ++i) Press(center, Engine::TouchPhase::Stationary);
        Press(center, Engine::TouchPhase::Ended);
        EXPECT_EQ(log, c.click ? std::vector<std::string>{"click"} : std::vector<std::string>{}) << c.held;
        Engine::Object::DestroyImmediate(panel->GetGameObject());
    }
}

TEST_F(PanelsTest, ATouchOnAFadingNoticeKeepsItAndOtherwiseItGoesWhenFaded) {
    DragablePanel* kept = Notice();
    const Engine::Ref<DragablePanel> keptRef = kept;
    kept->Hide();
    // Half a second lands in the middle of the fade, when the notice is partly transparent and
    // cannot be dragged.
    Run(0.5);
    EXPECT_LT(Alpha(kept), 1);
    EXPECT_FALSE(kept->IsDragable());
    ui.Tap(*kept->GetGameObject());
    EXPECT_FLOAT_EQ(Alpha(kept), 1);
    EXPECT_TRUE(kept->IsDragable());
    // The wait is longer than the 1.2 seconds in which an untouched notice fades and goes, so a
    // hide that was still pending would show up in the log.
    Run(2);
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(log, std::vector<std::string>{"click"}) << "no hide follows";

    log.clear();
    DragablePanel* gone = Notice();
    const Engine::Ref<DragablePanel> goneRef = gone;
    gone->Hide();
    Run(1.2);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(log, std::vector<std::string>{"hidden"});
}

TEST_F(PanelsTest, PagesWrapAroundBothWaysAndAPageCanMoveThePanel) {
    SwitchingPanel* panel = Prefabs::BuildSwitchingPanel(CanvasRect(), {400, 300}, 3);
    panel->Init();
    // The first page's two positions serve as the measure for all pages, so the pages must share
    // the same shown and hidden x.
    const float shownX = panel->SwitchingItems[0]->ShowPosition->Position().x;
    const float hiddenX = panel->SwitchingItems[0]->HidePosition->Position().x;
    const auto pageX = [&](int i) { return panel->SwitchingItems[i]->GetTransform()->Position().x; };
    const struct {
        const char* step;
        int index;
    } steps[] = {{"show 0", 0}, {"back", 2}, {"next", 0}, {"next", 1}, {"page next", 2}, {"next", 0}, {"page back", 2}};
    for (const auto& s : steps) {
        const std::string step = s.step;
        if (step == "show 0") panel->ShowItem(0);
        else if (step == "back") panel->ShowBackItem();
        else if (step == "next") panel->ShowNextItem();
        else if (step == "page next") panel->SwitchingItems[panel->CurrentIndex()]->GoNext();
        else panel->SwitchingItems[panel->CurrentIndex()]->GoBack();
        // The pages need this time to reach their places, since the positions are compared
        // exactly.
        Run(0.6);
        EXPECT_EQ(panel->CurrentIndex(), s.index) << step;
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(pageX(i), i == s.index ? shownX : hiddenX) << step << " page " << i;
    }
    // No frame follows, so the pages must be at their hidden place at once. The index goes back to
    // 0 although page 0 is hidden too.
    panel->HideAllItems(true);
    EXPECT_EQ(panel->CurrentIndex(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(pageX(i), hiddenX);
}

TEST_F(PanelsTest, OpeningOneSmallPanelClosesTheOtherAndItsOpenButtonToggles) {
    auto* group = Box("Group", CanvasRect(), {0, 0}, {800, 600})->AddComponent<SmallPanelGroup>();
    SmallPanel* left = Prefabs::BuildSmallPanel(group->GetTransform(), {60, 60}, {200, 200});
    SmallPanel* right = Prefabs::BuildSmallPanel(group->GetTransform(), {60, 60}, {200, 200});
    // The panels stand 600 apart so that a tap on one button does not land on the other panel.
    RectOf(left->GetGameObject())->SetAnchoredPosition({-300, 200});
    RectOf(right->GetGameObject())->SetAnchoredPosition({300, 200});
    group->_smallPanels = {left, right};
    Run(1);
    EXPECT_FALSE(left->IsOpen());
    EXPECT_FALSE(right->IsOpen());

    const auto tap = [&](SmallPanel* panel) {
        // A failed assertion here leaves only the lambda, and the test goes on with the lines
        // after the call.
        ASSERT_TRUE(ui.Tap(*panel->_openButton->GetGameObject()));
        Run(0.6);  // past the button's debounce
    };
    tap(left);
    EXPECT_TRUE(left->IsOpen());
    EXPECT_TRUE(left->_closeButton->GetGameObject()->ActiveSelf());
    tap(right);
    EXPECT_TRUE(right->IsOpen());
    EXPECT_FALSE(left->IsOpen()) << "one open at a time";
    EXPECT_FALSE(left->_closeButton->GetGameObject()->ActiveSelf());
    // The same button is tapped twice in a row, which works only because the lambda has waited out
    // the debounce.
    tap(right);
    EXPECT_FALSE(right->IsOpen()) << "the open button of an open panel closes it";
    tap(left);
    ASSERT_TRUE(ui.Tap(*left->_closeButton->GetGameObject()));
    EXPECT_FALSE(left->IsOpen());
}

} // namespace
