#include "platform/render/Renderer.h"

#include "platform/engine/Application.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"
#include "platform/gui/Registry.h"
#include "platform/gui/Shadow.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/TextGraphic.h"
#include "platform/render/CardFace.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>
#include <typeinfo>
#include <unordered_map>

namespace Engine::Render {

using Gui::Canvas;
using Gui::Graphic;
using Gui::RectTransform;

namespace {

using Quad = Renderer::Quad;
using Clip = Renderer::Clip;

// Colours are packed R, G, B, A from the low byte up.
std::uint32_t Pack(Engine::Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}
constexpr std::uint32_t Channel(std::uint32_t c, int i) { return (c >> (8 * i)) & 0xFF; }
constexpr std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}
constexpr std::uint32_t Mul(std::uint32_t a, std::uint32_t b) { return (a * b + 127) / 255; }
std::uint32_t Modulate(std::uint32_t a, std::uint32_t b) {
    return Rgba(Mul(Channel(a, 0), Channel(b, 0)), Mul(Channel(a, 1), Channel(b, 1)), Mul(Channel(a, 2), Channel(b, 2)),
                Mul(Channel(a, 3), Channel(b, 3)));
}
std::uint32_t WithAlpha(std::uint32_t c, std::uint32_t alpha) { return (c & 0xFFFFFF) | alpha << 24; }
std::uint32_t Darker(std::uint32_t c) {
    return Rgba(Channel(c, 0) * 55 / 100, Channel(c, 1) * 55 / 100, Channel(c, 2) * 55 / 100, Channel(c, 3));
}

// Without branches: glyph edges switch between clear, solid and partial from pixel to pixel, and
// the sum gives exactly d at a = 0 and the colour at a = 255 anyway.
inline void Blend(std::uint8_t* d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    d[0] = static_cast<std::uint8_t>((r * a + d[0] * ia + 127) / 255);
    d[1] = static_cast<std::uint8_t>((g * a + d[1] * ia + 127) / 255);
    d[2] = static_cast<std::uint8_t>((b * a + d[2] * ia + 127) / 255);
}
inline void Blend(std::uint8_t* d, std::uint32_t c) { Blend(d, Channel(c, 0), Channel(c, 1), Channel(c, 2), Channel(c, 3)); }

// A pixel coordinate from a float that may be far off screen (or not a number, from a degenerate
// transform): kept in a range that converts safely.
int ToPixel(float v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -16777216.0f, 16777216.0f));
}
int FloorPixel(float v) { return ToPixel(std::floor(std::clamp(v, -16777216.0f, 16777216.0f))); }
int CeilPixel(float v) { return ToPixel(std::ceil(std::clamp(v, -16777216.0f, 16777216.0f))); }

// The box of both; the turned masks are a's.
Clip Intersect(Clip a, const Clip& b) {
    a.x0 = std::max(a.x0, b.x0);
    a.y0 = std::max(a.y0, b.y0);
    a.x1 = std::min(a.x1, b.x1);
    a.y1 = std::min(a.y1, b.y1);
    return a;
}

// Points of a quad: (u, v) in [0, 1]² with v = 0 on the local bottom edge.
Quad SubQuad(const Quad& q, float u0, float v0, float u1, float v1) {
    return {q.ox + q.axx * u0 + q.ayx * v0, q.oy + q.axy * u0 + q.ayy * v0, q.axx * (u1 - u0), q.axy * (u1 - u0),
            q.ayx * (v1 - v0), q.ayy * (v1 - v0)};
}
Quad Offset(Quad q, float dx, float dy) {
    q.ox += dx;
    q.oy += dy;
    return q;
}

// How far outside [0, 1) a pixel centre may fall and still count as inside.
constexpr float Eps = 1e-5f;

// Steps of a quad's (u, v) per pixel of the frame.
struct Steps {
    float dudx, dvdx, dudy, dvdy;
};
std::optional<Steps> StepsOf(const Quad& q) {
    const float det = q.axx * q.ayy - q.axy * q.ayx;
    if (!(std::abs(det) >= 1e-9f)) return std::nullopt;  // flat, or not a number
    return Steps{q.ayy / det, -q.axy / det, -q.ayx / det, q.axx / det};
}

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

bool Upright(const Quad& q, const Clip& clip) { return q.axy == 0 && q.ayx == 0 && clip.turnedCount == 0; }

// The pixels of an upright rectangle: those whose centres it holds, within the clip.
Clip UprightPixels(const Surface& surface, const Quad& q, const Clip& clip) {
    const Clip c = Intersect(clip, {0, 0, surface.Width(), surface.Height()});
    const float xa = std::min(q.ox, q.ox + q.axx), xb = std::max(q.ox, q.ox + q.axx);
    const float ya = std::min(q.oy, q.oy + q.ayy), yb = std::max(q.oy, q.oy + q.ayy);
    return {std::max(c.x0, CeilPixel(xa - 0.5f)), std::max(c.y0, CeilPixel(ya - 0.5f)), std::min(c.x1, CeilPixel(xb - 0.5f)),
            std::min(c.y1, CeilPixel(yb - 0.5f))};
}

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

std::u32string Utf32(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        if (i + length > text.size()) break;
        for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));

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

// The share of an image that a fill keeps, in the image's (u, v).
class FillShape {
public:
    using Method = Gui::Image::FillMethod;
    FillShape() = default;
    // What depends on the image alone is worked out once, not per pixel.
    FillShape(Method method, float amount, int origin, bool clockwise)
        : _method(method), _amount(amount), _origin(origin), _clockwise(clockwise) {
        if (method == Method::Horizontal || method == Method::Vertical) return;
        if (method == Method::Radial360) {
            static constexpr float Starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            _start = Starts[origin & 3];
        } else if (method == Method::Radial180) {
            static constexpr float Cx[4] = {0.5f, 0, 0.5f, 1}, Cy[4] = {0, 0.5f, 1, 0.5f};
            static constexpr float Inside[4] = {90, 0, -90, 180};  // bottom, left, top, right edges
            _cx = Cx[origin & 3];
            _cy = Cy[origin & 3];
            _sweep = 180;
            _start = Inside[origin & 3] + (clockwise ? 90 : -90);
        } else {
            static constexpr float Cx[4] = {0, 0, 1, 1}, Cy[4] = {0, 1, 1, 0};
            static constexpr float Inside[4] = {45, -45, -135, 135};  // bottom-left, top-left, top-right, bottom-right
            _cx = Cx[origin & 3];
            _cy = Cy[origin & 3];
            _sweep = 90;
            _start = Inside[origin & 3] + (clockwise ? 45 : -45);
        }
        _past = _sweep + 1;
        _share = amount * _sweep;
    }

