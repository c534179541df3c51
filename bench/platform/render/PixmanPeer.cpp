/*
 * Replays a recorded list of primitives through pixman. Prepare turns their colours, glyph
 * coverage and textures into pixman images, kept in maps by colour or by pointer; Composite then
 * walks the list in order, batching runs of glyphs where it can and otherwise choosing a method by
 * kind. Prepare has to see a glyph or texture before Composite does, since one that isn't in the
 * maps is counted as skipped, while a colour is made on demand. The glyph and texture maps know
 * their entries by address alone, so those objects must stay in place between the two calls.
 */
#include "bench/platform/render/PixmanPeer.h"

#include "platform/engine/Texture.h"
#include "platform/render/PackedColor.h"
#include "platform/render/PixelGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace {

using Engine::Render::Clip;
using Engine::Render::Quad;
namespace Detail = Engine::Render::Detail;
using Detail::Channel;
using Detail::FillShape;

// pixman's colours are premultiplied, in 16 bits a channel.
pixman_color_t Premultiplied(std::uint32_t color) {
    const std::uint32_t a = Channel(color, 3);
    // Dividing by 255 undoes one factor of the 8-bit product and 257 widens the rest to 16 bits: v
    // = 255 with a = 128 gives 32896, the same as 128 * 257. The largest product, 255 * 255 * 257,
    // fits in 32 bits.
    auto channel = [a](std::uint32_t v) { return static_cast<std::uint16_t>(v * a * 257 / 255); };
    return {channel(Channel(color, 0)), channel(Channel(color, 1)), channel(Channel(color, 2)),
            static_cast<std::uint16_t>(a * 257)};
}

pixman_point_fixed_t Point(double x, double y) { return {pixman_double_to_fixed(x), pixman_double_to_fixed(y)}; }

} // namespace

PixmanPeer::PixmanPeer(int width, int height) : _frame(width, height) {
    // The image draws straight into the frame's own memory without a copy, so the rows must follow
    // each other at exactly width * 4 bytes.
    _target = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, reinterpret_cast<std::uint32_t*>(_frame.Row(0)),
                                       width * 4);
    _glyphCache = pixman_glyph_cache_create();
}

// Drops the images while the pixels they point into still exist: the body runs before the members
// _bits and _frame are destroyed.
PixmanPeer::~PixmanPeer() {
    for (auto& [glyph, image] : _glyphs) pixman_image_unref(image);
    pixman_glyph_cache_destroy(_glyphCache);
    for (auto& [texture, image] : _pictures) pixman_image_unref(image);
    for (auto& [color, image] : _solids) pixman_image_unref(image);
    pixman_image_unref(_target);
}

void PixmanPeer::Prepare(const std::vector<Op>& ops) {
    // pixman accepts new glyphs only while the cache is frozen, and evicts none until the thaw.
    pixman_glyph_cache_freeze(_glyphCache);
    for (const Op& op : ops) {
        // The result is ignored; the call fills the map so that Composite doesn't have to create
        // the colour.
        SolidOf(op.color);
        if (op.glyph && !_glyphs.contains(op.glyph)) {
            const Engine::Render::Glyph& glyph = *op.glyph;
            // pixman wants rows of whole 32-bit words, so a glyph 5 wide takes (5 + 3) / 4 = 2
            // words, or 8 bytes a row. The coverage is packed without padding, hence the copy row
            // by row: row 1 goes from byte 5 to byte 8.
            const int words = (glyph.width + 3) / 4;
            std::vector<std::uint32_t> bits(static_cast<std::size_t>(words) * glyph.height);
            auto* rows = reinterpret_cast<std::uint8_t*>(bits.data());
            for (int y = 0; y < glyph.height; ++y)
                std::memcpy(rows + static_cast<std::size_t>(y) * words * 4,
                            glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width, glyph.width);
            pixman_image_t* mask = Bits(PIXMAN_a8, glyph.width, glyph.height, std::move(bits));
            _glyphs[op.glyph] = mask;
            // The cache takes its keys as plain void pointers and uses them for identity only, so
            // the glyph isn't written through this one.
            auto* key = const_cast<Engine::Render::Glyph*>(op.glyph);
            _cachedGlyphs[op.glyph] = pixman_glyph_cache_insert(_glyphCache, this, key, 0, 0, mask);
        }
        if (op.texture && !_pictures.contains(op.texture)) {
            const int w = op.texture->Width(), h = op.texture->Height();
            const auto texels = op.texture->Pixels();
            std::vector<std::uint32_t> bits(static_cast<std::size_t>(w) * h);
            for (std::size_t i = 0; i < bits.size(); ++i) {
                const std::uint8_t* p = texels.data() + i * 4;
                // Multiplies the colour by its alpha, as pixman expects, rounding to nearest: 200
                // at alpha 128 gives (25600 + 127) / 255 = 100.
                auto times = [a = p[3]](std::uint32_t v) { return (v * a + 127) / 255; };
                bits[i] = Detail::Rgba(times(p[0]), times(p[1]), times(p[2]), p[3]);
            }
            pixman_image_t* picture = Bits(PIXMAN_a8b8g8r8, w, h, std::move(bits));
            // The renderer takes the edge texels for points past the edge.
            pixman_image_set_repeat(picture, PIXMAN_REPEAT_PAD);
            _pictures[op.texture] = picture;
        }
    }
    pixman_glyph_cache_thaw(_glyphCache);
}

