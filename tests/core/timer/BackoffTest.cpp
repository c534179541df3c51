/*
 * Records failures and successes on a Backoff and checks the wait that follows from the number of
 * failures in a row. The remaining wait is read against the engine clock, which the last test
 * moves by hand.
 */
#include "core/timer/Backoff.h"

#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

namespace {

using Com::Ombrix::Helper::Backoff;

Backoff FailedTimes(int failures) {
    Backoff backoff;
    for (int i = 0; i < failures; ++i) backoff.Fail();
    return backoff;
}

TEST(BackoffTest, WaitsDoubleFromOneSecondUpToAMinute) {
    // The wait is 2 to the power of failures minus 1, capped at 60: six failures give 32, and a
    // seventh would give 64 but gets 60. The 1000 checks that the cap holds where plain doubling
    // would overflow an integer.
    const struct {
        int failures;
        double wait;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 8}, {6, 32}, {7, 60}, {8, 60}, {1000, 60}};
    for (const auto& c : cases) EXPECT_EQ(FailedTimes(c.failures).Wait(), c.wait) << c.failures << " failures";
}

TEST(BackoffTest, ASuccessStartsTheWaitsOver) {
    // Five failures stand for a wait of 16 seconds, so the 1 at the end can only come from a fresh
    // count.
    Backoff backoff = FailedTimes(5);
    backoff.Succeed();
    EXPECT_EQ(backoff.Failures(), 0);
    EXPECT_EQ(backoff.Wait(), 0);
    backoff.Fail();
    EXPECT_EQ(backoff.Wait(), 1);
}

TEST(BackoffTest, TheRemainingWaitRunsOnTheEngineClockFromTheLastFailure) {
    Engine::SteppedLoop loop;
    Backoff backoff;
    EXPECT_EQ(backoff.Remaining(), 0) << "the first try goes at once";
    backoff.Fail();
    backoff.Fail();
    EXPECT_DOUBLE_EQ(backoff.Remaining(), 2);
    loop.Step(0.5);
    EXPECT_DOUBLE_EQ(backoff.Remaining(), 1.5);
    loop.Step(1.5);
    EXPECT_EQ(backoff.Remaining(), 0);
    loop.Step(10);
    EXPECT_EQ(backoff.Remaining(), 0) << "a late try waits no more";
    backoff.Fail();
    EXPECT_DOUBLE_EQ(backoff.Remaining(), 4) << "counted from the newest failure";
}

} // namespace