    // Whether the fill keeps each of four points (u, v) of the image: all bits set where kept. An
    // angle is worked out within a tenth of a degree, several times faster than atan2.
    I4 Keeps4(F4 u, F4 v) const {
        const I4 all = {-1, -1, -1, -1}, none = {0, 0, 0, 0};
        if (_amount >= 1) return all;
        if (_amount <= 0) return none;
        switch (_method) {
        case Method::Horizontal: return _origin == 1 ? u >= 1 - _amount : u < _amount;
        case Method::Vertical: return _origin == 1 ? v >= 1 - _amount : v < _amount;
        default: break;
        }
        const F4 x = u - _cx, y = v - _cy;
        const F4 ax = reinterpret_cast<F4>(reinterpret_cast<I4>(x) & 0x7FFFFFFF);
        const F4 ay = reinterpret_cast<F4>(reinterpret_cast<I4>(y) & 0x7FFFFFFF);
        const F4 big = ax < ay ? ay : ax;    // std::max
        const F4 small = ay < ax ? ay : ax;  // std::min
        const F4 a = small / big, s = a * a;
        F4 r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
        r = ay > ax ? std::numbers::pi_v<float> / 2 - r : r;
        r = x < 0 ? std::numbers::pi_v<float> - r : r;
        r = y < 0 ? -r : r;
        const F4 zero = {0, 0, 0, 0};
        const F4 angle = big == 0 ? zero : r * (180 / std::numbers::pi_v<float>);
        F4 offset = _clockwise ? _start - angle : angle - _start;
        // The start and the angle are each within half a turn of zero, give or take a quarter.
        for (int k = 0; k < 3; ++k) offset = offset < 0 ? offset + 360 : offset;
        for (int k = 0; k < 3; ++k) offset = offset >= 360 ? offset - 360 : offset;
        return _sweep < 360 ? (offset > _past ? none : offset <= _share) : offset <= _share;
    }

    // What the fill is made of, for telling two fills apart.
    template <class Hash> void AddTo(Hash& hash) const {
        hash.Add(_method);
        hash.Add(_amount);
        hash.Add(_origin);
        hash.Add(_clockwise);
    }

private:
    Method _method = Method::Horizontal;
    float _amount = 1;
    int _origin = 0;
    bool _clockwise = true;
    float _cx = 0.5f, _cy = 0.5f, _start = 0, _sweep = 360, _past = 361, _share = 0;
};

// The pixel box that Rasterise (and the axis-aligned FillSolid, which stays inside it) can touch.
Clip Bounds(const Quad& q, Clip clip, int width, int height) {
    clip = Intersect(clip, {0, 0, width, height});
    const float xs[4] = {q.ox, q.ox + q.axx, q.ox + q.ayx, q.ox + q.axx + q.ayx};
    const float ys[4] = {q.oy, q.oy + q.axy, q.oy + q.ayy, q.oy + q.axy + q.ayy};
    return {std::max(clip.x0, FloorPixel(*std::min_element(xs, xs + 4))),
            std::max(clip.y0, FloorPixel(*std::min_element(ys, ys + 4))),
            std::min(clip.x1, CeilPixel(*std::max_element(xs, xs + 4))),
            std::min(clip.y1, CeilPixel(*std::max_element(ys, ys + 4)))};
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

// A few threads that run the bands of one frame with the caller; each band is handed out once.
class BandPool {
public:
    explicit BandPool(int threads) {
        for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { Serve(); });
    }
    ~BandPool() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads) thread.join();
    }
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;
    int Threads() const { return static_cast<int>(_threads.size()); }

    // Returns once every band has run.
    void Run(int bands, const std::function<void(int)>& work) {
        std::unique_lock lock(_mutex);
        _work = &work;
        _bands = bands;
        _next = 0;
        _finished = 0;
        // Woken with the lock let go, the workers take bands at once, while this thread may still
        // be in the wake-up call: on a virtual machine that can last a millisecond.
        lock.unlock();
        _wake.notify_all();
        lock.lock();
        while (_next < _bands) Take(lock);
        _done.wait(lock, [this] { return _finished == _bands; });
        _work = nullptr;
    }

private:
    void Serve() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || (_work && _next < _bands); });
            if (_stop) return;
            Take(lock);
        }
    }
    // Runs the next band outside the lock.
    void Take(std::unique_lock<std::mutex>& lock) {
        const int band = _next++;
        const std::function<void(int)>* work = _work;
        lock.unlock();
        (*work)(band);
        lock.lock();
        if (++_finished == _bands) {
            lock.unlock();
            _done.notify_all();
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _done;
    const std::function<void(int)>* _work = nullptr;
    int _bands = 0, _next = 0, _finished = 0;
    bool _stop = false;
    std::vector<std::thread> _threads;
};

int DefaultWorkers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 7);
}

class Hasher {
public:
    template <class T> void Add(const T& value) { Bytes(&value, sizeof value); }
    // A clip's box and how many turned masks it holds, not where they are stored.
    void Add(const Renderer::Clip& clip) {
        Add(clip.x0);
        Add(clip.y0);
        Add(clip.x1);
        Add(clip.y1);
        Add(clip.turnedCount);
    }
    void Add(const std::string& text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, p, size);
        Mix(rest ^ static_cast<std::uint64_t>(size) << 56);
    }
    std::uint64_t Value() const { return _hash; }

private:
    void Mix(std::uint64_t word) {
        _hash = (_hash ^ word) * 0x9E3779B97F4A7C15ull;
        _hash ^= _hash >> 29;
    }

    std::uint64_t _hash = 14695981039346656037ull;
};

} // namespace

