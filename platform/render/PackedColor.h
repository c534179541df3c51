#pragma once

#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::Render::Detail {

// Colours are packed R, G, B, A from the low byte up.
inline std::uint32_t Pack(Engine::Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}
constexpr std::uint32_t Channel(std::uint32_t c, int i) { return (c >> (8 * i)) & 0xFF; }
constexpr std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}
constexpr std::uint32_t Mul(std::uint32_t a, std::uint32_t b) { return (a * b + 127) / 255; }
inline std::uint32_t Modulate(std::uint32_t a, std::uint32_t b) {
    return Rgba(Mul(Channel(a, 0), Channel(b, 0)), Mul(Channel(a, 1), Channel(b, 1)), Mul(Channel(a, 2), Channel(b, 2)),
                Mul(Channel(a, 3), Channel(b, 3)));
}
inline std::uint32_t WithAlpha(std::uint32_t c, std::uint32_t alpha) { return (c & 0xFFFFFF) | alpha << 24; }
inline std::uint32_t Darker(std::uint32_t c) {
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

} // namespace Engine::Render::Detail
