/*
 * Builds spans from fractional units and writes them as text. Both ToString forms work on the
 * magnitude from Duration; the default form puts the minus sign in front, the custom one writes
 * none.
 */
#include "platform/base/TimeSpan.h"

#include "platform/base/CustomFormat.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Base {

TimeSpan TimeSpan::FromUnits(double value, std::int64_t ticksPerUnit) {
    // The half added away from zero makes the truncating cast below round to nearest: 2.6 ms
    // becomes 3.1 and then 3, -2.6 becomes -3.
    const double milliseconds = value * static_cast<double>(ticksPerUnit / TicksPerMillisecond) + (value >= 0 ? 0.5 : -0.5);
    constexpr double limit = 922'337'203'685'477.0;  // whole milliseconds that fit in 64-bit ticks
    // Tested before the cast, since converting NaN or an out-of-range double to an integer is
    // undefined.
    if (std::isnan(milliseconds) || std::abs(milliseconds) > limit) throw std::overflow_error("TimeSpan is too long");
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    const TimeSpan magnitude = Duration();
    std::string text = _ticks < 0 ? "-" : "";
    if (magnitude.Days() != 0) text += fmt::format("{}.", magnitude.Days());
    text += fmt::format("{:02}:{:02}:{:02}", magnitude.Hours(), magnitude.Minutes(), magnitude.Seconds());
    if (const auto fraction = magnitude._ticks % TicksPerSecond; fraction != 0) text += fmt::format(".{:07}", fraction);
    return text;
}

std::string TimeSpan::ToString(const std::string& format) const {
    const TimeSpan magnitude = Duration();
    std::string text;
    for (const auto& token : CustomFormat::Tokenize(format)) {
        // token.count is a minimum width: "hh" of 5 hours gives 05, while "d" of 12 days still
        // gives 12.
        const auto number = [&](int value) { text += fmt::format("{:0{}}", value, token.count); };
        switch (token.letter) {
            case 'd': number(magnitude.Days()); break;
            case 'h': number(magnitude.Hours()); break;
            case 'm': number(magnitude.Minutes()); break;
            case 's': number(magnitude.Seconds()); break;
            case 'f': {
                const int digits = token.count > 7 ? 7 : token.count;
                std::int64_t fraction = magnitude._ticks % TicksPerSecond;
                // Drops the digits not asked for without rounding: with "ff", 0.129 s is 1290000
                // ticks, divided by ten five times to 12.
                for (int i = digits; i < 7; ++i) fraction /= 10;
                text += fmt::format("{:0{}}", fraction, digits);
                break;
            }
            case 0: text += token.literal; break;
            default: text.append(static_cast<std::size_t>(token.count), token.letter); break;
        }
    }
    return text;
}

} // namespace Base
