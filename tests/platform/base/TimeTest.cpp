/*
 * Pins down the time types on a clock the tests control: spans, dates with their kind and text
 * formats, the settable Clock and the Stopwatch. The date tests freeze Clock at 09:30 UTC with a
 * local offset of two hours, so that every conversion between UTC and local time has a known
 * answer. The stopwatch tests pass in a function that reads a local variable and move time by
 * adding to it, with no sleeping. Clock and the default stopwatch source are shared by the whole
 * process, so whatever a test sets there has to be put back before the next one.
 */
#include "platform/base/Clock.h"
#include "platform/base/DateTime.h"
#include "platform/base/Format.h"
#include "platform/base/Stopwatch.h"
#include "platform/base/TimeSpan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

using Base::Clock;
using Base::DateTime;
using Base::DateTimeKind;
using Base::TimeSpan;

TEST(TimeSpanTest, ComponentsTotalsAndText) {
    const TimeSpan span = TimeSpan::FromSeconds(93784.5);  // 1 d 2 h 3 min 4.5 s
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4.5 / 3600);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    // hh is the hours component, not the total: the 26 hours of this span print as 02 and the day
    // is lost unless the format asks for d.
    EXPECT_EQ(span.ToString("hh:mm:ss"), "02:03:04");
    EXPECT_EQ(span.ToString("d\\.hh\\:mm\\:ss\\.fff"), "1.02:03:04.500");
    // The default text shows days and fraction only when they are not zero, the fraction with
    // seven digits because a tick is 100 ns. A negative span has one leading minus in its text,
    // but each component read from it carries the sign.
    EXPECT_EQ(span.ToString(), "1.02:03:04.5000000");
    EXPECT_EQ((-span).ToString(), "-1.02:03:04.5000000");
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_EQ(TimeSpan(23, 59, 59).ToString(), "23:59:59");
    EXPECT_EQ(Base::Format("{0}", TimeSpan(0, 5, 0)), "00:05:00");
}

// Halves round away from zero: 0.4 ms gives 0, 0.5 ms gives 1 ms and -1.5 ms gives -2 ms. A value
// too large for the tick count, or not a number, throws instead of wrapping.
TEST(TimeSpanTest, FromUnitsRoundsToWholeMilliseconds) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-1.5).Ticks(), -2 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(1, 0, 0, 0));
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::overflow_error);
}

// Every test of dates fixes the instant and the zone, and hands the system clock back after.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetUtcNow(DateTime(2024, 3, 5, 9, 30, 0, 0, DateTimeKind::Utc));
        Clock::SetLocalOffset(TimeSpan(2, 0, 0));
    }
    // GoogleTest runs this even after a failed assertion, so a frozen clock can't leak into later
    // tests.
    void TearDown() override { Clock::Reset(); }
};

TEST_F(DateTimeTest, CalendarFieldsAndArithmetic) {
    // The last two seconds of a leap day: adding 2 s to 58.250 carries through minute, hour, day
    // and month to 1 March. The day of the year is 31 + 29 = 60.
    const DateTime date(2024, 2, 29, 23, 59, 58, 250);
    EXPECT_EQ(date.Year(), 2024);
    EXPECT_EQ(date.Month(), 2);
    EXPECT_EQ(date.Day(), 29);
    EXPECT_EQ(date.Hour(), 23);
    EXPECT_EQ(date.Millisecond(), 250);
    EXPECT_EQ(date.DayOfWeek(), Base::DayOfWeek::Thursday);
    EXPECT_EQ(date.DayOfYear(), 60);
    EXPECT_EQ(date.AddSeconds(2).ToString("dd/MM/yyyy HH:mm:ss.fff"), "01/03/2024 00:00:00.250");
    EXPECT_EQ(date.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).TotalDays(), 29);
    // The constructor refuses a field out of range instead of carrying it over: 29 February 2023
    // does not become 1 March, nor hour 24 the next midnight.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST_F(DateTimeTest, EpochConversionsAndKinds) {
    const DateTime epoch = DateTime::FromUnixTimeMilliseconds(0);
    EXPECT_EQ(epoch, DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1'000'000'000).ToString(), "09/09/2001 01:46:40");

    // 1,709,631,000 s after the epoch is 09:30:00 UTC on 5 March 2024, which reads 11:30 with the
    // fixture's two hours. Going back to Unix time takes the offset off again, which depends on
    // the kind being Local.
    const DateTime local = DateTime::FromUnixTimeMilliseconds(1'709'631'000'123).ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString("HH:mm:ss.fff"), "11:30:00.123");
    EXPECT_EQ(local.ToUnixTimeMilliseconds(), 1'709'631'000'123);  // the same instant
    EXPECT_EQ(local.ToUniversalTime().Hour(), 9);
    // Subtraction compares readings: local minus the UTC epoch carries the zone offset.
    EXPECT_EQ((local - DateTime::UnixEpoch()).Ticks(),
              (1'709'631'000'123 + 2 * 3'600'000) * TimeSpan::TicksPerMillisecond);
    // Before the epoch, whole seconds truncate toward zero.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1500).ToUnixTimeSeconds(), -1);
}

