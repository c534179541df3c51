/*
 * Draws filled shapes into a texture, smoothing edges by testing several points in each pixel. A
 * drawing method reduces its shape to a bounding box and a yes-or-no test for a point, and one
 * shared template turns these into pixels and blends the colour over what is there. The placement
 * and the clip are state that lasts between calls, so they must be set before the shapes they are
 * meant for, and shapes drawn later cover earlier ones.
 */
#include "world/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace World {

namespace {

using Engine::Color;
using Engine::Vector2;

// Samples per pixel along each axis: enough for smooth edges at the sizes a client asks for.
constexpr int Samples = 3;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

} // namespace

PictureCanvas::PictureCanvas(int width, int height) : _texture(width, height) {
    const int shorter = std::min(_texture.Width(), _texture.Height());
    // The shorter side spans 100 units: a 256 by 128 picture has 1.28 pixels per unit and an
    // extent of 100 by 50. Both sides must be above zero, because the extent divides by this
    // scale.
    _scale = static_cast<float>(shorter) / 100.0f;
    _extent = {static_cast<float>(_texture.Width()) / 2 / _scale, static_cast<float>(_texture.Height()) / 2 / _scale};
}

void PictureCanvas::Place(Vector2 offset, float scale) {
    _offset = offset;
    // Shape divides by this scale, so zero or a negative value falls back to 1.
    _placeScale = scale > 0 ? scale : 1;
}

void PictureCanvas::ClipToDisc(Vector2 centre, float radius) {
    // The disc is stored in canvas units, so a later Place does not move it. With offset {10, 0}
    // and scale 0.5, a disc at {20, 0} of radius 40 is kept at {20, 0} with radius 20. A second
    // call replaces the first disc; the two are not intersected.
    _clip = Clip{_offset + centre * _placeScale, radius * _placeScale};
}

// The box and the points given to `inside` are in the shape's own units, before placement. The box
// must enclose the whole shape, since pixels beyond it are not tested.
template <typename Inside>
void PictureCanvas::Shape(Vector2 localMin, Vector2 localMax, Color color, const Inside& inside) {
    const Vector2 min = _offset + localMin * _placeScale;
    const Vector2 max = _offset + localMax * _placeScale;
    const auto toPixel = [this](float unit, float extent) { return (unit + extent) * _scale; };
    // Rounding outwards keeps partly covered edge pixels, and clamping keeps the loops within the
    // texture. A shape wholly off the picture leaves an empty range and draws nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(toPixel(min.x, _extent.x))));
    const int y0 = std::max(0, static_cast<int>(std::floor(toPixel(min.y, _extent.y))));
    const int x1 = std::min(_texture.Width(), static_cast<int>(std::ceil(toPixel(max.x, _extent.x))) + 1);
    const int y1 = std::min(_texture.Height(), static_cast<int>(std::ceil(toPixel(max.y, _extent.y))) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    // Samples sit at 1/6, 1/2 and 5/6 of the pixel on each axis, converted back
                    // from pixels to canvas units.
                    const Vector2 point{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / Samples) / _scale - _extent.x,
                                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / Samples) / _scale - _extent.y};
                    // The clip is tested for each sample, not each pixel, so its edge comes out as
                    // smooth as a shape's.
                    if (_clip && (point - _clip->centre).SqrMagnitude() > _clip->radius * _clip->radius) continue;
                    if (inside((point - _offset) / _placeScale)) ++hits;
                }
            // Four hits of nine give a coverage of 4/9; a pixel without hits stays untouched.
            if (hits > 0) Blend(x, y, color, static_cast<float>(hits) / (Samples * Samples));
        }
}

// Lays the colour over the pixel with alpha kept apart from the channels. Half-transparent over
// opaque gives alpha 0.5, kept 0.5 and out 1, so each channel becomes the mean of the two.
void PictureCanvas::Blend(int x, int y, Color color, float coverage) {
    const Color below = _texture.GetPixel(x, y);
    const float alpha = color.a * coverage;
    const float kept = below.a * (1 - alpha);
    const float out = alpha + kept;
    // Dividing by the resulting alpha undoes the weighting; when both layers are fully transparent
    // it is zero, and the channels become 0 instead.
    const auto mix = [&](float top, float bottom) { return out > 0 ? (top * alpha + bottom * kept) / out : 0.0f; };
    _texture.SetPixel(x, y, {mix(color.r, below.r), mix(color.g, below.g), mix(color.b, below.b), out});
}

