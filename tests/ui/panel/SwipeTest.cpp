/*
 * Drives a swipe detector with synthetic touches and checks which direction, if any, it reports.
 * The fixture lays one area over the 800 x 600 screen and turns its reports into words in a shared
 * list; the tests feed touches, let frames run and compare that list. Since the list only grows by
 * itself, it is cleared before a new gesture. Together the tests pin the distance, the time
 * limits, the single finger and the popup block.
 */
#include "ui/panel/EnhancedSwipeEvent.h"
#include "ui/panel/PanelPrefabs.h"

#include "platform/engine/Input.h"
#include "tests/ui/popup/PopupScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::View::DirectionSwipe;
using Com::Ombrix::View::EnhancedSwipeEvent;
using Com::Ombrix::View::SwipeEventArgs;
using Engine::TouchPhase;
using Engine::Vector2;

const char* NameOf(DirectionSwipe d) {
    switch (d) {
    case DirectionSwipe::left: return "left";
    case DirectionSwipe::right: return "right";
    case DirectionSwipe::up: return "up";
    case DirectionSwipe::down: return "down";
    default: return "none";
    }
}

// A swipe area over the whole screen, its reports collected by name.
class SwipeTest : public Testing::PopupScene {
protected:
    SwipeTest() {
        swipe = Com::Ombrix::View::Prefabs::BuildSwipeArea(CanvasRect(), {800, 600});
        (void)swipe->OnSwipeHandler.Add(
            [this](const void*, const SwipeEventArgs& e) { reported.push_back(NameOf(e.Direction)); });
        // Makes the Message popup known to the scene, which the popup test later shows.
        AddPopup(Com::Ombrix::View::PopupName::Message);
        Begin();
    }

    // One finger, one frame.
    void Finger(Vector2 at, TouchPhase phase, int id = 0) {
        Engine::Input::FeedTouch({id, at, {}, phase});
        loop.RunFrames(1);
    }
    // The finger rests where it is for that long.
    void Hold(Vector2 at, double seconds) {
        // Seconds become frames at 60 a second. Adding 0.5 rounds to the nearest, so 0.95 gives 57
        // frames even if the product lands just under 57.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Finger(at, TouchPhase::Stationary);
    }

    EnhancedSwipeEvent* swipe = nullptr;
    std::vector<std::string> reported;
};

TEST_F(SwipeTest, AQuickSwipeCountsWhenItMovesMoreThan250AlongItsLongerSide) {
    // The limit is strict: 250 reports nothing, 251 does. On a tie such as {260, 260} the vertical
    // direction wins.
    const struct {
        Vector2 move;
        const char* direction;
    } cases[] = {
        {{250, 0}, "none"},   {{251, 0}, "right"}, {{-251, 0}, "left"},  {{-250, 10}, "none"},
        {{0, 251}, "up"},     {{20, -300}, "down"}, {{0, 250}, "none"},  {{260, 260}, "up"},
        {{-260, 260}, "up"}, {{260, -260}, "down"},
    };
    for (const auto& c : cases) {
        reported.clear();
        // Centres the path on (400, 300): a move of 251 runs from x 274.5 to 525.5, well inside
        // the screen.
        const Vector2 from{400 - c.move.x / 2, 300 - c.move.y / 2};
        ui.DragAlong({from, from + c.move * 0.5f, from + c.move});
        const std::vector<std::string> expected =
            std::string(c.direction) == "none" ? std::vector<std::string>{} : std::vector<std::string>{c.direction};
        EXPECT_EQ(reported, expected) << c.move.x << ", " << c.move.y;
    }
}

TEST_F(SwipeTest, AGestureIsDroppedAfterASecondAndFollowsTheFingerAfterAFifth) {
    // The finger travels 300 in every case, past the distance limit, so only the time held
    // decides.
    const struct {
        double hold;
        bool reported;
    } cases[] = {{0.1, true}, {0.5, true}, {0.95, true}, {1.05, false}, {1.5, false}};
    for (const auto& c : cases) {
        reported.clear();
        Finger({100, 300}, TouchPhase::Began);
        Hold({100, 300}, c.hold);
        Finger({400, 300}, TouchPhase::Ended);
        EXPECT_EQ(reported.size(), c.reported ? 1u : 0u) << "held " << c.hold << " s";
    }

    // A slow drag: after the first fifth of a second the start point moves with the finger.
    reported.clear();
    std::vector<Vector2> slow;
    // 31 points from x 100 to 400: 300 in all, enough for a swipe if it were still measured from
    // the first point.
    for (int i = 0; i <= 30; ++i) slow.push_back({100.f + 10 * i, 300});
    ui.DragAlong(slow);
    EXPECT_TRUE(reported.empty());
}

TEST_F(SwipeTest, OnlyOneFingerBeginningInsideTheAreaMakesASwipe) {
    // Begun outside the area.
    auto* small = Com::Ombrix::View::Prefabs::BuildSwipeArea(CanvasRect(), {100, 100});
    std::vector<std::string> smallReported;
    (void)small->OnSwipeHandler.Add([&](const void*, const SwipeEventArgs& e) { smallReported.push_back(NameOf(e.Direction)); });
    ui.DragAlong({{100, 100}, {400, 100}});
    EXPECT_TRUE(smallReported.empty());
    EXPECT_EQ(reported, std::vector<std::string>{"right"}) << "the full-screen area took it";

    // A second finger suspends the detector while it stays.
    reported.clear();
    Finger({100, 300}, TouchPhase::Began);
    // Both touches are fed before one frame runs, so the detector sees two fingers at once; Finger
    // would put a frame between them.
    Engine::Input::FeedTouch({0, {200, 300}, {}, TouchPhase::Moved});
    Engine::Input::FeedTouch({1, {500, 500}, {}, TouchPhase::Began});
    loop.RunFrames(1);
    // Finger 0 has gone 320 by now, which would count as a swipe had it been alone.
    Engine::Input::FeedTouch({0, {420, 300}, {}, TouchPhase::Ended});
    Engine::Input::FeedTouch({1, {500, 500}, {}, TouchPhase::Stationary});
    loop.RunFrames(1);
    EXPECT_TRUE(reported.empty());
}

TEST_F(SwipeTest, AnOpenPopupBlocksSwipesOnlyWhenTheAreaAsksForIt) {
    Popups().ShowPopup(Com::Ombrix::View::PopupName::Message);
    Run(1);
    ASSERT_TRUE(Popups().HasAnyActivePopup());
    for (const bool block : {false, true}) {
        // The popup stays open for both passes, so the flag alone makes the difference.
        swipe->_popupBlock = block;
        reported.clear();
        ui.DragAlong({{100, 300}, {400, 300}});
        EXPECT_EQ(reported.size(), block ? 0u : 1u) << "blocked " << block;
    }
}

} // namespace
