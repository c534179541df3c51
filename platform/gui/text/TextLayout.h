#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Gui {

enum class TextElementType { Character, Sprite };

namespace Detail {
// A parsed character with what its tags made of it.
struct TextElement {
    char32_t code;
    TextElementType type;
    int spriteIndex;
    float size;
    bool italic;
    bool bold;
    std::optional<Engine::Color> color;
    float advance;
    // The code points of the text it came from: one for a character, a whole tag for <br> and
    // <sprite>.
    std::size_t from, to;
};
} // namespace Detail

// Overflow: lines run past the rectangle and are drawn. Truncate: a line that does not fit the
// rectangle's height whole is not drawn (it keeps its place in the tables).
enum class TextOverflow { Overflow, Truncate };

struct TextSettings {
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 0;  // hundredths of the font size, added between lines
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool richText = true;  // read the tags; a plain text shows them as written
};

// One character of the text with its markup removed: a character, a line break ("\n" or "<br>")
// or an inline sprite. Positions are in the rectangle's local space.
struct CharacterInfo {
    char32_t character = 0;  // TextLayout::SpriteCharacter for a sprite
    TextElementType elementType = TextElementType::Character;
    int spriteIndex = -1;
    SpritePtr sprite;  // the sheet's sprite at spriteIndex, null when the sheet has none there
    int materialIndex = 0;
    int vertexIndex = -1;  // the first of its four vertices in its material's mesh; -1 when not drawn
    bool isVisible = false;
    int lineNumber = 0;
    float pointSize = 0;
    bool bold = false;  // drawn with the bold face
    Engine::Color color;
    float origin = 0;    // x where it starts
    float xAdvance = 0;  // x where the next one starts
    float baseLine = 0, ascender = 0, descender = 0;
    Vector3 bottomLeft, topLeft, topRight, bottomRight;
};

struct LineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;  // first - 1 for the empty line after a final break
    int characterCount = 0;
    float width = 0;  // up to its last character that is not a space
    float baseline = 0, ascender = 0, descender = 0;
};

// The mesh of one material: four vertices per drawn character (bottom-left, top-left, top-right,
// bottom-right) and their colours.
struct MeshInfo {
    std::vector<Vector3> vertices;
    std::vector<Engine::Color> colors;
};

// Where a caret stands in a laid-out text, in the rectangle's local space: its x and its line's
// descender and ascender.
struct CaretPlace {
    float x = 0, bottom = 0, top = 0;
};

struct TextInfo {
    std::vector<CharacterInfo> characterInfo;
    std::vector<LineInfo> lineInfo;
    std::vector<MeshInfo> meshInfo;  // [TextLayout::FontMaterial], [TextLayout::SpriteMaterial]
};

// Parses and lays out a text by a fixed glyph model, the same for every font, in canvas units at
// font size s:
//   a line's ascender is s and its descender 0.25 s above and below its baseline;
//   advances are 0.25 s for spaces (space, tab, no-break space) and the narrow characters
//   !'(),.:;I[]`ijl| ; 0.625 s for capitals but I, M and W; 0.75 s for M W m w @ % ; 1 s for wide
//   East Asian characters and for everything beyond U+FFFF (emoji); 0.5 s for all others;
//   bold adds 0.125 s to a character's advance; italic shifts its top corners right by 0.25 s;
//   an inline sprite is a 1.25 s square from descender to ascender, advancing 1.25 s.
// A character's box spans its advance and its size's ascender and descender. Baselines are one
// line's descender plus the next line's ascender apart (each the largest of the line's
// characters), plus the line spacing. Word wrap breaks after the last space that fits, or before
// the character that does not fit when the line has no space; spaces at a line's end overhang.
//
// Rich-text tags (names in any case; anything else is text): <noparse> and </noparse> (what lies
// between is text, tags included; an unclosed one runs to the end), <color=#RRGGBB> or #RRGGBBAA and
// </color> (an unclosed colour runs to the end), <br>, <sprite=N> with an optional
// color=#RRGGBBAA, <b> </b>, <i> </i>, <size=N> or <size=N%> (of the font size) and </size>.
// A tagged colour's alpha and a sprite's colour (white by default) are multiplied by the text
// colour's alpha; untagged characters take the text colour.
// `text` wrapped so that the parser shows it as written: tags in it change nothing. A text with
// no "<" or ">" comes back as it is.
std::string EscapeRichText(std::string_view text);

class TextLayout {
public:
    static constexpr int FontMaterial = 0;
    static constexpr int SpriteMaterial = 1;
    static constexpr char32_t SpriteCharacter = U'\uFFFC';

    TextLayout(std::string_view text, const TextSettings& settings);

    // The text with its markup removed, one character per entry of the character table.
    std::string ParsedText() const;
    // The widest line when nothing wraps.
    float PreferredWidth() const;
    // The widest line and the height from the first line's top to the last line's bottom when
    // laid out at `width` (which only matters with word wrap).
    Vector2 PreferredValues(float width) const;

    // Lays the text out in `rect` (local space), untagged characters in `color`; the sheet, which
    // may be null, gives the inline sprites their pictures.
    TextInfo Arrange(const Rect& rect, Engine::Color color, const SpriteCatalog* spriteSheet) const;
    // The caret before code point `index` of the text, laid out in `rect`: after the last shown
    // character that lies wholly before it (so inside a tag it stands where the tag does), at the
    // next line's start after a line break, at the first line's start when nothing comes before
    // it; an empty text gets one line of the font size, placed by the alignment.
    CaretPlace CaretAt(std::size_t index, const Rect& rect) const;

private:
    struct Line {
        std::size_t first, end;
        float width, ascender, descender;
    };
    // Where a laid-out line starts: its baseline and the x of its first character.
    struct LineStart {
        float baseline, x;
    };

    std::vector<Line> BreakLines(float maxWidth) const;
    Line MakeLine(std::size_t first, std::size_t end) const;
    float BlockHeight(const std::vector<Line>& lines) const;
    std::vector<LineStart> Place(const std::vector<Line>& lines, const Rect& rect) const;
    float LineGap() const { return _settings.lineSpacing / 100 * _settings.fontSize; }

    TextSettings _settings;
    std::vector<Detail::TextElement> _elements;
};

} // namespace Engine::Gui
