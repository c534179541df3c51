#include "platform/render/Rasterisers.h"

#include "platform/render/Lanes.h"
#include "platform/render/PackedColor.h"
#include "platform/render/PixelGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Engine::Render::Detail {

namespace {

// Calls run(row, u0, v0, dudx, dvdx, from, to) for each row of pixels that the quad and the clip
// (its turned masks included) may cover: `row` points at the first pixel of the row that the quad
// can reach (none left of the frame), (u0, v0) is the quad's point at that pixel's centre, and
// [from, to) the pixels after it, within the clip, that may lie inside.
template <class Run> void RasteriseRows(Surface& surface, const Quad& q, Clip clip, Run&& run) {
    clip = Intersect(clip, {0, 0, surface.Width(), surface.Height()});
    const float det = q.axx * q.ayy - q.axy * q.ayx;
    if (!(std::abs(det) >= 1e-9f)) return;  // flat, or not a number
    const float xs[4] = {q.ox, q.ox + q.axx, q.ox + q.ayx, q.ox + q.axx + q.ayx};
    const float ys[4] = {q.oy, q.oy + q.axy, q.oy + q.ayy, q.oy + q.axy + q.ayy};
    // A row's (u, v) are stepped from where the quad starts on screen, not from where the clip
    // does, so that a pixel gets the same ones whichever box of the frame is being painted.
    const int origin = std::max(0, FloorPixel(*std::min_element(xs, xs + 4)));
    const int x0 = std::max(clip.x0, origin);
    const int x1 = std::min(clip.x1, CeilPixel(*std::max_element(xs, xs + 4)));
    const int y0 = std::max(clip.y0, FloorPixel(*std::min_element(ys, ys + 4)));
    const int y1 = std::min(clip.y1, CeilPixel(*std::max_element(ys, ys + 4)));
    if (x0 >= x1 || y0 >= y1) return;
    const float dudx = q.ayy / det, dvdx = -q.axy / det;
    const float dudy = -q.ayx / det, dvdy = q.axx / det;
    for (int y = y0; y < y1; ++y) {
        const float px = origin + 0.5f - q.ox, py = y + 0.5f - q.oy;
        const float u0 = px * dudx + py * dudy, v0 = px * dvdx + py * dvdy;
        // The run of this row inside [0, 1) on both axes.
        float lo = static_cast<float>(x0 - origin), hi = static_cast<float>(x1 - origin);
        auto limit = [&](float start, float step) {
            if (std::abs(step) < 1e-12f) {
                if (start < -Eps || start >= 1 - Eps) hi = -1;
                return;
            }
            float a = (-Eps - start) / step, b = (1 - Eps - start) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        limit(u0, dudx);
        limit(v0, dvdx);
        for (int k = 0; k < clip.turnedCount; ++k) {
            const Quad& m = clip.turned[k];
            const auto steps = StepsOf(m);
            if (!steps) {
                hi = -1;
                break;
            }
            const float mx = origin + 0.5f - m.ox, my = y + 0.5f - m.oy;
            limit(mx * steps->dudx + my * steps->dudy, steps->dudx);
            limit(mx * steps->dvdx + my * steps->dvdy, steps->dvdx);
        }
        if (hi < lo) continue;
        const int from = std::max(x0 - origin, CeilPixel(lo - 1e-4f));
        const int to = std::min(x1 - origin, CeilPixel(hi));
        if (from < to) run(surface.Row(y) + origin * 4, u0, v0, dudx, dvdx, from, to);
    }
}

// Calls shade(pixel, u, v) for each pixel whose centre lies inside the quad and the clip.
template <class Shade> void Rasterise(Surface& surface, const Quad& q, Clip clip, Shade&& shade) {
    RasteriseRows(surface, q, clip, [&](std::uint8_t* start, float u0, float v0, float dudx, float dvdx, int from, int to) {
        std::uint8_t* row = start + from * 4;
        for (int i = from; i < to; ++i, row += 4) {
            const float u = u0 + dudx * i, v = v0 + dvdx * i;
            if (u < -Eps || u >= 1 || v < -Eps || v >= 1) continue;
            shade(row, std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
        }
    });
}

// Rasterise four pixels at a time: calls shade(pixels, n, u, v, inside) with the first of n (at
// most four) pixels of a row, their points clamped to [0, 1]², and which of them lie inside.
template <class Shade> void RasteriseFours(Surface& surface, const Quad& q, const Clip& clip, Shade&& shade) {
    RasteriseRows(surface, q, clip, [&](std::uint8_t* start, float u0, float v0, float dudx, float dvdx, int from, int to) {
        const F4 lanes = {0, 1, 2, 3}, zero = {0, 0, 0, 0}, one = {1, 1, 1, 1};
        for (int i = from; i < to; i += 4) {
            const F4 at = static_cast<float>(i) + lanes;  // whole numbers: exact
            const F4 u = u0 + dudx * at, v = v0 + dvdx * at;
            const I4 inside = ~(u < -Eps || u >= 1 || v < -Eps || v >= 1);
            // std::clamp to [0, 1]
            const F4 cu = u < zero ? zero : (one < u ? one : u), cv = v < zero ? zero : (one < v ? one : v);
            shade(start + i * 4, std::min(4, to - i), cu, cv, inside);
        }
    });
}

} // namespace

void FillSolid(Surface& surface, const Quad& q, const Clip& clip, std::uint32_t color) {
    if (Channel(color, 3) == 0) return;
    if (!Upright(q, clip)) {
        Rasterise(surface, q, clip, [color](std::uint8_t* d, float, float) { Blend(d, color); });
        return;
    }
    // Most rectangles are neither turned nor sheared: whole rows of pixel centres inside.
    const Clip pixels = UprightPixels(surface, q, clip);
    const int x0 = pixels.x0, x1 = pixels.x1, y0 = pixels.y0, y1 = pixels.y1;
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint32_t r = Channel(color, 0), g = Channel(color, 1), b = Channel(color, 2), a = Channel(color, 3);
    if (a == 255) {
        // One row is filled, the others are copies of it.
        const std::uint32_t pixel = Rgba(r, g, b, 255);
        std::uint8_t* first = surface.Row(y0) + x0 * 4;
        const std::size_t size = static_cast<std::size_t>(x1 - x0) * 4;
        std::memcpy(first, &pixel, 4);
        for (std::size_t done = 4; done < size;) {
            const std::size_t n = std::min(done, size - done);
            std::memcpy(first + done, first, n);
            done += n;
        }
        for (int y = y0 + 1; y < y1; ++y) std::memcpy(surface.Row(y) + x0 * 4, first, size);
        return;
    }
    const std::uint32_t ia = 255 - a, ra = r * a + 127, ga = g * a + 127, ba = b * a + 127;
    // Four pixels at a time in 16-bit lanes: each sum stays below 65153, where
    // (x + 1 + (x >> 8)) >> 8 is x / 255; the alpha bytes are kept as they were.
    using U8 = std::uint8_t __attribute__((vector_size(16)));
    using S8 = signed char __attribute__((vector_size(16)));
    using U16 = std::uint16_t __attribute__((vector_size(32)));
    const auto r16 = static_cast<std::uint16_t>(ra), g16 = static_cast<std::uint16_t>(ga), b16 = static_cast<std::uint16_t>(ba);
    const U16 add = {r16, g16, b16, 0, r16, g16, b16, 0, r16, g16, b16, 0, r16, g16, b16, 0};
    const auto ia16 = static_cast<std::uint16_t>(ia);
    const S8 alpha = {0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1};
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = surface.Row(y) + x0 * 4;
        int x = x0;
        for (; x + 4 <= x1; x += 4, row += 16) {
            U8 d;
            std::memcpy(&d, row, sizeof d);
            const U16 sum = add + __builtin_convertvector(d, U16) * ia16;
            const U8 blended = __builtin_convertvector((sum + 1 + (sum >> 8)) >> 8, U8);
            const U8 out = alpha ? d : blended;
            std::memcpy(row, &out, sizeof out);
        }
        for (; x < x1; ++x, row += 4) {
            row[0] = static_cast<std::uint8_t>((ra + row[0] * ia) / 255);
            row[1] = static_cast<std::uint8_t>((ga + row[1] * ia) / 255);
            row[2] = static_cast<std::uint8_t>((ba + row[2] * ia) / 255);
        }
    }
}

void FillTexture(Surface& surface, const Quad& q, const Clip& clip, const Texture& texture, Gui::Rect uv,
                 std::uint32_t color, bool shadow, const FillShape* keep) {
    const int w = texture.Width(), h = texture.Height();
    const auto pixels = texture.Pixels();
    // Every texel would read as clear, and a clear texel changes nothing, shadow or not.
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<std::size_t>(w) * h * 4) return;
    // A picture drawn untinted takes its texels as they are, as modulating by white would, and a
    // texel that comes out clear is passed over, as blending it would leave the pixel.
    const bool untinted = color == 0xFFFFFFFFu && !shadow;
    const std::uint32_t cr = Channel(color, 0), cg = Channel(color, 1), cb = Channel(color, 2), ca = Channel(color, 3);
    auto shadeTexel = [&](std::uint8_t* row, const std::uint8_t* p) {
        if (untinted) {
            if (p[3] == 255) {
                row[0] = p[0];
                row[1] = p[1];
                row[2] = p[2];
            } else if (p[3] != 0) {
                Blend(row, p[0], p[1], p[2], p[3]);
            }
            return;
        }
        const std::uint32_t a = Mul(p[3], ca);
        if (a == 0) return;
        if (shadow) Blend(row, cr, cg, cb, a);
        else Blend(row, Mul(p[0], cr), Mul(p[1], cg), Mul(p[2], cb), a);
    };
    if (keep || !Upright(q, clip)) {
        // Turned or filled (the hand's fanned cards, a timer): the texels of four pixels at a time,
        // by the upright path's arithmetic lane by lane, and the fill's angles likewise.
        const F4 uvx = {uv.x, uv.x, uv.x, uv.x}, uvy = {uv.y, uv.y, uv.y, uv.y};
        const F4 fw = {float(w), float(w), float(w), float(w)}, fh = {float(h), float(h), float(h), float(h)};
        const I4 lastX = {w - 1, w - 1, w - 1, w - 1}, lastY = {h - 1, h - 1, h - 1, h - 1}, none = {0, 0, 0, 0};
        RasteriseFours(surface, q, clip, [&](std::uint8_t* start, int n, F4 u, F4 v, I4 inside) {
            const I4 shown = keep ? inside & keep->Keeps4(u, v) : inside;
            I4 x = __builtin_convertvector((uvx + u * uv.width) * fw, I4);
            I4 y = __builtin_convertvector((1 - (uvy + v * uv.height)) * fh, I4);
            x = x < none ? none : (lastX < x ? lastX : x);
            y = y < none ? none : (lastY < y ? lastY : y);
            const I4 texel = (y * w + x) * 4;
            for (int k = 0; k < n; ++k)
                if (shown[k]) shadeTexel(start + k * 4, pixels.data() + texel[k]);
        });
        return;
    }
    // Upright, as almost every picture is: v, and so the texel row, is the same along a row, and
    // the texel column of each pixel column the same on every row, so it is looked up once.
    std::vector<int> columns;
    float knownU0 = std::numeric_limits<float>::quiet_NaN(), knownStep = 0;
    int knownFrom = 0, knownTo = -1;
    RasteriseRows(surface, q, clip, [&](std::uint8_t* start, float u0, float v0, float dudx, float dvdx, int from, int to) {
        const float v = v0 + dvdx * from;  // dvdx is zero
        if (v < -Eps || v >= 1) return;
        if (!(u0 == knownU0 && dudx == knownStep && from == knownFrom && to == knownTo)) {
            columns.resize(static_cast<std::size_t>(to - from));
            for (int i = from; i < to; ++i) {
                const float u = u0 + dudx * i;
                columns[static_cast<std::size_t>(i - from)] =
                    u < -Eps || u >= 1 ? -1
                                       : std::clamp(static_cast<int>((uv.x + std::clamp(u, 0.0f, 1.0f) * uv.width) * w), 0, w - 1);
            }
            knownU0 = u0;
            knownStep = dudx;
            knownFrom = from;
            knownTo = to;
        }
        const int y = std::clamp(static_cast<int>((1 - (uv.y + std::clamp(v, 0.0f, 1.0f) * uv.height)) * h), 0, h - 1);
        const std::uint8_t* texels = pixels.data() + static_cast<std::size_t>(y) * w * 4;
        std::uint8_t* row = start + from * 4;
        for (int i = 0; i < to - from; ++i, row += 4) {
            const int x = columns[static_cast<std::size_t>(i)];
            if (x < 0) continue;
            shadeTexel(row, texels + x * 4);
        }
    });
}

