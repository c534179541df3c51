/*
 * Checks how a sequence lays out tweens, gaps and callbacks on one timeline and then drives them
 * as a single tween. Most tests build the sequence first and step the loop by fixed amounts, then
 * compare a tweened value or the list of callbacks with the game time each one ran at. Appending
 * hands control of a tween to the sequence: its delay, easing, loops, completion and killing apply
 * to everything inside.
 */
#include "TweenFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>

#include <deque>
#include <utility>

namespace Engine::Tween {
namespace {

using testing::ElementsAre;
using testing::Pair;

class TweenSequence : public TweenTest {
protected:
    // Notes a callback with the game time it ran at.
    Callback At(std::string name) {
        // Takes the name by copy, since the callback runs long after At has returned. The time is
        // read when it runs, not here.
        return [this, name] { timeline.emplace_back(name, Time::Seconds()); };
    }
    TweenerPtr<float> Segment(std::string name, float duration) {
        // The tween keeps this pointer for its lifetime. A deque leaves existing elements in place
        // when it grows at the end; a vector could move them and leave earlier tweens with
        // dangling pointers.
        float* slot = &segments.emplace_back();
        auto tween = To<float>([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1, duration);
        tween->SetOnStart(At(name + " start")).SetOnComplete(At(name + " end"));
        return tween;
    }

    std::deque<float> segments;
    std::vector<std::pair<std::string, float>> timeline;
};

TEST_F(TweenSequence, PlacesTweensIntervalsAndCallbacksOnItsTimeline) {
    // By start and end: a 0 to 1, the gap to 1.5, b 1.5 to 2.5 with c beside it from 1.5 to 2.
    // Insert uses absolute times, so d runs from 0.25 to 0.75 without making the sequence longer.
    auto sequence = NewSequence();
    sequence->Append(Segment("a", 1))
        .AppendInterval(0.5f)
        .Append(Segment("b", 1))
        .Join(Segment("c", 0.5f))
        .Insert(0.25f, Segment("d", 0.5f))
        .InsertCallback(0.625f, At("callback"))
        .AppendCallback(At("appended"));
    sequence->SetOnComplete(At("sequence end"));
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
    // Three seconds, past the end at 2.5. Steps of 0.125 are exact in binary, so the recorded
    // times can be compared for equality.
    for (int i = 0; i < 24; ++i) loop.Step(0.125);
    // Each runs in the first frame that reaches its time; the first frame ends at 0.125.
    EXPECT_THAT(timeline, ElementsAre(Pair("a start", 0.125f), Pair("d start", 0.25f), Pair("callback", 0.625f),
                                      Pair("d end", 0.75f), Pair("a end", 1), Pair("b start", 1.5f),
                                      Pair("c start", 1.5f), Pair("c end", 2), Pair("b end", 2.5f),
                                      Pair("appended", 2.5f), Pair("sequence end", 2.5f)));
}

TEST_F(TweenSequence, ItsDelayComesFirstAndItsEaseWarpsTheWholeTimeline) {
    auto sequence = NewSequence();
    sequence->Append(Linear(10, 1));
    sequence->SetDelay(1).SetEase(Ease::InQuad).SetOnStart(At("start"));
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 0);
    loop.Step(0.5);
    // The start callback waits for the delay to pass and does not run when the sequence is made.
    EXPECT_THAT(timeline, ElementsAre(Pair("start", 1)));
    loop.Step(0.5);
    // Half of the one second after the delay: InQuad turns 0.5 into 0.25 of the timeline, so the
    // linear tween to 10 stands at 2.5.
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenSequence, EachTweenReadsItsStartValueWhenTheTimelineReachesIt) {
    auto sequence = NewSequence();
    sequence->Append(Linear(10, 1)).Append(Linear(20, 1));
    loop.Step(1.5);
    // The second tween runs from 10 to 20 and is halfway. Had it read its start value of 0 when it
    // was made, this would be 10.
    EXPECT_FLOAT_EQ(value, 15);
    loop.Step(1);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenSequence, LoopsReplayOrReverseTheTimeline) {
    struct Case {
        LoopType type;
        double at;
        float expected;
    };
    // One pass takes 2 s. At 2.5 a restarted pass is 0.5 s in, at 5; a reversed pass is back at
    // 1.5 s of the timeline, at 15. At 4 the reversed pass has returned to 0.
    for (const Case& c : {Case{LoopType::Restart, 2.5, 5}, Case{LoopType::Yoyo, 2.5, 15}, Case{LoopType::Yoyo, 4, 0}}) {
        value = 0;
        auto sequence = NewSequence();
        sequence->Append(Linear(10, 1)).Append(Linear(20, 1));
        sequence->SetLoops(2, c.type).SetEase(Ease::Linear);
        // The small margin keeps rounding in the sum from adding a step too many.
        for (double t = 0; t < c.at - 1e-9; t += 0.25) loop.Step(0.25);
        EXPECT_FLOAT_EQ(value, c.expected) << static_cast<int>(c.type) << " at " << c.at;
        // Ends this case's sequence, so that it can't write to the value the next case shares.
        sequence->Kill();
    }
}

TEST_F(TweenSequence, ACallbackRunsAgainInEveryRestartedLoop) {
    auto sequence = NewSequence();
    sequence->AppendCallback(At("tick")).AppendInterval(1);
    sequence->SetLoops(3);
    for (int i = 0; i < 12; ++i) loop.Step(0.25);
    // The first tick comes in the first frame, the others in the frames that begin loops two and
    // three. The end at 3 s begins no further loop, so there is no fourth.
    EXPECT_THAT(timeline, ElementsAre(Pair("tick", 0.25f), Pair("tick", 1), Pair("tick", 2)));
}

TEST_F(TweenSequence, KillingItKillsItsTweensAndKillByTargetFindsIt) {
    GameObject* target = GameObject::Create("Target");
    auto segment = Segment("a", 1);
    segment->SetOnKill(At("a killed"));
    auto sequence = NewSequence();
    sequence->Append(segment).SetTarget(target).SetOnKill(At("sequence killed"));
    EXPECT_FALSE(IsTweening(segment.get()));  // the sequence drives it now
    loop.Step(0.5);
    // Counts the sequence alone, although its nested tween is killed with it.
    EXPECT_EQ(Kill(target), 1);
    EXPECT_FALSE(segment->IsActive());
    // The nested tween reports its end before the sequence does.
    EXPECT_THAT(timeline, ElementsAre(Pair("a start", 0.5f), Pair("a killed", 0.5f), Pair("sequence killed", 0.5f)));
}

TEST_F(TweenSequence, ANestedTweenIgnoresItsOwnControls) {
    auto segment = Linear(10, 1);
    auto sequence = NewSequence();
    sequence->Append(segment);
    // Neither this nor the Goto below may have an effect: after half a second the value is 5, as
    // if both calls were absent.
    segment->Kill();
    segment->Goto(1);
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenSequence, ATweenThatHasStartedStaysOutside) {
    auto running = Linear(10, 1);
    // One frame is enough for the tween to count as started.
    loop.Step(0.25);
    auto sequence = NewSequence();
    sequence->Append(running);
    // Append took nothing in, so the timeline stays empty, and the tween keeps running by itself
    // to 5 at half a second.
    EXPECT_FLOAT_EQ(sequence->Duration(), 0);
    loop.Step(0.25);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_TRUE(running->IsActive());
}

TEST_F(TweenSequence, CompletingWithoutCallbacksSetsEveryEndValueQuietly) {
    auto sequence = NewSequence();
    sequence->Append(Segment("a", 1)).Append(Segment("b", 1)).AppendCallback(At("callback"));
    sequence->SetOnComplete(At("sequence end"));
    // Called before any frame, so tweens that never started must still reach their end values. The
    // false suppresses the callbacks of the sequence and of its segments alike.
    sequence->Complete(false);
    EXPECT_THAT(segments, ElementsAre(1, 1));
    EXPECT_TRUE(timeline.empty());
    EXPECT_FALSE(sequence->IsActive());
}

} // namespace
} // namespace Engine::Tween
