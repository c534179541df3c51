/*
 * Turns a text into positioned characters, lines and quads. The constructor runs Parser once,
 * which resolves the tags into a flat list of elements carrying size, colour and advance; the
 * later steps read that list, not the text. BreakLines groups the elements into contiguous lines
 * measured by MakeLine, BlockHeight adds up their heights, and Place aligns the block in a
 * rectangle. Arrange and CaretAt share those steps, so a caret agrees with the characters drawn in
 * the same rectangle. EscapeRichText stands apart and wraps a text so that Parser shows it
 * literally.
 */
#include "platform/gui/text/TextLayout.h"

#include "platform/base/Utf16.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Engine::Gui {
namespace {

using Detail::TextElement;

// Slack in canvas units for the wrap and height tests, so that a smaller rounding error does not
// wrap or hide text in a rectangle sized to its preferred values.
constexpr float Tolerance = 0.001f;
// The closing bracket must be among this many code points after the opening one, so a tag's
// content has at most 127.
constexpr std::size_t MaxTagLength = 128;

float Ascender(float size) { return size; }
float Descender(float size) { return size * 0.25f; }

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; }
bool IsBreak(const TextElement& e) { return e.type == TextElementType::Character && e.code == U'\n'; }
// Blanks get no quad, do not count at the end of a line's width and never cause a wrap. Sprites
// are never blank, because the type is tested first.
bool IsBlank(const TextElement& e) { return e.type == TextElementType::Character && (IsSpace(e.code) || e.code == U'\n'); }

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60) || c > 0xFFFF;
}

// In units of the font size.
float AdvanceOf(char32_t c) {
    // The order of the tests matters: I, M and W have to be caught before the range of capitals,
    // which would give them 0.625.
    if (c == U'\n') return 0;
    if (IsSpace(c) || std::u32string_view(U"!'(),.:;I[]`ijl|").find(c) != std::u32string_view::npos) return 0.25f;
    if (std::u32string_view(U"MWmw@%").find(c) != std::u32string_view::npos) return 0.75f;
    if (c >= U'A' && c <= U'Z') return 0.625f;
    if (IsWide(c)) return 1;
    return 0.5f;
}

std::optional<float> ParseNumber(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12px" fails, as does an empty text. from_chars also
    // reads "inf" and "nan", which the finite test turns away. Zero passes.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Engine::Color> ParseColor(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // For "#FF8000" the pairs at 1, 3 and 5 give 1, 128/255 (about 0.5) and 0, and alpha keeps its
    // preset 1. A pair with only one hex digit stops from_chars early and fails the end test.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (error != std::errc() || end != text.data() + i + 2) return std::nullopt;
        channels[c] = static_cast<float>(value) / 255;
    }
    return Engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

bool StartsWith(std::string_view text, std::string_view prefix, std::string_view& rest) {
    if (!text.starts_with(prefix)) return false;
    rest = text.substr(prefix.size());
    return true;
}

constexpr std::u32string_view NoParseEnd = U"</noparse>";

// At a "</noparse>" in any case.
bool IsNoParseEnd(std::u32string_view text) {
    if (text.size() < NoParseEnd.size()) return false;
    for (std::size_t i = 0; i < NoParseEnd.size(); ++i) {
        const char32_t c = text[i] >= U'A' && text[i] <= U'Z' ? text[i] - U'A' + U'a' : text[i];
        if (c != NoParseEnd[i]) return false;
    }
    return true;
}

class Parser {
public:
    Parser(std::vector<TextElement>& out, float fontSize) : _out(out), _fontSize(fontSize) {}

