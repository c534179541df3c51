/*
 * Turns a colour function into a sprite and supplies the distance and blending steps such
 * functions are built from. Shapes give a signed distance, Cover makes it an alpha, and Over
 * combines the layers with alpha kept apart from the colour.
 */
#include "ui/look/Painting.h"

#include "platform/engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Com::Ombrix::View::Look {

Engine::Gui::SpritePtr Painted(const std::string& name, int width, int height,
                               const std::function<Engine::Color(float, float)>& paint, float border) {
    auto texture = std::make_shared<Engine::Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, paint(x + 0.5f, y + 0.5f));
    return std::make_shared<Engine::Gui::Sprite>(name,
                                                 Engine::Vector2{static_cast<float>(width), static_cast<float>(height)},
                                                 100.f, texture, Engine::Gui::SpriteBorder{border, border, border, border});
}

// A soft edge one pixel wide: -0.5 gives 1, 0 gives 0.5, 0.2 gives 0.3.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // Measured from the inner box left when r is taken off each side, so r must not exceed hw or
    // hh. With hw 24 and r 10, a point 20 right of the centre gives 6 - 10 = -4.
    const float qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float half) {
    const float dx = bx - ax, dy = by - ay;
    // The nearest point's place along the segment; the clamp rounds the ends. The two ends must
    // differ, or this divides by zero.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - half;
}

Engine::Color WithCover(Engine::Color color, float cover) { return {color.r, color.g, color.b, color.a * cover}; }

Engine::Color Over(Engine::Color under, Engine::Color top) {
    const float a = top.a + under.a * (1 - top.a);
    // Two clear layers would make the mix below divide by zero.
    if (a <= 0) return Engine::Color::Clear();
    const auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

} // namespace Com::Ombrix::View::Look
