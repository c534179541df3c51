/*
 * Checks Regex, StringUtil and the UTF-16 helpers on UTF-8 text held in std::string, with samples
 * that mix one-, two-, three- and four-byte characters and malformed bytes. The UTF-16 tests
 * measure and cut by 16-bit units while the strings stay UTF-8. The regex tests expect matching to
 * work on whole characters, not bytes, and the e-mail helper combines a search with a replacement
 * to get a whole-string check. The tests share nothing that changes, so they can run in any order.
 */
#include "platform/base/Regex.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Four bytes in UTF-8, one code point, two UTF-16 units: a helper that counts the wrong one of the
// three gives a different number.
const std::string Smile = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

TEST(Utf16Test, LengthCountsUtf16Units) {
    EXPECT_EQ(Base::Utf16Length(""), 0u);
    EXPECT_EQ(Base::Utf16Length("abc"), 3u);
    EXPECT_EQ(Base::Utf16Length("\u00e9\u4e2d"), 2u);
    EXPECT_EQ(Base::Utf16Length("a" + Smile + "b"), 4u);
    // The literal is in two pieces because a hex escape takes every hex digit after it: written
    // together, b would become part of the \xFE escape.
    EXPECT_EQ(Base::Utf16Length("a\xFF\xFE" "b"), 4u);          // each bad lead byte is one character
    EXPECT_EQ(Base::Utf16Length("\xF0\x9F\x98"), 1u);          // truncated sequence
}

// Both numbers are in UTF-16 units: a is unit 0, the pair 1 and 2, é 3 and z 4. A start of 2 falls
// inside the pair, so it is skipped, and the range of units 2 to 3 yields just é. A start past the
// end gives an empty string, and npos as the length means up to the end.
TEST(Utf16Test, SubstringNeverSplitsACharacter) {
    const std::string text = "a" + Smile + "\u00e9z";  // units: a | pair | é | z
    const struct {
        std::size_t start, length;
        std::string expected;
    } cases[] = {
        {0, 1, "a"},          {0, 2, "a"},  // the pair would be cut: left out
        {0, 3, "a" + Smile},  {1, 2, Smile}, {2, 2, "\u00e9"},  // starting inside the pair
        {3, std::string::npos, "\u00e9z"}, {4, 10, "z"},  {9, 1, ""}, {0, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Base::Utf16Substring(text, c.start, c.length), c.expected) << c.start;
    EXPECT_EQ(Base::Utf16Substring("a\xFF", 0), "a\xEF\xBF\xBD");  // always valid UTF-8
}

TEST(Utf16Test, ConversionsRoundTripAndReplaceWhatIsNoCharacter) {
    const std::string text = "h\u00e9" + Smile + "\u4e2d";
    // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200,
    // give 0xDE00.
    EXPECT_EQ(Base::ToUtf16(text), (std::u16string{u'h', u'\u00e9', 0xD83D, 0xDE00, u'\u4e2d'}));
    EXPECT_EQ(Base::FromUtf16(Base::ToUtf16(text)), text);
    EXPECT_EQ(Base::FromUtf32(Base::ToUtf32(text)), text);
    // Half a pair becomes one U+FFFD and its neighbours survive, whether the high half ends the
    // text or the low half starts it. A surrogate value or one above 0x10FFFF in UTF-32 is
    // replaced the same way.
    EXPECT_EQ(Base::FromUtf16(std::u16string{u'a', 0xD83D}), "a\uFFFD");
    EXPECT_EQ(Base::FromUtf16(std::u16string{0xDE00, u'b'}), "\uFFFDb");
    EXPECT_EQ(Base::FromUtf32(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
}

// The e-mail check as the game makes it: a match, and nothing left once every match is removed.
bool EmailIsValid(const std::string& email) {
    static const Base::Regex pattern(R"(\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*)");
    return pattern.IsMatch(email) && pattern.Replace(email, "").empty();
}

TEST(RegexTest, WordClassIsUnicode) {
    const struct {
        std::string email;
        bool valid;
    } cases[] = {
        {"jean.dupont@example.fr", true},     {"\u00e9l\u00e8ve_1@\u00e9cole.fr", true},
        {"\u0438\u0432\u0430\u043d@\u043f\u043e\u0447\u0442\u0430.\u0440\u0444", true},
        {"jean dupont@example.fr", false},    {"a@b.fr@c", false},
        {"@example.fr", false},               {"nobody", false},
        {"x@y.fr" + Smile, false},
    };
    for (const auto& c : cases) EXPECT_EQ(EmailIsValid(c.email), c.valid) << c.email;
}

TEST(RegexTest, MatchesAndReplacementsOnCharacters) {
    // The lazy .*? stops at the first closing bracket; a greedy one would run on to the last and
    // find one match instead of two.
    const Base::Regex sprite("<sprite=.*?>");
    EXPECT_EQ(sprite.Matches("hi <sprite=1> and <sprite=22>!").size(), 2u);
    EXPECT_EQ(sprite.Replace("\u00e9<sprite=1>\u00e9", "[$&]"), "\u00e9[<sprite=1>]\u00e9");
    EXPECT_TRUE(Base::Regex("(emo.*?)").IsMatch("xemo_12"));
    EXPECT_FALSE(Base::Regex("(emo.*?)").IsMatch("hello"));

    // Valid UTF-8 holds no surrogates, so \p{Cs} has to match the characters that would need a
    // pair in UTF-16, each taken whole, also inside a bracket class.
    const Base::Regex surrogates(R"(\p{Cs})");
    EXPECT_EQ(surrogates.Replace("a" + Smile + "\u00e9" + Smile, ""), "a\u00e9");
    EXPECT_EQ(Base::Regex(R"([a\p{Cs}]+)").Replace("xa" + Smile + "ay", "-"), "x-y");
    EXPECT_EQ(Base::Regex("^.$").IsMatch(Smile), true);  // one character, not four bytes
    EXPECT_THROW(Base::Regex("(unclosed"), std::regex_error);
}

TEST(StringUtilTest, Helpers) {
    EXPECT_EQ(Base::Trim(" \t\u3000 a b \n"), "a b");
    EXPECT_EQ(Base::Trim("   "), "");
    // Empty parts are kept, so n separators give n + 1 parts and empty text gives one empty part.
    EXPECT_EQ(Base::Split("1;;3", ';'), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(Base::Split("", ';'), (std::vector<std::string>{""}));
    EXPECT_EQ(Base::Split(";", ';'), (std::vector<std::string>{"", ""}));
    const std::vector<std::string> parts{"1", "2", "3"};
    EXPECT_EQ(Base::Join(parts, ","), "1,2,3");
    EXPECT_EQ(Base::Join({}, ","), "");
    EXPECT_EQ(Base::ReplaceAll("[NAME] and [NAME]", "[NAME]", "Zo\u00e9"), "Zo\u00e9 and Zo\u00e9");
    // Scanning goes on after the text put in: "aa" becomes "a", the last a stays, and the
    // resulting "aa" is not searched again. An empty search string changes nothing.
    EXPECT_EQ(Base::ReplaceAll("aaa", "aa", "a"), "aa");
    EXPECT_EQ(Base::ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(Base::ToLower("\u00c9COLE Stra\u00dfe"), "\u00e9cole stra\u00dfe");
    EXPECT_EQ(Base::ToUpper("\u00e9t\u00e9"), "\u00c9T\u00c9");
    EXPECT_TRUE(Base::EqualsIgnoreCase("\u00c9l\u00e9onore", "\u00e9L\u00c9ONORE"));
    EXPECT_FALSE(Base::EqualsIgnoreCase("abc", "abd"));
}

} // namespace
