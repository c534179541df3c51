#include "platform/engine/Time.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/controls/Scrollbar.h"
#include "tests/platform/gui/Recorder.h"
#include "tests/platform/gui/controls/ControlsScene.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Gui::RectTransform;
using Engine::Gui::ScrollRect;
using Engine::Gui::Scrollbar;
using Movement = Engine::Gui::ScrollRect::MovementType;

// How far content pulled past an edge by `pull` shows, for a view `view` long.
float Rubber(float pull, float view) { return (1 - 1 / (pull * 0.55f / view + 1)) * view; }

// A vertical list: a 200 x 300 viewport at (100, 100) showing the top of 1000-high content, which
// scrolls from y = 0 (top shown) to y = 700 (bottom shown).
class ScrollRectTest : public Testing::ControlsScene {
protected:
    ScrollRectTest() {
        scrollObject = ImageBox("Scroll", CanvasRect(), {100, 100}, {200, 300});
        content = RectOf(Box("Content", RectOf(scrollObject), {0, 0}, {0, 1000}));
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = scrollObject->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }

    float ContentY() const { return content->AnchoredPosition().y; }
    // A drag that has begun at the centre (past the drag threshold) and moved `delta` since.
    void BeginDrag(float delta) {
        Press(Center);
        MoveTo(Center + Vector2{0, 10});
        MoveTo(Center + Vector2{0, 10 + delta});
    }
    Scrollbar* AddScrollbar() {
        auto* bar = ImageBox("Bar", CanvasRect(), {400, 100}, {20, 300})->AddComponent<Scrollbar>();
        bar->SetHandleRect(RectOf(ImageBox("Handle", bar->GetTransform(), {0, 0}, {0, 0})));
        bar->SetDirection(Scrollbar::Direction::BottomToTop);
        scroll->SetVerticalScrollbar(bar);
        return bar;
    }

    static constexpr Vector2 Center{200, 250};
    Engine::GameObject* scrollObject = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ClampedContentStaysInsideTheViewport) {
    scroll->SetMovementType(Movement::Clamped);
    scroll->SetInertia(false);  // so the release leaves the content where the finger did
    struct Case {
        float drag, y;
    };
    for (const Case c : {Case{250, 250}, Case{1000, 700}, Case{-200, 0}}) {
        SCOPED_TRACE(c.drag);
        content->SetAnchoredPosition({0, 0});
        BeginDrag(c.drag);
        EXPECT_FLOAT_EQ(ContentY(), c.y);
        Release();
        loop.RunFrames(30);
        EXPECT_FLOAT_EQ(ContentY(), c.y);
    }
}

TEST_F(ScrollRectTest, ElasticContentPulledPastAnEndFollowsLessAndSpringsBack) {
    Scrollbar* bar = AddScrollbar();
    BeginDrag(-100);  // pulls the top down by 100
    loop.RunFrames(10);  // held there
    EXPECT_NEAR(ContentY(), -Rubber(100, 300), 1e-3f);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    EXPECT_NEAR(bar->Size(), (300 - Rubber(100, 300)) / 1000, 1e-4f);

    Release();
    float previous = ContentY();
    for (int frame = 0; frame < 60; ++frame) {
        loop.Step(1.0 / 60);
        EXPECT_GE(ContentY(), previous);
        EXPECT_LE(ContentY(), 0);
        previous = ContentY();
    }
    EXPECT_NEAR(ContentY(), 0, 0.05f);
    EXPECT_EQ(scroll->Velocity(), Vector2{});
}

TEST_F(ScrollRectTest, InertiaCoastsLosingAllButTheDecelerationRatePerSecond) {
    for (const float rate : {0.135f, 0.005f}) {
        SCOPED_TRACE(rate);
        scroll->SetDecelerationRate(rate);
        content->SetAnchoredPosition({0, 100});
        scroll->SetVelocity({0, 600});
        loop.RunFrames(60);
        EXPECT_NEAR(scroll->Velocity().y, 600 * rate, 600 * rate * 1e-3f);
        // Each frame the speed decays first, then carries the content.
        float coasted = 0;
        for (int frame = 1; frame <= 60; ++frame) coasted += 600 * std::pow(rate, frame / 60.0f) / 60;
        EXPECT_NEAR(ContentY() - 100, coasted, 0.01f);
        loop.RunFrames(600);
        EXPECT_EQ(scroll->Velocity(), Vector2{});
    }
}