    void Parse(std::u32string_view text, bool richText) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Tested before tags are, since inside a noparse stretch this is the one sequence with
            // a meaning. _noParse is set only by a tag, so plain text never gets here. The index
            // stops on the closing bracket because the loop adds one more.
            if (_noParse && text[i] == U'<' && IsNoParseEnd(text.substr(i))) {
                _noParse = false;
                i += NoParseEnd.size() - 1;
                continue;
            }
            if (richText && !_noParse && text[i] == U'<') {
                const std::size_t close = text.substr(i + 1, MaxTagLength).find(U'>');
                // The range must be set before ApplyTag, because Add stamps it on any element the
                // tag produces. For "<br>" at 0, close is 2, the range is 0 to 4 and parsing
                // resumes at 4. When no bracket is found the sum wraps around, but the range is
                // set again below before it is used.
                _from = i;
                _to = i + close + 2;
                if (close != std::u32string_view::npos && ApplyTag(text.substr(i + 1, close))) {
                    i += close + 1;
                    continue;
                }
            }
            _from = i;
            _to = i + 1;
            Add(text[i]);
        }
    }

private:
    // False when the text between the brackets is no tag we know: it is then shown as written.
    bool ApplyTag(std::u32string_view tag32) {
        std::string tag;
        for (char32_t c : tag32) {
            // Tag names and values are ASCII, so any other code point makes the whole bracket
            // ordinary text. Lowering the case here lets the comparisons below use one spelling.
            if (c > 0x7F) return false;
            tag += static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
        }
        std::string_view rest;
        if (tag == "br") {
            Add(U'\n');
        } else if (tag == "noparse") {
            _noParse = true;
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
            int& depth = tag.back() == 'b' ? _bold : _italic;
            // Depths are counted so that nested tags pair up: after two openings and one closing
            // the text is still bold. A surplus closing tag stays at 0 and is swallowed, not
            // shown.
            depth = tag[0] == '/' ? std::max(0, depth - 1) : depth + 1;
        } else if (tag == "/color") {
            if (!_colors.empty()) _colors.pop_back();
        } else if (tag == "/size") {
            if (!_sizes.empty()) _sizes.pop_back();
        } else if (StartsWith(tag, "color=", rest)) {
            const auto color = ParseColor(rest);
            if (!color) return false;
            _colors.push_back(*color);
        } else if (StartsWith(tag, "size=", rest)) {
            const bool percent = rest.ends_with('%');
            const auto size = ParseNumber(percent ? rest.substr(0, rest.size() - 1) : rest);
            if (!size) return false;
            // A percentage refers to the label's font size, not to the enclosing size tag: with
            // font size 36, 50% gives 18 even inside a size of 20.
            _sizes.push_back(percent ? *size / 100 * _fontSize : *size);
        } else if (StartsWith(tag, "sprite=", rest)) {
            return AddSprite(rest);
        } else {
            return false;
        }
        return true;
    }

    // "N" or "N color=#RRGGBBAA".
    bool AddSprite(std::string_view spec) {
        const std::size_t space = spec.find(' ');
        const std::string_view number = spec.substr(0, space);
        int index = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
        if (error != std::errc() || end != number.data() + number.size() || index < 0) return false;
        std::optional<Engine::Color> color = Engine::Color::White();
        std::string_view attribute;
        // The assignment inside the condition is intended: it replaces the default white with the
        // parsed colour, and an unreadable colour makes the whole tag fail. Without a space, the
        // substr above took the entire spec as the number.
        if (space != std::string_view::npos && !(StartsWith(spec.substr(space + 1), "color=", attribute) && (color = ParseColor(attribute))))
            return false;
        Add(TextLayout::SpriteCharacter, TextElementType::Sprite, index, color);
        return true;
    }

    void Add(char32_t code, TextElementType type = TextElementType::Character, int spriteIndex = -1,
             std::optional<Engine::Color> color = std::nullopt) {
        const float size = _sizes.empty() ? _fontSize : _sizes.back();
        // Colour tags apply to characters only; a sprite keeps the colour AddSprite passed. A
        // character outside any colour tag is left without one, which tells Arrange to use the
        // text's colour.
        if (type == TextElementType::Character && !_colors.empty()) color = _colors.back();
        float advance = 1.25f * size;
        // A bold "A" at size 20 advances (0.625 + 0.125) * 20 = 15. Line breaks are left out of
        // the bold extra so that their advance stays 0.
        if (type == TextElementType::Character) advance = (AdvanceOf(code) + (_bold > 0 && code != U'\n' ? 0.125f : 0)) * size;
        const bool character = type == TextElementType::Character;
        _out.push_back({code, type, spriteIndex, size, _italic > 0 && character, _bold > 0 && character, color, advance,
                        _from, _to});
    }

    std::vector<TextElement>& _out;
    float _fontSize;
    std::vector<Engine::Color> _colors;
    std::vector<float> _sizes;
    int _bold = 0;
    int _italic = 0;
    bool _noParse = false;
    std::size_t _from = 0, _to = 0;  // where what is being parsed lies in the text
};

