/*
 * Shortens, compares, encodes and labels text for display. The methods keep no state between
 * calls, and both number shorteners share one rounding helper. Cutting measures in UTF-16 units
 * through the Base helpers, while the strings themselves are held as bytes.
 */
#include "core/utils/StringUtils.h"

#include "core/language/LanguageManager.h"
#include "platform/base/Base64.h"
#include "platform/base/Format.h"
#include "platform/base/Hash.h"
#include "platform/base/Regex.h"
#include "platform/base/Rounding.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Utf16.h"

#include <fmt/format.h>

#include <algorithm>

namespace Com::Ombrix::Utils {

namespace {
// A number in units of `unit`, to one decimal with halves to even, then the unit's letter.
std::string InUnits(int num, float unit, std::string_view letter) {
    // For example, 12250 in thousands is 12.25, a tie that goes to the even digit: 12.2, then the
    // letter.
    return Base::FormatNumber(Base::RoundToEven(static_cast<float>(num) / unit, 1)).append(letter);
}

// The clamp keeps the result within 0 to 255, so a component can't spill into its neighbour's bits
// in ToColor; 0.5 gives 127.5, which rounds to 128.
int ColorByte(float component) {
    return static_cast<int>(Base::RoundToEven(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}
} // namespace

std::string StringUtils::ToMD5(std::string_view text) { return Base::Md5Hex(text); }

bool StringUtils::EmailIsValid(std::string_view email) {
    static const Base::Regex pattern(R"(\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)");
    // The pattern has no anchors, so a match may sit inside other text; removing the matches must
    // leave nothing for the address to pass.
    return pattern.IsMatch(email) && pattern.Replace(email, "").empty();
}

std::string StringUtils::CutDownTextByLength(std::string_view text, int maxChars, std::string_view appendText,
                                             bool cutAtSpace) {
    if (text.empty()) return {};
    const auto max = static_cast<std::size_t>(std::max(maxChars, 0));
    const std::size_t appendLength = Base::Utf16Length(appendText);
    if (Base::Utf16Length(text) <= max || appendLength > max) return std::string(text);
    // Room for the suffix comes out of the limit. With "hello big world", limit 10 and "...", the
    // cut is at 7 and the head is "hello b"; moving back to the blank at 5 gives "hello...".
    const std::size_t cut = max - appendLength;
    const std::string head = Base::Utf16Substring(text, 0, cut);
    if (!cutAtSpace) return head + std::string(appendText);
    if (Base::Utf16Substring(text, cut, 1) == " ") return head;
    const std::string shortened = head + std::string(appendText);
    // This is a byte position, not a UTF-16 one, and is used just with substr on the same string,
    // so the two units never mix.
    const std::size_t blank = shortened.rfind(' ');
    if (blank == std::string::npos) return shortened;
    return shortened.substr(0, blank) + std::string(appendText);
}

bool StringUtils::Equals(std::string_view a, std::string_view b) {
    const auto normal = [](std::string_view text) {
        // Trim clears the ends and the replacement the spaces inside, so " Jean Paul" equals
        // "jeanpaul".
        return Base::ToLower(Base::ReplaceAll(Base::Trim(text), " ", ""));
    };
    return normal(a) == normal(b);
}

std::string StringUtils::ToOrdinalNumber(int value) {
    switch (value) {
    case 1: return Language::Translate("1ST");
    case 2: return Language::Translate("2ND");
    case 3: return Language::Translate("3RD");
    default: return std::to_string(value) + Language::Translate("TH_RANKING");
    }
}

std::string StringUtils::ToColor(std::string_view text, Engine::Color color) {
    // Red takes the high byte and blue the low one; padding to six digits keeps leading zeros, so
    // pure green is 00FF00.
    const int rgb = ColorByte(color.r) << 16 | ColorByte(color.g) << 8 | ColorByte(color.b);
    return Base::Format(_formatedStr, fmt::format("{:06X}", rgb), text);
}

std::string StringUtils::GetFileNameByURL(std::string_view link) {
    const std::size_t slash = link.rfind('/');
    return std::string(slash == std::string_view::npos ? link : link.substr(slash + 1));
}

std::string StringUtils::ToBase64(std::string_view text) { return Base::Base64Encode(text); }

// Symmetric in its arguments; an empty text is a prefix of anything, so it gives true.
bool StringUtils::IsStartsWith(std::string_view a, std::string_view b) { return a.starts_with(b) || b.starts_with(a); }

std::string StringUtils::GetCharOfNumberOverThousand(int num) {
    if (num <= 9999) return std::to_string(num);
    if (num > 1000000) return InUnits(num, 1000000, MILLION_UNIT);
    return InUnits(num, 1000, THOUSAND_UNIT);
}

std::string StringUtils::GetCharOfNumberOverMillion(int num) {
    if (num <= 999999) return std::to_string(num);
    return InUnits(num, 1000000, MILLION_UNIT);
}

} // namespace Com::Ombrix::Utils
