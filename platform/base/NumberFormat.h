#pragma once

#include "platform/base/Culture.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Base {

// An unusable format string: an unknown standard format, "D" of a real number, a brace out of place
// or an argument index past the arguments.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

namespace Detail {
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view format, const Culture& culture);
std::string FormatReal(double value, bool single, std::string_view format, const Culture& culture);
} // namespace Detail

// A number's default text: integers in decimal; reals as the shortest text that reads back to the
// same value, with the culture's decimal separator and "E+XX" notation from 1E+15 (1E+07 in single
// precision) or below 0.0001; "NaN", "Infinity", "-Infinity".
//
// With a format: "D<n>" (integers only, at least n digits), "F<n>", "N<n>" (grouped), or a custom
// format of '0' and '#' placeholders, '.', ',' (grouping, or thousands scaling right of the last
// digit), '%', quoted or '\'-escaped literals and up to three ';' sections (positive, negative, zero;
// a chosen negative or zero section writes its own sign). Custom formats round halves away from zero
// on 15 significant digits (7 for float); "F" and "N" round the exact value.
template <Number T>
std::string FormatNumber(T value, std::string_view format = {}, const Culture& culture = Culture::Current()) {
    if constexpr (std::is_floating_point_v<T>) {
        return Detail::FormatReal(static_cast<double>(value), std::is_same_v<T, float>, format, culture);
    } else if constexpr (std::is_signed_v<T>) {
        const auto magnitude = value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        return Detail::FormatInteger(value < 0, magnitude, format, culture);
    } else {
        return Detail::FormatInteger(false, static_cast<std::uint64_t>(value), format, culture);
    }
}

// Reads what FormatNumber writes by default, as well as group separators in the whole part, a leading
// sign, an exponent and blanks around the text; nothing for anything else or a value out of range.
std::optional<double> ParseDouble(std::string_view text, const Culture& culture = Culture::Current());
std::optional<float> ParseFloat(std::string_view text, const Culture& culture = Culture::Current());
// A decimal integer with blanks around it and a leading sign allowed.
std::optional<int> ParseInt(std::string_view text);

} // namespace Base