void FillShaped(Surface& surface, const Quad& q, const Clip& clip, std::uint32_t color, const FillShape& fill) {
    // Four pixels at a time: the angles of a radial fill cost most.
    RasteriseFours(surface, q, clip, [&](std::uint8_t* start, int n, F4 u, F4 v, I4 inside) {
        const I4 shown = fill.Keeps4(u, v) & inside;
        for (int k = 0; k < n; ++k)
            if (shown[k]) Blend(start + k * 4, color);
    });
}

void FillGlyph(Surface& surface, const Quad& q, const Clip& clip, const Glyph& glyph, std::uint32_t color) {
    const std::uint32_t r = Channel(color, 0), g = Channel(color, 1), b = Channel(color, 2), a = Channel(color, 3);
    auto shade = [&](std::uint8_t* d, float u, float v) {
        const int gx = std::min(static_cast<int>(u * glyph.width), glyph.width - 1);
        const int gy = std::min(static_cast<int>((1 - v) * glyph.height), glyph.height - 1);
        Blend(d, r, g, b, Mul(glyph.coverage[static_cast<std::size_t>(gy) * glyph.width + gx], a));
    };
    if (q.axy != 0 || q.ayx != 0) {
        Rasterise(surface, q, clip, shade);
        return;
    }
    // Upright, as almost every glyph is: v is the same along a row, and the glyph column of each
    // pixel column the same on every row, so it is looked up once.
    constexpr int MaxColumns = 256;
    int columns[MaxColumns];
    float knownU0 = std::numeric_limits<float>::quiet_NaN(), knownStep = 0;
    int knownFrom = 0, knownTo = -1;
    RasteriseRows(surface, q, clip, [&](std::uint8_t* start, float u0, float v0, float dudx, float dvdx, int from, int to) {
        if (to - from > MaxColumns) {
            std::uint8_t* row = start + from * 4;
            for (int i = from; i < to; ++i, row += 4) {
                const float u = u0 + dudx * i, v = v0 + dvdx * i;
                if (u < -Eps || u >= 1 || v < -Eps || v >= 1) continue;
                shade(row, std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
            }
            return;
        }
        const float v = v0 + dvdx * from;  // dvdx is zero
        if (v < -Eps || v >= 1) return;
        if (!(u0 == knownU0 && dudx == knownStep && from == knownFrom && to == knownTo)) {
            for (int i = from; i < to; ++i) {
                const float u = u0 + dudx * i;
                columns[i - from] =
                    u < -Eps || u >= 1 ? -1 : std::min(static_cast<int>(std::clamp(u, 0.0f, 1.0f) * glyph.width), glyph.width - 1);
            }
            knownU0 = u0;
            knownStep = dudx;
            knownFrom = from;
            knownTo = to;
        }
        const int gy = std::min(static_cast<int>((1 - std::clamp(v, 0.0f, 1.0f)) * glyph.height), glyph.height - 1);
        const std::uint8_t* coverage = glyph.coverage.data() + static_cast<std::size_t>(gy) * glyph.width;
        std::uint8_t* row = start + from * 4;
        for (int i = 0; i < to - from; ++i, row += 4)
            if (columns[i] >= 0) Blend(row, r, g, b, Mul(coverage[columns[i]], a));
    });
}

} // namespace Engine::Render::Detail
