#pragma once

#include "platform/render/GlyphCache.h"
#include "platform/render/Quad.h"
#include "platform/render/Surface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class Canvas;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class TextGraphic;
class Sprite;
struct CharacterInfo;
}

namespace Engine::Render {

namespace Detail {
struct Command;
class Painter;
}

// Draws the enabled root canvases on the CPU into a frame of the screen's size: canvases by
// sorting order then hierarchy, and within one, later siblings and children over earlier ones.
// Each graphic is drawn at its world corners (rotation and scale included) in its drawn colour,
// clipped by the rect masks above it. Sprites without a picture are drawn as placeholders with
// their name, or as card faces when their name reads as a card.
class Renderer {
public:
    // Loads the font and its bold face; throws std::runtime_error when either is missing.
    explicit Renderer(const std::string& fontPath = GlyphCache::FontPath,
                      const std::string& boldFontPath = GlyphCache::BoldFontPath);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Brings the canvases up to date and draws them; false when nothing drawn changed since the
    // last frame, which is then kept as it was. Otherwise only the rows where what is drawn
    // changed are painted again, to the same bytes as a whole repaint.
    bool Draw();
    // Waits for the common glyphs the renderer starts rendering ahead as it is made, for a caller
    // whose first frames come at once rather than after a start-up.
    void FinishRenderingAhead();
    // The frame is drawn in bands of rows shared with this many worker threads, 0 for all on the
    // caller's thread; by default one fewer than the machine's cores, at most 7. Pixels are the
    // same either way.
    void SetWorkerThreads(int count);
    const Surface& Frame() const { return _frame; }
    // Rows of the frame painted by the last Draw: only those where what is drawn changed. Within
    // them only the columns where it changed are painted: PaintedPixels counts those pixels.
    int PaintedRows() const { return _paintedRows; }
    long long PaintedPixels() const { return _paintedPixels; }
    std::shared_ptr<Texture> Capture() const { return _frame.ToTexture(); }
    // The primitives the last Draw recorded, for a bench that composites them by other means.
    const Detail::Painter& Painting() const { return *_painter; }

private:
    using Command = Detail::Command;

    std::uint64_t Collect();
    void Execute(const Command& command);
    void DrawImage(const Command& command, const Gui::Image& image, const Quad& quad, bool shadow);
    void DrawSprite(const Gui::Sprite& sprite, const Quad& quad, const Clip& clip, std::uint32_t color, bool shadow,
                    const Command* fill);
    void DrawSliced(const Gui::Sprite& sprite, const Quad& quad, const Quad& unit, const Clip& clip, std::uint32_t color,
                    bool shadow, bool fillCenter);
    void DrawRawImage(const Command& command, const Gui::RawImage& image, const Quad& quad, bool shadow);
    void DrawText(const Command& command, const Gui::TextGraphic& text, const Quad& unit, bool shadow);
    void DrawCharacterSprite(const Gui::CharacterInfo& c, const Command& command, const Quad& unit, std::uint32_t color,
                             bool shadow);
    void DrawCard(const struct CardFace& face, const Quad& quad, const Clip& clip, std::uint32_t color);
    void DrawPlaceholder(const std::string& name, const Quad& quad, const Clip& clip, std::uint32_t color);
    void DrawLabel(const std::u32string& text, const Quad& box, const Clip& clip, float pixelSize, std::uint32_t color,
                   float alignX, float alignY);

    GlyphCache _glyphs;
    GlyphCache _boldGlyphs;
    Surface _frame;
    std::unique_ptr<Detail::Painter> _painter;
    std::vector<Command> _commands;
    std::vector<Quad> _turnedMasks;
    std::uint64_t _lastSignature = 0;
    bool _drawn = false;
    int _paintedRows = 0;
    long long _paintedPixels = 0;
};

} // namespace Engine::Render
