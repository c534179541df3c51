/*
 * Converts numbers to text and back. Formatting mostly goes through a decimal digit string with a
 * scale: a value is reduced to digits, the format is recognised as standard or custom, and the "F"
 * and "N" formats are turned into custom patterns, so one section parser and writer serves them
 * all. Parsing goes the other way, rewriting the culture's separators to a plain form that
 * std::from_chars must consume to the end. Malformed input text gives an empty optional, while an
 * unusable standard format throws FormatError.
 */
#include "platform/base/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <system_error>
#include <vector>

namespace Base {

namespace {

// value = 0.d1d2d3... x 10^scale; no leading or trailing zero digits; zero has no digits.
struct Digits {
    bool negative = false;
    std::string digits;
    // Says where the decimal point falls: 12.5 is "125" with scale 2, and 0.05 is "5" with scale
    // -1.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }

    // Dropping trailing zeros leaves the scale alone, but each leading zero dropped lowers it by
    // one: "0125" with scale 2 becomes "125" with scale 1. Zero ends with no digits and scale 0,
    // and keeps its sign flag.
    void Trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        scale -= static_cast<int>(lead);
        if (digits.empty()) scale = 0;
    }

    // Positions outside the stored digits read as '0', so callers may run past the end; 1500 is
    // kept as "15" with scale 4 and still yields four digits.
    char At(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    }

    // Keeps `count` leading digits, rounding the next one half away from zero.
    void RoundTo(int count) {
        // With a negative count the value is below a tenth of the last kept place, so it becomes
        // zero. With a count past the stored digits there is nothing to round.
        if (count < 0 || count >= static_cast<int>(digits.size())) {
            if (count < 0) digits.clear();
            Trim();
            return;
        }
        const bool up = digits[static_cast<std::size_t>(count)] >= '5';
        digits.resize(static_cast<std::size_t>(count));
        if (up) {
            int i = count;
            while (i > 0 && digits[static_cast<std::size_t>(i - 1)] == '9') digits[static_cast<std::size_t>(--i)] = '0';
            if (i > 0) ++digits[static_cast<std::size_t>(i - 1)];
            else {
                // The carry ran off the front: 9.96 is "996" with scale 1, and rounding to two
                // digits turns "99" into "00", then "100" with scale 2, which is 10. A count of 0
                // also lands here, so 0.5 becomes 1.
                digits.insert(digits.begin(), '1');
                ++scale;
            }
        }
        Trim();
    }
};

// Reads the plain decimal text {fmt} writes ("-12.5", "1e-07", "1.5e+16").
Digits FromDecimalText(std::string_view text) {
    Digits d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    int exponent = 0;
    if (const auto e = text.find('e'); e != std::string_view::npos) {
        const auto expText = text.substr(e + 1);
        // std::from_chars does not accept a leading '+', so it is skipped by hand.
        std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);
        text = text.substr(0, e);
    }
    const auto point = text.find('.');
    // Counts the digits before the point, leading zeros included, and Trim corrects it afterwards:
    // "0.05" starts with scale 1, loses two leading zeros and ends at -1.
    d.scale = static_cast<int>(point == std::string_view::npos ? text.size() : point) + exponent;
    for (char c : text)
        if (c != '.') d.digits += c;
    d.Trim();
    return d;
}