TEST_F(DateTimeTest, ClockIsSettableAndSteppable) {
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 3, 5, 9, 30, 0));
    EXPECT_EQ(Clock::Now(), DateTime(2024, 3, 5, 11, 30, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 5));
    // Moving the clock and changing the offset are independent: 90 s take UTC to 09:31:30, and an
    // offset of -5 h then makes that same instant 04:31 local.
    Clock::Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(DateTime::UtcNow().ToString("HH:mm:ss"), "09:31:30");
    Clock::SetLocalOffset(TimeSpan(-5, 0, 0));
    EXPECT_EQ(Clock::Now().ToString("HH:mm"), "04:31");
    // With an offset of -5 h, UTC is five hours ahead of local time, so the first moment of the
    // calendar converts to 5 h of ticks. The other way would fall before tick 0.
    EXPECT_EQ(Clock::LocalToUtc(DateTime(1, 1, 1)).Ticks(), 5 * TimeSpan::TicksPerHour);
    EXPECT_EQ(Clock::UtcToLocal(DateTime(1, 1, 1)).Ticks(), 0);  // stops at the calendar's start
}

// The result is strictly later than now, so asking again at the very moment it returned gives the
// next day, not the same instant.
TEST_F(DateTimeTest, NextLocalTimeOfDay) {
    const struct {
        int hour, minute, second;
        const char* expected;
    } cases[] = {
        {12, 0, 0, "03/05/2024 12:00:00"},   // still ahead today (local now 11:30)
        {11, 30, 0, "03/06/2024 11:30:00"},  // equal to now: tomorrow
        {8, 0, 0, "03/06/2024 08:00:00"},
    };
    for (const auto& c : cases) {
        const DateTime next = DateTime::NextLocal(c.hour, c.minute, c.second);
        EXPECT_EQ(next.ToString(), c.expected);
        EXPECT_EQ(next.Kind(), DateTimeKind::Local);
    }
}

TEST_F(DateTimeTest, ExactTextRoundTripsAndRejectsTheRest) {
    const DateTime date(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(date.ToString(), "03/05/2024 14:07:09");
    EXPECT_EQ(date.ToString("dd/MM/yyyy"), "05/03/2024");
    EXPECT_EQ(date.ToString("d/M/yy h:mm tt"), "5/3/24 2:07 PM");
    EXPECT_EQ(DateTime::ParseExact(date.ToString(), DateTime::InvariantFormat), date);
    EXPECT_EQ(DateTime::ParseExact("05/03/2024", "dd/MM/yyyy"), DateTime(2024, 3, 5));
    // A two-digit year 49 is read as 2049, and PM adds twelve hours to 2. On a 12-hour clock 12 AM
    // is hour 0, which the next check covers without any date in the text.
    EXPECT_EQ(DateTime::ParseExact("5/3/49 2:07 PM", "d/M/yy h:mm tt"), DateTime(2049, 3, 5, 14, 7, 0));
    EXPECT_EQ(DateTime::ParseExact("12:00 AM", "hh:mm tt")->Hour(), 0);
    EXPECT_EQ(DateTime::ParseExact("01/01/2024", "dd/MM/yyyy", DateTimeKind::Local)->Kind(), DateTimeKind::Local);
    // A mismatch gives an empty optional, not an exception. The texts fail in turn on a day that
    // does not exist, a one-digit day for dd, a two-digit year for yyyy, a trailing space, wrong
    // separators, no text and letters for digits.
    for (const char* text : {"31/02/2024", "5/03/2024", "05/03/24", "05/03/2024 ", "05-03-2024", "", "aa/bb/cccc"}) {
        EXPECT_FALSE(DateTime::ParseExact(text, "dd/MM/yyyy").has_value()) << text;
    }
}

TEST(StopwatchTest, MeasuresOnItsSource) {
    std::chrono::nanoseconds now{1'000'000'000};
    // The watch reads now by reference, so now has to be declared first and outlive it.
    Base::Stopwatch watch([&] { return now; });
    EXPECT_FALSE(watch.IsRunning());
    watch.Start();
    now += std::chrono::milliseconds(1500);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1500);
    watch.Stop();
    // Time that passes while the watch is stopped is not counted, and a later Start adds to what
    // was measured before.
    now += std::chrono::seconds(10);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1500);
    watch.Start();
    watch.Start();  // already running: keeps its start
    now += std::chrono::microseconds(2500);
    // 1500 ms and 2.5 ms make 1502.5 ms: whole milliseconds are cut, not rounded, while Elapsed
    // keeps the half as 15,025,000 ticks of 100 ns.
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1502);
    EXPECT_EQ(watch.Elapsed().Ticks(), 15'025'000);
    // Restart drops the total and keeps running; Reset drops it and stops.
    watch.Restart();
    now += std::chrono::milliseconds(3);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 3);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

TEST(StopwatchTest, DefaultSourceReachesStopwatchesBuiltWithout) {
    std::chrono::nanoseconds now{0};
    Base::Stopwatch::SetDefaultSource([&] { return now; });
    auto watch = Base::Stopwatch::StartNew();
    now += std::chrono::milliseconds(40);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 40);
    // An empty function brings back the steady clock. This must happen before the test returns,
    // because the default source refers to the local variable now.
    Base::Stopwatch::SetDefaultSource({});
    auto real = Base::Stopwatch::StartNew();
    EXPECT_GE(real.ElapsedMilliseconds(), 0);  // back on the steady clock
}

} // namespace