void PixmanPeer::Composite(const std::vector<Op>& ops) {
    const pixman_color_t black{0, 0, 0, 0xFFFF};
    const pixman_box32_t all{0, 0, _frame.Width(), _frame.Height()};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, _target, &black, 1, &all);
    _skipped = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        // Handled before anything is drawn, so the methods below need to respect only the clip's
        // box.
        if (op.clip.turnedCount > 0) {
            ++_skipped;
            continue;
        }
        // A run of ops 3 to 6 returns 7; i becomes 6 and the loop's increment moves on to 7. An
        // empty run returns i itself, and the op is then drawn alone.
        if (const std::size_t end = GlyphRun(ops, i); end > i) {
            i = end - 1;
            continue;
        }
        switch (op.kind) {
        case Op::Kind::Solid: Solid(op, op.quad); break;
        case Op::Kind::Shape: Shape(op); break;
        case Op::Kind::Glyph: Glyph(op); break;
        case Op::Kind::Picture: Picture(op); break;
        }
    }
}

// The quad is passed apart from the op because Shape hands in only the filled part of it.
void PixmanPeer::Solid(const Op& op, const Quad& quad) {
    const pixman_color_t color = Premultiplied(op.color);
    if (Detail::Upright(quad, op.clip)) {
        const Clip pixels = Detail::UprightPixels(_frame, quad, op.clip);
        if (pixels.x0 >= pixels.x1 || pixels.y0 >= pixels.y1) return;
        const pixman_box32_t box{pixels.x0, pixels.y0, pixels.x1, pixels.y1};
        // At full alpha OVER would give the same pixels, so SRC can overwrite without reading the
        // frame.
        pixman_image_fill_boxes(Channel(op.color, 3) == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, _target, &color, 1, &box);
        return;
    }
    // Turned: two triangles, within the clip's box.
    const pixman_point_fixed_t o = Point(quad.ox, quad.oy), x = Point(quad.ox + quad.axx, quad.oy + quad.axy),
                               xy = Point(quad.ox + quad.axx + quad.ayx, quad.oy + quad.axy + quad.ayy),
                               y = Point(quad.ox + quad.ayx, quad.oy + quad.ayy);
    // Both halves share the diagonal from o to xy. They are gathered in one a8 mask and composited
    // once, so that edge isn't blended twice.
    const pixman_triangle_t triangles[2] = {{o, x, xy}, {o, xy, y}};
    Within(op.clip, [&] {
        pixman_composite_triangles(PIXMAN_OP_OVER, SolidOf(op.color), _target, PIXMAN_a8, 0, 0, 0, 0, 2, triangles);
    });
}

void PixmanPeer::Shape(const Op& op) {
    using Method = FillShape::Method;
    using Detail::SubQuad;
    const FillShape& fill = op.fill;
    const float kept = fill.Amount();
    if (kept <= 0) return;
    if (kept >= 1) return Solid(op, op.quad);
    // Origin 1 keeps the far end: with a quarter kept, the quad runs from 0.75 to 1 instead of
    // from 0 to 0.25.
    if (fill.GetMethod() == Method::Horizontal)
        return Solid(op, fill.Origin() == 1 ? SubQuad(op.quad, 1 - kept, 0, 1, 1) : SubQuad(op.quad, 0, 0, kept, 1));
    if (fill.GetMethod() == Method::Vertical)
        return Solid(op, fill.Origin() == 1 ? SubQuad(op.quad, 0, 1 - kept, 1, 1) : SubQuad(op.quad, 0, 0, 1, kept));
    if (!Detail::Upright(op.quad, op.clip)) {
        ++_skipped;
        return;
    }
    // A radial fill keeps the angles from `first`, counterclockwise as the screen shows them, for
    // `share` degrees: a conical gradient stepping from opaque to clear there.
    const Quad& q = op.quad;
    const float share = fill.Share();
    // A clockwise fill covers the angles below its start, so going counterclockwise it begins at
    // the other end: start 90 with share 90 gives 0, and the kept angles run from 0 to 90.
    const float first = fill.Clockwise() ? fill.Start() - share : fill.Start();
    const pixman_point_fixed_t centre = Point(q.ox + q.axx * fill.CentreU() + q.ayx * fill.CentreV(),
                                              q.oy + q.axy * fill.CentreU() + q.ayy * fill.CentreV());
    const pixman_color_t opaque{0, 0, 0, 0xFFFF}, clear{0, 0, 0, 0};
    // Gradient positions are fractions of a turn, so 90 degrees end at 0.25. Two stops at that
    // same position make the change a hard step instead of a fade.
    const pixman_fixed_t edge = pixman_double_to_fixed(share / 360.0);
    const pixman_gradient_stop_t stops[4] = {
        {0, opaque}, {edge, opaque}, {edge, clear}, {pixman_fixed_1, clear}};
    pixman_image_t* mask = pixman_image_create_conical_gradient(&centre, pixman_double_to_fixed(first), stops, 4);
    // The gradient's centre is already in frame coordinates, so nothing is passed as scaled and
    // the mask is read at the frame's own pixels.
    CompositeUpright(op, SolidOf(op.color), mask, nullptr, {});
    // This mask belongs to one op and is in none of the maps, so it is released here.
    pixman_image_unref(mask);
}

