/*
 * Builds tweens, advances them through a hand-stepped loop and checks the values they write and
 * the callbacks they run. A test chains its settings onto a tween before stepping, then compares
 * `value` and `calls` with worked-out results. Step lengths are mostly binary fractions such as
 * 0.25 or 0.5, so elapsed times add up without rounding. Several tests step on past the end, to
 * show that a finished or killed tween stays quiet.
 */
#include "TweenFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>

namespace Engine::Tween {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The two steps total 1 s, of which 0.5 is delay, so the ease is read at 0.5 of 2 s. OutQuad gives
// 1 - 0.75² = 0.4375 there, and the range from 2 to 10 makes the value 5.5.
TEST_F(TweenTest, FollowsItsEaseFromTheValueReadWhenItStartsAfterItsDelay) {
    auto tween = To<float>([this] { return value; }, [this](float v) { value = v; }, 10, 2);
    tween->SetDelay(0.5f).SetOnStart(Note("start"));
    value = 1;  // made now, but the start value is read only when the delay is over
    loop.Step(0.25);
    EXPECT_THAT(calls, IsEmpty());
    value = 2;
    loop.Step(0.75);
    EXPECT_THAT(calls, ElementsAre("start"));
    EXPECT_FLOAT_EQ(value, 2 + 8 * Evaluate(Ease::OutQuad, 0.5f, 2));  // OutQuad unless told
    // Brings the total to 2.5 s, delay plus duration, so the tween lands exactly on its end and
    // becomes inactive.
    loop.Step(1.5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(tween->IsActive());
}

// With no time to interpolate over, a single step must still write the end value and run start,
// complete and kill in that order. A negative duration behaves like zero.
TEST_F(TweenTest, ADurationOfZeroOrLessAppliesTheEndAtItsFirstStepWithEveryCallback) {
    for (const float duration : {0.0f, -1.0f}) {
        value = 0;
        calls.clear();
        Linear(5, duration)->SetOnStart(Note("start")).SetOnComplete(Note("complete")).SetOnKill(Note("kill"));
        loop.Step(1.0 / 60);
        EXPECT_FLOAT_EQ(value, 5) << duration;
        EXPECT_THAT(calls, ElementsAre("start", "complete", "kill")) << duration;
    }
}

TEST_F(TweenTest, TheKillCallbackRunsOnceWhenAFinishedTweenIsRemoved) {
    auto tween = Linear(1, 0.5f);
    tween->SetOnUpdate(Note("update")).SetOnComplete(Note("complete")).SetOnKill(Note("kill"));
    loop.Step(0.25);
    // Overshoots the 0.5 s duration by 0.25 s. The finishing step still reports its update before
    // complete and kill, and the third step finds nothing left to run.
    loop.Step(0.5);
    loop.Step(0.5);
    EXPECT_THAT(calls, ElementsAre("update", "update", "complete", "kill"));
    tween->Kill();  // gone already: nothing more
    EXPECT_EQ(calls.size(), 4u);
}

// Pairs tweens bound to `target` with a bystander that has no target, so calls by target can be
// checked both for what they reach and for what they leave alone.
class TargetedTweens : public TweenTest {
protected:
    TweenerPtr<float> OnTarget(float end) {
        auto tween = Linear(end, 1);
        tween->SetTarget(target).SetOnStart(Note("start")).SetOnComplete(Note("complete")).SetOnKill(Note("kill"));
        return tween;
    }

    GameObject* target = GameObject::Create("Target");
    float other = 0;
    // Ten seconds outlast the steps taken in these tests, so this tween can stop playing only if a
    // call by target wrongly reaches it.
    TweenerPtr<float> otherTween =
        To<float>([this] { return other; }, [this](float v) { other = v; }, 1, 10);
};

// Halfway through a 1 s tween from 0 to 10 the value is 5. A plain kill leaves it there and skips
// complete; killing with completion writes 10 and runs complete before kill. The count of 1 shows
// that the bystander was not hit.
TEST_F(TargetedTweens, KillByTargetStopsWhereItStandsOrCompletesFirst) {
    struct Case {
        bool complete;
        float value;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{false, 5, {"start", "kill"}}, Case{true, 10, {"start", "complete", "kill"}}}) {
        value = 0;
        calls.clear();
        OnTarget(10);
        loop.Step(0.5);
        EXPECT_EQ(Kill(target, c.complete), 1);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(IsTweening(target));
    }
    EXPECT_TRUE(otherTween->IsPlaying());
}

// Only 0.5 s of the 2 s delay has passed, so start has not run yet. Completion must run it first,
// or a complete would arrive without its start.
TEST_F(TargetedTweens, KillingWithCompletionBeforeTheDelayEndsStillStartsAndCompletes) {
    OnTarget(10)->SetDelay(2);
    loop.Step(0.5);
    Kill(target, true);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_THAT(calls, ElementsAre("start", "complete", "kill"));
}

// Turning callbacks off silences start, update, complete and kill alike, yet the end value is
// still written. The later step proves that no callback was merely postponed.
TEST_F(TargetedTweens, CompleteByTargetWithoutCallbacksRunsNone) {
    OnTarget(10)->SetOnUpdate(Note("update"));
    EXPECT_EQ(Complete(target, false), 1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(IsTweening(target));
    loop.Step(0.5);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(TargetedTweens, IsTweeningCountsPausedTweensButPlayingTweensDoesNot) {
    auto paused = OnTarget(1);
    auto playing = OnTarget(2);
    paused->Pause();
    EXPECT_TRUE(IsTweening(target));
    EXPECT_THAT(PlayingTweens(target), ElementsAre(playing));
    // Leaves just the paused tween on the target, which is where the two queries part: one still
    // finds it, the other returns an empty list.
    playing->Kill();
    EXPECT_TRUE(IsTweening(target));
    EXPECT_THAT(PlayingTweens(target), IsEmpty());
}

TEST_F(TargetedTweens, ATweenDiesSilentlyWithItsTarget) {
    auto tween = OnTarget(10);
    loop.Step(0.25);
    Object::DestroyImmediate(target);
    // Drops the start noted by the first step, so the list shows what the step after the
    // destruction adds.
    calls.clear();
    const float before = value;
    loop.Step(0.25);
    EXPECT_FLOAT_EQ(value, before);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(tween->IsActive());
}

// Both calls return how many tweens they hit. The second id is completed rather than killed, which
// removes its tween as well.
TEST_F(TweenTest, KillByIdReachesOnlyThatId) {
    Linear(1, 1)->SetId("fade");
    auto kept = Linear(1, 1);
    kept->SetId("move");
    EXPECT_EQ(KillById("fade"), 1);
    EXPECT_TRUE(kept->IsActive());
    EXPECT_EQ(CompleteById("move", true), 1);
    EXPECT_FALSE(kept->IsActive());
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    Tween* tween = Linear(1, 1).get();  // the library holds the only handle
    // The kill happens while the tween is still inside its own step and running a callback it
    // stores, so its removal must not pull that callback away mid-call. Kill is still reported
    // exactly once.
    tween->SetOnUpdate([tween] { tween->Kill(); }).SetOnKill(Note("kill"));
    loop.Step(0.1);
    EXPECT_THAT(calls, ElementsAre("kill"));
}

struct LoopCase {
    LoopType type;
    // Seconds of play to reach, in multiples of the test's 0.25 s step.
    double at;
    float expected;
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

// 0 to 10 in 1 s, three loops.
TEST_P(TweenLoops, PlayEachLoopByItsType) {
    const auto& c = GetParam();
    Linear(10, 1)->SetLoops(3, c.type);
    // Takes `at` / 0.25 steps: 1.25 gives five, with t running from 0 to 1. The small margin keeps
    // a t rounded just below `at` from adding a sixth.
    for (double t = 0; t < c.at - 1e-9; t += 0.25) loop.Step(0.25);
    EXPECT_NEAR(value, c.expected, 1e-4f);
}

// At 1.25 s the second loop is a quarter done: Restart gives 2.5, Yoyo runs back from 10 to 7.5,
// and Incremental builds on the first loop's end for 12.5. At 3.5 s all three loops are over; Yoyo
// rests at 10 because its third loop runs forward, Incremental at 3 * 10.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         testing::Values(LoopCase{LoopType::Restart, 1.25, 2.5f}, LoopCase{LoopType::Restart, 3.5, 10},
                                         LoopCase{LoopType::Yoyo, 0.75, 7.5f}, LoopCase{LoopType::Yoyo, 1.25, 7.5f},
                                         LoopCase{LoopType::Yoyo, 1.75, 2.5f}, LoopCase{LoopType::Yoyo, 2.25, 2.5f},
                                         LoopCase{LoopType::Yoyo, 3.5, 10},
                                         LoopCase{LoopType::Incremental, 1.25, 12.5f},
                                         LoopCase{LoopType::Incremental, 3.5, 30}));

// A quarter into the way back, the mirrored ease gives OutQuad at 0.75, which is 0.9375. Easing
// the return afresh would give 1 - 0.4375 = 0.5625 instead.
TEST_F(TweenTest, YoyoMirrorsTheEaseAndReportsEveryLoop) {
    auto tween = To<float>([this] { return value; }, [this](float v) { value = v; }, 1, 1);
    tween->SetLoops(2, LoopType::Yoyo).SetEase(Ease::OutQuad).SetOnStepComplete(Note("step")).SetOnComplete(Note("complete"));
    loop.Step(1.25);
    // Backwards: the value it had at 0.75 on the way out.
    EXPECT_NEAR(value, Evaluate(Ease::OutQuad, 0.75f, 1), 1e-5f);
    EXPECT_THAT(calls, ElementsAre("step"));
    loop.Step(1);
    EXPECT_FLOAT_EQ(value, 0);  // an even number of yoyo loops ends where it began
    EXPECT_THAT(calls, ElementsAre("step", "step", "complete"));
}

TEST_F(TweenTest, AnEndlessTweenCannotBeCompletedOnlyKilled) {
    auto tween = Linear(1, 0.5f);
    tween->SetLoops(-1, LoopType::Yoyo);
    // Forty steps of 0.125 s make 5 s, or ten loops of 0.5 s.
    for (int i = 0; i < 40; ++i) loop.Step(0.125);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(tween->CompletedLoops(), 10);
    // With endless loops there is no final value to jump to, so this leaves the tween running.
    // Kill removes it even when asked to complete it first.
    tween->Complete();
    EXPECT_TRUE(tween->IsActive());
    tween->Kill(true);
    EXPECT_FALSE(tween->IsActive());
}

// At scale 0.5 a step of 0.5 s moves the independent tween by 0.5 and the other by 0.25. At scale
// 0 the first goes on to its end while the second stands still.
TEST_F(TweenTest, ATimeScaleIndependentTweenRunsOnUnscaledTime) {
    float scaled = 0;
    To<float>([&scaled] { return scaled; }, [&scaled](float v) { scaled = v; }, 1, 1)->SetEase(Ease::Linear);
    Linear(1, 1)->SetTimeScaleIndependent();
    Time::SetTimeScale(0.5f);
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    Time::SetTimeScale(0);
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
}

// The time given to Goto leaves out the delay: 0.5 of 2 s yields 2.5 at once, and start runs
// although the 1 s delay never passed. Without the second argument the tween pauses, so the step
// after 1.5 s changes nothing. A time past the end, such as 3, clamps to 10 and completes even a
// paused tween.
TEST_F(TweenTest, GotoJumpsToATimeAndPlaysOnOrPauses) {
    auto tween = Linear(10, 2);
    tween->SetDelay(1).SetOnStart(Note("start"));
    tween->Goto(0.5f, true);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_THAT(calls, ElementsAre("start"));
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 5);
    tween->Goto(1.5f);
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_FALSE(tween->IsPlaying());
    tween->SetOnComplete(Note("complete"));
    tween->Goto(3);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_THAT(calls, ElementsAre("start", "complete"));
}

TEST_F(TweenTest, RestartFromCurrentPlaysTheWholeDurationFromTheValueNow) {
    auto tween = Linear(10, 1);
    loop.Step(0.5);
    // Moves the value behind the tween's back. The restart must read this 20 as its new start, so
    // half of the full second gives 15 and the rest 10.
    value = 20;
    tween->RestartFromCurrent();
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 15);
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, RestartFromTheStartCallbackTakesWhatTheCallbackSet) {
    auto tween = Linear(10, 1);
    tween->SetDelay(0.5f).SetOnStart([this, &tween] {
        value = 6;
        tween->RestartFromCurrent();
    });
    loop.Step(0.75);  // a quarter second past the delay, but the restart begins from here
    EXPECT_FLOAT_EQ(value, 6);
    // Half of the way from 6 to 10 gives 8, which also shows that the restart does not wait for
    // the delay again.
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenTest, RelativeAndFromModes) {
    value = 5;
    // The 10 is an offset from the 5 found at the start, so the tween ends at 15.
    Linear(10, 1)->SetRelative();
    loop.Step(1);
    EXPECT_FLOAT_EQ(value, 15);

    Linear(0, 1)->From();  // from 0 back to 15: there at once
    EXPECT_FLOAT_EQ(value, 0);
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 7.5f);
    // Finishes this tween at 15, the value the next one starts from, and keeps two tweens from
    // writing `value` at once.
    loop.Step(0.5);

    Linear(-10, 1)->From(true);  // from 15 - 10
    EXPECT_FLOAT_EQ(value, 5);
    loop.Step(1);
    EXPECT_FLOAT_EQ(value, 15);
}