struct Renderer::Command {
    enum class Kind { Image, RawImage, RichText, Text, Caret, Other };
    Kind kind = Kind::Other;
    const Graphic* graphic = nullptr;
    Quad unit;  // local space to frame pixels: the local origin and the local unit vectors
    Quad quad;  // the rectangle
    Clip clip;
    std::uint32_t color = 0;
    bool hasShadow = false;
    std::uint32_t shadowColor = 0;
    float shadowX = 0, shadowY = 0;
    int sortingOrder = 0;
    int firstTurnedMask = 0;  // where its clip's turned masks start in the frame's list
};

class Renderer::Walk {
public:
    Walk(std::vector<Command>& commands, std::vector<Quad>& turnedMasks, Hasher& hash, int width, int height)
        : _commands(commands), _turnedMasks(turnedMasks), _hash(hash), _width(width), _height(height) {}

    void Root(const Canvas& canvas) {
        _camera = canvas.EventCamera();
        _groups.clear();
        _turnedAbove.clear();
        Node(*canvas.GetTransform(), canvas.SortingOrder(), std::nullopt, 0);
    }

private:
    Vector2 ToFrame(Vector3 world) const {
        const Vector2 screen = Gui::RectTransformUtility::WorldToScreenPoint(_camera, world);
        return {screen.x, static_cast<float>(_height) - screen.y};
    }

    // What a node's graphics inherit is carried down the walk rather than looked up above each
    // graphic: `clip` is the rect masks' screen box over the node's ancestors (as
    // RectMask2D::ClipOf finds it), and the canvas groups' alphas stand on `_groups` in the order
    // CanvasGroup::GroupAlpha multiplies them, read from the top down to `floor`.
    void Node(const Transform& t, int sortingOrder, const std::optional<Gui::RectMask2D::ScreenClip>& clip, std::size_t floor) {
        const GameObject& object = *t.GetGameObject();
        if (!object.ActiveInHierarchy()) return;
        const std::size_t mark = _groups.size();
        const Parts parts = PartsOf(object);
        PushGroups(floor);
        const auto* rect = parts.rect;
        if (rect) {
            if (const Canvas* canvas = rect->CanvasComponent()) {
                if (!canvas->Enabled()) {
                    _groups.resize(mark);
                    return;
                }
                if (canvas->OverrideSorting()) sortingOrder = canvas->SortingOrder();
            }
            if (!rect->Graphics().empty()) Graphics(*rect, sortingOrder, clip, GroupAlpha(floor), parts.shadow);
        }
        if (!t.Children().empty()) {
            std::optional<Gui::RectMask2D::ScreenClip> inner = clip;
            const std::size_t turned = _turnedAbove.size();
            if (parts.mask && parts.mask->Enabled() && rect) {
                inner = Gui::RectMask2D::Narrowed(*rect, _camera, inner);
                PushIfTurned(*rect);
            }
            const std::size_t carets = _carets.size();
            for (const Transform* child : t.Children()) Node(*child, sortingOrder, inner, floor);
            // A field's caret stands first in its text's area, under the text in the hierarchy, but is
            // drawn over its siblings: a glyph or an inline sprite beside it must not hide it.
            _commands.insert(_commands.end(), _carets.begin() + static_cast<std::ptrdiff_t>(carets), _carets.end());
            _carets.resize(carets);
            _turnedAbove.resize(turned);
        }
        _groups.resize(mark);
    }

    // What the walk asks of a node's components, read in one pass through the engine's table of what
    // each component type is: a dynamic cast per component per frame was most of the walk's time.
    struct Parts {
        const RectTransform* rect = nullptr;
        const Gui::RectMask2D* mask = nullptr;  // the first, as GetComponent finds it
        const Gui::Shadow* shadow = nullptr;
    };
    // Also leaves the node's canvas groups, in component order, in `_nodeGroups`.
    Parts PartsOf(const GameObject& object) {
        using Engine::Detail::ComponentAs;
        Parts parts;
        _nodeGroups.clear();
        object.VisitComponents<Component>([&](Component& component) {
            if (const auto* rect = ComponentAs<const RectTransform>(&component)) parts.rect = rect;
            if (const auto* group = ComponentAs<const Gui::CanvasGroup>(&component)) _nodeGroups.push_back(group);
            if (!parts.mask) parts.mask = ComponentAs<const Gui::RectMask2D>(&component);
            if (!parts.shadow) parts.shadow = ComponentAs<const Gui::Shadow>(&component);
            return true;
        });
        return parts;
    }

    // The node's own active groups, in component order up to the first that ignores its parents,
    // pushed so that they read in that order from the top; such a group cuts off those below.
    void PushGroups(std::size_t& floor) {
        if (_nodeGroups.empty()) return;
        std::size_t count = 0;
        bool cut = false;
        for (const Gui::CanvasGroup* group : _nodeGroups) {
            if (!group->IsActiveAndEnabled()) continue;
            ++count;
            if (group->IgnoreParentGroups()) {
                cut = true;
                break;
            }
        }
        const std::size_t start = _groups.size();
        _groups.resize(start + count);
        std::size_t i = start + count;
        for (const Gui::CanvasGroup* group : _nodeGroups) {
            if (i == start) break;
            if (group->IsActiveAndEnabled()) _groups[--i] = group->Alpha();
        }
        if (cut) floor = start;
    }
    float GroupAlpha(std::size_t floor) const {
        float alpha = 1;
        for (std::size_t i = _groups.size(); i-- > floor;) alpha *= _groups[i];
        return alpha;
    }

    // Local space to frame pixels: the local origin and the local unit vectors.
    Quad UnitOf(const RectTransform& rect) const {
        const Vector2 o = ToFrame(rect.TransformPoint(Vector3{0, 0, 0}));
        const Vector2 ax = ToFrame(rect.TransformPoint(Vector3{1, 0, 0}));
        const Vector2 ay = ToFrame(rect.TransformPoint(Vector3{0, 1, 0}));
        return {o.x, o.y, ax.x - o.x, ax.y - o.y, ay.x - o.x, ay.y - o.y};
    }