// Takes the glyphs that GlyphRun declined, such as those drawn larger or smaller than their mask.
// The mask is passed as the scaled image too, so the stretch applies to it and not to the solid
// colour.
void PixmanPeer::Glyph(const Op& op) {
    const auto found = _glyphs.find(op.glyph);
    if (found == _glyphs.end() || !Detail::Upright(op.quad, op.clip)) {
        ++_skipped;
        return;
    }
    CompositeUpright(op, SolidOf(op.color), found->second, found->second,
            {0, 0, static_cast<double>(op.glyph->width), static_cast<double>(op.glyph->height)});
}

std::size_t PixmanPeer::GlyphRun(const std::vector<Op>& ops, std::size_t from) {
    // A glyph drawn at its own size lands with its top left on the first pixel whose centre it holds.
    auto place = [this](const Op& op) -> std::optional<pixman_glyph_t> {
        if (op.kind != Op::Kind::Glyph || op.clip.turnedCount > 0 || !Detail::Upright(op.quad, op.clip))
            return std::nullopt;
        const Quad& q = op.quad;
        // Extents may be negative, so only their size is compared, within a millionth of the
        // glyph's own.
        if (std::abs(std::abs(q.axx) - op.glyph->width) > 1e-6f * op.glyph->width ||
            std::abs(std::abs(q.ayy) - op.glyph->height) > 1e-6f * op.glyph->height)
            return std::nullopt;
        const auto cached = _cachedGlyphs.find(op.glyph);
        if (cached == _cachedGlyphs.end()) return std::nullopt;
        const float left = std::min(q.ox, q.ox + q.axx), top = std::min(q.oy, q.oy + q.ayy);
        // With the left edge at 10.3 this gives pixel 10, whose centre 10.5 lies inside; at 10.6
        // it gives 11.
        return pixman_glyph_t{Detail::CeilPixel(left - 0.5f), Detail::CeilPixel(top - 0.5f),
                              cached->second};
    };
    _run.clear();
    const Op& first = ops[from];
    std::size_t end = from;
    for (; end < ops.size(); ++end) {
        const Op& op = ops[end];
        // One call takes one source and one clip, so the first op with another colour or box ends
        // the run.
        if (op.color != first.color || op.clip.x0 != first.clip.x0 || op.clip.y0 != first.clip.y0 ||
            op.clip.x1 != first.clip.x1 || op.clip.y1 != first.clip.y1)
            break;
        const auto glyph = place(op);
        if (!glyph) break;
        _run.push_back(*glyph);
    }
    if (_run.empty()) return from;
    // A clip box wholly outside the frame draws nothing, yet the run still counts as consumed.
    Within(first.clip, [&] {
        pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, SolidOf(first.color), _target, 0, 0, 0, 0, _glyphCache,
                                        static_cast<int>(_run.size()), _run.data());
    });
    return end;
}

void PixmanPeer::Picture(const Op& op) {
    const auto found = _pictures.find(op.texture);
    // The texels are composited as they are, so only an untinted, opaque white op qualifies.
    if (found == _pictures.end() || op.color != 0xFFFFFFFFu || op.shadow || op.keep ||
        !Detail::Upright(op.quad, op.clip)) {
        ++_skipped;
        return;
    }
    const double w = op.texture->Width(), h = op.texture->Height();
    // uv.y counts from the bottom and pixman's rows from the top: uv.y = 0 and height 0.25 of a
    // texture 100 high start at row 75.
    CompositeUpright(op, found->second, nullptr, found->second,
            {op.uv.x * w, (1 - op.uv.y - op.uv.height) * h, op.uv.width * w, op.uv.height * h});
}

