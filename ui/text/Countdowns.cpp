/*
 * Turns a remaining time into label text in three styles: one rounded-up unit, a pair of units in
 * a translated pattern, or months, days or a clock. Each call works from its argument alone and
 * then writes the label through Show, which ignores a missing one. No timer or previous value is
 * kept here, so a running countdown needs a fresh call for each change.
 */
#include "ui/text/Countdowns.h"

#include "core/language/LanguageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/gui/text/RichTextLabel.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace Com::Ombrix::View::Component {

namespace {

// Every occurrence of `from` in `text` by `to`.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a value that contains the placeholder is not
    // replaced again. `from` must not be empty: it would match at each position and the loop would
    // not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Pads to at least two digits without cutting longer numbers: 7 gives "07", 120 gives "120".
std::string TwoDigits(int value) { return fmt::format("{:02}", value); }

void Show(const Engine::Ref<Engine::Gui::RichTextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

} // namespace

void MajorTimeCountDown::UpdateRemainTime(std::int64_t remainTime) {
    const Base::TimeSpan span = Utils::DateTimeUtils::GetTimeSpan(static_cast<double>(remainTime));
    // Largest unit first, because the loop stops at the first match.
    const struct {
        double total;
        const char* key;
    } rules[] = {{span.TotalDays(), "DAYS"},
                 {span.TotalHours(), "HOURS"},
                 {span.TotalMinutes(), "MINUTES"},
                 {span.TotalSeconds(), "SECONDS"}};
    for (const auto& rule : rules) {
        // Exactly one of a unit falls through to the next smaller: 86400 seconds is 1 day, so it
        // reads 24 with the HOURS word, while 90000 seconds is about 1.04 days and rounds up to 2
        // with DAYS.
        if (rule.total > 1) {
            Show(_remainTime, fmt::format("{0} {1}", static_cast<long long>(std::ceil(rule.total)),
                                          Language::Translate(rule.key)));
            return;
        }
    }
    // One second or less, negative times included, ends here.
    Show(_remainTime, "N/A");
}

void RemainTimeCountDown::UpdateRemainTime(std::int64_t remainTime) {
    // The branches use the span's components, not its totals, and drop what lies below the second
    // unit: 90061 seconds is 1 day, 1 hour, 1 minute and 1 second, and fills in "01" and "01" for
    // days and hours.
    const Base::TimeSpan span = Utils::DateTimeUtils::GetTimeSpan(static_cast<double>(remainTime));
    std::string text;
    if (span.Days() > 0) {
        text = Replace(Language::Translate("DAY_LEFT"), "[DAYS]", TwoDigits(span.Days()));
        text = Replace(std::move(text), "[HOURS]", TwoDigits(span.Hours()));
    } else if (span.Hours() > 0) {
        text = Replace(Language::Translate("HOUR_LEFT"), "[HOURS]", TwoDigits(span.Hours()));
        text = Replace(std::move(text), "[MINUTES]", TwoDigits(span.Minutes()));
    } else if (span.Minutes() > 0) {
        text = Replace(Language::Translate("MINUTE_LEFT"), "[MINUTES]", TwoDigits(span.Minutes()));
        text = Replace(std::move(text), "[SECONDS]", TwoDigits(span.Seconds()));
    } else if (span.Seconds() > 0) {
        text = Replace(Language::Translate("SECOND_LEFT"), "[SECONDS]", TwoDigits(span.Seconds()));
    } else {
        text = "N/A";
    }
    Show(_remainTime, std::move(text));
}

} // namespace Com::Ombrix::View::Component

namespace Com::Ombrix::View::Component::DateTime {

void Countdown::SetRemainTime(Base::TimeSpan remainTime) {
    // A month counts as 30 days, rounded down: 75 days gives 2. Exactly 30 days is not above the
    // limit and is shown as 30 days.
    if (remainTime.TotalDays() > 30) {
        Show(_label, fmt::format("{0} {1}", static_cast<long long>(std::floor(remainTime.TotalDays() / 30)),
                                 Language::Translate("COUNTDOWN_MONTH")));
    } else if (remainTime.TotalHours() > 24) {
        // Rounded down, unlike MajorTimeCountDown: 47 hours reads as 1 day. The test above ensures
        // that the number is at least 1.
        Show(_label, fmt::format("{0} {1}", static_cast<long long>(std::floor(remainTime.TotalDays())),
                                 Language::Translate("COUNTDOWN_DAY")));
    } else if (remainTime.TotalSeconds() > 1) {
        // Whole hours of the total: exactly one day left reads 24:00:00, not 00:00:00.
        const int hours = static_cast<int>(std::floor(remainTime.TotalHours()));
        Show(_label, TwoDigits(hours) + ":" + TwoDigits(remainTime.Minutes()) + ":" + TwoDigits(remainTime.Seconds()));
    }
}

} // namespace Com::Ombrix::View::Component::DateTime
