/*
 * Fixes the exact output of the text, name and number helpers through tables of input and expected
 * result. The tests share no state and can run in any order. Many rows sit on an edge, such as a
 * rounding half, a clamped colour or a cut inside a character, so a changed row means that texts
 * shown to players change.
 */
#include "core/utils/NameUtils.h"
#include "core/utils/NumberUtils.h"
#include "core/utils/StringUtils.h"

#include <gtest/gtest.h>

namespace {

using Com::Ombrix::Utils::NameUtils;
using Com::Ombrix::Utils::NumberUtils;
using Com::Ombrix::Utils::StringUtils;

// Without translations a key reads as itself, so "GUEST_NAME" stands for the guest name.

TEST(NameUtilsTest, TheGuestNameRule) {
    // A name is replaced when it is empty or contains "Joueur" followed by the account's own id,
    // even in the middle. The same name under id 78 is somebody's choice and stays.
    const struct {
        const char* name;
        int accountId;
        const char* shown;
    } cases[] = {
        {"", 77, "GUEST_NAME77"},
        {"Joueur77", 77, "GUEST_NAME77"},
        {"Joueur77", 78, "Joueur77"},
        {"xxJoueur77yy", 77, "GUEST_NAME77"},
        {"Marie", 77, "Marie"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameUtils::CheckName(c.name, c.accountId), c.shown) << c.name;
}

TEST(StringUtilsTest, CutDownTextByLength) {
    // The limit includes the appended text: 12 less 3 leaves "Anne Mari", and cutting at a space
    // goes back to "Anne". "Jean-Pier" holds no space, so it is cut inside the word. The last row
    // counts in UTF-16 units: an emoji takes two, so a limit of 5 keeps two whole ones and no
    // half.
    const struct {
        const char* text;
        int maxChars;
        const char* append;
        bool cutAtSpace;
        const char* result;
    } cases[] = {
        {"Jean-Pierre Martin", 12, "...", true, "Jean-Pier..."},
        {"Anne Marie Dupont", 12, "...", true, "Anne..."},
        {"Anne Marie Dupont", 12, "...", false, "Anne Mari..."},
        {"Anne Marie Dupont", 7, "...", true, "Anne"},  // a blank at the cut: no ellipsis
        {"Anne", 12, "...", true, "Anne"},
        {"Anne Marie", 2, "...", false, "Anne Marie"},  // the ellipsis alone is too long
        {"", 5, "...", false, ""},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 5, "", false, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::CutDownTextByLength(c.text, c.maxChars, c.append, c.cutAtSpace), c.result) << c.text;
}

TEST(StringUtilsTest, EmailIsValid) {
    // Accented letters are accepted before the at sign. A blank, a second at sign, an empty first
    // part or a domain without a dot is refused.
    const struct {
        const char* email;
        bool valid;
    } cases[] = {
        {"jean.dupont@mail.example.com", true},
        {"élodie_b@exemple.fr", true},
        {"jean dupont@mail.example", false},
        {"jean@mail.example@other", false},
        {"jean@mail.example x@y.fr", false},
        {"@mail.example", false},
        {"jean@mail", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::EmailIsValid(c.email), c.valid) << c.email;
}

TEST(StringUtilsTest, EqualsIgnoresBlanksAndCase) {
    // Blanks inside the text are ignored too, not just those at the ends.
    EXPECT_TRUE(StringUtils::Equals("  Jean Pierre ", "jeanpierre"));
    EXPECT_TRUE(StringUtils::Equals("ÉLODIE", "élodie"));
    EXPECT_FALSE(StringUtils::Equals("Jean", "Jeans"));
}

TEST(StringUtilsTest, Ordinals) {
    // 1, 2 and 3 have their own texts. The other values here, 11 and negatives included, share one
    // key, which reads as itself without translations.
    const struct {
        int value;
        const char* text;
    } cases[] = {{1, "1ST"}, {2, "2ND"}, {3, "3RD"}, {0, "0TH_RANKING"}, {11, "11TH_RANKING"}, {-2, "-2TH_RANKING"}};
    for (const auto& c : cases) EXPECT_EQ(StringUtils::ToOrdinalNumber(c.value), c.text);
}

TEST(StringUtilsTest, ToColorClampsAndRoundsEachComponent) {
    // 0.5 * 255 is 127.5, which rounds to 128, hex 80. Alpha is not written.
    EXPECT_EQ(StringUtils::ToColor("x", {1, 0.5f, 0, 1}), "<color=#FF8000>x</color>");
    // 2 is clamped to FF and -1 to 00, while 0.1 * 255 rounds to 26, hex 1A.
    EXPECT_EQ(StringUtils::ToColor("y", {2, -1, 0.1f, 0}), "<color=#FF001A>y</color>");
}

TEST(StringUtilsTest, ShortNumberTexts) {
    // The two forms differ between ten thousand and a million: 12345 is shortened by the first
    // only, and exactly 1000000 is still counted in thousands there.
    const struct {
        int num;
        const char* overThousand;
        const char* overMillion;
    } cases[] = {
        {9999, "9999", "9999"},
        {12345, "12.3K", "12345"},
        {1000000, "1000K", "1M"},
        {1250000, "1.2M", "1.2M"},  // halves to even
        {1350000, "1.4M", "1.4M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::GetCharOfNumberOverThousand(c.num), c.overThousand) << c.num;
        EXPECT_EQ(StringUtils::GetCharOfNumberOverMillion(c.num), c.overMillion) << c.num;
    }
}

TEST(StringUtilsTest, PrefixesAndFileNames) {
    EXPECT_TRUE(StringUtils::IsStartsWith("abc", "ab"));
    // The comparison covers the shorter length, so a text that is itself a prefix of the argument
    // passes, as does an empty one.
    EXPECT_TRUE(StringUtils::IsStartsWith("ab", "abc"));
    EXPECT_TRUE(StringUtils::IsStartsWith("", "x"));
    EXPECT_FALSE(StringUtils::IsStartsWith("ab", "b"));
    EXPECT_EQ(StringUtils::GetFileNameByURL("https://img.example/a/b.png"), "b.png");
    EXPECT_EQ(StringUtils::GetFileNameByURL("plain"), "plain");
}

TEST(NumberUtilsTest, FormatSuffix) {
    // Halves round up here: 1250 gives 1.3k. Negative numbers get no suffix but a thousands
    // separator.
    const struct {
        int number;
        const char* text;
    } cases[] = {{1500000, "1.5m"}, {2000000, "2m"}, {1250, "1.3k"}, {1000, "1k"}, {999, "999"}, {-1500, "-1,500"}};
    for (const auto& c : cases) EXPECT_EQ(NumberUtils::FormatSuffix(c.number), c.text) << c.number;
}

} // namespace
