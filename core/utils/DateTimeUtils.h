#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Com::Ombrix::Utils {

// Epoch conversions and countdown texts. Server instants are epoch milliseconds; now is the local
// date-time and today the local date, both from Base::Clock. Differences compare readings and
// ignore kinds.
class DateTimeUtils {
public:
    static const Base::DateTime _minDate;  // 1970-01-01 00:00 UTC
    static constexpr std::string_view _hourFormat = "{0:00}:{1:00}:{2:00}";

    static Base::DateTime Now();
    static Base::DateTime JavaTimeStampToDateTime(double milliseconds);
    static Base::DateTime ToDateTimeFromSecond(double seconds);
    // Zero for a span of 0 seconds or less.
    static Base::TimeSpan GetTimeSpan(double second);
    static double ToSecond(Base::DateTime dateTime);
    static double ToMilliSecond(Base::DateTime dateTime);
    static double ToMilliSecond(std::optional<Base::DateTime> dateTime);
    // ToSecond truncated toward zero.
    static std::int64_t GetEpoch(Base::DateTime dateTime);
    static std::int64_t FromRemain(double seconds);
    // The epoch second lies in the past.
    static bool IsTimeOver(std::int64_t second);
    static double DaysBetweenDate(Base::DateTime endTime, Base::DateTime startTime);
    static Base::TimeSpan GetByPassTime(std::int64_t value);
    // "mm:ss" with at least two digits each: 75 gives "01:15", 6000 "100:00".
    static std::string GetMinute(int second);
    // Months ("MONTH(S)") over 30 days, days ("DAY(S)") from 24 hours, else "hh:mm:ss". An instant
    // already past counts up the same way and sets isNegativeDuration.
    static std::string GetRemainTime(std::int64_t endTime, bool& isNegativeDuration);
    static std::string GetRemainTime(Base::TimeSpan time);
    // The next local occurrence of that time of day; a time equal to now gives tomorrow.
    static Base::DateTime GetSpecificDateTime(int hour, int minute, int second);
    // Exactly "dd/MM/yyyy" and before today.
    static bool DateIsValid(std::string_view text);
    static double TotalDaysFromDate(Base::DateTime dateTime);
    static double TotalWeeksFromDate(Base::DateTime dateTime);
    static std::int64_t CurrentTimeMillis();
    // Counted from the local wall-clock reading, so they differ from the UTC counts by the zone offset.
    static std::int64_t CurrentTotalMillisecond();
    static std::int64_t GetNowEpoch();
};

} // namespace Com::Ombrix::Utils
