/*
 * Checks timers that measure real time with a stopwatch and are looked at once per frame. The
 * fixture replaces the clock behind the stopwatches, so a test decides how much time passes by
 * what it hands to Frame. A tick needs more than the delay to have passed and starts the measuring
 * again from zero.
 */
#include "core/timer/TimerManagerX.h"

#include "platform/base/Stopwatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using Com::Ombrix::Helper::TimerManagerX;
using TimerX = TimerManagerX::TimerX;
using namespace std::chrono_literals;

// Every stopwatch reads a hand-set clock; frames pass without moving it unless a test does.
class TimerManagerXTest : public testing::Test {
protected:
    TimerManagerXTest() {
        Base::Stopwatch::SetDefaultSource([this] { return now; });
        Engine::GameObject::Create("TimerManagerX")->AddComponent<TimerManagerX>();
    }
    // The clock function holds a pointer to this fixture and is a shared default, so it has to be
    // removed before the fixture is gone.
    ~TimerManagerXTest() override { Base::Stopwatch::SetDefaultSource({}); }

    // One frame after `elapsed` of real time.
    void Frame(std::chrono::nanoseconds elapsed) {
        // The clock moves before the step, so the frame already sees the new time.
        now += elapsed;
        loop.Step(1.0 / 60);
    }

    Engine::SteppedLoop loop;
    std::chrono::nanoseconds now{0};
    int ticks = 0;
};

TEST_F(TimerManagerXTest, TicksOnlyWhenMoreThanTheDelayHasPassed) {
    TimerX timer(500, 1, [this] { ++ticks; });
    timer.StartTimer();
    Frame(500ms);
    EXPECT_EQ(ticks, 0) << "exactly the delay is not more than it";
    Frame(1ms);
    EXPECT_EQ(ticks, 1);
    Frame(2000ms);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.IsAlive());
    EXPECT_TRUE(timer.IsRunning());
}

TEST_F(TimerManagerXTest, ALongPauseTicksOnceAndCountsAgainFromZero) {
    TimerX timer(100, 0, [this] { ++ticks; });
    timer.StartTimer();
    // Ten seconds hold a hundred delays but give one tick, and the excess is thrown away: 100 ms
    // later it is still not due, at 101 ms it is.
    Frame(10s);
    EXPECT_EQ(ticks, 1);
    Frame(100ms);
    EXPECT_EQ(ticks, 1);
    Frame(1ms);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerManagerXTest, StartTruncatesTheDelayToWholeMilliseconds) {
    TimerX timer(10, 0, [this] { ++ticks; });
    timer.StartTimer(1999.9);
    EXPECT_EQ(timer.Delay, 1999);
    timer.StopTimer();
    // A delay of 0 keeps the one last set, 1999, and does not return to the constructor's 10.
    timer.StartTimer(0);
    EXPECT_EQ(timer.Delay, 1999);
}

TEST_F(TimerManagerXTest, StartWhileRunningKeepsTheStopwatchGoing) {
    TimerX timer(100, 0, [this] { ++ticks; });
    timer.StartTimer();
    Frame(80ms);
    // A start while running is ignored together with its delay. The 80 ms already measured and the
    // next 21 make 101, just over 100; a restarted stopwatch would show only 21.
    timer.StartTimer(5000);
    Frame(21ms);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.Delay, 100);
}

TEST_F(TimerManagerXTest, StopKeepsTheCountResetClearsIt) {
    TimerX timer(100, 1, [this] { ++ticks; });
    timer.StartTimer();
    Frame(101ms);
    ASSERT_EQ(ticks, 1);

    timer.StopTimer();
    timer.StartTimer();
    Frame(101ms);
    EXPECT_EQ(ticks, 1) << "still spent";

    // Only the reset clears the count; stopping left it at 1 of 1, so the start after it brought
    // no tick.
    timer.ResetTimer();
    EXPECT_EQ(timer.CurrentRepeat(), 0);
    timer.StartTimer();
    Frame(101ms);
    EXPECT_EQ(ticks, 2);
}

} // namespace
