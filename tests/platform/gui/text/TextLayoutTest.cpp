/*
 * Checks how rich text becomes lines, placed characters and mesh vertices. Most cases build a
 * TextLayout from a string and settings, arrange it in a rectangle and compare the TextInfo with
 * positions worked out by hand from a fixed glyph model. Others look only at the parsed text or
 * the preferred size. The expected positions rest on the model's advances and its line height of
 * 25, so a change there shifts them throughout.
 */
#include "platform/gui/text/TextLayout.h"

#include "platform/base/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Gui {
namespace {

// At font size 20 a line is 25 high (ascender 20, descender 5) and most lower-case letters
// advance 10, spaces 5.
constexpr TextSettings Size20{.fontSize = 20};
// The origin is at the bottom left and y runs upwards, so the first line's top edge is at 100.
const Rect TopLeftBox{0, 0, 200, 100};

TextInfo Arrange(const std::string& text, TextSettings settings = Size20, Rect rect = TopLeftBox,
                 Engine::Color color = Engine::Color::White()) {
    return TextLayout(text, settings).Arrange(rect, color, nullptr);
}

// The indices count parsed characters: tags are left out, while a break or trailing space belongs
// to the line it ends.
std::vector<int> LastCharacters(const TextInfo& info) {
    std::vector<int> last;
    for (const LineInfo& line : info.lineInfo) last.push_back(line.lastCharacterIndex);
    return last;
}

TEST(TextLayoutTest, AdvancesFollowTheGlyphModel) {
    struct Case {
        std::string text;
        float advance;
    } cases[] = {
        {"a", 10},    {"7", 10},          {"i", 5},   {" ", 5},         {"A", 12.5f},
        {"W", 15},    {"m", 15},          {"\xE4\xB8\xAD", 20} /* U+4E2D */, {"\xF0\x9F\x98\x80", 20} /* U+1F600 */,
        {"<b>a</b>", 12.5f}, {"<sprite=0>", 25}, {"<size=40>a", 20},
    };
    for (const Case& c : cases) {
        const TextInfo info = Arrange(c.text);
        // Tags add no characters of their own. Bold adds 2.5 to the 10 of "a", and size 40 doubles
        // it to 20.
        ASSERT_EQ(info.characterInfo.size(), 1u) << c.text;
        EXPECT_FLOAT_EQ(info.characterInfo[0].xAdvance - info.characterInfo[0].origin, c.advance) << c.text;
    }
}

// At width 100 a third word would end at 90 + 40 = 130, so it wraps; at width 50 two words, 85,
// are already too many. Line spacing is a percentage of the font size and falls only between
// lines: 20 * 20 / 100 = 4, three times, makes 100 + 12 = 112.
TEST(TextLayoutTest, AParagraphWrapsAtSpacesToTheWidthItIsGiven) {
    const std::string paragraph = "aaaa bbbb cccc dddd";  // words of 40, spaces of 5
    struct Case {
        float width;
        float lineSpacing;
        float height;
        std::vector<int> lastCharacters;
    } cases[] = {
        {200, 0, 25, {18}},
        {100, 0, 50, {9, 18}},              // "aaaa bbbb " is 85 wide with its overhanging space
        {50, 0, 100, {4, 9, 14, 18}},
        {50, 20, 112, {4, 9, 14, 18}},      // 0.2 of the font size between lines
    };
    for (const Case& c : cases) {
        TextSettings settings = Size20;
        settings.lineSpacing = c.lineSpacing;
        const TextLayout layout(paragraph, settings);
        EXPECT_FLOAT_EQ(layout.PreferredValues(c.width).y, c.height) << c.width;
        const TextInfo info = layout.Arrange({0, 0, c.width, 300}, Engine::Color::White(), nullptr);
        EXPECT_EQ(LastCharacters(info), c.lastCharacters) << c.width;
    }
    EXPECT_FLOAT_EQ(TextLayout(paragraph, Size20).PreferredWidth(), 175);
}

// A fourth letter would reach 40, past the 35 available, so a word without spaces is cut after
// three. The four spaces after "ab" also reach 40 but stay on their line, and "c" starts the next
// one at index 6. Empty text has no lines.
TEST(TextLayoutTest, LinesBreakAtBreaksAndInsideWordsTooLongForTheLine) {
    struct Case {
        std::string text;
        bool wordWrap;
        std::vector<int> lastCharacters;
    } cases[] = {
        {"abcdefgh", true, {2, 5, 7}},         // 35 wide: three letters a line
        {"abcdefgh", false, {7}},
        {"ab\ncd", true, {2, 4}},              // the break ends its line
        {"ab<br>cd", true, {2, 4}},
        {"ab<br>", true, {2, 2}},              // an empty last line after a final break
        {"ab    cd", true, {5, 7}},            // spaces overhang instead of wrapping
        {"", true, {}},
    };
    for (const Case& c : cases) {
        TextSettings settings = Size20;
        settings.wordWrap = c.wordWrap;
        EXPECT_EQ(LastCharacters(Arrange(c.text, settings, {0, 0, 35, 100})), c.lastCharacters) << c.text;
    }
    // The empty last line repeats the index of the break before it, so only characterCount tells
    // that it holds nothing. It still adds its 25 to the height.
    const TextInfo trailing = Arrange("ab<br>");
    EXPECT_EQ(trailing.lineInfo[1].characterCount, 0);
    EXPECT_FLOAT_EQ(TextLayout("ab<br>", Size20).PreferredValues(100).y, 50);
}

// The box spans the line's ascender and descender, so its bottom is at 80 - 5 = 75 even for a
// letter without a tail.
TEST(TextLayoutTest, ACharacterHasTheFourCornersOfItsBox) {
    // "Hi there": H 12.5, i 5, space 5, so "t" starts at 22.5 on the baseline 20 below the top.
    const CharacterInfo t = Arrange("Hi there").characterInfo[3];
    EXPECT_EQ(t.character, U't');
    EXPECT_EQ(t.bottomLeft, (Vector3{22.5f, 75}));
    EXPECT_EQ(t.topLeft, (Vector3{22.5f, 100}));
    EXPECT_EQ(t.topRight, (Vector3{32.5f, 100}));
    EXPECT_EQ(t.bottomRight, (Vector3{32.5f, 75}));
    EXPECT_FLOAT_EQ(t.xAdvance, 32.5f);

    // The second line starts again at the left, one line lower.
    const CharacterInfo c = Arrange("ab cd", Size20, {0, 0, 30, 100}).characterInfo[3];
    EXPECT_EQ(c.lineNumber, 1);
    EXPECT_EQ(c.bottomLeft, (Vector3{0, 50}));

    // Italic leans the top corners; a larger size raises the line's ascender for all of it.
    const TextInfo styled = Arrange("<i>a</i><size=40>b</size>c");
    // The size 40 letter has an ascender of 40, which puts the shared baseline at 100 - 40 = 60.
    // The size 20 letters therefore reach from 55 to 80.
    EXPECT_EQ(styled.characterInfo[0].topLeft, (Vector3{5, 80}));
    EXPECT_EQ(styled.characterInfo[0].bottomLeft, (Vector3{0, 55}));
    EXPECT_EQ(styled.characterInfo[1].topRight, (Vector3{30, 100}));
    EXPECT_EQ(styled.characterInfo[2].bottomLeft, (Vector3{30, 55}));
}

// The rectangle spans -100 to 100 across and -50 to 50 up. Upper left gives a bottom of 50 - 25 =
// 25, and lower right a left edge of 100 - 20 = 80.
TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
    // "ab" is 20 by 25 in a 200 by 100 rectangle centred on its pivot.
    const Rect centred{-100, -50, 200, 100};
    struct Case {
        TextAnchor alignment;
        Vector3 bottomLeft;
    } cases[] = {
        {TextAnchor::UpperLeft, {-100, 25}},
        {TextAnchor::MiddleCenter, {-10, -12.5f}},
        {TextAnchor::LowerRight, {80, -50}},
    };
    for (const Case& c : cases) {
        TextSettings settings = Size20;
        settings.alignment = c.alignment;
        EXPECT_EQ(Arrange("ab", settings, centred).characterInfo[0].bottomLeft, c.bottomLeft) << static_cast<int>(c.alignment);
    }
}