    // A mask whose rectangle is turned on the screen, where its bounding box would let the corners
    // through, is carried down to the graphics below it; an upright mask is its box exactly.
    void PushIfTurned(const RectTransform& maskRect) {
        const Quad unit = UnitOf(maskRect);
        auto tiny = [](float a, float b) { return std::abs(a) <= 1e-5f * std::abs(b); };
        const bool upright = (tiny(unit.axy, unit.axx) && tiny(unit.ayx, unit.ayy)) ||
                             (tiny(unit.axx, unit.axy) && tiny(unit.ayy, unit.ayx));
        if (upright) return;
        const Gui::Rect r = maskRect.GetRect();
        _turnedAbove.push_back(SubQuad(unit, r.x, r.y, r.XMax(), r.YMax()));
    }
    // The turned masks above a graphic, nearest first, into the frame's list. Returns how many.
    int TurnedMasks() {
        for (auto it = _turnedAbove.rbegin(); it != _turnedAbove.rend(); ++it) {
            _turnedMasks.push_back(*it);
            _hash.Add(*it);
        }
        return static_cast<int>(_turnedAbove.size());
    }

    void Graphics(const RectTransform& rect, int sortingOrder, const std::optional<Gui::RectMask2D::ScreenClip>& mask,
                  float groupAlpha, const Gui::Shadow* shadow) {
        const Quad unit = UnitOf(rect);
        const Gui::Rect r = rect.GetRect();
        Quad quad = SubQuad(unit, r.x, r.y, r.XMax(), r.YMax());
        Clip clip{0, 0, _width, _height};
        const int firstTurnedMask = static_cast<int>(_turnedMasks.size());
        if (mask) {
            clip = {ToPixel(std::round(mask->min.x)), ToPixel(std::round(_height - mask->max.y)), ToPixel(std::round(mask->max.x)),
                    ToPixel(std::round(_height - mask->min.y))};
            clip.turnedCount = TurnedMasks();
        }
        for (const Graphic* graphic : rect.Graphics()) {
            Command command;
            command.graphic = graphic;
            command.kind = KindOf(*graphic);
            command.unit = unit;
            command.quad = quad;
            command.clip = clip;
            // Graphic::DrawnColor, with the groups' alpha carried down the walk.
            const Engine::Color own = graphic->Color(), tint = graphic->TintColor();
            const Engine::Color color{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a * groupAlpha};
            command.color = Pack(color);
            if (command.kind == Command::Kind::Caret) {
                if (!CaretBar(static_cast<const Gui::SelectionCaret&>(*graphic), command)) continue;
            } else if (shadow && shadow->Enabled()) {
                command.hasShadow = true;
                Engine::Color effect = shadow->EffectColor();
                effect.a *= color.a;
                command.shadowColor = Pack(effect);
                const Vector2 d = shadow->EffectDistance();
                command.shadowX = unit.axx * d.x + unit.ayx * d.y;
                command.shadowY = unit.axy * d.x + unit.ayy * d.y;
            }
            command.sortingOrder = sortingOrder;
            command.firstTurnedMask = firstTurnedMask;
            Signature(command, *graphic);
            (command.kind == Command::Kind::Caret ? _carets : _commands).push_back(command);
        }
    }

    // The caret's bar as it shows now, at least a pixel wide; false while it is hidden.
    bool CaretBar(const Gui::SelectionCaret& caret, Command& command) const {
        const auto bar = caret.ShownBar();
        if (!bar) return false;
        const Vector2 o = ToFrame(bar->origin), right = ToFrame(bar->right), up = ToFrame(bar->up);
        Quad q{o.x, o.y, right.x - o.x, right.y - o.y, up.x - o.x, up.y - o.y};
        const float width = std::hypot(q.axx, q.axy);
        if (width < 1) {
            const float h = std::hypot(q.ayx, q.ayy);
            if (width > 0) {
                q.axx /= width;
                q.axy /= width;
            } else if (h > 0) {  // no width at all: across the bar's height
                q.axx = -q.ayy / h;
                q.axy = q.ayx / h;
            } else {
                return false;
            }
        }
        command.quad = q;
        command.color = Pack(bar->color);
        return true;
    }

    // What each kind of graphic is, found once per type: a dynamic cast per graphic per frame
    // would cost more than the rest of an unchanged frame.
    static Command::Kind KindOf(const Graphic& graphic) {
        static std::unordered_map<const std::type_info*, Command::Kind> kinds;
        const std::type_info* type = &typeid(graphic);
        if (auto it = kinds.find(type); it != kinds.end()) return it->second;
        return kinds[type] = FindKind(graphic);
    }
    static Command::Kind FindKind(const Graphic& graphic) {
        if (dynamic_cast<const Gui::SelectionCaret*>(&graphic)) return Command::Kind::Caret;
        if (dynamic_cast<const Gui::Image*>(&graphic)) return Command::Kind::Image;
        if (dynamic_cast<const Gui::RawImage*>(&graphic)) return Command::Kind::RawImage;
        if (dynamic_cast<const Gui::RichTextLabel*>(&graphic)) return Command::Kind::RichText;
        if (dynamic_cast<const Gui::TextGraphic*>(&graphic)) return Command::Kind::Text;
        return Command::Kind::Other;
    }

