/*
 * Expands composite format strings such as "{0,-5:X}" into text. FormatWith walks the string once
 * through a Reader, copying literal bytes and parsing each braced item. FormatArg::Write then
 * renders the chosen argument, and FormatWith pads the result. Bad syntax or an argument index
 * past the end throws FormatError, so a partial result is never returned.
 */
#include "platform/base/Format.h"

#include "platform/base/Utf16.h"

#include <fmt/format.h>

namespace Base {

std::string FormatArg::Write(std::string_view format, const Culture& culture) const {
    return std::visit(
        [&](const auto& value) -> std::string {
            using V = std::decay_t<decltype(value)>;
            // bool and char need their own branches ahead of the numeric fallback; these two and
            // strings ignore the item format.
            if constexpr (std::is_same_v<V, bool>) return value ? "True" : "False";
            else if constexpr (std::is_same_v<V, char>) return std::string(1, value);
            else if constexpr (std::is_same_v<V, std::string>) return value;
            else return FormatNumber(value, format, culture);
        },
        _value);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Malformed(std::string_view format) {
    throw FormatError(fmt::format("malformed composite format \"{}\"", format));
}

struct Reader {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // The '\0' at the end matches no blank, digit or brace, so the scanning loops stop there
    // without a bounds check.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    void SkipBlanks() {
        while (Peek() == ' ') ++pos;
    }
    std::optional<int> Number() {
        if (!IsDigit(Peek())) return std::nullopt;
        int value = 0;
        while (IsDigit(Peek())) {
            value = value * 10 + (text[pos++] - '0');
            // Checking after each digit keeps value at 10,000,009 or less, so the int cannot
            // overflow.
            if (value > 1'000'000) return std::nullopt;
        }
        return value;
    }
};

} // namespace

std::string FormatWith(const Culture& culture, std::string_view format, std::span<const FormatArg> args) {
    std::string result;
    Reader in{format};
    while (!in.AtEnd()) {
        const char c = in.text[in.pos++];
        if (c == '}') {
            if (in.Peek() != '}') Malformed(format);
            ++in.pos;
            result += '}';
            continue;
        }
        if (c != '{') {
            result += c;
            continue;
        }
        // Must precede the item parse: "{{0}}" yields the literal "{0}" and uses no argument.
        if (in.Peek() == '{') {
            ++in.pos;
            result += '{';
            continue;
        }
        const auto index = in.Number();
        if (!index) Malformed(format);
        in.SkipBlanks();
        int alignment = 0;
        if (in.Peek() == ',') {
            ++in.pos;
            in.SkipBlanks();
            const bool left = in.Peek() == '-';
            if (left) ++in.pos;
            const auto width = in.Number();
            if (!width) Malformed(format);
            alignment = left ? -*width : *width;
            in.SkipBlanks();
        }
        std::string_view itemFormat;
        if (in.Peek() == ':') {
            // The search starts past the colon. An item format cannot contain braces, even doubled
            // ones; "{0:}" gives an empty format.
            const auto end = in.text.find_first_of("{}", ++in.pos);
            if (end == std::string_view::npos || in.text[end] == '{') Malformed(format);
            itemFormat = in.text.substr(in.pos, end - in.pos);
            in.pos = end;
        }
        if (in.Peek() != '}') Malformed(format);
        ++in.pos;
        if (static_cast<std::size_t>(*index) >= args.size())
            throw FormatError(fmt::format("format \"{}\" refers to argument {} of {}", format, *index, args.size()));

        std::string text = args[static_cast<std::size_t>(*index)].Write(itemFormat, culture);
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t length = Utf16Length(text);
        // The test stops the unsigned subtraction from wrapping when the text exceeds the width;
        // such text is kept whole. With "ab", "{0,-5}" appends three spaces and "{0,5}" prepends
        // them.
        const std::string padding(width > length ? width - length : 0, ' ');
        result += alignment < 0 ? text + padding : padding + text;
    }
    return result;
}

} // namespace Base
