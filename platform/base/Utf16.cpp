/*
 * Converts between UTF-8, UTF-16 and UTF-32, and measures or cuts UTF-8 text in UTF-16 units. What
 * reads UTF-8 goes through ForEachChar, which decodes one character at a time and replaces
 * malformed bytes, so lengths, cuts and conversions agree on the characters. The functions writing
 * UTF-8 replace lone surrogates and other invalid values first, because utf8::append throws on
 * them.
 */
#include "platform/base/Utf16.h"

#include <utf8cpp/utf8.h>

namespace Base {

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr std::string_view ReplacementBytes = "\xEF\xBF\xBD";

// Calls `onChar(codePoint, bytes)` for each character, with its UTF-8 bytes.
template <class F>
void ForEachChar(std::string_view utf8, F&& onChar) {
    auto it = utf8.begin();
    while (it != utf8.end()) {
        const auto begin = it;
        try {
            const char32_t c = utf8::next(it, utf8.end());
            onChar(c, std::string_view(begin, it));
        } catch (const utf8::exception&) {
            // Moving past at least one byte guarantees progress. In E2 82 41 the lead byte and the
            // continuation byte 82 are skipped as one bad sequence, and 41 is then read as "A".
            it = begin + 1;
            // Skip the rest of the bad sequence so it reads as one replacement character.
            while (it != utf8.end() && (static_cast<unsigned char>(*it) & 0xC0) == 0x80) ++it;
            onChar(Replacement, ReplacementBytes);
        }
    }
}

void AppendUtf16(char32_t c, std::u16string& out) {
    if (c > 0xFFFF) {
        // The remaining 20 bits split into two halves of ten: U+1F600 leaves F600, giving D83D and
        // DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<char16_t>(c);
    }
}

std::size_t Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

bool IsScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

} // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    ForEachChar(utf8, [&](char32_t c, std::string_view) { units += Units(c); });
    return units;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
    // Saturates, because start 1 plus the default length npos would wrap round to 0 and keep
    // nothing.
    const std::size_t end = length > std::string_view::npos - start ? std::string_view::npos : start + length;
    std::string result;
    std::size_t unit = 0;
    ForEachChar(utf8, [&](char32_t c, std::string_view bytes) {
        const std::size_t next = unit + Units(c);
        // Both ends of the character must lie inside. In "a", U+1F600, "b", a start of 2 falls
        // within the pair at units 1 and 2, so only "b" is kept.
        if (unit >= start && next <= end) result += bytes;
        unit = next;
    });
    return result;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string result;
    ForEachChar(utf8, [&](char32_t c, std::string_view) { AppendUtf16(c, result); });
    return result;
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string result;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // Also steps over the low half: D83D and DE00 give 10000 + F400 + 200 = 1F600 in hex.
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Replacement;
        }
        utf8::append(c, std::back_inserter(result));
    }
    return result;
}

std::u32string ToUtf32(std::string_view utf8) {
    std::u32string result;
    ForEachChar(utf8, [&](char32_t c, std::string_view) { result += c; });
    return result;
}

std::string FromUtf32(std::u32string_view utf32) {
    std::string result;
    for (char32_t c : utf32) utf8::append(IsScalar(c) ? c : Replacement, std::back_inserter(result));
    return result;
}

} // namespace Base
