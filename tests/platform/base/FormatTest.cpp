/*
 * Checks number and text formatting, parsing and rounding. Format splits a composite string into
 * placeholders, while FormatNumber turns one value into text by a standard, custom or default
 * rule; parsing goes the other way and gives an empty result for bad text. Separators come from a
 * culture, either passed in or taken from a shared current one. The cases record where rounding
 * differs: custom formats take halves away from zero, RoundToEven takes them to the even
 * neighbour.
 */
#include "platform/base/Format.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Base::Culture;
using Base::Format;
using Base::FormatNumber;

// Decimal comma, with a narrow no-break space between groups.
const Culture French{",", "\u202f"};

TEST(FormatTest, CompositePlaceholdersReuseReorderAndEscape) {
    EXPECT_EQ(Format("{0} {2} {1}", "a", "b", "c"), "a c b");
    EXPECT_EQ(Format("{0}{1}{0}", 1, "-"), "1-1");
    EXPECT_EQ(Format("{0}%", 12), "12%");
    // Doubled braces stand for one. Read from the left: an opening brace, the placeholder giving
    // 7, a closing brace, a space, then one closing and one opening brace.
    EXPECT_EQ(Format("{{{0}}} }}{{", 7), "{7} }{");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 23, 59, 59), "23:59:59");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 0, 0, 0), "00:00:00");
    EXPECT_EQ(Format("FPS: {0:00.00}", 59.5), "FPS: 59.50");
    // The inner call picks the negative section and gives "- 15", which the outer one inserts as
    // plain text.
    EXPECT_EQ(Format("{0} {1}", 120, Format("{0:+ #;- #;0}", -15)), "120 - 15");
    // The number after the comma is a minimum width: positive pads on the left, negative on the
    // right.
    EXPECT_EQ(Format("[{0,4}|{1,-3}]", 7, "ab"), "[   7|ab ]");
    EXPECT_EQ(Format("{0}/{1}", true, 'x'), "True/x");
}

// With one argument, index 1 is out of range and fails just like broken braces do.
TEST(FormatTest, MalformedCompositeThrows) {
    for (const char* format : {"{1}", "{", "}", "{a}", "{0", "{0:00", "{0,}", "x } y"}) {
        EXPECT_THROW(Format(format, 1), Base::FormatError) << format;
    }
}

