/*
 * Represents a date as a count of ticks from 0001-01-01 plus a kind, and derives every calendar
 * field from that count when asked. Local and UTC conversions and the current time go through
 * Clock, so fixing the clock fixes them too. ToString and ParseExact both walk the tokens of
 * CustomFormat, one writing fields and the other consuming them.
 */
#include "platform/base/DateTime.h"

#include "platform/base/Clock.h"
#include "platform/base/CustomFormat.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <stdexcept>

namespace Base {

namespace {

namespace chrono = std::chrono;

constexpr std::int64_t DaysToUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Shifts the day count to the 1970 epoch that chrono uses. Ticks are never negative, so the
// division always lands on the day's start.
chrono::year_month_day Civil(std::int64_t ticks) {
    return chrono::year_month_day(chrono::sys_days(chrono::days(ticks / TimeSpan::TicksPerDay - DaysToUnixEpoch)));
}

// Reads exactly `minDigits`..`maxDigits` decimal digits at `pos`.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits) {
    int value = 0, digits = 0;
    // Stopping at maxDigits is what lets "yyyyMMdd" split digits that have no separator.
    while (digits < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos++] - '0');
        ++digits;
    }
    if (digits < minDigits) return std::nullopt;
    return value;
}

} // namespace

// Keeps the invariant that ticks lie in 0..MaxTicks, which the calendar arithmetic relies on.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : _kind(kind) {
    const chrono::year_month_day date{chrono::year(year), chrono::month(static_cast<unsigned>(month)),
                                      chrono::day(static_cast<unsigned>(day))};
    // The ints are tested themselves because chrono's month and day types hold only small values.
    // date.ok() then refuses days the month lacks, such as 30 February.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || !date.ok() || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("DateTime component out of range");
    const std::int64_t days = chrono::sys_days(date).time_since_epoch().count() + DaysToUnixEpoch;
    _ticks = days * TimeSpan::TicksPerDay + TimeSpan(0, hour, minute, second, millisecond).Ticks();
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    return UnixEpoch() + TimeSpan(milliseconds * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    return UnixEpoch() + TimeSpan(seconds * TimeSpan::TicksPerSecond);
}

DateTime DateTime::UtcNow() { return Clock::UtcNow(); }
DateTime DateTime::Now() { return Clock::Now(); }
DateTime DateTime::Today() { return Now().Date(); }

int DateTime::Year() const { return static_cast<int>(Civil(_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(_ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(_ticks).day())); }

Base::DayOfWeek DateTime::DayOfWeek() const {
    // The 1 makes day 0 a Monday with Sunday as 0. For example, 1970-01-01 is day 719162, and
    // 719163 % 7 = 4, a Thursday.
    return static_cast<Base::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);  // 0001-01-01 was a Monday
}

// Counts from 1, so 1 January gives 1 at any time of day.
int DateTime::DayOfYear() const { return static_cast<int>((*this - DateTime(Year(), 1, 1)).Days()) + 1; }

// Any kind other than Local is read as UTC, whereas ToUniversalTime reads any kind other than Utc
// as local. A value of unspecified kind is therefore shifted by either call.
DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return Clock::UtcToLocal(WithKind(DateTimeKind::Utc));
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return Clock::LocalToUtc(WithKind(DateTimeKind::Local));
}

