/*
 * Drives a widget through its fade, zoom and on/off ways of showing and hiding, and checks alpha,
 * scale and hook counts at chosen moments of game time. Make returns an initialised widget that
 * starts invisible, so the next Show has something to tween; Run then moves the clock past the
 * tween or the auto-hide countdown. Make calls Init before SetWidgetType, and the last test turns
 * that order round.
 */
#include "table/scene/WidgetIngame.h"

#include "tests/table/TableScene.h"

#include "platform/gui/CanvasGroup.h"

#include <gmock/gmock.h>

namespace {

using Com::Ombrix::View::TweenItem;
using Com::Ombrix::View::WidgetIngame;
using Type = WidgetIngame::WIDGET_TYPE;

// Counts the hooks; may ask for the zoom in its creation hook, before it is initialised.
class CountingWidget : public WidgetIngame {
public:
    int shows = 0;
    int hides = 0;
    bool zoomWhenCreated = false;

protected:
    // Runs when the object becomes active, so zoomWhenCreated must be set while it is still
    // inactive.
    void Awake() override {
        if (zoomWhenCreated) SetWidgetType(Type::ZOOM);
    }
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

class WidgetIngameTest : public Testing::TableScene {
protected:
    CountingWidget* Make(Type type, float alpha = 0) {
        Engine::GameObject* object = Box("Widget", CanvasRect(), {0, 0}, {200, 100});
        auto* widget = object->AddComponent<CountingWidget>();
        widget->Init();
        widget->SetWidgetType(type);
        widget->CanvasGroup()->SetAlpha(alpha);
        // A zoom animates the scale, so it starts from zero here, as the alpha does for a fade.
        if (type == Type::ZOOM) object->GetTransform()->SetLocalScale({0, 0, 0});
        return widget;
    }
    static float Alpha(CountingWidget* w) { return w->CanvasGroup()->Alpha(); }
};

TEST_F(WidgetIngameTest, AnAutoHiddenFadeStaysItsDelayAfterTheShowAndARepeatedShowChangesNothing) {
    CountingWidget* w = Make(Type::FADE);
    w->Show(0.5f, true, 2);
    Run(0.3);
    EXPECT_GT(Alpha(w), 0);
    EXPECT_LT(Alpha(w), 1);
    Run(0.3);
    EXPECT_EQ(Alpha(w), 1);
    w->Show(0.5f, true, 10);
    // This reaches 2.4 s, just before the first countdown ends at 2.5 s (0.5 s of tween plus 2 s).
    // The next 0.9 s cover the fade-out; had the second call's 10 s counted, the widget would
    // still be visible then.
    Run(1.8);
    EXPECT_EQ(Alpha(w), 1) << "2 s after the show ended";
    Run(0.9);
    EXPECT_EQ(Alpha(w), 0) << "hidden by the first countdown only";
    EXPECT_TRUE(w->GetGameObject()->ActiveSelf()) << "a hidden widget stays active";
    EXPECT_FALSE(w->CanvasGroup()->BlocksRaycasts());
}

TEST_F(WidgetIngameTest, AFadeOutEndsTheCountdownButAZoomOutDoesNot) {
    CountingWidget* fade = Make(Type::FADE);
    fade->Show(0.5f, true, 2);
    Run(1);
    fade->Hide();
    Run(1);
    // This overload starts no countdown, so a hide by the check at 5 s could come only from the
    // first one, due at about 2.5 s.
    fade->Show(0.5f, Com::Ombrix::View::WidgetIngame::Callback{});
    Run(3);
    EXPECT_EQ(Alpha(fade), 1) << "the countdown ended with the fade-out";

    CountingWidget* zoom = Make(Type::ZOOM);
    zoom->Show(0.5f, true, 2);
    Run(1);
    zoom->Hide();
    Run(1);
    zoom->Show(0.5f, Com::Ombrix::View::WidgetIngame::Callback{});
    Run(1.5);
    // One hide is the call at 1 s, the other the countdown's at about 2.5 s; the check falls at
    // 3.5 s.
    EXPECT_EQ(zoom->hides, 2) << "the countdown went on and hid it again";
}

TEST_F(WidgetIngameTest, AnOnOffWidgetShowsAtOnceAndNeverHidesItself) {
    CountingWidget* w = Make(Type::ONOFF);
    w->Show(0.5f, true, 1);
    loop.RunFrames(1);
    EXPECT_EQ(Alpha(w), 1);
    Run(5);
    EXPECT_EQ(Alpha(w), 1);
}

TEST_F(WidgetIngameTest, DuringARejoinReplayEveryShowAndHideEndsAtOnce) {
    CountingWidget* w = Make(Type::FADE);
    game->Reconnect = true;
    w->Show(0.5f, true, 2);
    loop.RunFrames(1);
    EXPECT_EQ(Alpha(w), 1);
    CountingWidget* z = Make(Type::ZOOM);
    z->Show();
    loop.RunFrames(1);
    EXPECT_EQ(z->GetTransform()->LocalScale(), (Engine::Vector3{1, 1, 0}));
    game->Reconnect = false;
    Run(2.2);
    EXPECT_GT(Alpha(w), 0) << "the countdown started with the show";
    // The skipped tween adds nothing to the wait: the hide starts at about 2 s, is unfinished at
    // 2.2 s and over by 2.8 s.
    Run(0.6);
    EXPECT_EQ(Alpha(w), 0);
}

TEST_F(WidgetIngameTest, AShowOrHideThatNeedsNoTweenStillRunsItsHooksButNotItsCallback) {
    CountingWidget* w = Make(Type::FADE);
    int callbacks = 0;
    // Alpha is already 0, so the hide has nothing to tween; the flag is set by hand to make its
    // clearing visible.
    w->CanvasGroup()->SetBlocksRaycasts(true);
    w->Hide(0.5f, [&callbacks](TweenItem&) { ++callbacks; });
    EXPECT_EQ(w->hides, 1);
    EXPECT_FALSE(w->CanvasGroup()->BlocksRaycasts());
    w->CanvasGroup()->SetAlpha(1);
    w->Show(0.5f, [&callbacks](TweenItem&) { ++callbacks; });
    Run(1);
    EXPECT_EQ(w->shows, 1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(w->CanvasGroup()->BlocksRaycasts());
}

TEST_F(WidgetIngameTest, AZoomedWidgetZoomsInAgainFromItsStartScaleOnEveryShow) {
    CountingWidget* w = Make(Type::ZOOM);
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        w->Show();
        // No frame has run yet, so Show itself sets the start scale, in the second round over the
        // 1 left by the first.
        EXPECT_EQ(w->GetTransform()->LocalScale(), (Engine::Vector3{0.6f, 0.6f, 0}));
        Run(0.6);
        EXPECT_EQ(w->GetTransform()->LocalScale(), (Engine::Vector3{1, 1, 0}));
        EXPECT_EQ(Alpha(w), 1);
    }
    EXPECT_EQ(w->shows, 2);
}

TEST_F(WidgetIngameTest, AZoomAskedForBeforeInitialisationEndsAsAFadeWithItsSound) {
    Engine::GameObject* object = Box("Widget", CanvasRect(), {0, 0}, {200, 100});
    // Keeping the object inactive delays Awake until the flag is set, so the zoom is asked for
    // before Init.
    object->SetActive(false);
    auto* w = object->AddComponent<CountingWidget>();
    w->zoomWhenCreated = true;
    object->SetActive(true);
    w->Init();
    EXPECT_EQ(w->Type(), Type::FADE);
    EXPECT_TRUE(w->HasSound());
}

} // namespace