TEST_F(TweenTest, OneSettingsObjectServesSeveralTweens) {
    GameObject* target = GameObject::Create("Target");
    GameObject* own = GameObject::Create("Own");
    const TweenParams params{.delay = 0.5f, .ease = Ease::Linear, .target = target, .onStart = Note("start")};
    float other = 0;
    Linear(10, 1)->SetAs(params);
    auto second = To<float>([&other] { return other; }, [&other](float v) { other = v; }, 4, 1);
    // The target is set before the settings are applied, so it would be lost if an unset target in
    // them overwrote it.
    second->SetTarget(own).SetAs(TweenParams{.delay = 0.5f, .ease = Ease::Linear, .onStart = Note("start")});
    loop.Step(1);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FLOAT_EQ(other, 2);
    EXPECT_THAT(calls, ElementsAre("start", "start"));
    EXPECT_TRUE(IsTweening(target));
    EXPECT_TRUE(IsTweening(own));  // no target in the settings: its own stays
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsMovingInTheNextFrame) {
    TweenerPtr<float> later;
    // Runs inside the frame that finishes the first tween. Had the new one moved in that same
    // frame, `value` would no longer be exactly 1 afterwards; half a second later it is midway
    // from 1 to 5.
    Linear(1, 0.25f)->SetOnComplete([this, &later] { later = Linear(5, 1); });
    loop.Step(0.25);
    ASSERT_TRUE(later);
    EXPECT_FLOAT_EQ(value, 1);
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 3);
}

