#pragma once

#include "platform/gui/RectTransform.h"
#include "platform/render/BandPool.h"
#include "platform/render/FillShape.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/Quad.h"
#include "platform/render/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Render::Detail {

// What the frame is made of, recorded on the caller's thread (where glyphs are looked up and
// rendered) and then painted: each box painted replays every primitive that reaches it, clipped
// to it, so a pixel sees the same primitives in the same order whichever box or thread paints it.
class Painter {
public:
    // One primitive as recorded.
    struct Op {
        enum class Kind : std::uint8_t { Solid, Shape, Glyph, Picture };
        Kind kind = Kind::Solid;
        bool shadow = false;
        bool keep = false;  // a picture cut by its fill
        Quad quad;
        Clip clip;
        Clip box;  // the pixels it can reach
        std::uint32_t color = 0;
        FillShape fill{};
        const Glyph* glyph = nullptr;
        const Texture* texture = nullptr;
        Gui::Rect uv;
        std::uint64_t turnedKey = 0;  // the turned masks' parallelograms, which live for one frame only
        std::uint64_t key = 0;        // all of the above
    };

    explicit Painter(int workers) : _workers(workers) {}

    void SetWorkers(int workers);
    void StartWorkers();
    int PaintedRows() const { return _paintedRows; }
    long long PaintedPixels() const { return _paintedPixels; }
    void Begin(int width, int height);

    void Solid(const Quad& q, const Clip& clip, std::uint32_t color) { Add(Op::Kind::Solid, q, clip, color); }
    void Shape(const Quad& q, const Clip& clip, std::uint32_t color, const FillShape& fill);
    void GlyphAt(const Quad& q, const Clip& clip, std::uint32_t color, const Glyph& glyph);
    void Picture(const Quad& q, const Clip& clip, const Texture& texture, Gui::Rect uv, std::uint32_t color, bool shadow,
                 const FillShape* keep);
    // A frame just inside the quad's edges, `width` pixels thick.
    void Outline(const Quad& q, const Clip& clip, std::uint32_t color, float width);

    // Repaints the boxes where this frame's primitives differ from those the frame holds, or all
    // of it when it holds none of the same size. A pixel outside those boxes is reached by the same
    // primitives in the same order as before, so it keeps what a full repaint would give it.
    void Paint(Surface& frame, const std::uint8_t background[3]);
    // What was recorded since Begin, in painting order; the clips' turned masks live until then.
    const std::vector<Op>& Ops() const { return _ops; }

private:
    static std::uint64_t KeyOf(const Op& op);

    // The boxes that the primitives no longer drawn, or newly drawn, can reach: stretches of rows,
    // in order and apart, each as wide as what changed in it. Primitives kept at the start and at
    // the end of the list are matched as they stand; between them, lists of one length are
    // matched place by place, others not at all.
    std::vector<Clip> Damage(int width, int height) const;

    Op* Add(Op::Kind kind, const Quad& q, const Clip& clip, std::uint32_t color);

    // Paints the box afresh, leaving every pixel outside it as it was.
    void PaintArea(Surface& frame, const std::uint8_t background[3], const Clip& area) const;

    std::vector<Op> _ops;
    std::vector<Op> _previous;  // what the frame holds; its clips' masks are gone
    bool _painted = false;
    int _paintedRows = 0;
    long long _paintedPixels = 0;
    int _paintedWidth = 0, _paintedHeight = 0;
    int _width = 0, _height = 0;
    int _workers = 0;
    std::unique_ptr<BandPool> _pool;
};

} // namespace Engine::Render::Detail
