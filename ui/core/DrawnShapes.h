#pragma once

#include <algorithm>
#include <cmath>

// Tests of a point against simple shapes, for pictures painted in code pixel by pixel (the client
// ships no pictures for its symbols, emojis and seats). Coordinates in any one unit.
namespace Com::Ombrix::View::Shapes {

inline float Distance(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }

inline bool Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1;
}

// Within `half` of the segment from (ax, ay) to (bx, by).
inline bool Stroke(float x, float y, float ax, float ay, float bx, float by, float half) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return Distance(x, y, ax + t * dx, ay + t * dy) <= half;
}

// A rectangle with rounded corners, grown by `grow` on every side.
inline bool Rounded(float x, float y, float left, float top, float right, float bottom, float radius, float grow = 0) {
    left -= grow, top -= grow, right += grow, bottom += grow, radius += grow;
    const float cx = std::clamp(x, left + radius, right - radius), cy = std::clamp(y, top + radius, bottom - radius);
    return Distance(x, y, cx, cy) <= radius;
}

} // namespace Com::Ombrix::View::Shapes