// Both halves are needed: rounding away from zero would turn 2.5 into 3, and truncation would turn
// 1.5 into 1.
TEST_F(TweenTest, WholeNumbersRoundHalfToEven) {
    int toFive = 0;
    int toThree = 0;
    To<int>([&toFive] { return toFive; }, [&toFive](int v) { toFive = v; }, 5, 1)->SetEase(Ease::Linear);
    To<int>([&toThree] { return toThree; }, [&toThree](int v) { toThree = v; }, 3, 1)->SetEase(Ease::Linear);
    loop.Step(0.5);
    EXPECT_EQ(toFive, 2);   // 2.5
    EXPECT_EQ(toThree, 2);  // 1.5
}

} // namespace
} // namespace Engine::Tween

namespace Engine::Tween {
namespace {

// Does without the fixture because it needs two engines in turn. The inner scope destroys the
// first while its tween is still running, and a tween surviving into the second would move `value`
// away from `left`.
TEST(TweenEngineResetTest, AResetEngineForgetsEveryTweenWithoutCallbacks) {
    float value = 0;
    bool called = false;
    {
        SteppedLoop first;
        To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)->SetOnKill([&] { called = true; });
        first.RunFrames(2);
    }
    const float left = value;
    SteppedLoop second;
    second.RunFrames(120);
    EXPECT_EQ(value, left);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Engine::Tween
