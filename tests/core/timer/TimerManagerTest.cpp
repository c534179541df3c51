/*
 * Runs timers and tasks on a TimerManager component while a stepped loop moves game time 0.02 s at
 * a time. A timer must be started after the manager exists; it is then checked once per step and
 * calls back when due. Its running flag and its repeat count are separate state, and many tests
 * turn on which of them Stop, Reset and Start change. The last tests cover tasks that advance once
 * per frame, by name or in groups, and a delayed single call.
 */
#include "core/timer/TimerManager.h"
#include "core/timer/TimerManagerX.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using Com::Ombrix::Helper::TimerManager;
using Com::Ombrix::Helper::TimerManagerX;
using Timer = TimerManager::Timer;
using testing::ElementsAre;

// Frames of exactly one fixed step (0.02 s), so game time moves in fixed steps.
class TimerManagerTest : public testing::Test {
protected:
    // StartTimer throws while no manager exists, so the component is added before a test body
    // runs. The loop is a member and is therefore already built at this point.
    TimerManagerTest() {
        auto* object = Engine::GameObject::Create("TimerManager");
        object->AddComponent<TimerManager>();
    }

    // Steps until game time reaches `seconds`.
    void RunUntil(double seconds) {
        while (Engine::Time::SecondsAsDouble() < seconds - 1e-9) loop.Step(0.02);
    }

    // A callback recording the game time of each call, rounded to the step.
    Timer::Callback Record() {
        // Adding 0.02 again and again drifts a little in binary, so times are rounded to
        // hundredths to compare equal with literals such as 11.
        return [this](Timer&) { calls.push_back(std::round(Engine::Time::SecondsAsDouble() * 100) / 100); };
    }

    Engine::SteppedLoop loop{0.02};
    std::vector<double> calls;
};

TEST_F(TimerManagerTest, ARepeatCountSpendsTheTimerButLeavesItMarkedRunning) {
    // Starting at 10 rather than 0 shows that the interval counts from the start of the timer and
    // not from the beginning of the clock.
    RunUntil(10);
    Timer timer(1, 3, Record());
    timer.StartTimer();
    RunUntil(15);
    EXPECT_THAT(calls, ElementsAre(11, 12, 13));
    EXPECT_EQ(timer.CurrentRepeat(), 3);
    EXPECT_FALSE(timer.IsAlive());
    EXPECT_TRUE(timer.IsRunning());

    // Starting a spent timer does not revive it: the count is still 3 of 3, so no call follows up
    // to 17.
    timer.StartTimer();
    RunUntil(17);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TimerManagerTest, StopKeepsTheCountResetClearsIt) {
    Timer timer(1, 2, Record());
    timer.StartTimer();
    RunUntil(3);
    ASSERT_EQ(calls.size(), 2u);

    timer.StopTimer();
    timer.StartTimer();
    RunUntil(5);
    EXPECT_EQ(calls.size(), 2u) << "stopped, the timer keeps its count and stays spent";

    // With the count back at 0 the timer may tick twice more. Started at 5, it calls at 6 and 7
    // and is spent again before 8.
    timer.ResetTimer();
    timer.StartTimer();
    RunUntil(8);
    EXPECT_THAT(calls, ElementsAre(1, 2, 6, 7));
}

TEST_F(TimerManagerTest, NoRepeatLimitTicksUntilStopped) {
    // Both 0 and -1 mean no limit. Five seconds at half a second each make 10 ticks, and the clock
    // runs on between the rounds, so times are taken relative to each start.
    for (const int repeat : {0, -1}) {
        calls.clear();
        Timer timer(0.5f, repeat, Record());
        const double start = Engine::Time::SecondsAsDouble();
        timer.StartTimer();
        RunUntil(start + 5);
        EXPECT_EQ(calls.size(), 10u) << "repeat " << repeat;
        timer.StopTimer();
        RunUntil(start + 7);
        EXPECT_EQ(calls.size(), 10u) << "repeat " << repeat;
    }
}

TEST_F(TimerManagerTest, StartWithADelayAndACallbackAtOnce) {
    const struct {
        float delay;
        bool callbackOnStart;
        std::vector<double> expected;
    } cases[] = {
        {0, true, {0, 1, 2}},          // at once, then the constructor's second
        {2.5f, false, {2.5}},          // the start's delay replaces it
        {0, false, {1, 2}},            // 0 keeps the constructor's duration
    };
    // The run of 2.9 s is long enough for the tick at 2.5 and ends before one at 3, which keeps
    // the expected lists short.
    for (const auto& c : cases) {
        calls.clear();
        const double start = Engine::Time::SecondsAsDouble();
        Timer timer(1, 0, [&](Timer&) {
            calls.push_back(std::round((Engine::Time::SecondsAsDouble() - start) * 100) / 100);
        });
        timer.StartTimer(c.delay, c.callbackOnStart);
        RunUntil(start + 2.9);
        timer.StopTimer();
        EXPECT_EQ(calls, c.expected) << "delay " << c.delay << " callbackOnStart " << c.callbackOnStart;
    }
}

TEST_F(TimerManagerTest, TheCallOnStartIsNotATick) {
    Timer timer(1, 0, [](Timer&) {});
    // The call made on start leaves the count at 0, so with a limit it would not use up a repeat.
    timer.StartTimer(0, true);
    EXPECT_EQ(timer.CurrentRepeat(), 0);
    RunUntil(1);
    EXPECT_EQ(timer.CurrentRepeat(), 1);
}

