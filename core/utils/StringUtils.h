#pragma once

#include "platform/engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Com::Ombrix::Utils {

// Text helpers. Lengths and positions count UTF-16 code units, as the game counts characters.
class StringUtils {
public:
    static constexpr std::string_view SEPARATOR = "/";
    static constexpr std::string_view THOUSAND_UNIT = "K";
    static constexpr std::string_view MILLION_UNIT = "M";
    static constexpr std::string_view _formatedStr = "<color=#{0}>{1}</color>";

    // 32 lower-case hexadecimal digits of the UTF-8 bytes.
    static std::string ToMD5(std::string_view text);
    static bool EmailIsValid(std::string_view email);
    // At most maxChars characters, ending in appendText when cut; with cutAtSpace the cut moves back
    // to the last blank.
    static std::string CutDownTextByLength(std::string_view text, int maxChars, std::string_view appendText,
                                           bool cutAtSpace);
    // Equal once trimmed, stripped of every blank and lower-cased.
    static bool Equals(std::string_view a, std::string_view b);
    // "1ST", "2ND", "3RD" translated; any other value followed by the translated "TH_RANKING".
    static std::string ToOrdinalNumber(int value);
    static std::string ToColor(std::string_view text, Engine::Color color);
    static std::vector<std::string> ToArray(std::string text) { return {std::move(text)}; }
    // The last part after "/".
    static std::string GetFileNameByURL(std::string_view link);
    static std::string ToBase64(std::string_view text);
    // One text is a prefix of the other.
    static bool IsStartsWith(std::string_view a, std::string_view b);
    // Up to 9999 as it is; then thousands ("12.3K") up to a million, millions ("1.5M") above it.
    static std::string GetCharOfNumberOverThousand(int num);
    // Up to 999999 as it is, millions above.
    static std::string GetCharOfNumberOverMillion(int num);
};

} // namespace Com::Ombrix::Utils