// Row 0 top, 1 middle, 2 bottom; column 0 left, 1 centre, 2 right.
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }
// Both rely on the anchors being numbered row by row: value 5 gives row 1 and column 2, the middle
// right.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }

} // namespace

TextLayout::TextLayout(std::string_view text, const TextSettings& settings) : _settings(settings) {
    Parser(_elements, settings.fontSize).Parse(Base::ToUtf32(text), settings.richText);
}

std::string EscapeRichText(std::string_view text) {
    // A text with no angle brackets can neither open a tag nor end one that a text before it began.
    if (text.find_first_of("<>") == std::string_view::npos) return std::string(text);
    const std::u32string text32 = Base::ToUtf32(text);
    std::string escaped = "<noparse>";
    std::size_t from = 0;
    for (std::size_t i = 0; i < text32.size(); ++i) {
        if (text32[i] != U'<' || !IsNoParseEnd(std::u32string_view(text32).substr(i))) continue;
        // The "<" stays inside, the rest of the closing tag comes after a reopening.
        escaped += Base::FromUtf32(std::u32string_view(text32).substr(from, i + 1 - from));
        // For "a</noparse>b" the result is "<noparse>a<</noparse><noparse>/noparse>b</noparse>".
        // The embedded closing tag is split after its bracket, so neither half ends the stretch,
        // and parsing gives back the input.
        escaped += "</noparse><noparse>";
        from = i + 1;
    }
    escaped += Base::FromUtf32(std::u32string_view(text32).substr(from));
    escaped += "</noparse>";
    return escaped;
}

std::string TextLayout::ParsedText() const {
    std::u32string codes;
    codes.reserve(_elements.size());
    for (const TextElement& e : _elements) codes += e.code;
    return Base::FromUtf32(codes);
}

float TextLayout::PreferredWidth() const {
    float width = 0;
    // An infinite width leaves only explicit breaks to split lines, whatever the word wrap
    // setting.
    for (const Line& line : BreakLines(std::numeric_limits<float>::infinity())) width = std::max(width, line.width);
    return width;
}

Vector2 TextLayout::PreferredValues(float width) const {
    const auto lines = BreakLines(_settings.wordWrap ? width : std::numeric_limits<float>::infinity());
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return {widest, BlockHeight(lines)};
}

std::vector<TextLayout::Line> TextLayout::BreakLines(float maxWidth) const {
    std::vector<Line> lines;
    std::size_t first = 0;
    std::size_t breakAt = 0;  // after the last space that follows something printed; 0: none
    float x = 0;
    bool printed = false;
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const TextElement& e = _elements[i];
        if (IsBreak(e)) {
            // A break belongs to the line it ends, so the lines cover the elements without gaps
            // and indices into both tables agree.
            lines.push_back(MakeLine(first, i + 1));
            first = i + 1;
            breakAt = 0;
            x = 0;
            printed = false;
            continue;
        }
        const bool blank = IsBlank(e);
        // Blanks may run past the width, and a line needs something printed before it can wrap, so
        // a character wider than the rectangle still gets placed and no wrapped line is empty.
        if (!blank && printed && x + e.advance > maxWidth + Tolerance) {
            const std::size_t at = breakAt > first ? breakAt : i;
            lines.push_back(MakeLine(first, at));
            x = 0;
            // The part of the word already read moves to the new line and is measured again. At
            // size 10 and width 20, "ab cd" reaches 17.5 after "c"; "d" would make 22.5, so the
            // line ends after the space and x restarts at 5 for "c".
            for (std::size_t j = at; j < i; ++j) x += _elements[j].advance;
            first = at;
            breakAt = 0;
            printed = at < i;
        }
        x += e.advance;
        if (!blank) printed = true;
        else if (printed) breakAt = i + 1;
    }
    // After a final break this adds an empty line, where first equals end. An empty element list
    // gives no lines at all, which callers that use front or back have to allow for.
    if (!_elements.empty()) lines.push_back(MakeLine(first, _elements.size()));
    return lines;
}

