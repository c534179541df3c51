/*
 * Matches UTF-8 text with std::wregex by widening it to one wchar_t per code point and converting
 * results back to UTF-8. The constructor translates and compiles the pattern once; the const
 * methods then share that compiled expression.
 */
#include "platform/base/Regex.h"

#include "platform/base/Utf16.h"

#include <locale>

namespace Base {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char32_t), "wide characters must hold every code point");

std::wstring Wide(std::string_view utf8) {
    const std::u32string utf32 = ToUtf32(utf8);
    return std::wstring(utf32.begin(), utf32.end());
}

std::string Narrow(const std::wstring& wide) { return FromUtf32(std::u32string(wide.begin(), wide.end())); }

// "\p{Cs}" as a range of the characters UTF-16 writes as surrogate pairs.
std::wstring TranslatePattern(std::string_view pattern) {
    std::wstring wide = Wide(pattern);
    const std::wstring surrogates = L"\\p{Cs}";
    const std::wstring range = {L'\U00010000', L'-', L'\U0010FFFF'};
    bool inClass = false;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'\\') {
            if (wide.compare(i, surrogates.size(), surrogates) == 0) {
                // Inside a bracket class the bare range joins the existing class; outside, it
                // needs brackets of its own.
                const std::wstring replacement = inClass ? range : L"[" + range + L"]";
                wide.replace(i, surrogates.size(), replacement);
                // Moves past the inserted text, so its brackets do not affect `inClass`.
                i += replacement.size() - 1;
            } else {
                // Steps over the escaped character, so "\[" does not open a class.
                ++i;
            }
        } else if (wide[i] == L'[') {
            inClass = true;
        } else if (wide[i] == L']') {
            inClass = false;
        }
    }
    return wide;
}

} // namespace

Regex::Regex(std::string_view pattern) {
    // Must precede assign: imbue discards a compiled pattern, and compilation uses the locale then
    // in force.
    _regex.imbue(std::locale("C.UTF-8"));
    _regex.assign(TranslatePattern(pattern), std::regex::ECMAScript);
}

bool Regex::IsMatch(std::string_view text) const {
    const std::wstring wide = Wide(text);
    return std::regex_search(wide, _regex);
}

std::vector<std::string> Regex::Matches(std::string_view text) const {
    // The iterators point into this string, so it must outlive the loop.
    const std::wstring wide = Wide(text);
    std::vector<std::string> matches;
    for (auto it = std::wsregex_iterator(wide.begin(), wide.end(), _regex); it != std::wsregex_iterator(); ++it)
        matches.push_back(Narrow(it->str()));
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return Narrow(std::regex_replace(Wide(text), _regex, Wide(replacement)));
}

} // namespace Base