    void Signature(const Command& command, const Graphic& graphic) {
        _hash.Add(command.graphic);
        _hash.Add(command.quad);
        _hash.Add(command.clip);
        _hash.Add(command.color);
        _hash.Add(command.hasShadow);
        _hash.Add(command.shadowColor);
        _hash.Add(command.shadowX);
        _hash.Add(command.shadowY);
        _hash.Add(command.sortingOrder);
        switch (command.kind) {
        case Command::Kind::Image: {
            const auto& image = static_cast<const Gui::Image&>(graphic);
            _hash.Add(image.GetSprite().get());
            _hash.Add(image.GetType());
            _hash.Add(image.GetFillMethod());
            _hash.Add(image.FillAmount());
            _hash.Add(image.FillOrigin());
            _hash.Add(image.FillClockwise());
            _hash.Add(image.PreserveAspect());
            _hash.Add(image.FillCenter());
            break;
        }
        case Command::Kind::RawImage: {
            const auto& raw = static_cast<const Gui::RawImage&>(graphic);
            const Texture* texture = raw.GetTexture().get();
            _hash.Add(texture);
            _hash.Add(raw.UvRect());
            if (texture) {
                _hash.Add(texture->Width());
                _hash.Add(texture->Height());
            }
            break;
        }
        case Command::Kind::RichText: {
            const auto& label = static_cast<const Gui::RichTextLabel&>(graphic);
            for (const Gui::CharacterInfo& c : label.GetTextInfo().characterInfo) {
                _hash.Add(c.character);
                _hash.Add(c.bottomLeft);
                _hash.Add(c.topRight);
                _hash.Add(c.sprite.get());
                _hash.Add(c.bold);
            }
            for (const Gui::MeshInfo& mesh : label.DrawnMeshes())
                if (!mesh.colors.empty()) _hash.Bytes(mesh.colors.data(), mesh.colors.size() * sizeof(Engine::Color));
            break;
        }
        case Command::Kind::Text: {
            const auto& text = static_cast<const Gui::TextGraphic&>(graphic);
            _hash.Add(text.Text());
            _hash.Add(text.FontSize());
            break;
        }
        case Command::Kind::Caret:
        case Command::Kind::Other: break;
        }
    }

    std::vector<Command>& _commands;
    std::vector<Command> _carets;  // waiting for their siblings to be drawn first
    std::vector<Quad>& _turnedMasks;
    Hasher& _hash;
    int _width, _height;
    const Gui::Camera* _camera = nullptr;
    std::vector<float> _groups;
    std::vector<const Gui::CanvasGroup*> _nodeGroups;  // the node being entered's, reused
    std::vector<Quad> _turnedAbove;                    // the turned masks over the node, outermost first
};


// What the frame is made of, recorded on the caller's thread (where glyphs are looked up and
// rendered) and then painted: each box painted replays every primitive that reaches it, clipped
// to it, so a pixel sees the same primitives in the same order whichever box or thread paints it.
class Renderer::Painter {
public:
    explicit Painter(int workers) : _workers(workers) {}

    void SetWorkers(int workers) {
        _workers = std::max(workers, 0);
        if (_pool && _pool->Threads() != _workers) _pool.reset();
    }
    void StartWorkers() {
        if (_workers > 0 && !_pool) _pool = std::make_unique<BandPool>(_workers);
    }
    int PaintedRows() const { return _paintedRows; }
    long long PaintedPixels() const { return _paintedPixels; }
    void Begin(int width, int height) {
        _previous.swap(_ops);
        _ops.clear();
        _width = width;
        _height = height;
    }

    void Solid(const Quad& q, const Clip& clip, std::uint32_t color) { Add(Op::Kind::Solid, q, clip, color); }
    void Shape(const Quad& q, const Clip& clip, std::uint32_t color, const FillShape& fill) {
        if (Op* op = Add(Op::Kind::Shape, q, clip, color)) op->fill = fill;
    }
    void GlyphAt(const Quad& q, const Clip& clip, std::uint32_t color, const Glyph& glyph) {
        if (Op* op = Add(Op::Kind::Glyph, q, clip, color)) op->glyph = &glyph;
    }
    void Picture(const Quad& q, const Clip& clip, const Texture& texture, Gui::Rect uv, std::uint32_t color, bool shadow,
                 const FillShape* keep) {
        if (texture.IsDestroyed() || texture.Width() <= 0) return;
        if (Op* op = Add(Op::Kind::Picture, q, clip, color)) {
            op->texture = &texture;
            op->uv = uv;
            op->shadow = shadow;
            if (keep) {
                op->keep = true;
                op->fill = *keep;
            }
        }
    }
    // A frame just inside the quad's edges, `width` pixels thick.
    void Outline(const Quad& q, const Clip& clip, std::uint32_t color, float width) {
        const float w = std::hypot(q.axx, q.axy), h = std::hypot(q.ayx, q.ayy);
        if (w < 1 || h < 1) return;
        const float fu = width / w, fv = width / h;
        Solid(SubQuad(q, 0, 0, 1, fv), clip, color);
        Solid(SubQuad(q, 0, 1 - fv, 1, 1), clip, color);
        Solid(SubQuad(q, 0, fv, fu, 1 - fv), clip, color);
        Solid(SubQuad(q, 1 - fu, fv, 1, 1 - fv), clip, color);
    }

    // Repaints the boxes where this frame's primitives differ from those the frame holds, or all
    // of it when it holds none of the same size. A pixel outside those boxes is reached by the same
    // primitives in the same order as before, so it keeps what a full repaint would give it.
    void Paint(Surface& frame, const std::uint8_t background[3]) {
        for (Op& op : _ops) op.key = KeyOf(op);
        const int height = frame.Height();
        const bool whole = !_painted || _paintedWidth != frame.Width() || _paintedHeight != height;
        _painted = true;
        _paintedWidth = frame.Width();
        _paintedHeight = height;
        const std::vector<Clip> damage = whole ? std::vector<Clip>{{0, 0, frame.Width(), height}} : Damage(frame.Width(), height);
        int total = 0;
        long long pixels = 0;
        for (const Clip& area : damage) {
            total += area.y1 - area.y0;
            pixels += static_cast<long long>(area.x1 - area.x0) * (area.y1 - area.y0);
        }
        _paintedRows = total;
        _paintedPixels = pixels;
        if (total == 0) return;
        // Small areas and short lists are not worth waking the workers for.
        const bool banded = _workers > 0 && _ops.size() >= 16 && pixels >= 65536;
        if (!banded) {
            for (const Clip& area : damage) PaintArea(frame, background, area);
            return;
        }
        if (!_pool) _pool = std::make_unique<BandPool>(_workers);
        // Several bands per thread, so one crowded band does not hold up the rest.
        const int size = std::max(16, (total + 4 * (_workers + 1) - 1) / (4 * (_workers + 1)));
        std::vector<Clip> bands;
        for (const Clip& area : damage)
            for (int y = area.y0; y < area.y1; y += size) bands.push_back({area.x0, y, area.x1, std::min(area.y1, y + size)});
        const std::function<void(int)> work = [&](int band) {
            PaintArea(frame, background, bands[static_cast<std::size_t>(band)]);
        };
        _pool->Run(static_cast<int>(bands.size()), work);
    }

private:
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