TextLayout::Line TextLayout::MakeLine(std::size_t first, std::size_t end) const {
    Line line{first, end, 0, 0, 0};
    float x = 0;
    for (std::size_t i = first; i < end; ++i) {
        const TextElement& e = _elements[i];
        x += e.advance;
        if (!IsBlank(e)) line.width = x;
        // In Line both values are positive distances from the baseline; Arrange turns them into
        // coordinates for LineInfo.
        line.ascender = std::max(line.ascender, Ascender(e.size));
        line.descender = std::max(line.descender, Descender(e.size));
    }
    if (first == end) {  // after a final break: as high as the break
        // Stepping back one element is valid because only the last line can be empty, and only
        // right after a break.
        line.ascender = Ascender(_elements[first - 1].size);
        line.descender = Descender(_elements[first - 1].size);
    }
    return line;
}

float TextLayout::BlockHeight(const std::vector<Line>& lines) const {
    if (lines.empty()) return 0;
    float height = lines.front().ascender + lines.back().descender;
    // Two lines of size 20 with line spacing 10 give 20 + 5 for the outer edges and 5 + 2 + 20
    // between the baselines, 52 in all.
    for (std::size_t k = 1; k < lines.size(); ++k) height += lines[k - 1].descender + LineGap() + lines[k].ascender;
    return height;
}

std::vector<TextLayout::LineStart> TextLayout::Place(const std::vector<Line>& lines, const Rect& rect) const {
    std::vector<LineStart> starts;
    starts.reserve(lines.size());
    const float height = BlockHeight(lines);
    const int row = Row(_settings.alignment);
    const int column = Column(_settings.alignment);
    // This is still the top edge of the block, with y growing upwards; the loop lowers it to each
    // baseline. A block 52 high, centred in a rectangle from 0 to 100, starts at 76, and with
    // lines of size 20 and a gap of 2 its baselines are 56 and 29.
    float baseline = (row == 0 ? rect.YMax() : row == 1 ? rect.Center().y + height / 2 : rect.YMin() + height);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        baseline -= k == 0 ? line.ascender : lines[k - 1].descender + LineGap() + line.ascender;
        // The width leaves out trailing blanks, so they do not shift a centred or right-aligned
        // line. Leading blanks do count.
        const float x = column == 0 ? rect.XMin() : column == 1 ? rect.x + (rect.width - line.width) / 2 : rect.XMax() - line.width;
        starts.push_back({baseline, x});
    }
    return starts;
}