void PictureCanvas::Fill(Color color) {
    // The extent is measured in unplaced units, so the placement is set aside for this one shape
    // and then restored. The clip stays in force.
    const Vector2 offset = _offset;
    const float scale = _placeScale;
    Place({0, 0}, 1);
    Shape(-_extent, _extent, color, [](Vector2) { return true; });
    Place(offset, scale);
}

void PictureCanvas::Disc(Vector2 centre, float radius, Color color) {
    Ellipse(centre, {radius, radius}, color);
}

void PictureCanvas::Ellipse(Vector2 centre, Vector2 radii, Color color) {
    // The test below divides by both radii. A Disc of radius zero ends here too.
    if (radii.x <= 0 || radii.y <= 0) return;
    Shape(centre - radii, centre + radii, color, [&](Vector2 p) {
        const Vector2 d = p - centre;
        return (d.x * d.x) / (radii.x * radii.x) + (d.y * d.y) / (radii.y * radii.y) <= 1;
    });
}

void PictureCanvas::Arc(Vector2 centre, float inner, float outer, float from, float to, Color color) {
    constexpr float Turn = 2 * std::numbers::pi_v<float>;
    // Brings the sweep into 0 up to a full turn, whichever way the angles wrap: from 3π/2 to π/2
    // gives π. The second fmod is needed because the first keeps the sign of a negative
    // difference.
    const float span = std::fmod(std::fmod(to - from, Turn) + Turn, Turn);
    Shape(centre - Vector2{outer, outer}, centre + Vector2{outer, outer}, color, [&](Vector2 p) {
        const Vector2 d = p - centre;
        const float distance = d.SqrMagnitude();
        if (distance < inner * inner || distance > outer * outer) return false;
        const float angle = std::fmod(std::fmod(std::atan2(d.y, d.x) - from, Turn) + Turn, Turn);
        // A full turn wraps to a span of 0, so 0 means the whole ring; equal angles therefore draw
        // a ring as well.
        return span == 0 || angle <= span;
    });
}

void PictureCanvas::Box(Vector2 min, Vector2 max, Color color, float corner) {
    // A corner past half the shorter side would make the shrunken box turn inside out. The clamp
    // needs max to be no less than min on both axes.
    corner = std::clamp(corner, 0.0f, std::min(max.x - min.x, max.y - min.y) / 2);
    Shape(min, max, color, [&](Vector2 p) {
        if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return false;
        // Distance from the box shrunk by the corner's radius: round corners, straight sides.
        const float dx = std::max({min.x + corner - p.x, 0.0f, p.x - (max.x - corner)});
        const float dy = std::max({min.y + corner - p.y, 0.0f, p.y - (max.y - corner)});
        return dx * dx + dy * dy <= corner * corner;
    });
}

void PictureCanvas::Line(Vector2 from, Vector2 to, float width, Color color) {
    const float half = width / 2;
    const Vector2 min{std::min(from.x, to.x) - half, std::min(from.y, to.y) - half};
    const Vector2 max{std::max(from.x, to.x) + half, std::max(from.y, to.y) + half};
    const Vector2 along = to - from;
    // This is the squared length, which is what the projection below divides by.
    const float length = along.SqrMagnitude();
    Shape(min, max, color, [&](Vector2 p) {
        // The nearest point of the segment, as a fraction of its way; clamping makes the round
        // ends. From {0, 0} to {10, 0} with width 4, the point {12, 0} gets t = 1 and lies 2 away,
        // so it is inside. Equal ends keep t at 0 and draw a disc.
        const float t = length > 0 ? std::clamp(Dot(p - from, along) / length, 0.0f, 1.0f) : 0.0f;
        return (p - (from + along * t)).SqrMagnitude() <= half * half;
    });
}

void PictureCanvas::Polygon(std::span<const Vector2> points, Color color) {
    if (points.size() < 3) return;
    Vector2 min = points[0], max = points[0];
    for (const Vector2 point : points) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
    }
    Shape(min, max, color, [&](Vector2 p) {
        bool inside = false;
        // Starting j at the last point closes the outline without the caller repeating the first.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 a = points[i], b = points[j];
            // Counts the edges crossed to the right of the point. Comparing with > at both ends
            // counts a shared corner once and leaves out level edges, so the division is never by
            // zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    });
}

} // namespace World