TEST(TextLayoutTest, ColourTagsNestAndAnUnclosedOneRunsToTheEnd) {
    // The label's alpha multiplies a tag's: a tag without one counts as opaque and ends at 0.5.
    // Closing the inner tag returns to red, not to the label's colour.
    const Engine::Color label{1, 1, 1, 0.5f};
    const TextInfo info = Arrange("a<color=#FF0000>b<COLOR=#00ff0080>c</color>d", Size20, TopLeftBox, label);
    ASSERT_EQ(info.characterInfo.size(), 4u);
    EXPECT_EQ(info.characterInfo[0].color, label);
    EXPECT_EQ(info.characterInfo[1].color, (Engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(info.characterInfo[2].color, (Engine::Color{0, 1, 0, 128.0f / 255 * 0.5f}));
    EXPECT_EQ(info.characterInfo[3].color, (Engine::Color{1, 0, 0, 0.5f}));
    // Four vertices a character, so the fourth character's start at 12.
    EXPECT_EQ(info.meshInfo[TextLayout::FontMaterial].colors[12], (Engine::Color{1, 0, 0, 0.5f}));
}

TEST(TextLayoutTest, AnInlineSpriteIsOneCharacterInTheSpriteMaterial) {
    SpriteCatalog sheet("Suits");
    for (const char* name : {"Clubs", "Hearts", "Diamonds", "Spades"}) sheet.Add(name, {32, 32});
    const TextInfo info = TextLayout("x <sprite=3 color=#00000000>y<sprite=9>", Size20).Arrange(TopLeftBox, Engine::Color::White(), &sheet);
    ASSERT_EQ(info.characterInfo.size(), 5u);

    const CharacterInfo& sprite = info.characterInfo[2];
    EXPECT_EQ(sprite.elementType, TextElementType::Sprite);
    EXPECT_EQ(sprite.spriteIndex, 3);
    EXPECT_EQ(sprite.sprite->Name(), "Spades");
    EXPECT_EQ(sprite.materialIndex, TextLayout::SpriteMaterial);
    // Vertex indices count within a material's own mesh, so this is 0 although "x" already holds
    // four font vertices.
    EXPECT_EQ(sprite.vertexIndex, 0);
    EXPECT_EQ(sprite.color, Engine::Color::Clear());
    // The sprite starts after 10 + 5 and is 25 wide, so "y" follows at 40.
    EXPECT_EQ(sprite.bottomLeft, (Vector3{15, 75}));
    EXPECT_EQ(sprite.topRight, (Vector3{40, 100}));

    // The font's mesh skips the space; a sprite beyond the sheet keeps its place, white, and has no picture.
    EXPECT_EQ(info.characterInfo[3].vertexIndex, 4);
    EXPECT_EQ(info.characterInfo[4].vertexIndex, 4);
    EXPECT_EQ(info.characterInfo[4].sprite, nullptr);
    EXPECT_EQ(info.characterInfo[4].color, Engine::Color::White());
    EXPECT_EQ(info.meshInfo[TextLayout::SpriteMaterial].vertices.size(), 8u);
    EXPECT_EQ(info.meshInfo[TextLayout::FontMaterial].vertices[4], (Vector3{40, 75}));
}

TEST(TextLayoutTest, OnlyKnownTagsAreMarkup) {
    struct Case {
        std::string text;
        std::string parsed;
    } cases[] = {
        {"<color=#FFD34C>100</color> gold", "100 gold"},
        {"name <br>hello", "name \nhello"},
        {"a <sprite=2> b", "a \xEF\xBF\xBC b"},  // U+FFFC stands for the sprite
        {"<b>bold</b> <i>it</i> <size=50%>small</size>", "bold it small"},
        {"</color></b>x", "x"},                 // closing what is not open is dropped
        {"I <3 you <u>", "I <3 you <u>"},
        {"<color=red>x</color>", "<color=red>x"},
        {"<sprite=-1><sprite=2 tint=1><size=>", "<sprite=-1><sprite=2 tint=1><size=>"},
        {"<color=#FF0000", "<color=#FF0000"},
        {"<size=inf>x<size=1e40>", "<size=inf>x<size=1e40>"},
        {"<b" + std::string(200, ' ') + ">", "<b" + std::string(200, ' ') + ">"},  // too long for a tag
    };
    // What fails as a tag stays in the text letter for letter: a colour that is not hexadecimal, a
    // negative sprite index, an unknown attribute, an empty or infinite size, or 1e40, which is
    // past the range of a float. A closing tag is judged on its own, so the one after the rejected
    // colour still vanishes.
    for (const Case& c : cases) EXPECT_EQ(TextLayout(c.text, Size20).ParsedText(), c.parsed) << c.text;

    TextSettings plain = Size20;
    plain.richText = false;
    EXPECT_EQ(TextLayout("<b>x</b>", plain).ParsedText(), "<b>x</b>");
}

TEST(TextLayoutTest, EscapedTextShowsItsTagsAsWrittenWhateverTheyTry) {
    // Several of these try to end the protection early with a closing noparse tag, in two letter
    // cases, inside other brackets or cut short.
    const std::string texts[] = {
        "<color=#FF0000>red</color> <size=200>big <sprite=3> <br>",
        "</noparse><color=#FF0000>out",
        "</NoParse><b>x</b> <</noparse>> </noparse",
        "plain",
        "b>x",
        "",
    };
    for (const std::string& text : texts) {
        const std::string shown = "<color=#00FF00>Bea</color> " + EscapeRichText(text);
        EXPECT_EQ(TextLayout(shown, Size20).ParsedText(), "Bea " + text) << text;
        const TextInfo info = Arrange(shown, Size20, TopLeftBox, Engine::Color::White());
        // "Bea " takes the first four characters, so the escaped text starts at index 4.
        for (std::size_t i = 4; i < info.characterInfo.size(); ++i) {
            EXPECT_EQ(info.characterInfo[i].color, Engine::Color::White()) << text << " at " << i;
            EXPECT_EQ(info.characterInfo[i].pointSize, 20) << text << " at " << i;
            EXPECT_EQ(info.characterInfo[i].elementType, TextElementType::Character) << text << " at " << i;
        }
    }
    EXPECT_EQ(TextLayout("<noparse><b>x", Size20).ParsedText(), "<b>x") << "an unclosed one runs to the end";
    EXPECT_EQ(EscapeRichText("Bea & Co"), "Bea & Co") << "nothing to escape, so the stored text stays readable";
    EXPECT_EQ(TextLayout("<b" + EscapeRichText("x>y"), Size20).ParsedText(), "<bx>y") << "nor does it close a tag";
}

TEST(TextLayoutTest, ASurrogatePairIsOneCharacterAndTwoUtf16Units) {
    // The literal is split because "b" is a hexadecimal digit and would be read as part of the
    // escape before it.
    const std::string text = "a\xF0\x9F\x98\x80" "b";  // a, U+1F600, b
    const TextLayout layout(text, Size20);
    const TextInfo info = layout.Arrange(TopLeftBox, Engine::Color::White(), nullptr);
    ASSERT_EQ(info.characterInfo.size(), 3u);
    EXPECT_EQ(info.characterInfo[1].character, U'\U0001F600');
    EXPECT_FLOAT_EQ(info.characterInfo[2].origin, 30);
    EXPECT_EQ(Base::Utf16Length(layout.ParsedText()), 4u);
    // Cutting to two UTF-16 units drops the pair whole rather than splitting it.
    EXPECT_EQ(TextLayout(Base::Utf16Substring(text, 0, 2), Size20).ParsedText(), "a");
}

TEST(TextLayoutTest, TruncateHidesLinesThatDoNotFitTheHeight) {
    TextSettings settings = Size20;
    settings.overflow = TextOverflow::Truncate;
    const TextInfo info = Arrange("ab cd ef", settings, {0, 0, 30, 60});  // room for two lines of 25
    // A third line would need a height of 75. It is still laid out and listed, but its characters
    // get no vertices: 16 is the four letters of two lines with four corners each.
    ASSERT_EQ(info.lineInfo.size(), 3u);
    EXPECT_TRUE(info.characterInfo[3].isVisible);
    EXPECT_FALSE(info.characterInfo[6].isVisible);
    EXPECT_EQ(info.meshInfo[TextLayout::FontMaterial].vertices.size(), 16u);
}

} // namespace
} // namespace Engine::Gui
