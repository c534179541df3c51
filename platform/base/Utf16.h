#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Base {

// Text is UTF-8 everywhere; where the game counts characters it counts UTF-16 code units, so a
// character outside the Basic Multilingual Plane (most emoji) counts two. Malformed UTF-8 reads as
// one U+FFFD per bad sequence.

std::size_t Utf16Length(std::string_view utf8);

// The characters covering UTF-16 units [start, start + length), both clamped to the text. A
// surrogate pair cut by either end is left out whole, so the result is always valid UTF-8.
std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length = std::string_view::npos);

std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);  // an unpaired surrogate becomes U+FFFD
std::u32string ToUtf32(std::string_view utf8);
std::string FromUtf32(std::u32string_view utf32);  // a value that is no character becomes U+FFFD

} // namespace Base