TEST_F(ScrollRectTest, WithoutInertiaOrAfterStopMovementTheContentStays) {
    content->SetAnchoredPosition({0, 100});
    scroll->SetVelocity({0, 600});
    scroll->StopMovement();
    loop.RunFrames(5);
    EXPECT_FLOAT_EQ(ContentY(), 100);

    scroll->SetInertia(false);
    scroll->SetVelocity({0, 600});
    loop.RunFrames(5);
    EXPECT_FLOAT_EQ(ContentY(), 100);
    EXPECT_EQ(scroll->Velocity(), Vector2{});
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithTheFingerAndFlingsItOnRelease) {
    std::vector<std::string> log;
    scrollObject->AddComponent<Testing::DragRecorder>()->log = &log;
    BeginDrag(20);
    MoveTo(Center + Vector2{0, 50});
    MoveTo(Center + Vector2{0, 70});
    EXPECT_FLOAT_EQ(ContentY(), 60);  // the finger's movement since the drag began
    Release();
    const float released = ContentY();
    loop.RunFrames(10);
    EXPECT_GT(ContentY(), released);
    EXPECT_GT(scroll->Velocity().y, 0);

    std::vector<std::string> drags;
    for (const auto& entry : log)
        if (entry.find("drag") != std::string::npos) drags.push_back(entry);
    // The other component on the scroll rect's object receives the same gesture.
    const std::vector<std::string> expected{"Scroll init-drag", "Scroll begin-drag", "Scroll drag", "Scroll drag",
                                            "Scroll drag", "Scroll drag", "Scroll end-drag"};
    EXPECT_EQ(drags, expected);
}

TEST_F(ScrollRectTest, ADragRestartedFromCodeGoesOnFromWhereTheContentWasMoved) {
    auto* recorder = scrollObject->AddComponent<Testing::DragRecorder>();
    BeginDrag(30);
    EXPECT_FLOAT_EQ(ContentY(), 30);

    // A list jumping its content by one cycle under the finger.
    scroll->OnEndDrag(recorder->last);
    content->SetAnchoredPosition({0, 330});
    scroll->OnBeginDrag(recorder->last);
    MoveTo(Center + Vector2{0, 80});
    EXPECT_FLOAT_EQ(ContentY(), 370);
}

TEST_F(ScrollRectTest, NormalizedPositionsPlaceTheContentAndAreReported) {
    std::vector<Vector2> reported;
    const auto token = scroll->OnValueChanged().Add(
        [&reported](const void*, const Engine::Gui::ValueArgs<Vector2>& args) { reported.push_back(args.value); });
    loop.RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // the top

    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ContentY(), 525);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
    loop.RunFrames(1);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported.back(), (Vector2{0, 0.25f}));
    loop.RunFrames(3);
    EXPECT_EQ(reported.size(), 2u);  // nothing moved
    scroll->OnValueChanged().Remove(token);
}

TEST_F(ScrollRectTest, TheWheelScrollsBySensitivity) {
    scroll->SetScrollSensitivity(35);
    content->SetAnchoredPosition({0, 300});
    Engine::Gui::EventSystem::FeedScroll(Center, {0, 1});
    loop.RunFrames(1);
    EXPECT_FLOAT_EQ(ContentY(), 265);  // turned up: the content moves down to show what is above
}

TEST_F(ScrollRectTest, AScrollbarFollowsTheContentAndMovesItWhenDragged) {
    Scrollbar* bar = AddScrollbar();
    loop.RunFrames(1);
    EXPECT_FLOAT_EQ(bar->Size(), 0.3f);
    EXPECT_FLOAT_EQ(bar->Value(), 1);

    bar->SetValue(0);
    EXPECT_FLOAT_EQ(ContentY(), 700);
    // The handle now covers the bar's lowest 90 units; drag its middle up by half the free travel.
    Swipe({410, 145}, {410, 250}, 3);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    EXPECT_FLOAT_EQ(ContentY(), 350);
}

} // namespace
