#pragma once

#include "platform/base/Culture.h"
#include "platform/base/NumberFormat.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace Base {

// One argument of a composite format: a number (formatted by the placeholder's format), a text, a
// truth value ("True"/"False") or anything with a ToString() (time spans, dates).
class FormatArg {
public:
    template <Number T>
    FormatArg(T value) : _value(Box(value)) {}
    FormatArg(bool value) : _value(value) {}
    FormatArg(char value) : _value(value) {}
    FormatArg(const char* value) : _value(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : _value(std::string(value)) {}
    FormatArg(std::string value) : _value(std::move(value)) {}
    template <class T>
        requires requires(const T& t) { { t.ToString() } -> std::convertible_to<std::string>; }
    FormatArg(const T& value) : _value(std::string(value.ToString())) {}

    std::string Write(std::string_view format, const Culture& culture) const;

private:
    using Value = std::variant<std::int64_t, std::uint64_t, double, float, bool, char, std::string>;

    template <Number T>
    static Value Box(T value) {
        if constexpr (std::is_same_v<T, float>) return value;
        else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(value);
        else if constexpr (std::is_signed_v<T>) return static_cast<std::int64_t>(value);
        else return static_cast<std::uint64_t>(value);
    }

    Value _value;
};

// Composite formatting: "{index[,alignment][:format]}" placeholders, reusable and in any order
// ("{0} {2} {1}"), with "{{" and "}}" for braces; the format of a number is that of FormatNumber.
// A positive alignment pads on the left to that many characters, a negative one on the right.
// Throws FormatError for a malformed format or an index past the arguments.
std::string FormatWith(const Culture& culture, std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> boxed{FormatArg(args)...};
    return FormatWith(Culture::Current(), format, boxed);
}

template <class... A>
std::string Format(const Culture& culture, std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> boxed{FormatArg(args)...};
    return FormatWith(culture, format, boxed);
}

} // namespace Base
