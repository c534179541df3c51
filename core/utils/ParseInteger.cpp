/*
 * Trims the text, then accepts it just when one integer uses up all that remains.
 */
#include "core/utils/ParseInteger.h"

#include "platform/base/StringUtil.h"

#include <charconv>
#include <string>

namespace Com::Ombrix::Utils::Detail {

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    const std::string trimmed = Base::Trim(text);
    std::string_view digits = trimmed;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        // from_chars reads a minus but no plus, so the plus is dropped by hand; without this test
        // "+-5" would pass as -5.
        if (digits.starts_with('-')) return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

} // namespace Com::Ombrix::Utils::Detail