TextInfo TextLayout::Arrange(const Rect& rect, Engine::Color color, const SpriteCatalog* spriteSheet) const {
    TextInfo info;
    // Both meshes exist even when nothing uses them, so materialIndex can index this list for any
    // character.
    info.meshInfo.resize(2);
    info.characterInfo.reserve(_elements.size());
    const auto lines = BreakLines(_settings.wordWrap ? rect.width : std::numeric_limits<float>::infinity());
    const auto starts = Place(lines, rect);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        const float baseline = starts[k].baseline;
        // Both edges are tested because middle and lower alignment can push lines out at the top
        // as well.
        const bool shown = _settings.overflow == TextOverflow::Overflow ||
                           (baseline + line.ascender <= rect.YMax() + Tolerance && baseline - line.descender >= rect.YMin() - Tolerance);
        float x = starts[k].x;
        info.lineInfo.push_back({static_cast<int>(line.first), static_cast<int>(line.end) - 1, static_cast<int>(line.end - line.first),
                                 line.width, baseline, baseline + line.ascender, baseline - line.descender});
        for (std::size_t i = line.first; i < line.end; ++i) {
            const TextElement& e = _elements[i];
            CharacterInfo c;
            c.character = e.code;
            c.elementType = e.type;
            c.spriteIndex = e.spriteIndex;
            // The parser has already refused negative indices. Without a matching picture the
            // sprite stays null, but the character keeps its space and its quad.
            if (e.type == TextElementType::Sprite && spriteSheet && e.spriteIndex < static_cast<int>(spriteSheet->Sprites().size()))
                c.sprite = spriteSheet->Sprites()[e.spriteIndex];
            c.materialIndex = e.type == TextElementType::Sprite ? SpriteMaterial : FontMaterial;
            c.lineNumber = static_cast<int>(k);
            c.pointSize = e.size;
            c.bold = e.bold;
            // A tag's alpha of 0.5 under a text alpha of 0.5 gives 0.25, so fading the text colour
            // fades tagged text and sprites too.
            c.color = e.color ? Engine::Color{e.color->r, e.color->g, e.color->b, e.color->a * color.a} : color;
            c.origin = x;
            c.xAdvance = x + e.advance;
            c.baseLine = baseline;
            c.ascender = baseline + Ascender(e.size);
            c.descender = baseline - Descender(e.size);
            const float slant = e.italic ? 0.25f * e.size : 0;
            c.bottomLeft = {c.origin, c.descender};
            c.topLeft = {c.origin + slant, c.ascender};
            c.topRight = {c.xAdvance + slant, c.ascender};
            c.bottomRight = {c.xAdvance, c.descender};
            c.isVisible = shown && !IsBlank(e);
            if (c.isVisible) {
                MeshInfo& mesh = info.meshInfo[c.materialIndex];
                // Read before the vertices are added, so the third visible character of a material
                // gets 8. Colours grow in step with vertices, which lets the same index serve both
                // lists.
                c.vertexIndex = static_cast<int>(mesh.vertices.size());
                mesh.vertices.insert(mesh.vertices.end(), {c.bottomLeft, c.topLeft, c.topRight, c.bottomRight});
                mesh.colors.insert(mesh.colors.end(), 4, c.color);
            }
            info.characterInfo.push_back(std::move(c));
            x += e.advance;
        }
    }
    return info;
}

} // namespace Engine::Gui

namespace Engine::Gui {

CaretPlace TextLayout::CaretAt(std::size_t index, const Rect& rect) const {
    if (_elements.empty()) {
        // One line of the font size where typed text would begin.
        const float s = _settings.fontSize;
        // A text made only of tags that yield no character also ends up here, since it leaves no
        // elements.
        const Line line{0, 0, 0, Ascender(s), Descender(s)};
        const LineStart start = Place({line}, rect).front();
        return {start.x, start.baseline - line.descender, start.baseline + line.ascender};
    }
    // Elements come in the text's order: those before the caret are a prefix.
    std::size_t before = 0;
    while (before < _elements.size() && _elements[before].to <= index) ++before;
    // The wrap width must match the one in Arrange, or the caret would be placed on lines other
    // than the drawn ones.
    const auto lines = BreakLines(_settings.wordWrap ? rect.width : std::numeric_limits<float>::infinity());
    const auto starts = Place(lines, rect);
    // The line that holds the caret: the one of the element before it, or after a break (or at the
    // start) the line that begins there.
    std::size_t k = 0;
    const bool atLineStart = before == 0 || IsBreak(_elements[before - 1]);
    for (std::size_t j = 0; j < lines.size(); ++j) {
        // At a soft wrap the caret stays on the upper line: in "ab cd" wrapped after the space,
        // three elements before the caret select the first line, and x lies past the space. Since
        // the lines are contiguous, one of them matches.
        if (atLineStart ? lines[j].first == before : lines[j].first < before && before <= lines[j].end) {
            k = j;
            break;
        }
    }
    float x = starts[k].x;
    if (!atLineStart)
        for (std::size_t i = lines[k].first; i < before; ++i) x += _elements[i].advance;
    const LineStart& start = starts[k];
    return {x, start.baseline - lines[k].descender, start.baseline + lines[k].ascender};
}

} // namespace Engine::Gui
