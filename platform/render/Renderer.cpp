/*
 * Turns the active canvases into a painted frame, and does nothing when that frame would look the
 * same as the last one. Draw brings the canvases up to date, has Collect flatten them into a
 * sorted command list with a signature, and returns early if signature and frame size match the
 * previous ones. Otherwise Execute hands each command to the routine for its kind, which works out
 * quads and colours and records them with the painter between its Begin and Paint. Images,
 * sprites, cards and text all end as solids, outlines, shapes, pictures or glyphs in frame pixels.
 * The commands hold pointers into the mask list, so both lists belong to one Collect and are
 * rebuilt together.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Application.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/Registry.h"
#include "platform/gui/text/TextGraphic.h"
#include "platform/render/CardFace.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/FillShape.h"
#include "platform/render/Hasher.h"
#include "platform/render/PackedColor.h"
#include "platform/render/Painter.h"
#include "platform/render/PixelGeometry.h"
#include "platform/render/Walk.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>

namespace Engine::Render {

using Gui::Canvas;
using Gui::Graphic;
using Detail::Channel;
using Detail::Darker;
using Detail::FillShape;
using Detail::Hasher;
using Detail::Modulate;
using Detail::Mul;
using Detail::Offset;
using Detail::Pack;
using Detail::Painter;
using Detail::Rgba;
using Detail::SubQuad;
using Detail::ToPixel;
using Detail::Walk;
using Detail::WithAlpha;

namespace {

// The colour passed to Paint along with the frame; it has three channels and no alpha.
constexpr std::uint8_t Background[3] = {0, 0, 0};

// Decodes UTF-8 without validating it. A byte that cannot start a sequence is taken as a code of
// its own, and a sequence cut off by the end of the text ends the result there.
std::u32string Utf32(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 110 is two bytes, 1110 three, 11110
        // four.
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // The mask drops those length bits, and each later byte adds six more. For E2 98 85 the
        // length is 3, so 2, then 0x98, then 0x2605, the star.
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        if (i + length > text.size()) break;
        for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

// One fewer than the cores, at most seven. hardware_concurrency may return 0 when the number is
// unknown; the -1 that follows is clamped to 0 workers.
int DefaultWorkers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 7);
}

} // namespace

Renderer::Renderer(const std::string& fontPath, const std::string& boldFontPath)
    : _glyphs(fontPath), _boldGlyphs(boldFontPath), _painter(std::make_unique<Painter>(DefaultWorkers())) {
    // The frame's memory and the workers cost milliseconds the first time: here, as the client
    // starts, rather than in its first frame.
    _frame.Resize(std::max(Screen::Width(), 1), std::max(Screen::Height(), 1));
    _painter->StartWorkers();
    // Likewise the glyphs most texts are made of (and the cards' suits), at the sizes screens show
    // them at and the sizes a card passes through as it grows from the deck to the hand.
    std::u32string common;
    // 95 printable ASCII characters and five symbols, at the 37 sizes from 4 to 40, in both the
    // regular and the bold face.
    for (char32_t c = U' '; c <= U'~'; ++c) common += c;
    common += U"\u2660\u2663\u2665\u2666\u2605";
    std::vector<int> sizes;
    for (int size = 4; size <= 40; ++size) sizes.push_back(size);
    _glyphs.RenderAhead(common, sizes);
    _boldGlyphs.RenderAhead(common, sizes);
}
Renderer::~Renderer() = default;

void Renderer::FinishRenderingAhead() {
    _glyphs.FinishRenderingAhead();
    _boldGlyphs.FinishRenderingAhead();
}

// The count goes to the painter as given; the limit of seven in DefaultWorkers applies just to the
// starting number.
void Renderer::SetWorkerThreads(int count) { _painter->SetWorkers(count); }

// Rebuilds the command list and returns a signature of what it was built from, which Draw compares
// with the last painted one. Clearing the masks ends the life of the clip pointers that the
// previous commands held.
std::uint64_t Renderer::Collect() {
    _commands.clear();
    _turnedMasks.clear();
    Hasher hash;
    // A screen with no width or height counts as one pixel. Draw applies the same floor, so the
    // hashed size and the frame's size agree.
    const int width = std::max(Screen::Width(), 1), height = std::max(Screen::Height(), 1);
    hash.Add(width);
    hash.Add(height);
    std::vector<const Canvas*> roots;
    for (const Canvas* canvas : Gui::Detail::Registry::Canvases())
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    // Sorting order, then hierarchy order.
    auto path = [](const Transform* t) {
        // Sibling indexes from the top of the hierarchy down, compared like words: a parent {0, 2}
        // comes before its child {0, 2, 1}, which comes before {0, 3}.
        std::vector<std::size_t> indexes;
        for (; t; t = t->Parent()) indexes.push_back(t->GetSiblingIndex());
        std::reverse(indexes.begin(), indexes.end());
        return indexes;
    };
    std::stable_sort(roots.begin(), roots.end(), [&](const Canvas* a, const Canvas* b) {
        // The paths are built only for canvases with equal sorting orders, as each one costs a
        // climb through the parents.
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return path(a->GetTransform()) < path(b->GetTransform());
    });
    // Roots are walked in sorted order, and the later stable sort keeps that order among commands
    // whose sortingOrder is equal.
    Walk walk(_commands, _turnedMasks, hash, width, height);
    for (const Canvas* canvas : roots) walk.Root(*canvas);
    // The list no longer grows: the clips can point into it.
    for (Command& command : _commands)
        if (command.clip.turnedCount > 0) command.clip.turned = _turnedMasks.data() + command.firstTurnedMask;
    // Nested canvases that override the sorting move their graphics among the roots'.
    std::stable_sort(_commands.begin(), _commands.end(),
                     [](const Command& a, const Command& b) { return a.sortingOrder < b.sortingOrder; });
    return hash.Value();
}

// Returns whether the frame was painted. When it returns false, the frame still holds the last
// picture and both painted counts are zero.
bool Renderer::Draw() {
    {
        const FrameRecorder::Section canvases("draw: canvases");
        // Must come before Collect, which would otherwise read the canvases as they stood before
        // their pending updates.
        Gui::Canvas::ForceUpdateCanvases();
    }
    // Optional so that the section can be ended halfway through the function while the signature
    // stays in scope; on the early return its destructor ends it.
    std::optional<FrameRecorder::Section> collect(std::in_place, "draw: collect");
    const std::uint64_t signature = Collect();
    const int width = std::max(Screen::Width(), 1), height = std::max(Screen::Height(), 1);
    // _drawn covers the first call: the constructor has already sized the frame, so a matching
    // size does not mean that anything was painted.
    if (_drawn && signature == _lastSignature && _frame.Width() == width && _frame.Height() == height) {
        _paintedRows = 0;
        _paintedPixels = 0;
        return false;
    }
    if (_frame.Width() != width || _frame.Height() != height) _frame.Resize(width, height);
    collect.reset();
    {
        const FrameRecorder::Section record("draw: record");
        // Recording needs the final frame size, so Begin follows the resize, and it must precede
        // Execute, whose calls all go to the painter.
        _painter->Begin(_frame.Width(), _frame.Height());
        for (const Command& command : _commands) Execute(command);
    }
    const FrameRecorder::Section paint("draw: paint");
    _painter->Paint(_frame, Background);
    _paintedRows = _painter->PaintedRows();
    _paintedPixels = _painter->PaintedPixels();
    _lastSignature = signature;
    _drawn = true;
    return true;
}

// Runs a command twice when it has a shadow, first the shadow and then the graphic, so that the
// graphic covers it. The casts rely on the command's kind matching the real type of its graphic.
void Renderer::Execute(const Command& command) {
    const Graphic& graphic = *command.graphic;
    for (const bool shadow : {true, false}) {
        if (shadow && !command.hasShadow) continue;
        const Quad quad = shadow ? Offset(command.quad, command.shadowX, command.shadowY) : command.quad;
        switch (command.kind) {
        case Command::Kind::Image: DrawImage(command, static_cast<const Gui::Image&>(graphic), quad, shadow); break;
        case Command::Kind::RawImage: DrawRawImage(command, static_cast<const Gui::RawImage&>(graphic), quad, shadow); break;
        case Command::Kind::RichText:
        // Text is placed by the unit quad instead of the rectangle, since its characters carry
        // their own positions in local units; the shadow therefore moves the unit quad.
        case Command::Kind::Text:
            DrawText(command, static_cast<const Gui::TextGraphic&>(graphic),
                     shadow ? Offset(command.unit, command.shadowX, command.shadowY) : command.unit, shadow);
            break;
        case Command::Kind::Caret:
            if (!shadow) _painter->Solid(quad, command.clip, command.color);
            break;
        case Command::Kind::Other: break;
        }
    }
}

// Settles the image's rectangle and its kind, then passes the drawing on. The order matters: the
// aspect is fitted first, so that fills and sprites use the reduced quad.
void Renderer::DrawImage(const Command& command, const Gui::Image& image, const Quad& rectQuad, bool shadow) {
    const std::uint32_t color = shadow ? command.shadowColor : command.color;
    if (Channel(color, 3) == 0) return;
    const Gui::Sprite* sprite = image.GetSprite().get();
    Quad quad = rectQuad;
    if (sprite && image.PreserveAspect() && (image.GetType() == Gui::Image::Type::Simple ||
                                              image.GetType() == Gui::Image::Type::Filled)) {
        const Vector2 size = sprite->Size();
        // Side lengths rather than x and y extents, so that the aspect also holds for a turned
        // rectangle.
        const float w = std::hypot(quad.axx, quad.axy), h = std::hypot(quad.ayx, quad.ayy);
        if (size.x > 0 && size.y > 0 && w > 0 && h > 0) {
            const float spriteAspect = size.x / size.y, rectAspect = w / h;
            if (spriteAspect > rectAspect) {
                // A sprite wider than its rectangle keeps the full width and a centred band of the
                // height: aspects 4 and 2 give a share of 0.5, so v runs from 0.25 to 0.75.
                const float share = rectAspect / spriteAspect;
                quad = SubQuad(quad, 0, (1 - share) / 2, 1, (1 + share) / 2);
            } else {
                // The other way round, a square sprite in a 200 by 100 rectangle has a share of
                // 0.5, and u from 0.25 to 0.75 leaves 100 by 100 in the middle.
                const float share = spriteAspect / rectAspect;
                quad = SubQuad(quad, (1 - share) / 2, 0, (1 + share) / 2, 1);
            }
        }
    }
    // A sliced image whose sprite has no border goes on below and is stretched whole.
    if (sprite && image.GetType() == Gui::Image::Type::Sliced && sprite->HasBorder()) {
        DrawSliced(*sprite, quad, command.unit, command.clip, color, shadow, image.FillCenter());
        return;
    }
    const bool filled = image.GetType() == Gui::Image::Type::Filled;
    if (filled && image.FillAmount() <= 0) return;
    if (!sprite) {
        if (!filled) {
            _painter->Solid(quad, command.clip, color);
            return;
        }
        _painter->Shape(quad, command.clip, color,
                        {image.GetFillMethod(), image.FillAmount(), image.FillOrigin(), image.FillClockwise()});
        return;
    }
    // The command is passed only for a filled image, as the source of its fill settings.
    DrawSprite(*sprite, quad, command.clip, color, shadow, filled ? &command : nullptr);
}

void Renderer::DrawSprite(const Gui::Sprite& sprite, const Quad& quad, const Clip& clip, std::uint32_t color, bool shadow,
                          const Command* fillOf) {
    // Holds the fill for the length of the call, so that Picture can be given a pointer to it, or
    // null for the whole sprite. A non-null fillOf must refer to a command whose graphic is an
    // Image.
    std::optional<FillShape> keep;
    if (fillOf) {
        const auto& image = static_cast<const Gui::Image&>(*fillOf->graphic);
        keep = FillShape{image.GetFillMethod(), image.FillAmount(), image.FillOrigin(), image.FillClockwise()};
    }
    if (const Texture* texture = sprite.GetTexture().get()) {
        _painter->Picture(quad, clip, *texture, {0, 0, 1, 1}, color, shadow, keep ? &*keep : nullptr);
        return;
    }
    // Without a texture the shadow is a plain rectangle, even where the sprite itself is drawn as
    // a card with labels.
    if (shadow) {
        _painter->Solid(quad, clip, color);
        return;
    }
    // A sprite without a texture is known by its name alone: one that parses as a card is drawn as
    // a card, another gets a labelled box.
    if (const auto face = CardFace::Parse(sprite.Name())) DrawCard(*face, quad, clip, color);
    else DrawPlaceholder(sprite.Name(), quad, clip, color);
}

// Cuts the quad into a grid of three by three. The corners keep the border's size on screen, while
// the edges and the middle stretch between them.
void Renderer::DrawSliced(const Gui::Sprite& sprite, const Quad& quad, const Quad& unit, const Clip& clip,
                          std::uint32_t color, bool shadow, bool fillCenter) {
    const Texture* texture = sprite.GetTexture().get();
    // With the centre filled there is nothing to slice, so the sprite is drawn whole; without it,
    // the loop below paints the border pieces as solids.
    if (!texture && fillCenter) {
        DrawSprite(sprite, quad, clip, color, shadow, nullptr);
        return;
    }
    const Vector2 size = sprite.Size();
    const float w = std::hypot(quad.axx, quad.axy), h = std::hypot(quad.ayx, quad.ayy);
    // Written as a negated test so that a NaN is turned away too; the divisions below need each of
    // these above zero.
    if (!(w > 0 && h > 0 && size.x > 0 && size.y > 0 && sprite.PixelsPerUnit() > 0)) return;
    // Borders are in the sprite's pixels: canvas units at 100 of them per unit, then frame pixels.
    const float toUnits = 100 / sprite.PixelsPerUnit();
    // The unit quad's sides are one local unit long, so their lengths are frame pixels per unit. A
    // border of 10 at 50 pixels per unit is 20 units, or 40 frame pixels where unitX is 2.
    const float unitX = std::hypot(unit.axx, unit.axy), unitY = std::hypot(unit.ayx, unit.ayy);
    const Gui::Sprite::Border& border = sprite.GetBorder();
    float left = std::max(border.left, 0.0f) * toUnits * unitX, right = std::max(border.right, 0.0f) * toUnits * unitX;
    float bottom = std::max(border.bottom, 0.0f) * toUnits * unitY, top = std::max(border.top, 0.0f) * toUnits * unitY;
    // A rectangle smaller than its borders shrinks them alike, so the corners still meet.
    if (left + right > w) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3 and become 20 each, which leaves no
        // room for the middle column.
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h) {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Cuts of the quad, as shares of its sides. The cuts of the texture below are shares of the
    // sprite's size instead, and the difference between the two is what stretches the middle.
    const float xs[4] = {0, left / w, 1 - right / w, 1};
    const float ys[4] = {0, bottom / h, 1 - top / h, 1};
    auto share = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const float us[4] = {0, share(border.left / size.x), share(1 - border.right / size.x), 1};
    const float vs[4] = {0, share(border.bottom / size.y), share(1 - border.top / size.y), 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Skips pieces without area, such as the left column when the left border is zero.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const Quad part = SubQuad(quad, xs[i], ys[j], xs[i + 1], ys[j + 1]);
            const Gui::Rect uv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            if (!texture) _painter->Solid(part, clip, color);
            else _painter->Picture(part, clip, *texture, uv, color, shadow, nullptr);
        }
    }
}

void Renderer::DrawRawImage(const Command& command, const Gui::RawImage& image, const Quad& quad, bool shadow) {
    const std::uint32_t color = shadow ? command.shadowColor : command.color;
    const Texture* texture = image.GetTexture().get();
    // The shadow of a raw image is a solid rectangle whatever its texture holds, so Picture is
    // reached only for the image itself.
    if (!texture || shadow) _painter->Solid(quad, command.clip, color);
    else _painter->Picture(quad, command.clip, *texture, image.UvRect(), color, false, nullptr);
}

// Places each visible character from the layout's boxes, in local units, and maps it through the
// unit quad to frame pixels.
void Renderer::DrawText(const Command& command, const Gui::TextGraphic& text, const Quad& unit, bool shadow) {
    const Gui::TextInfo info = text.DrawnText();
    // Frame pixels per local unit, measured along the vertical side; glyph metrics come in pixels
    // and are divided by it below.
    const float unitScale = std::hypot(unit.ayx, unit.ayy);
    if (unitScale <= 0) return;
    const float textAlpha = text.Color().a;
    const float drawnAlpha = Channel(command.color, 3) / 255.0f;
    const float shadowAlpha = Channel(command.shadowColor, 3) / 255.0f;
    const Engine::Color tint = text.TintColor();
    for (const Gui::CharacterInfo& c : info.characterInfo) {
        if (!c.isVisible) continue;
        // A tagged character's alpha against the text's own.
        const float own = textAlpha > 0 ? std::min(1.0f, c.color.a / textAlpha) : 0;
        // The character's relative alpha scales the alpha already worked out for the command. With
        // a text alpha of 0.5, a character at 0.25 has a share of 0.5, so a drawn alpha of 0.4
        // becomes 0.2. The shadow takes only this alpha, not the character's colour.
        const std::uint32_t color =
            shadow ? WithAlpha(command.shadowColor, Pack({0, 0, 0, own * shadowAlpha}) >> 24)
                   : Pack({c.color.r * tint.r, c.color.g * tint.g, c.color.b * tint.b, own * drawnAlpha});
        if (Channel(color, 3) == 0) continue;
        if (c.elementType == Gui::TextElementType::Sprite) {
            DrawCharacterSprite(c, command, unit, color, shadow);
            continue;
        }
        // The glyph is fetched at its size on screen: 18 points at 1.5 pixels per unit ask for 27.
        const int pixelSize = std::clamp(ToPixel(std::round(c.pointSize * unitScale)), 1, 512);
        const Glyph& glyph = (c.bold ? _boldGlyphs : _glyphs).Get(c.character, pixelSize);
        // A glyph without ink, such as a space, needs no quad; the next character has its own
        // origin, so nothing has to be advanced.
        if (glyph.width == 0 || glyph.height == 0) continue;
        // The face's own advance squeezed, where it is wider, into the box the layout gave.
        const float box = c.xAdvance - c.origin;
        const float advance = glyph.advance / unitScale;
        // An advance of 12 in a box of 10 is squeezed by 10/12; one of 8 keeps its width and is
        // centred, starting 1 unit in. Only the horizontal measures are squeezed.
        const float squeeze = advance > box && advance > 0 ? box / advance : 1;
        const float left = c.origin + (box - std::min(advance, box)) / 2 + glyph.left / unitScale * squeeze;
        const float width = glyph.width / unitScale * squeeze;
        const float top = c.baseLine + glyph.top / unitScale;
        const float bottom = top - glyph.height / unitScale;
        const float height = c.topLeft.y - c.bottomLeft.y;
        // The slant is read from the layout's box: a top left corner 2 units to the right over a
        // height of 10 gives 0.2 per unit.
        const float slant = height > 0 ? (c.topLeft.x - c.bottomLeft.x) / height : 0;
        auto at = [&](float x, float y) {
            // The shear is measured from the box's bottom, so points at that height stay where
            // they are.
            const float sx = x + slant * (y - c.bottomLeft.y);
            return Vector2{unit.ox + unit.axx * sx + unit.ayx * y, unit.oy + unit.axy * sx + unit.ayy * y};
        };
        // Three corners are enough: the quad is one corner and the two sides from it, which keeps
        // any slant or turn.
        const Vector2 o = at(left, bottom), ax = at(left + width, bottom), ay = at(left, top);
        const Quad quad{o.x, o.y, ax.x - o.x, ax.y - o.y, ay.x - o.x, ay.y - o.y};
        _painter->GlyphAt(quad, command.clip, color, glyph);
    }
}

void Renderer::DrawCharacterSprite(const Gui::CharacterInfo& c, const Command& command, const Quad& unit,
                                   std::uint32_t color, bool shadow) {
    if (!c.sprite) return;
    // SubQuad normally takes shares from 0 to 1; here the quad is one local unit on each side, so
    // the character's corners in local units can be passed directly.
    const Quad quad = SubQuad(unit, c.bottomLeft.x, c.bottomLeft.y, c.topRight.x, c.topRight.y);
    DrawSprite(*c.sprite, quad, command.clip, color, shadow, nullptr);
}

// Draws a card from solids, outlines and labels, with measures relative to the quad so that it
// scales. Each fixed colour is modulated by the given one, so the image's tint reaches every part.
void Renderer::DrawCard(const CardFace& face, const Quad& quad, const Clip& clip, std::uint32_t color) {
    const float h = std::hypot(quad.ayx, quad.ayy);
    if (face.back) {
        const std::uint32_t back = face.specialBack ? Rgba(140, 30, 40, 255) : Rgba(35, 60, 140, 255);
        _painter->Solid(quad, clip, Modulate(back, color));
        _painter->Outline(quad, clip, Modulate(Rgba(20, 20, 30, 255), color), 1);
        _painter->Outline(SubQuad(quad, 0.1f, 0.07f, 0.9f, 0.93f), clip, Modulate(Rgba(230, 230, 240, 255), color),
                          std::max(1.0f, h * 0.02f));
        return;
    }
    _painter->Solid(quad, clip, Modulate(Rgba(250, 250, 245, 255), color));
    _painter->Outline(quad, clip, Modulate(Rgba(90, 90, 90, 255), color), 1);
    const std::uint32_t ink = Modulate(face.Red() ? Rgba(200, 20, 30, 255) : Rgba(15, 15, 15, 255), color);
    const std::u32string symbol(1, face.joker ? U'\u2605' : face.SuitSymbol());
    const std::u32string rank = face.joker ? U"JOKER" : Utf32(face.rank);
    // v runs up from the bottom, so 0.70 to 0.97 is near the top. A joker's word gets nearly the
    // full width, as DrawLabel cuts what does not fit.
    DrawLabel(rank, SubQuad(quad, 0.06f, 0.70f, face.joker ? 0.94f : 0.6f, 0.97f), clip, h * 0.22f, ink, 0, 1);
    if (!face.joker) DrawLabel(symbol, SubQuad(quad, 0.06f, 0.50f, 0.5f, 0.72f), clip, h * 0.18f, ink, 0, 1);
    DrawLabel(symbol, SubQuad(quad, 0.1f, 0.08f, 0.9f, 0.55f), clip, h * 0.42f, ink, 0.5f, 0.5f);
}

void Renderer::DrawPlaceholder(const std::string& name, const Quad& quad, const Clip& clip, std::uint32_t color) {
    _painter->Solid(quad, clip, color);
    // The outline's alpha is at least 128, so the box keeps a visible edge even where its fill is
    // faint.
    _painter->Outline(quad, clip, WithAlpha(Darker(color), std::max<std::uint32_t>(Channel(color, 3), 128)), 1);
    const float h = std::hypot(quad.ayx, quad.ayy);
    if (h < 8 || name.empty()) return;
    // Weights of 3, 6 and 1 tenths for red, green and blue: pure green gives 255 * 6 / 10 = 153,
    // above 140, and so gets dark ink.
    const std::uint32_t luminance = (Channel(color, 0) * 3 + Channel(color, 1) * 6 + Channel(color, 2)) / 10;
    const std::uint32_t ink = luminance > 140 ? Rgba(30, 30, 30, 220) : Rgba(240, 240, 240, 220);
    DrawLabel(Utf32(name), SubQuad(quad, 0.04f, 0.04f, 0.96f, 0.96f), clip, std::min(12.0f, h * 0.4f),
              WithAlpha(ink, Mul(220, Channel(color, 3))), 0.5f, 0.5f);
}

// Sets one line of text in the regular face inside a box that may be turned. The alignments run
// from 0 (left, bottom) to 1 (right, top).
void Renderer::DrawLabel(const std::u32string& text, const Quad& box, const Clip& clip, float size, std::uint32_t color,
                         float alignX, float alignY) {
    const float w = std::hypot(box.axx, box.axy), h = std::hypot(box.ayx, box.ayy);
    const int pixelSize = std::clamp(ToPixel(std::round(size)), 1, 512);
    if (w < 1 || h < 1) return;
    // Cut to what fits the box's width.
    std::u32string shown = text;
    while (!shown.empty() && _glyphs.Measure(shown, pixelSize) > w) shown.pop_back();
    // Measured again after the cut, so that the alignment uses the text that is really shown.
    const float width = _glyphs.Measure(shown, pixelSize);
    const float ascent = pixelSize * 0.76f, descent = pixelSize * 0.24f;
    // Pen position in box pixels, y up from the box's bottom.
    float pen = (w - width) * alignX;
    // Ascent and descent add up to the pixel size. At size 20 in a box 30 high, alignY 1 puts the
    // baseline at 4.8 + 10 = 14.8, and the 15.2 of ascent then reaches the top edge.
    const float baseline = descent + (h - ascent - descent) * alignY;
    // Directions one pixel long along the box's sides, which turn pen positions into frame
    // positions. The check above keeps both divisors at 1 or more.
    const float ux = box.axx / w, uy = box.axy / w, vx = box.ayx / h, vy = box.ayy / h;
    for (char32_t code : shown) {
        const Glyph& glyph = _glyphs.Get(code, pixelSize);
        if (glyph.width > 0 && glyph.height > 0) {
            // The glyph's lower left corner: its top is measured up from the baseline, so its
            // height is taken off again.
            const float x = pen + glyph.left, y = baseline + glyph.top - glyph.height;
            const Quad quad{box.ox + ux * x + vx * y, box.oy + uy * x + vy * y, ux * glyph.width, uy * glyph.width,
                            vx * glyph.height, vy * glyph.height};
            _painter->GlyphAt(quad, clip, color, glyph);
        }
        // Outside the test, so that a space without ink still moves the pen.
        pen += glyph.advance;
    }
}

} // namespace Engine::Render