    static std::uint64_t KeyOf(const Op& op) {
        Hasher hash;
        hash.Add(op.kind);
        hash.Add(op.shadow);
        hash.Add(op.keep);
        hash.Add(op.quad);
        hash.Add(op.clip);
        hash.Add(op.turnedKey);
        hash.Add(op.color);
        if (op.kind == Op::Kind::Shape || op.keep) op.fill.AddTo(hash);
        hash.Add(op.glyph);
        hash.Add(op.texture);
        if (op.texture) {
            // Textures are not changed once shown; a new one may take a freed one's address.
            hash.Add(op.uv);
            hash.Add(op.texture->Width());
            hash.Add(op.texture->Height());
            hash.Add(op.texture->Pixels().data());
        }
        return hash.Value();
    }

    // The boxes that the primitives no longer drawn, or newly drawn, can reach: stretches of rows,
    // in order and apart, each as wide as what changed in it. Primitives kept at the start and at
    // the end of the list are matched as they stand; between them, lists of one length are
    // matched place by place, others not at all.
    std::vector<Clip> Damage(int width, int height) const {
        const std::size_t n = _previous.size(), m = _ops.size();
        std::size_t head = 0, tail = 0;
        while (head < n && head < m && _previous[head].key == _ops[head].key) ++head;
        while (tail < n - head && tail < m - head && _previous[n - 1 - tail].key == _ops[m - 1 - tail].key) ++tail;
        std::vector<Clip> boxes;
        const auto reach = [&boxes, width, height](const Op& op) {
            const Clip box{std::clamp(op.box.x0, 0, width), std::clamp(op.box.y0, 0, height), std::clamp(op.box.x1, 0, width),
                           std::clamp(op.box.y1, 0, height)};
            if (box.x0 < box.x1 && box.y0 < box.y1) boxes.push_back(box);
        };
        if (n - tail - head == m - tail - head) {
            for (std::size_t i = head; i < n - tail; ++i) {
                if (_previous[i].key == _ops[i].key) continue;
                reach(_previous[i]);
                reach(_ops[i]);
            }
        } else {
            for (std::size_t i = head; i < n - tail; ++i) reach(_previous[i]);
            for (std::size_t i = head; i < m - tail; ++i) reach(_ops[i]);
        }
        std::sort(boxes.begin(), boxes.end(), [](const Clip& a, const Clip& b) { return a.y0 < b.y0; });
        // Stretches a few rows apart are painted as one: each stretch replays the whole list.
        constexpr int Gap = 8;
        std::vector<Clip> merged;
        for (const Clip& box : boxes) {
            if (!merged.empty() && box.y0 <= merged.back().y1 + Gap) {
                Clip& last = merged.back();
                last.x0 = std::min(last.x0, box.x0);
                last.x1 = std::max(last.x1, box.x1);
                last.y1 = std::max(last.y1, box.y1);
            } else {
                merged.push_back(box);
            }
        }
        return merged;
    }

    Op* Add(Op::Kind kind, const Quad& q, const Clip& clip, std::uint32_t color) {
        // Nothing of a transparent primitive shows.
        if (Channel(color, 3) == 0) return nullptr;
        const Clip box = Bounds(q, clip, _width, _height);
        if (box.x0 >= box.x1 || box.y0 >= box.y1) return nullptr;
        Op& op = _ops.emplace_back();
        op.kind = kind;
        op.quad = q;
        op.clip = clip;
        op.box = box;
        op.color = color;
        if (clip.turnedCount > 0) {
            Hasher turned;
            turned.Bytes(clip.turned, sizeof(Quad) * static_cast<std::size_t>(clip.turnedCount));
            op.turnedKey = turned.Value();
        }
        return &op;
    }