void PixmanPeer::CompositeUpright(const Op& op, pixman_image_t* source, pixman_image_t* mask, pixman_image_t* scaled,
                                  Area area) {
    const Quad& q = op.quad;
    const Clip pixels = Detail::UprightPixels(_frame, q, op.clip);
    if (pixels.x0 >= pixels.x1 || pixels.y0 >= pixels.y1) return;
    // A frame pixel's centre d + 0.5 takes the scaled image's pixel at
    // area.x + (d + 0.5 - left) * area.width / quad width, as the renderer's nearest sampling does.
    const double left = std::min(q.ox, q.ox + q.axx), top = std::min(q.oy, q.oy + q.ayy);
    int offsetX = 0, offsetY = 0;
    bool transformed = false;
    if (scaled) {
        const double sx = area.width / std::abs(q.axx), sy = area.height / std::abs(q.ayy);
        // At its own size the image needs only a whole-pixel shift, which is the same for every d:
        // with area.x = 0 and left = 10.3 it is floor(-9.8) = -10, so frame pixel 10 reads pixel
        // 0.
        if (std::abs(sx - 1) < 1e-6 && std::abs(sy - 1) < 1e-6) {
            offsetX = static_cast<int>(std::floor(area.x + 0.5 - left));
            offsetY = static_cast<int>(std::floor(area.y + 0.5 - top));
        } else {
            pixman_transform_t transform;
            pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
            // The transform maps frame coordinates to image coordinates. pixman samples at pixel
            // centres itself, so the half pixel is left out here: 20 pixels over a quad 40 wide
            // from left = 10 give scale 0.5 and shift -5, and pixel 12 reads 12.5 * 0.5 - 5 =
            // 1.25, which is pixel 1.
            transform.matrix[0][2] = pixman_double_to_fixed(area.x - left * sx);
            transform.matrix[1][2] = pixman_double_to_fixed(area.y - top * sy);
            pixman_image_set_transform(scaled, &transform);
            transformed = true;
        }
    }
    const int x = pixels.x0, y = pixels.y0;
    // Only the scaled image gets the offset; the other one is read in frame coordinates.
    const int sourceX = scaled == source ? x + offsetX : x, sourceY = scaled == source ? y + offsetY : y;
    const int maskX = scaled == mask ? x + offsetX : x, maskY = scaled == mask ? y + offsetY : y;
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, _target, sourceX, sourceY, maskX, maskY, x, y,
                             pixels.x1 - x, pixels.y1 - y);
    // The image is shared through the maps, so a transform left on it would distort its next use.
    if (transformed) pixman_image_set_transform(scaled, nullptr);
}

pixman_image_t* PixmanPeer::Bits(pixman_format_code_t format, int width, int height, std::vector<std::uint32_t> bits) {
    // Recovers the row length from the buffer: 20 words over 10 rows are 2 words, or 8 bytes, a
    // row.
    const int stride = static_cast<int>(bits.size() / static_cast<std::size_t>(height)) * 4;
    // pixman keeps a pointer to the bits, not a copy. When _bits grows it moves the inner vectors,
    // whose buffers stay at the same address, so earlier images remain valid.
    _bits.push_back(std::move(bits));
    pixman_image_t* image = pixman_image_create_bits(format, width, height, _bits.back().data(), stride);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return image;
}

void PixmanPeer::Within(const Clip& clip, const std::function<void()>& draw) {
    const Clip box = Detail::Intersect(clip, {0, 0, _frame.Width(), _frame.Height()});
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    // A box covering the whole frame cuts nothing, so no region is set.
    if (box.x0 == 0 && box.y0 == 0 && box.x1 == _frame.Width() && box.y1 == _frame.Height()) {
        draw();
        return;
    }
    pixman_region32_t region;
    pixman_region32_init_rect(&region, box.x0, box.y0, static_cast<unsigned>(box.x1 - box.x0),
                              static_cast<unsigned>(box.y1 - box.y0));
    pixman_image_set_clip_region32(_target, &region);
    draw();
    // The clip stays on the target until removed and would cut later primitives. pixman copied the
    // region when it was set, so the local one can be freed.
    pixman_image_set_clip_region32(_target, nullptr);
    pixman_region32_fini(&region);
}

pixman_image_t* PixmanPeer::SolidOf(std::uint32_t color) {
    // One lookup both finds and inserts; the null is a placeholder, replaced at once for a new
    // colour. The map keeps ownership, so callers must not release the image.
    auto [at, added] = _solids.try_emplace(color, nullptr);
    if (added) {
        const pixman_color_t premultiplied = Premultiplied(color);
        at->second = pixman_image_create_solid_fill(&premultiplied);
    }
    return at->second;
}