// Converts to UTC first, so a local value gives the same instant. Division truncates toward zero:
// 1.5 seconds before the epoch is -1500 here and -1 in whole seconds.
std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    return (ToUniversalTime()._ticks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    return (ToUniversalTime()._ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

// The next time the local clock shows this time, strictly after now: at exactly 08:00:00, asking
// for 08:00:00 gives tomorrow.
DateTime DateTime::NextLocal(int hour, int minute, int second) {
    const DateTime now = Clock::Now();
    const DateTime today = now.Date() + TimeSpan(hour, minute, second);
    return now < today ? today : today.AddDays(1);
}

std::string DateTime::ToString(std::string_view format) const {
    const auto date = Civil(_ticks);
    const int year = static_cast<int>(date.year());
    std::string text;
    for (const auto& token : CustomFormat::Tokenize(format)) {
        const auto number = [&](int value, int width) { text += fmt::format("{:0{}}", value, width); };
        // Two-digit fields are never padded beyond two, so "dddd" prints the day number like "dd".
        const int width = std::min(token.count, 2);
        switch (token.letter) {
            case 'd': number(static_cast<int>(static_cast<unsigned>(date.day())), width); break;
            case 'M': number(static_cast<int>(static_cast<unsigned>(date.month())), width); break;
            // "yy" prints 2024 as 24; other counts print the full year, padded to the count.
            case 'y': token.count == 2 ? number(year % 100, 2) : number(year, token.count); break;
            case 'H': number(Hour(), width); break;
            // Midnight and noon both show as 12, and 15 shows as 3.
            case 'h': number(Hour() % 12 == 0 ? 12 : Hour() % 12, width); break;
            case 'm': number(Minute(), width); break;
            case 's': number(Second(), width); break;
            case 'f': {
                const int digits = std::min(token.count, 7);
                std::int64_t fraction = _ticks % TimeSpan::TicksPerSecond;
                // Drops digits without rounding: 1234567 ticks with "fff" gives 123.
                for (int i = digits; i < 7; ++i) fraction /= 10;
                text += fmt::format("{:0{}}", fraction, digits);
                break;
            }
            case 't': text += (Hour() < 12 ? "AM" : "PM"); break;
            case 0: text += token.literal; break;
            // Letters without a meaning here are copied as they stand.
            default: text.append(static_cast<std::size_t>(token.count), token.letter); break;
        }
    }
    return text;
}

// Fields missing from the format keep the defaults, so a time alone lands on 0001-01-01. Every
// failure gives nullopt.
std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeKind kind) {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fractionTicks = 0;
    std::optional<bool> pm;
    std::size_t pos = 0;
    for (const auto& token : CustomFormat::Tokenize(format)) {
        // "d" reads one or two digits, "dd" exactly two; likewise for the other two-digit fields.
        const auto field = [&](int& target) {
            const auto value = ReadNumber(text, pos, token.count == 1 ? 1 : 2, 2);
            if (value) target = *value;
            return value.has_value();
        };
        bool ok = true;
        switch (token.letter) {
            case 'd': ok = field(day); break;
            case 'M': ok = field(month); break;
            case 'H':
            case 'h': ok = field(hour); break;
            case 'm': ok = field(minute); break;
            case 's': ok = field(second); break;
            case 'y': {
                // Two-digit years fall in 1950-2049.
                const bool twoDigits = token.count == 2;
                const auto value = ReadNumber(text, pos, twoDigits ? 2 : 4, twoDigits ? 2 : 4);
                ok = value.has_value();
                if (ok) year = twoDigits ? (*value < 50 ? 2000 : 1900) + *value : *value;
                break;
            }
            case 'f': {
                const int digits = std::min(token.count, 7);
                const auto value = ReadNumber(text, pos, digits, digits);
                ok = value.has_value();
                if (ok) {
                    fractionTicks = *value;
                    // Scales up to ticks: "25" read by "ff" becomes 2500000, a quarter of a
                    // second.
                    for (int i = digits; i < 7; ++i) fractionTicks *= 10;
                }
                break;
            }
            case 't': {
                const auto marker = text.substr(pos, 2);
                ok = marker == "AM" || marker == "PM";
                if (ok) pm = marker == "PM";
                pos += 2;
                break;
            }
            default: {
                const std::string_view literal =
                    token.letter == 0 ? std::string_view(token.literal) : std::string_view();
                // An unknown letter fails the parse, although ToString would print it.
                ok = token.letter == 0 && text.substr(pos, literal.size()) == literal;
                pos += literal.size();
                break;
            }
        }
        // pos can pass the end of the text only when ok is false, so returning here keeps later
        // substr calls from throwing.
        if (!ok) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    // Applied after the loop because the marker may come before the hour. 12 AM becomes 0, 12 PM
    // stays 12 and 3 PM becomes 15.
    if (pm) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (*pm ? 12 : 0);
    }
    // The constructor does the range checks, so a well-formed but impossible date such as 31 April
    // becomes nullopt here.
    try {
        return DateTime(year, month, day, hour, minute, second, 0, kind).Add(TimeSpan(fractionTicks));
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace Base
