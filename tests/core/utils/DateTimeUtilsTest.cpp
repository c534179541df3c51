/*
 * Pins the date and time helpers to exact results by running them against a clock the test sets
 * itself. The fixture puts the clock at 10:00 UTC with a two-hour offset before a test, so local
 * time is exactly noon, and the cases lean on that edge. Expected values are either written out
 * for that moment or computed from the same clock, so a test that needs another time must set it
 * before calling a helper.
 */
#include "core/utils/DateTimeUtils.h"

#include "platform/base/Clock.h"

#include <gtest/gtest.h>

namespace {

using Base::DateTime;
using Base::DateTimeKind;
using Base::TimeSpan;
using Com::Ombrix::Utils::DateTimeUtils;

// 2026-12-18 10:00:00 UTC, two hours ahead locally.
class DateTimeUtilsTest : public testing::Test {
protected:
    // Both calls are needed: the first fixes the instant, the second what local time reads from
    // it, here 12:00.
    void SetUp() override {
        Base::Clock::SetUtcNow(DateTime(2026, 12, 18, 10, 0, 0, 0, DateTimeKind::Utc));
        Base::Clock::SetLocalOffset(TimeSpan(2, 0, 0));
    }
    // The clock is shared by the whole process, so it is reset for the tests that follow.
    void TearDown() override { Base::Clock::Reset(); }

    static std::int64_t NowMillis() { return DateTimeUtils::CurrentTimeMillis(); }
};

TEST_F(DateTimeUtilsTest, TheSpanText) {
    // The units switch just past a boundary: 30 days exactly still reads as days, one second more
    // as months. Below 24 hours the text is a clock.
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(30, 0, 0, 0), "DAY(S)"},
        {TimeSpan(30, 0, 0, 1), "MONTH(S)"},
        {TimeSpan(59, 0, 0, 0), "MONTH(S)"},
        {TimeSpan(24, 0, 0), "DAY(S)"},
        {TimeSpan(23, 59, 59), "23:59:59"},
        {TimeSpan(0, 5, 7), "00:05:07"},
        {TimeSpan::Zero(), "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeUtils::GetRemainTime(c.span), c.text) << c.span.ToString();
}

TEST_F(DateTimeUtilsTest, TheRemainingTimeUntilAnInstantCountsUpOnceItIsPast) {
    bool isNegative = false;
    // 90 * 60 * 1000 is 5,400,000 ms, an hour and a half.
    EXPECT_EQ(DateTimeUtils::GetRemainTime(NowMillis() + 90 * 60 * 1000, isNegative), "01:30:00");
    EXPECT_FALSE(isNegative);
    EXPECT_EQ(DateTimeUtils::GetRemainTime(NowMillis() - 90 * 60 * 1000, isNegative), "01:30:00");
    EXPECT_TRUE(isNegative);
    // The present instant counts as past: the text is zero, yet the flag is set.
    EXPECT_EQ(DateTimeUtils::GetRemainTime(NowMillis(), isNegative), "00:00:00");
    EXPECT_TRUE(isNegative);
}

TEST_F(DateTimeUtilsTest, GetMinute) {
    // Minutes do not roll over into hours, so 6000 seconds give 100 minutes.
    const struct {
        int second;
        const char* text;
    } cases[] = {{5, "00:05"}, {75, "01:15"}, {6000, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(DateTimeUtils::GetMinute(c.second), c.text);
}

TEST_F(DateTimeUtilsTest, IsTimeOverForTheSecondsAroundNow) {
    // The comparison is strict: the current second itself is not over yet.
    const std::int64_t now = DateTimeUtils::GetEpoch(Base::Clock::UtcNow());
    EXPECT_TRUE(DateTimeUtils::IsTimeOver(now - 1));
    EXPECT_FALSE(DateTimeUtils::IsTimeOver(now));
    EXPECT_FALSE(DateTimeUtils::IsTimeOver(now + 1));
}

TEST_F(DateTimeUtilsTest, ServerInstantsReadAsLocalTime) {
    // Instant 0 is midnight UTC, which the offset moves to 02:00 local.
    EXPECT_EQ(DateTimeUtils::JavaTimeStampToDateTime(0), DateTime(1970, 1, 1, 2, 0, 0));
    EXPECT_EQ(DateTimeUtils::ToDateTimeFromSecond(1.5), DateTime(1970, 1, 1, 2, 0, 1, 500));
    EXPECT_EQ(DateTimeUtils::FromRemain(60), DateTimeUtils::GetEpoch(Base::Clock::UtcNow()) + 60);
    EXPECT_EQ(DateTimeUtils::CurrentTotalMillisecond() - DateTimeUtils::CurrentTimeMillis(), 2 * 3600 * 1000)
        << "the local count is off by the zone offset";
}

TEST_F(DateTimeUtilsTest, TheNextOccurrenceOfATimeOfDay) {
    EXPECT_EQ(DateTimeUtils::GetSpecificDateTime(13, 0, 0), DateTime(2026, 12, 18, 13, 0, 0));
    // Local time is exactly 12:00, so an equal time of day already moves to the next date.
    EXPECT_EQ(DateTimeUtils::GetSpecificDateTime(12, 0, 0), DateTime(2026, 12, 19, 12, 0, 0)) << "now gives tomorrow";
    EXPECT_EQ(DateTimeUtils::GetSpecificDateTime(9, 30, 0), DateTime(2026, 12, 19, 9, 30, 0));
}

TEST_F(DateTimeUtilsTest, DateIsValidTakesPastDatesOnly) {
    // Today is refused like the future. The last row's cases are a day that does not exist,
    // another field order, and a day and month without leading zeros.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"17/12/2026", true}, {"18/12/2026", false}, {"19/12/2026", false},
        {"31/02/2020", false}, {"2020-01-01", false}, {"1/2/2020", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeUtils::DateIsValid(c.text), c.valid) << c.text;
}

TEST_F(DateTimeUtilsTest, NonPositiveSecondsGiveAZeroSpan) {
    EXPECT_EQ(DateTimeUtils::GetTimeSpan(-3), TimeSpan::Zero());
    // The fraction is kept: 1.5 seconds is one second and 500 milliseconds.
    EXPECT_EQ(DateTimeUtils::GetTimeSpan(1.5), TimeSpan(0, 0, 0, 1, 500));
}

} // namespace