TEST_F(TimerManagerTest, AtMostOneTickPerStepWithoutCatchingUp) {
    // In 0.1 s an interval of 0.01 falls due ten times, but there are just five steps and each
    // gives one tick; the missed ones are dropped.
    Timer timer(0.01f, 0, Record());
    timer.StartTimer();
    RunUntil(0.1);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(TimerManagerTest, ATimerRestartedWithinAStepTicksOncePerStep) {
    Timer timer(0, 0, Record());  // due at every step
    timer.StartTimer();
    // Stopping and starting again before a step must not put the timer in the list twice, which
    // would give 10 calls instead of 5.
    timer.StopTimer();
    timer.StartTimer();
    RunUntil(0.1);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(TimerManagerTest, TimersStartedFromACallbackLeaveTheOthersTicking) {
    std::vector<char> order;
    Timer late(1, 0, [&](Timer&) { order.push_back('L'); });
    Timer a(1, 0, [&](Timer&) {
        order.push_back('A');
        // The first call adds a timer while the manager is walking its list. At 2 s the same call
        // finds it running and must leave its due time alone, or L would not tick in that step.
        late.StartTimer();
    });
    Timer b(1, 0, [&](Timer&) { order.push_back('B'); });
    a.StartTimer();
    b.StartTimer();
    RunUntil(1);
    EXPECT_THAT(order, ElementsAre('A', 'B'));
    RunUntil(2);
    EXPECT_THAT(order, ElementsAre('A', 'B', 'A', 'B', 'L'));
}

TEST_F(TimerManagerTest, ATimerDestroyedLeavesTheList) {
    // The optional lets a callback end the timer's life at a chosen moment.
    std::optional<Timer> doomed;
    doomed.emplace(1, 0, Record());
    // At 1 s both timers are due. The first destroys the second during the walk, so the destructor
    // has to take it out of the list before the walk gets there.
    Timer killer(1, 1, [&](Timer&) { doomed.reset(); });
    killer.StartTimer();
    doomed->StartTimer();  // newer: walked after the killer in the same step
    RunUntil(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimerManagerTest, ACallbackThatThrowsIsLoggedAndTheTimersGoOn) {
    Timer thrower(1, 0, [](Timer&) { throw std::runtime_error("boom"); });
    Timer other(1, 0, Record());
    thrower.StartTimer();
    other.StartTimer();
    RunUntil(1.5);
    // At 1.00 the throw ends the walk before the second timer is reached. At 1.02 the thrower is
    // not due, so the other gets its late turn; stopping at 1.5 keeps out the next round.
    EXPECT_THAT(calls, ElementsAre(1.02)) << "the walk ends at the throw; the next step goes on";
}

TEST_F(TimerManagerTest, StopAllSparesTheStopwatchTimers) {
    Engine::GameObject::Create("TimerManagerX")->AddComponent<TimerManagerX>();
    // This delay is in milliseconds, while the other timer takes seconds.
    TimerManagerX::TimerX watch(1000, 0, [] {});
    Timer timer(1, 0, Record());
    timer.StartTimer();
    watch.StartTimer();

    TimerManager::StopAll();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(watch.IsRunning());
    RunUntil(2);
    EXPECT_TRUE(calls.empty());
}

// Uses no fixture, so there is no manager. The failed start must leave the timer stopped, and
// StopAll without a manager simply does nothing.
TEST(TimerManagerWithoutInstanceTest, StartingThrows) {
    Engine::SteppedLoop loop;
    Timer timer(1, 0, [](Timer&) {});
    EXPECT_THROW(timer.StartTimer(), std::logic_error);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_NO_THROW(TimerManager::StopAll());
}

// Counts before it yields, so the number equals the advances made. The counter is reached through
// a pointer and must outlive the task.
Base::Enumerator CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_yield nullptr;
    }
}

TEST_F(TimerManagerTest, TasksRunByNameAndStop) {
    int frames = 0;
    TimerManager::PushTask("count", CountFrames(&frames).Share());
    loop.Step(0.02);
    EXPECT_EQ(frames, 0) << "pushed tasks wait for RunTask";

    TimerManager::RunTask("count");
    // The first call advances the task at once, and the second finds it already running and adds
    // nothing. Two frames then bring the count from 1 to 3.
    TimerManager::RunTask("count");
    EXPECT_EQ(frames, 1);
    loop.RunFrames(2);
    EXPECT_EQ(frames, 3);

    TimerManager::StopTask("count");
    loop.RunFrames(2);
    EXPECT_EQ(frames, 3);
    // Running a name that is no longer known is ignored without an error.
    TimerManager::RunTask("count");
    EXPECT_EQ(frames, 3) << "a stopped task leaves the queue";
}

TEST_F(TimerManagerTest, GroupTasksStartAtOnceAndStopTogether) {
    int first = 0;
    int second = 0;
    TimerManager::PushTaskToGroupThenRun("g", CountFrames(&first).Share());
    TimerManager::PushTaskToGroupThenRun("g", CountFrames(&second).Share());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    TimerManager::StopGroupTask("g");
    // Stopping a group that was never filled is allowed and leaves the others untouched.
    TimerManager::StopGroupTask("unknown");
    loop.RunFrames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TimerManagerTest, RunDelayCallsOnceAfterTheDelay) {
    int called = 0;
    TimerManager::RunDelay([&] { ++called; }, 0.5f);
    // 0.48 is the last step before the delay is over; going on to 1.5 would reveal a second call.
    RunUntil(0.48);
    EXPECT_EQ(called, 0);
    RunUntil(1.5);
    EXPECT_EQ(called, 1);
}

} // namespace
