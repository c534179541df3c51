#pragma once

#include "platform/render/Painter.h"
#include "platform/render/Surface.h"

#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// Composites the primitives the renderer recorded for a frame with pixman, on the caller's thread,
// into a frame of its own laid out as the renderer's: a peer to time the renderer's painting by.
class PixmanPeer {
public:
    using Op = Engine::Render::Detail::Painter::Op;

    PixmanPeer(int width, int height);
    ~PixmanPeer();
    PixmanPeer(const PixmanPeer&) = delete;
    PixmanPeer& operator=(const PixmanPeer&) = delete;

    // Makes the glyph masks and the pictures the primitives use, as a cache of them would hold them.
    void Prepare(const std::vector<Op>& ops);
    // Clears the frame to black and composites the primitives in order.
    void Composite(const std::vector<Op>& ops);
    // Primitives pixman has no like operation for here (turned glyphs, pictures and radial fills,
    // tinted or cut pictures, turned masks), left out of the frame.
    int Skipped() const { return _skipped; }
    const Engine::Render::Surface& Frame() const { return _frame; }

private:
    // A part of a mask or a picture, in its own pixels from its top left.
    struct Area {
        double x, y, width, height;
    };

    void Solid(const Op& op, const Engine::Render::Quad& quad);
    void Shape(const Op& op);
    void Glyph(const Op& op);
    // Composites the glyphs of ops[from, ...) that pixman's glyph cache can place as they are, of
    // one colour and clip, in one call; returns where that run ends (`from` when it is empty).
    std::size_t GlyphRun(const std::vector<Op>& ops, std::size_t from);
    void Picture(const Op& op);
    // Composites the source through the mask (which may be null) over the pixels of the op's upright
    // quad that its clip keeps, with `area` of `scaled` (the source or the mask) stretched over the quad.
    void CompositeUpright(const Op& op, pixman_image_t* source, pixman_image_t* mask, pixman_image_t* scaled,
                          Area area);
    // An image over the bits, which it keeps; sampled at the nearest pixel, as the renderer does.
    pixman_image_t* Bits(pixman_format_code_t format, int width, int height, std::vector<std::uint32_t> bits);
    pixman_image_t* SolidOf(std::uint32_t color);
    // Runs `draw` with the frame cut to the clip's box.
    void Within(const Engine::Render::Clip& clip, const std::function<void()>& draw);

    Engine::Render::Surface _frame;
    pixman_image_t* _target = nullptr;
    std::unordered_map<const Engine::Render::Glyph*, pixman_image_t*> _glyphs;
    pixman_glyph_cache_t* _glyphCache = nullptr;  // the same masks, for whole runs of glyphs
    std::unordered_map<const Engine::Render::Glyph*, const void*> _cachedGlyphs;
    std::vector<pixman_glyph_t> _run;
    std::unordered_map<const Engine::Texture*, pixman_image_t*> _pictures;
    std::unordered_map<std::uint32_t, pixman_image_t*> _solids;
    std::vector<std::vector<std::uint32_t>> _bits;  // what the masks and pictures point into
    int _skipped = 0;
};