    // Paints the box afresh, leaving every pixel outside it as it was.
    void PaintArea(Surface& frame, const std::uint8_t background[3], const Clip& area) const {
        const auto clear = [&](int y0, int y1) { frame.Clear(background[0], background[1], background[2], area.x0, y0, area.x1, y1); };
        // Rows that an opaque backdrop drawn first covers from side to side need no clearing.
        Clip covered{0, area.y0, 0, area.y0};
        if (!_ops.empty()) {
            const Op& first = _ops.front();
            const Clip clip = Intersect(first.clip, area);
            if (first.kind == Op::Kind::Solid && Channel(first.color, 3) == 255 && Upright(first.quad, clip))
                covered = UprightPixels(frame, first.quad, clip);
        }
        if (covered.x0 == area.x0 && covered.x1 == area.x1 && covered.y0 < covered.y1) {
            clear(area.y0, covered.y0);
            clear(covered.y1, area.y1);
        } else {
            clear(area.y0, area.y1);
        }
        for (const Op& op : _ops) {
            if (op.box.y1 <= area.y0 || op.box.y0 >= area.y1 || op.box.x1 <= area.x0 || op.box.x0 >= area.x1) continue;
            const Clip clip = Intersect(op.clip, area);
            switch (op.kind) {
            case Op::Kind::Solid: FillSolid(frame, op.quad, clip, op.color); break;
            case Op::Kind::Shape: FillShaped(frame, op.quad, clip, op.color, op.fill); break;
            case Op::Kind::Glyph: FillGlyph(frame, op.quad, clip, *op.glyph, op.color); break;
            case Op::Kind::Picture:
                FillTexture(frame, op.quad, clip, *op.texture, op.uv, op.color, op.shadow, op.keep ? &op.fill : nullptr);
                break;
            }
        }
    }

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

Renderer::Renderer(const std::string& fontPath, const std::string& boldFontPath)
    : _glyphs(fontPath), _boldGlyphs(boldFontPath), _painter(std::make_unique<Painter>(DefaultWorkers())) {
    // The frame's memory and the workers cost milliseconds the first time: here, as the client
    // starts, rather than in its first frame.
    _frame.Resize(std::max(Screen::Width(), 1), std::max(Screen::Height(), 1));
    _painter->StartWorkers();
    // Likewise the glyphs most texts are made of (and the cards' suits), at the sizes screens show
    // them at and the sizes a card passes through as it grows from the deck to the hand.
    std::u32string common;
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

void Renderer::SetWorkerThreads(int count) { _painter->SetWorkers(count); }

std::uint64_t Renderer::Collect() {
    _commands.clear();
    _turnedMasks.clear();
    Hasher hash;
    const int width = std::max(Screen::Width(), 1), height = std::max(Screen::Height(), 1);
    hash.Add(width);
    hash.Add(height);
    std::vector<const Canvas*> roots;
    for (const Canvas* canvas : Gui::Detail::Registry::Canvases())
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    // Sorting order, then hierarchy order.
    auto path = [](const Transform* t) {
        std::vector<std::size_t> indexes;
        for (; t; t = t->Parent()) indexes.push_back(t->GetSiblingIndex());
        std::reverse(indexes.begin(), indexes.end());
        return indexes;
    };
    std::stable_sort(roots.begin(), roots.end(), [&](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return path(a->GetTransform()) < path(b->GetTransform());
    });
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

} // namespace Engine::Render

namespace Engine::Render {

namespace {
constexpr std::uint8_t Background[3] = {0, 0, 0};
}

bool Renderer::Draw() {
    {
        const FrameRecorder::Section canvases("draw: canvases");
        Gui::Canvas::ForceUpdateCanvases();
    }
    std::optional<FrameRecorder::Section> collect(std::in_place, "draw: collect");
    const std::uint64_t signature = Collect();
    const int width = std::max(Screen::Width(), 1), height = std::max(Screen::Height(), 1);
    if (_drawn && signature == _lastSignature && _frame.Width() == width && _frame.Height() == height) {
        _paintedRows = 0;
        _paintedPixels = 0;
        return false;
    }
    if (_frame.Width() != width || _frame.Height() != height) _frame.Resize(width, height);
    collect.reset();
    {
        const FrameRecorder::Section record("draw: record");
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

void Renderer::Execute(const Command& command) {
    const Graphic& graphic = *command.graphic;
    for (const bool shadow : {true, false}) {
        if (shadow && !command.hasShadow) continue;
        const Quad quad = shadow ? Offset(command.quad, command.shadowX, command.shadowY) : command.quad;
        switch (command.kind) {
        case Command::Kind::Image: DrawImage(command, static_cast<const Gui::Image&>(graphic), quad, shadow); break;
        case Command::Kind::RawImage: DrawRawImage(command, static_cast<const Gui::RawImage&>(graphic), quad, shadow); break;
        case Command::Kind::RichText:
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

void Renderer::DrawImage(const Command& command, const Gui::Image& image, const Quad& rectQuad, bool shadow) {
    const std::uint32_t color = shadow ? command.shadowColor : command.color;
    if (Channel(color, 3) == 0) return;
    const Gui::Sprite* sprite = image.GetSprite().get();
    Quad quad = rectQuad;
    if (sprite && image.PreserveAspect() && (image.GetType() == Gui::Image::Type::Simple ||
                                              image.GetType() == Gui::Image::Type::Filled)) {
        const Vector2 size = sprite->Size();
        const float w = std::hypot(quad.axx, quad.axy), h = std::hypot(quad.ayx, quad.ayy);
        if (size.x > 0 && size.y > 0 && w > 0 && h > 0) {
            const float spriteAspect = size.x / size.y, rectAspect = w / h;
            if (spriteAspect > rectAspect) {
                const float share = rectAspect / spriteAspect;
                quad = SubQuad(quad, 0, (1 - share) / 2, 1, (1 + share) / 2);
            } else {
                const float share = spriteAspect / rectAspect;
                quad = SubQuad(quad, (1 - share) / 2, 0, (1 + share) / 2, 1);
            }
        }
    }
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
    DrawSprite(*sprite, quad, command.clip, color, shadow, filled ? &command : nullptr);
}

void Renderer::DrawSprite(const Gui::Sprite& sprite, const Quad& quad, const Clip& clip, std::uint32_t color, bool shadow,
                          const Command* fillOf) {
    std::optional<FillShape> keep;
    if (fillOf) {
        const auto& image = static_cast<const Gui::Image&>(*fillOf->graphic);
        keep = FillShape{image.GetFillMethod(), image.FillAmount(), image.FillOrigin(), image.FillClockwise()};
    }
    if (const Texture* texture = sprite.GetTexture().get()) {
        _painter->Picture(quad, clip, *texture, {0, 0, 1, 1}, color, shadow, keep ? &*keep : nullptr);
        return;
    }
    if (shadow) {
        _painter->Solid(quad, clip, color);
        return;
    }
    if (const auto face = CardFace::Parse(sprite.Name())) DrawCard(*face, quad, clip, color);
    else DrawPlaceholder(sprite.Name(), quad, clip, color);
}

void Renderer::DrawSliced(const Gui::Sprite& sprite, const Quad& quad, const Quad& unit, const Clip& clip,
                          std::uint32_t color, bool shadow, bool fillCenter) {
    const Texture* texture = sprite.GetTexture().get();
    if (!texture && fillCenter) {
        DrawSprite(sprite, quad, clip, color, shadow, nullptr);
        return;
    }
    const Vector2 size = sprite.Size();
    const float w = std::hypot(quad.axx, quad.axy), h = std::hypot(quad.ayx, quad.ayy);
    if (!(w > 0 && h > 0 && size.x > 0 && size.y > 0 && sprite.PixelsPerUnit() > 0)) return;
    // Borders are in the sprite's pixels: canvas units at 100 of them per unit, then frame pixels.
    const float toUnits = 100 / sprite.PixelsPerUnit();
    const float unitX = std::hypot(unit.axx, unit.axy), unitY = std::hypot(unit.ayx, unit.ayy);
    const Gui::Sprite::Border& border = sprite.GetBorder();
    float left = std::max(border.left, 0.0f) * toUnits * unitX, right = std::max(border.right, 0.0f) * toUnits * unitX;
    float bottom = std::max(border.bottom, 0.0f) * toUnits * unitY, top = std::max(border.top, 0.0f) * toUnits * unitY;
    // A rectangle smaller than its borders shrinks them alike, so the corners still meet.
    if (left + right > w) {
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h) {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {0, left / w, 1 - right / w, 1};
    const float ys[4] = {0, bottom / h, 1 - top / h, 1};
    auto share = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const float us[4] = {0, share(border.left / size.x), share(1 - border.right / size.x), 1};
    const float vs[4] = {0, share(border.bottom / size.y), share(1 - border.top / size.y), 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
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
    if (!texture || shadow) _painter->Solid(quad, command.clip, color);
    else _painter->Picture(quad, command.clip, *texture, image.UvRect(), color, false, nullptr);
}

void Renderer::DrawText(const Command& command, const Gui::TextGraphic& text, const Quad& unit, bool shadow) {
    const Gui::TextInfo info = text.DrawnText();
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
        const std::uint32_t color =
            shadow ? WithAlpha(command.shadowColor, Pack({0, 0, 0, own * shadowAlpha}) >> 24)
                   : Pack({c.color.r * tint.r, c.color.g * tint.g, c.color.b * tint.b, own * drawnAlpha});
        if (Channel(color, 3) == 0) continue;
        if (c.elementType == Gui::TextElementType::Sprite) {
            DrawCharacterSprite(c, command, unit, color, shadow);
            continue;
        }
        const int pixelSize = std::clamp(ToPixel(std::round(c.pointSize * unitScale)), 1, 512);
        const Glyph& glyph = (c.bold ? _boldGlyphs : _glyphs).Get(c.character, pixelSize);
        if (glyph.width == 0 || glyph.height == 0) continue;
        // The face's own advance squeezed, where it is wider, into the box the layout gave.
        const float box = c.xAdvance - c.origin;
        const float advance = glyph.advance / unitScale;
        const float squeeze = advance > box && advance > 0 ? box / advance : 1;
        const float left = c.origin + (box - std::min(advance, box)) / 2 + glyph.left / unitScale * squeeze;
        const float width = glyph.width / unitScale * squeeze;
        const float top = c.baseLine + glyph.top / unitScale;
        const float bottom = top - glyph.height / unitScale;
        const float height = c.topLeft.y - c.bottomLeft.y;
        const float slant = height > 0 ? (c.topLeft.x - c.bottomLeft.x) / height : 0;
        auto at = [&](float x, float y) {
            const float sx = x + slant * (y - c.bottomLeft.y);
            return Vector2{unit.ox + unit.axx * sx + unit.ayx * y, unit.oy + unit.axy * sx + unit.ayy * y};
        };
        const Vector2 o = at(left, bottom), ax = at(left + width, bottom), ay = at(left, top);
        const Quad quad{o.x, o.y, ax.x - o.x, ax.y - o.y, ay.x - o.x, ay.y - o.y};
        _painter->GlyphAt(quad, command.clip, color, glyph);
    }
}

void Renderer::DrawCharacterSprite(const Gui::CharacterInfo& c, const Command& command, const Quad& unit,
                                   std::uint32_t color, bool shadow) {
    if (!c.sprite) return;
    const Quad quad = SubQuad(unit, c.bottomLeft.x, c.bottomLeft.y, c.topRight.x, c.topRight.y);
    DrawSprite(*c.sprite, quad, command.clip, color, shadow, nullptr);
}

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
    DrawLabel(rank, SubQuad(quad, 0.06f, 0.70f, face.joker ? 0.94f : 0.6f, 0.97f), clip, h * 0.22f, ink, 0, 1);
    if (!face.joker) DrawLabel(symbol, SubQuad(quad, 0.06f, 0.50f, 0.5f, 0.72f), clip, h * 0.18f, ink, 0, 1);
    DrawLabel(symbol, SubQuad(quad, 0.1f, 0.08f, 0.9f, 0.55f), clip, h * 0.42f, ink, 0.5f, 0.5f);
}

void Renderer::DrawPlaceholder(const std::string& name, const Quad& quad, const Clip& clip, std::uint32_t color) {
    _painter->Solid(quad, clip, color);
    _painter->Outline(quad, clip, WithAlpha(Darker(color), std::max<std::uint32_t>(Channel(color, 3), 128)), 1);
    const float h = std::hypot(quad.ayx, quad.ayy);
    if (h < 8 || name.empty()) return;
    const std::uint32_t luminance = (Channel(color, 0) * 3 + Channel(color, 1) * 6 + Channel(color, 2)) / 10;
    const std::uint32_t ink = luminance > 140 ? Rgba(30, 30, 30, 220) : Rgba(240, 240, 240, 220);
    DrawLabel(Utf32(name), SubQuad(quad, 0.04f, 0.04f, 0.96f, 0.96f), clip, std::min(12.0f, h * 0.4f),
              WithAlpha(ink, Mul(220, Channel(color, 3))), 0.5f, 0.5f);
}

void Renderer::DrawLabel(const std::u32string& text, const Quad& box, const Clip& clip, float size, std::uint32_t color,
                         float alignX, float alignY) {
    const float w = std::hypot(box.axx, box.axy), h = std::hypot(box.ayx, box.ayy);
    const int pixelSize = std::clamp(ToPixel(std::round(size)), 1, 512);
    if (w < 1 || h < 1) return;
    // Cut to what fits the box's width.
    std::u32string shown = text;
    while (!shown.empty() && _glyphs.Measure(shown, pixelSize) > w) shown.pop_back();
    const float width = _glyphs.Measure(shown, pixelSize);
    const float ascent = pixelSize * 0.76f, descent = pixelSize * 0.24f;
    // Pen position in box pixels, y up from the box's bottom.
    float pen = (w - width) * alignX;
    const float baseline = descent + (h - ascent - descent) * alignY;
    const float ux = box.axx / w, uy = box.axy / w, vx = box.ayx / h, vy = box.ayy / h;
    for (char32_t code : shown) {
        const Glyph& glyph = _glyphs.Get(code, pixelSize);
        if (glyph.width > 0 && glyph.height > 0) {
            const float x = pen + glyph.left, y = baseline + glyph.top - glyph.height;
            const Quad quad{box.ox + ux * x + vx * y, box.oy + uy * x + vy * y, ux * glyph.width, uy * glyph.width,
                            vx * glyph.height, vy * glyph.height};
            _painter->GlyphAt(quad, clip, color, glyph);
        }
        pen += glyph.advance;
    }
}

} // namespace Engine::Render
