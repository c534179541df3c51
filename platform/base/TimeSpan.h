/*
 * A value type for durations, held as one signed 64-bit tick count. The constructors and FromTicks
 * set the count in integer arithmetic, while the factories taking a double go through FromUnits
 * and so round to milliseconds. Components, totals, arithmetic and comparison all work from that
 * one count.
 */
#pragma once

#include <cstdint>
#include <compare>
#include <string>

namespace Base {

// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    // The larger units build on this one: a second is 10,000,000 ticks and a day 864,000,000,000,
    // too many for 32 bits.
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    // Explicit, so that a bare number does not silently become a span of that many ticks.
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    // Parts may pass their usual range and simply add up: (0, 90, 0) is one hour and thirty
    // minutes.
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                 milliseconds * TicksPerMillisecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest whole millisecond.
    static TimeSpan FromDays(double days) { return FromUnits(days, TicksPerDay); }
    // For example, 1.5 hours is 1.5 * 3600000 = 5400000 ms.
    static TimeSpan FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
    // Fractions of a millisecond are rounded away, so 0.4 gives zero; FromTicks keeps finer
    // values.
    static TimeSpan FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    // Components truncate toward zero and carry the sign of the span.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // The division drops the smaller units and the remainder the larger: 26 h 30 min gives 26 % 24
    // = 2. For -90 minutes, Hours is -1 and Minutes is -30.
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    // Totals give the whole span in one unit, fraction included: 36 hours is 1.5 here, while Days
    // gives 1.
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    // Needs a count above the 64-bit minimum, whose magnitude does not fit.
    constexpr TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }

    // "[-][d.]hh:mm:ss[.fffffff]", the default text of a span.
    std::string ToString() const;
    // Custom text from "d", "dd", "h"/"hh", "m"/"mm", "s"/"ss", "f".."fffffff" and literals; "hh" is the
    // hours component (0-23), so "hh:mm:ss" of 26 hours is "02:00:00". Text in quotes or after '\' is literal.
    std::string ToString(const std::string& format) const;

    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    // A plain 64-bit sum: callers keep the result in range, roughly 29,000 years either way.
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { _ticks += other._ticks; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan other) { _ticks -= other._ticks; return *this; }
    // Compares _ticks and also supplies ==, so 60 minutes equals 1 hour however each was built.
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    // Works in whole milliseconds per unit, so ticksPerUnit must be a multiple of
    // TicksPerMillisecond. Throws std::overflow_error for NaN or a result too long for the ticks.
    static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit);

    std::int64_t _ticks = 0;
};

} // namespace Base
