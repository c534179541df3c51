/*
 * Converts between epoch counts and date-times and builds countdown texts. Epoch values enter
 * through JavaTimeStampToDateTime, which gives local time, and leave through ToSecond and
 * ToMilliSecond, which subtract the epoch with no zone conversion. The caller's choice of clock
 * therefore decides the result: UTC readings give true epoch values, local readings give values
 * shifted by the zone offset.
 */
#include "core/utils/DateTimeUtils.h"

#include "core/language/LanguageManager.h"
#include "core/language/TextFormat.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"

#include <cmath>

namespace Com::Ombrix::Utils {

const Base::DateTime DateTimeUtils::_minDate = Base::DateTime::UnixEpoch();

Base::DateTime DateTimeUtils::Now() { return Base::Clock::Now(); }

Base::DateTime DateTimeUtils::JavaTimeStampToDateTime(double milliseconds) {
    return Base::Clock::UtcToLocal(_minDate.AddMilliseconds(milliseconds));
}

Base::DateTime DateTimeUtils::ToDateTimeFromSecond(double seconds) { return JavaTimeStampToDateTime(seconds * 1000); }

Base::TimeSpan DateTimeUtils::GetTimeSpan(double second) {
    return second > 0 ? Base::TimeSpan::FromSeconds(second) : Base::TimeSpan::Zero();
}

double DateTimeUtils::ToSecond(Base::DateTime dateTime) { return (dateTime - _minDate).TotalSeconds(); }

double DateTimeUtils::ToMilliSecond(Base::DateTime dateTime) { return (dateTime - _minDate).TotalMilliseconds(); }

double DateTimeUtils::ToMilliSecond(std::optional<Base::DateTime> dateTime) {
    // No date gives 0, the same value as the epoch itself.
    return dateTime ? ToMilliSecond(*dateTime) : 0;
}

std::int64_t DateTimeUtils::GetEpoch(Base::DateTime dateTime) { return static_cast<std::int64_t>(ToSecond(dateTime)); }

// UTC here and in IsTimeOver, so a deadline made by one can be tested by the other.
std::int64_t DateTimeUtils::FromRemain(double seconds) { return GetEpoch(Base::Clock::UtcNow().AddSeconds(seconds)); }

bool DateTimeUtils::IsTimeOver(std::int64_t second) {
    // The current time keeps its fraction: second 100 is not over at 100.0 but is at 100.001.
    return static_cast<double>(second) - ToSecond(Base::Clock::UtcNow()) < 0;
}

double DateTimeUtils::DaysBetweenDate(Base::DateTime endTime, Base::DateTime startTime) {
    return (endTime - startTime).TotalDays();
}

Base::TimeSpan DateTimeUtils::GetByPassTime(std::int64_t value) {
    return JavaTimeStampToDateTime(static_cast<double>(value)) - Now();
}

std::string DateTimeUtils::GetMinute(int second) { return Base::Format("{0:D2}:{1:D2}", second / 60, second % 60); }

std::string DateTimeUtils::GetRemainTime(std::int64_t endTime, bool& isNegativeDuration) {
    const Base::DateTime end = JavaTimeStampToDateTime(static_cast<double>(endTime));
    const Base::DateTime now = Now();
    // Taken before Duration() drops the sign; an end equal to now counts as past.
    isNegativeDuration = now >= end;
    return GetRemainTime((end - now).Duration());
}

std::string DateTimeUtils::GetRemainTime(Base::TimeSpan time) {
    if (time.TotalDays() > 30) {
        // A month is 30 days and a part month is dropped: 65 days gives 2. Exactly 30 days is
        // still shown in days.
        const auto months = static_cast<int>(std::floor(static_cast<float>(time.TotalDays()) / 30));
        return Language::TranslateFormat("MONTH(S)", months);
    }
    // Passed with its fraction: 36 hours gives 1.5.
    if (time >= Base::TimeSpan(24, 0, 0)) return Language::TranslateFormat("DAY(S)", time.TotalDays());
    return Base::Format(_hourFormat, time.Hours(), time.Minutes(), time.Seconds());
}

Base::DateTime DateTimeUtils::GetSpecificDateTime(int hour, int minute, int second) {
    return Base::DateTime::NextLocal(hour, minute, second);
}

bool DateTimeUtils::DateIsValid(std::string_view text) {
    const auto date = Base::DateTime::ParseExact(text, "dd/MM/yyyy");
    // A text that does not parse gives false, and so does today's date.
    return date && *date < Base::DateTime::Today();
}

// Counted back from today, so a future date gives a negative number.
double DateTimeUtils::TotalDaysFromDate(Base::DateTime dateTime) { return (Base::DateTime::Today() - dateTime).TotalDays(); }

double DateTimeUtils::TotalWeeksFromDate(Base::DateTime dateTime) { return TotalDaysFromDate(dateTime) / 7; }

std::int64_t DateTimeUtils::CurrentTimeMillis() {
    return static_cast<std::int64_t>(ToMilliSecond(Base::Clock::UtcNow()));
}

std::int64_t DateTimeUtils::CurrentTotalMillisecond() { return static_cast<std::int64_t>(ToMilliSecond(Now())); }

std::int64_t DateTimeUtils::GetNowEpoch() { return GetEpoch(Now()); }

} // namespace Com::Ombrix::Utils
