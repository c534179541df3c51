#pragma once

#include "platform/base/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Base {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day in ticks of 100 ns since 0001-01-01 00:00, with the kind of its reading.
//
// Arithmetic and comparison work on the reading alone and ignore the kind, so the difference between
// a local and a UTC value is off by the zone offset, as game code written against such values expects.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;

    // "MM/dd/yyyy HH:mm:ss": how dates are written and read back independent of the device's culture.
    static constexpr std::string_view InvariantFormat = "MM/dd/yyyy HH:mm:ss";

    constexpr DateTime() = default;
    // Throws std::out_of_range outside 0001-01-01 .. 9999-12-31.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    Base::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // The same reading with another kind.
    DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }
    // An unspecified reading counts as UTC here and as local in ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // Milliseconds and whole seconds (toward zero) of the instant, the reading converted to UTC first.
    std::int64_t ToUnixTimeMilliseconds() const;
    std::int64_t ToUnixTimeSeconds() const;

    DateTime Add(TimeSpan span) const { return DateTime(_ticks + span.Ticks(), _kind); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double milliseconds) const { return Add(TimeSpan::FromMilliseconds(milliseconds)); }

    // The next local occurrence of a time of day after Clock's now: today if still ahead, else tomorrow.
    static DateTime NextLocal(int hour, int minute, int second);

    // Custom text from "d"/"dd", "M"/"MM", "yy"/"yyyy", "H"/"HH", "h"/"hh", "m"/"mm", "s"/"ss",
    // "f".."fffffff", "tt"; '/' and ':' as themselves (the culture-independent separators);
    // text in quotes or after '\' is literal; other characters are copied.
    std::string ToString(std::string_view format) const;
    std::string ToString() const { return ToString(InvariantFormat); }
    // Reads text written with exactly that format (same specifiers); nothing on any mismatch, an
    // impossible date, or trailing text.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              DateTimeKind kind = DateTimeKind::Unspecified);

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    friend bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace Base