// Shared by the integer and real tests. The integer cases are small enough for a double to hold
// exactly before they are cast back.
struct NumberCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(FormatTest, CustomAndStandardFormatsOfIntegers) {
    // Semicolons separate the sections for positive, negative and zero. A negative section writes
    // its own sign, so -3 becomes (3); an empty one falls back to the first section with a minus.
    // A trailing comma divides by a thousand, turning 12345 into 12, and # prints no digit for
    // zero.
    const NumberCase cases[] = {
        {75 / 60, "D2", "01"},      {5, "D2", "05"},          {100, "D2", "100"},       {-5, "D3", "-005"},
        {999, "#,0", "999"},        {1234567, "#,0", "1,234,567"}, {0, "#,0", "0"},     {-1234, "#,0", "-1,234"},
        {5, "+#;-#;0", "+5"},       {-7, "+#;-#;0", "-7"},    {0, "+#;-#;0", "0"},      {1234, "+#;-#;0", "+1234"},
        {5, "+ #;- #;0", "+ 5"},    {-12, "+ #;- #;0", "- 12"}, {0, "+ #;- #;0", "0"},   {3, "00", "03"},
        {123, "00", "123"},         {-3, "00", "-03"},        {1234567, "N0", "1,234,567"}, {12, "F1", "12.0"},
        {5, "#", "5"},              {0, "#", ""},             {12345, "0,", "12"},      {7, "'#'0", "#7"},
        {7, "\\#0", "#7"},          {-3, "0;(0)", "(3)"},     {0, "0;(0);zero", "zero"}, {-3, "0;;zero", "-3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(static_cast<int>(c.value), c.format), c.expected) << c.value << " " << c.format;
    }
    // The smallest long long has no positive counterpart in its type, so the digits cannot be
    // obtained by simply negating it.
    EXPECT_EQ(FormatNumber(std::numeric_limits<long long>::min(), "#,0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatNumber(18446744073709551615ull, "D"), "18446744073709551615");
}

TEST(FormatTest, CustomAndStandardFormatsOfReals) {
    // Custom formats round the short decimal text, so 1.005 becomes 1.01. F2 works from the stored
    // binary value, which lies just below, and gives 1.00. The section is chosen after rounding:
    // -0.4 turns into 0 and uses the zero section.
    const NumberCase cases[] = {
        {1.5, "0.#", "1.5"},        {2.0, "0.#", "2"},        {1.25, "0.#", "1.3"},    {1.05, "0.#", "1.1"},
        {0.04, "0.#", "0"},         {-0.04, "0.#", "0"},      {59.5, "00.00", "59.50"}, {7.125, "00.00", "07.13"},
        {1.005, "0.00", "1.01"},    {2.5, "0", "3"},          {-2.5, "0", "-3"},        {0.5, "0%", "50%"},
        {1234.5, "#,0.0", "1,234.5"}, {0.25, "#.##", ".25"},  {-0.4, "+0;-0;0", "0"},   {0.4, "+0;-0;zero", "zero"},
        {1.005, "F2", "1.00"},      {2.5, "F0", "2"},         {1234.567, "N2", "1,234.57"}, {-1.5, "F1", "-1.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
    // Single precision keeps 7 significant digits before the custom format rounds.
    EXPECT_EQ(FormatNumber(1.0f / 3.0f, "0.000000000"), "0.333333300");
    // D is for integers, and Q is not a known format.
    EXPECT_THROW(FormatNumber(1.5, "D2"), Base::FormatError);
    EXPECT_THROW(FormatNumber(1, "Q"), Base::FormatError);
}

TEST(FormatTest, DefaultRealTextIsShortestRoundTrip) {
    const struct {
        double value;
        // Picks the float overload. A float fits a double exactly, so casting it back loses
        // nothing.
        bool single;
        const char* expected;
    } cases[] = {
        {0.1, false, "0.1"},
        {1.0 / 3.0, false, "0.3333333333333333"},
        {0.1f, true, "0.1"},
        {1.0f / 3.0f, true, "0.33333334"},
        {1.5, false, "1.5"},
        {-2.0, false, "-2"},
        {-0.0, false, "-0"},
        {123456789012345.0, false, "123456789012345"},
        {1e15, false, "1E+15"},
        {1.5e300, false, "1.5E+300"},
        {0.0001, false, "0.0001"},
        {0.00001, false, "1E-05"},
        {16777216.0f, true, "16777216"},
        {1e7f, true, "1E+07"},
        {std::numeric_limits<double>::quiet_NaN(), false, "NaN"},
        {-std::numeric_limits<double>::infinity(), false, "-Infinity"},
    };
    for (const auto& c : cases) {
        const std::string text = c.single ? FormatNumber(static_cast<float>(c.value)) : FormatNumber(c.value);
        EXPECT_EQ(text, c.expected);
        // NaN is unequal to itself, so the round trip cannot be checked with a comparison.
        if (std::isnan(c.value)) continue;
        if (c.single) EXPECT_EQ(Base::ParseFloat(text), static_cast<float>(c.value)) << text;
        else EXPECT_EQ(Base::ParseDouble(text), c.value) << text;
    }
}

TEST(FormatTest, CultureSetsSeparatorsOfFormatsAndParsing) {
    EXPECT_EQ(Format(French, "{0} DAY(S)", 1.5), "1,5 DAY(S)");
    EXPECT_EQ(FormatNumber(1234567, "#,0", French), "1\u202f234\u202f567");
    EXPECT_EQ(FormatNumber(1.5, "0.0", French), "1,5");
    EXPECT_EQ(Base::ParseDouble("1,5", French), 1.5);
    EXPECT_EQ(Base::ParseDouble("1,5"), 15.0);  // invariant: ',' groups

    // Calls without a culture use this shared setting, so it must be put back below or later tests
    // would format with commas.
    Culture::SetCurrent(French);
    EXPECT_EQ(Format("{0}", 0.25f), "0,25");
    EXPECT_EQ(Base::ParseFloat("0,25"), 0.25f);
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ(Format("{0}", 0.25f), "0.25");
}

TEST(FormatTest, ParsingRejectsWhatIsNotANumber) {
    for (const char* text : {"", " ", "abc", "1.5x", "1e", "--1", "+-1", ".", "1.2.3", "1e400"}) {
        EXPECT_FALSE(Base::ParseDouble(text).has_value()) << text;
    }
    // Outer spaces, group commas and an exponent are accepted together: -1234.5 times 10 is
    // -12345. A value too large for a double, such as 1e400, is refused and does not become
    // infinity.
    EXPECT_EQ(Base::ParseDouble("  -1,234.5e1 "), -12345.0);
    EXPECT_EQ(Base::ParseInt(" -42 "), -42);
    EXPECT_EQ(Base::ParseInt("+7"), 7);
    // Stricter than ParseDouble: group commas are refused, as are values beyond the int range.
    for (const char* text : {"", "1.5", "+-1", "99999999999", "1,000", "0x10"}) {
        EXPECT_FALSE(Base::ParseInt(text).has_value()) << text;
    }
}

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value, expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.2, -0}};
    // Both overloads run on the same cases. The sign of a zero result is not tested, because -0.0
    // compares equal to 0.0.
    for (const auto& c : cases) {
        EXPECT_EQ(Base::RoundToEven(c.value), c.expected) << c.value;
        EXPECT_EQ(Base::RoundToEven(static_cast<float>(c.value)), static_cast<float>(c.expected)) << c.value;
    }
    // Win rates: 1 of 8 games is 12.5% -> 12, 3 of 8 is 37.5% -> 38.
    EXPECT_EQ(Base::RoundToEven(1.0f / 8.0f * 100.0f), 12.0f);
    EXPECT_EQ(Base::RoundToEven(3.0f / 8.0f * 100.0f), 38.0f);
}

TEST(RoundingTest, ToDecimalsInTheValuesOwnPrecision) {
    EXPECT_EQ(Base::RoundToEven(1.0f / 4.0f, 2), 0.25f);
    EXPECT_EQ(Base::RoundToEven(1.0f / 3.0f, 2), 0.33f);
    // 1.25 is exactly halfway and goes to the even digit, 1.2; 1.35 goes to 1.4.
    EXPECT_EQ(Base::RoundToEven(1250000 / 1000000.0f, 1), 1.2f);
    EXPECT_EQ(Base::RoundToEven(1350000 / 1000000.0f, 1), 1.4f);
    EXPECT_EQ(Base::RoundToEven(2.125, 2), 2.12);
    EXPECT_EQ(Base::RoundToEven(-2.375, 2), -2.38);
    // A double this large has no fraction left, so it must come back unchanged. A float refuses 7
    // decimals, and a negative count is refused as well.
    EXPECT_EQ(Base::RoundToEven(1e17, 2), 1e17);
    EXPECT_THROW(Base::RoundToEven(1.0f, 7), std::out_of_range);
    EXPECT_THROW(Base::RoundToEven(1.0, -1), std::out_of_range);
}

} // namespace