Digits FromInteger(bool negative, std::uint64_t magnitude) {
    Digits d{negative, std::to_string(magnitude), 0};
    d.scale = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

Digits FromReal(double value, int significant) {
    // Scientific notation puts one digit before the point, so `significant - 1` decimals give
    // exactly the wanted number of significant digits.
    Digits d = FromDecimalText(fmt::format("{:.{}e}", std::abs(value), significant - 1));
    d.negative = std::signbit(value);
    return d;
}

std::string ShortestText(double value, bool single) {
    // Narrowing back to float matters: 0.1f printed as a double would read 0.10000000149011612.
    return single ? fmt::format("{}", static_cast<float>(value)) : fmt::format("{}", value);
}

std::string NonFinite(double value) { return std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity"; }

std::string GeneralText(double value, bool single, const Culture& culture) {
    if (!std::isfinite(value)) return NonFinite(value);
    const Digits d = FromDecimalText(ShortestText(value, single));
    if (d.IsZero()) return d.negative ? "-0" : "0";
    std::string text = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    const int precision = single ? 7 : 15;
    // Exponent notation begins once the whole part is longer than both the precision and the known
    // digits, or below 0.0001. For a double, 1E+15 has scale 16 and switches; 0.0001 has scale -3
    // and stays plain.
    if (d.scale > std::max(count, precision) || d.scale < -3) {
        text += d.digits[0];
        if (count > 1) text += culture.DecimalSeparator + d.digits.substr(1);
        // The scale puts the point before the first digit, while this notation puts it after,
        // hence one less.
        const int exponent = d.scale - 1;
        return text + fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    if (d.scale <= 0) return text + "0" + culture.DecimalSeparator + std::string(static_cast<std::size_t>(-d.scale), '0') + d.digits;
    for (int i = 0; i < d.scale; ++i) text += d.At(i);
    if (count > d.scale) text += culture.DecimalSeparator + d.digits.substr(static_cast<std::size_t>(d.scale));
    return text;
}

// --- custom formats ---------------------------------------------------------------------------------

std::vector<std::string_view> SplitSections(std::string_view format) {
    // The views point into `format`, which must outlive them. There is at least one section even
    // for an empty format, so index 0 is valid for callers.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Inside quotes only the matching quote counts, so a ';' or a backslash there is plain
        // text. The Section constructor reads quotes the same way; the two must agree on where a
        // literal ends.
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// What one section of a custom format asks for.
struct Section {
    enum class Kind { Digit, Point, Literal, Percent };
    struct Item {
        Kind kind;
        char placeholder = 0;
        std::string text;
    };
    std::vector<Item> items;
    int integerPlaceholders = 0;
    // Counted from the first '0' to the point, so "#00" asks for at least two whole digits.
    int minIntegerDigits = 0;
    int decimalPlaceholders = 0;
    // Counted from the point to the last '0', so "0.0##" asks for at least one decimal and allows
    // three.
    int minDecimals = 0;
    // Power of ten applied to the value before rounding: 2 is added for each '%' and 3 taken off
    // for each scaling comma.
    int scaleAdjust = 0;
    bool grouping = false;

    explicit Section(std::string_view format) {
        // These positions are numbers of digit placeholders seen so far, not character offsets,
        // which makes them directly comparable after the loop.
        int digitCount = 0, firstZero = -1, lastZero = -1, decimalPos = -1, thousandPos = -1, thousandCount = 0;
        const auto literal = [&](std::string_view text) {
            if (items.empty() || items.back().kind != Kind::Literal) items.push_back({Kind::Literal, 0, {}});
            items.back().text += text;
        };
        for (std::size_t i = 0; i < format.size(); ++i) {
            const char c = format[i];
            switch (c) {
                case '0':
                case '#':
                    if (c == '0') {
                        if (firstZero < 0) firstZero = digitCount;
                        lastZero = digitCount;
                    }
                    ++digitCount;
                    items.push_back({Kind::Digit, c, {}});
                    break;
                case '.':
                    // Only the first point counts; later ones are dropped without being written.
                    if (decimalPos < 0) {
                        decimalPos = digitCount;
                        items.push_back({Kind::Point, 0, {}});
                    }
                    break;
                case ',':
                    // A comma has meaning only after a digit placeholder and before the point.
                    // Neighbouring commas share one position and are counted together; a comma at
                    // a new position shows that digits followed the earlier one, which therefore
                    // meant grouping.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0 && thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        if (thousandPos >= 0) grouping = true;
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    items.push_back({Kind::Percent, 0, {}});
                    break;
                case '\\':
                    // The escaped character is consumed here, so it cannot act as a placeholder. A
                    // backslash at the very end writes nothing.
                    if (i + 1 < format.size()) literal(format.substr(++i, 1));
                    break;
                case '\'':
                case '"': {
                    const auto end = format.find(c, i + 1);
                    // An unclosed quote takes the rest of the section as literal text.
                    const auto stop = end == std::string_view::npos ? format.size() : end;
                    literal(format.substr(i + 1, stop - i - 1));
                    i = stop;
                    break;
                }
                default: literal(format.substr(i, 1)); break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point scale by thousands: "0,," lowers the scale by 6, so
            // 1234567 is written as 1. With digits after the comma, as in "#,0", it groups
            // instead.
            if (thousandPos == decimalPos) scaleAdjust -= 3 * thousandCount;
            else grouping = true;
        }
        integerPlaceholders = decimalPos;
        decimalPlaceholders = digitCount - decimalPos;
        minIntegerDigits = firstZero >= 0 && firstZero < decimalPos ? decimalPos - firstZero : 0;
        minDecimals = lastZero >= decimalPos ? lastZero - decimalPos + 1 : 0;
    }

    bool HasDigits() const { return integerPlaceholders + decimalPlaceholders > 0; }

    // Expects digits already scaled and rounded by FormatCustom, since decimals beyond the last
    // placeholder are cut off here, not rounded.
    std::string Write(const Digits& d, bool withSign, const Culture& culture) const {
        std::string whole;
        // Stays empty for values below 1, so 0.5 gives ".5" under "#.0" but "0.5" under "0.0",
        // where the padding below adds the zero.
        for (int i = 0; i < d.scale; ++i) whole += d.At(i);
        if (static_cast<int>(whole.size()) < minIntegerDigits) whole.insert(0, static_cast<std::size_t>(minIntegerDigits) - whole.size(), '0');
        std::string fraction;
        // Fills every decimal placeholder, then drops trailing zeros that no '0' demands: 1.5
        // under "0.0##" goes from "500" to "5".
        for (int j = 0; j < decimalPlaceholders; ++j) fraction += d.At(d.scale + j);
        while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();

        std::string text = withSign ? "-" : "";
        const int wholeCount = static_cast<int>(whole.size());
        const auto writeWhole = [&](int from, int to) {  // digits of `whole` in [from, to)
            for (int i = std::max(from, 0); i < to; ++i) {
                text += whole[static_cast<std::size_t>(i)];
                // Counting from the right end keeps the groups correct although the digits are
                // written in pieces, one placeholder at a time.
                const int fromRight = wholeCount - 1 - i;
                if (grouping && fromRight > 0 && fromRight % 3 == 0) text += culture.GroupSeparator;
            }
        };
        int placeholder = 0;
        bool wroteWhole = false;
        for (const auto& item : items) {
            switch (item.kind) {
                case Kind::Digit:
                    if (placeholder < integerPlaceholders) {
                        // The first whole placeholder also takes the digits the format has no room for.
                        const int at = wholeCount - (integerPlaceholders - placeholder);
                        // For 1234 under "#,0" the first placeholder writes "1,23" and the second
                        // "4". With fewer digits than placeholders `at` is negative and nothing is
                        // written.
                        writeWhole(placeholder == 0 ? 0 : at, at + 1);
                        wroteWhole = true;
                    } else {
                        const int j = placeholder - integerPlaceholders;
                        if (j < static_cast<int>(fraction.size())) text += fraction[static_cast<std::size_t>(j)];
                    }
                    ++placeholder;
                    break;
                case Kind::Point:
                    // A format such as ".00" has no whole placeholder, so the whole part is
                    // written here; otherwise 12.5 would lose its 12.
                    if (!wroteWhole) writeWhole(0, wholeCount);
                    wroteWhole = true;
                    // With all decimals dropped the separator goes too, so 3 under "0.##" is just
                    // "3".
                    if (!fraction.empty()) text += culture.DecimalSeparator;
                    break;
                case Kind::Percent: text += '%'; break;
                case Kind::Literal: text += item.text; break;
            }
        }
        return text;
    }
};

std::string FormatCustom(Digits d, std::string_view format, const Culture& culture) {
    const auto sections = SplitSections(format);
    const auto find = [&](std::size_t wanted) {
        // Falls back to the first section when the wanted one is absent or empty.
        return wanted < sections.size() && !sections[wanted].empty() && sections.size() > 1 ? wanted : std::size_t(0);
    };
    std::size_t chosen = find(d.IsZero() ? 2 : d.negative ? 1 : 0);
    Section section(sections[chosen]);
    if (!d.IsZero()) {
        d.scale += section.scaleAdjust;
        // Keeps the whole digits plus the allowed decimals. For 0.1256 under "0.0%" the scale
        // rises from 0 to 2, three digits are kept, and the result is "12.6%".
        d.RoundTo(d.scale + section.decimalPlaceholders);
        // A value can become zero only through rounding here, and its section is then chosen
        // again: -0.004 under "0.00;(0.00);nil" writes "nil". Without a zero section it returns to
        // the first one.
        if (d.IsZero()) {
            if (const auto zero = find(2); zero != chosen) {
                chosen = zero;
                section = Section(sections[chosen]);
            }
        }
    }
    // Sections chosen for negative or zero values supply their own sign. A value rounded to zero
    // gets none, so -0.001 under "0.00" writes "0.00".
    const bool sign = chosen == 0 && d.negative && !d.IsZero() && section.HasDigits();
    return section.Write(d, sign, culture);
}

// --- standard formats -------------------------------------------------------------------------------

struct Standard {
    char letter;
    int precision;  // -1 when not given
};

// "D2", "F", "n3": one letter and up to two digits; anything else is a custom format.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty() || format.size() > 3) return std::nullopt;
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    int precision = -1;
    if (format.size() > 1) {
        const auto digits = format.substr(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
        // The rest must be a non-negative number to its end; "F2x" and "F-1" are therefore treated
        // as custom formats.
        if (error != std::errc() || end != digits.data() + digits.size() || precision < 0) return std::nullopt;
    }
    // Clearing this bit upper-cases an ASCII letter, which the test above has ensured.
    const char upper = static_cast<char>(letter & ~0x20);
    // A text shaped like a standard format but with another letter, such as "X2", is an error and
    // does not fall back to a custom format.
    if (upper != 'D' && upper != 'F' && upper != 'N') throw FormatError(fmt::format("unknown number format \"{}\"", format));
    return Standard{upper, precision};
}

// "F<n>" and "N<n>" written from digits already rounded to n decimals.
std::string FormatFixed(const Digits& d, Standard standard, const Culture& culture) {
    const int decimals = standard.precision < 0 ? 2 : standard.precision;
    // "N1" becomes "#,0.0", where the comma between placeholders turns grouping on, and "F0"
    // becomes "0".
    std::string pattern = standard.letter == 'N' ? "#,0" : "0";
    if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return FormatCustom(d, pattern, culture);
}

} // namespace

namespace Detail {

std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view format, const Culture& culture) {
    const Digits d = FromInteger(negative, magnitude);
    if (format.empty()) return (negative ? "-" : "") + std::to_string(magnitude);
    const auto standard = ParseStandard(format);
    if (!standard) return FormatCustom(d, format, culture);
    if (standard->letter == 'D') {
        const std::string digits = std::to_string(magnitude);
        // An omitted precision is -1 and must be raised to 0 before the unsigned conversion, which
        // would make it a huge width.
        const auto width = static_cast<std::size_t>(std::max(standard->precision, 0));
        // The sign does not count towards the width: -7 with "D3" gives "-007".
        return (negative ? "-" : "") + std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
    }
    return FormatFixed(d, *standard, culture);
}

std::string FormatReal(double value, bool single, std::string_view format, const Culture& culture) {
    if (format.empty()) return GeneralText(value, single, culture);
    // Infinities and NaN have no digits to place, so they are answered before the format is
    // examined.
    if (!std::isfinite(value)) return NonFinite(value);
    const auto standard = ParseStandard(format);
    if (!standard) return FormatCustom(FromReal(value, single ? 7 : 15), format, culture);
    if (standard->letter == 'D') throw FormatError("\"D\" formats integers only");
    const int decimals = standard->precision < 0 ? 2 : standard->precision;
    // {fmt} rounds the exact binary value, which for 2.675 lies just below it, so "F2" gives 2.67.
    // The custom "0.00" above starts from fifteen digits, 2.67500000000000, and gives 2.68.
    Digits d = FromDecimalText(fmt::format("{:.{}f}", std::abs(value), decimals));
    d.negative = value < 0;
    return FormatFixed(d, *standard, culture);
}

} // namespace Detail

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Rewrites culture text as the plain form std::from_chars reads; nothing when it is not a number.
std::optional<std::string> PlainRealText(std::string_view text, const Culture& culture) {
    text = TrimBlanks(text);
    std::string plain;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        // A plus sign is dropped because std::from_chars would reject it.
        if (text.front() == '-') plain += '-';
        text.remove_prefix(1);
    }
    bool digits = false, point = false;
    while (!text.empty()) {
        const char c = text.front();
        if (c >= '0' && c <= '9') {
            plain += c;
            digits = true;
            text.remove_prefix(1);
        } else if (!point && !culture.DecimalSeparator.empty() && text.starts_with(culture.DecimalSeparator)) {
            plain += '.';
            point = true;
            text.remove_prefix(culture.DecimalSeparator.size());
        } else if (!point && digits && !culture.GroupSeparator.empty() && text.starts_with(culture.GroupSeparator)) {
            // Group separators are skipped wherever they stand after the first digit and before
            // the decimal separator; with ',' as the separator, "1,23" reads as 123.
            text.remove_prefix(culture.GroupSeparator.size());
        } else {
            break;
        }
    }
    // Rejects text such as a lone sign or separator.
    if (!digits) return std::nullopt;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        plain += 'e';
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            if (text.front() == '-') plain += '-';
            text.remove_prefix(1);
        }
        // The loop below would accept an empty exponent, so "1e" has to be refused here.
        if (text.empty()) return std::nullopt;
        for (char c : text) {
            if (c < '0' || c > '9') return std::nullopt;
            plain += c;
        }
        return plain;
    }
    if (!text.empty()) return std::nullopt;
    return plain;
}

template <class F>
std::optional<F> ParseReal(std::string_view text, const Culture& culture) {
    const auto trimmed = TrimBlanks(text);
    if (trimmed == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (trimmed == "Infinity" || trimmed == "+Infinity") return std::numeric_limits<F>::infinity();
    if (trimmed == "-Infinity") return -std::numeric_limits<F>::infinity();
    const auto plain = PlainRealText(trimmed, culture);
    if (!plain) return std::nullopt;
    F value{};
    const auto [end, error] = std::from_chars(plain->data(), plain->data() + plain->size(), value);
    // A value out of range sets `error`, so "1e999" gives nothing, not infinity.
    if (error != std::errc() || end != plain->data() + plain->size()) return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ParseDouble(std::string_view text, const Culture& culture) { return ParseReal<double>(text, culture); }
std::optional<float> ParseFloat(std::string_view text, const Culture& culture) { return ParseReal<float>(text, culture); }

std::optional<int> ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // std::from_chars accepts a '-' itself, so without this test "+-5" would read as -5.
        if (text.starts_with('-')) return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses empty text, leftover characters and values that do not fit an int.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace Base
