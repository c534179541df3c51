#pragma once

#include "platform/render/Quad.h"
#include "platform/render/Surface.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine::Render::Detail {

// A pixel coordinate from a float that may be far off screen (or not a number, from a degenerate
// transform): kept in a range that converts safely.
inline int ToPixel(float v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -16777216.0f, 16777216.0f));
}
inline int FloorPixel(float v) { return ToPixel(std::floor(std::clamp(v, -16777216.0f, 16777216.0f))); }
inline int CeilPixel(float v) { return ToPixel(std::ceil(std::clamp(v, -16777216.0f, 16777216.0f))); }

// The box of both; the turned masks are a's.
inline Clip Intersect(Clip a, const Clip& b) {
    a.x0 = std::max(a.x0, b.x0);
    a.y0 = std::max(a.y0, b.y0);
    a.x1 = std::min(a.x1, b.x1);
    a.y1 = std::min(a.y1, b.y1);
    return a;
}

// Points of a quad: (u, v) in [0, 1]² with v = 0 on the local bottom edge.
inline Quad SubQuad(const Quad& q, float u0, float v0, float u1, float v1) {
    return {q.ox + q.axx * u0 + q.ayx * v0, q.oy + q.axy * u0 + q.ayy * v0, q.axx * (u1 - u0), q.axy * (u1 - u0),
            q.ayx * (v1 - v0), q.ayy * (v1 - v0)};
}
inline Quad Offset(Quad q, float dx, float dy) {
    q.ox += dx;
    q.oy += dy;
    return q;
}

// How far outside [0, 1) a pixel centre may fall and still count as inside.
inline constexpr float Eps = 1e-5f;

// Steps of a quad's (u, v) per pixel of the frame.
struct Steps {
    float dudx, dvdx, dudy, dvdy;
};
inline std::optional<Steps> StepsOf(const Quad& q) {
    const float det = q.axx * q.ayy - q.axy * q.ayx;
    if (!(std::abs(det) >= 1e-9f)) return std::nullopt;  // flat, or not a number
    return Steps{q.ayy / det, -q.axy / det, -q.ayx / det, q.axx / det};
}

inline bool Upright(const Quad& q, const Clip& clip) { return q.axy == 0 && q.ayx == 0 && clip.turnedCount == 0; }

// The pixels of an upright rectangle: those whose centres it holds, within the clip.
inline Clip UprightPixels(const Surface& surface, const Quad& q, const Clip& clip) {
    const Clip c = Intersect(clip, {0, 0, surface.Width(), surface.Height()});
    const float xa = std::min(q.ox, q.ox + q.axx), xb = std::max(q.ox, q.ox + q.axx);
    const float ya = std::min(q.oy, q.oy + q.ayy), yb = std::max(q.oy, q.oy + q.ayy);
    return {std::max(c.x0, CeilPixel(xa - 0.5f)), std::max(c.y0, CeilPixel(ya - 0.5f)), std::min(c.x1, CeilPixel(xb - 0.5f)),
            std::min(c.y1, CeilPixel(yb - 0.5f))};
}

// The pixel box that Rasterise (and the axis-aligned FillSolid, which stays inside it) can touch.
inline Clip Bounds(const Quad& q, Clip clip, int width, int height) {
    clip = Intersect(clip, {0, 0, width, height});
    const float xs[4] = {q.ox, q.ox + q.axx, q.ox + q.ayx, q.ox + q.axx + q.ayx};
    const float ys[4] = {q.oy, q.oy + q.axy, q.oy + q.ayy, q.oy + q.axy + q.ayy};
    return {std::max(clip.x0, FloorPixel(*std::min_element(xs, xs + 4))),
            std::max(clip.y0, FloorPixel(*std::min_element(ys, ys + 4))),
            std::min(clip.x1, CeilPixel(*std::max_element(xs, xs + 4))),
            std::min(clip.y1, CeilPixel(*std::max_element(ys, ys + 4)))};
}

} // namespace Engine::Render::Detail
