/*
 * String helpers over UTF-8 text. Trimming and case mapping decode to UTF-32, work on whole code
 * points through one shared locale and encode back, so malformed bytes come out as U+FFFD. Split,
 * Join and ReplaceAll work on the bytes as they are.
 */
#include "platform/base/StringUtil.h"

#include "platform/base/Utf16.h"

#include <locale>

namespace Base {

namespace {

const std::locale& Unicode() {
    // Built on first use; std::locale throws std::runtime_error when the system has no locale of
    // this name.
    static const std::locale locale("C.UTF-8");
    return locale;
}

bool IsSpace(char32_t c) { return std::isspace(static_cast<wchar_t>(c), Unicode()); }

template <class F>
std::string MapChars(std::string_view text, F&& map) {
    std::u32string chars = ToUtf32(text);
    for (char32_t& c : chars) c = static_cast<char32_t>(map(static_cast<wchar_t>(c), Unicode()));
    return FromUtf32(chars);
}

} // namespace

std::string Trim(std::string_view text) {
    const std::u32string chars = ToUtf32(text);
    std::size_t begin = 0, end = chars.size();
    while (begin < end && IsSpace(chars[begin])) ++begin;
    while (end > begin && IsSpace(chars[end - 1])) --end;
    return FromUtf32(std::u32string_view(chars).substr(begin, end - begin));
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        // For the last part, npos takes the rest of the text. After a trailing separator start
        // equals text.size(), which substr accepts and turns into an empty part.
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty text is found at every position without moving start, so the loop below would not
    // end.
    if (from.empty()) return std::string(text);
    std::string result;
    std::size_t start = 0;
    // The search resumes after the match in the source, not in the output, so replacing "a" with
    // "aa" ends.
    for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
        result += text.substr(start, at - start);
        result += to;
    }
    result += text.substr(start);
    return result;
}

std::string ToLower(std::string_view text) {
    return MapChars(text, [](wchar_t c, const std::locale& l) { return std::tolower(c, l); });
}

std::string ToUpper(std::string_view text) {
    return MapChars(text, [](wchar_t c, const std::locale& l) { return std::toupper(c, l); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

} // namespace Base
