/*
 * Keeps the frame's pixels in one tightly packed RGBA array that can be resized, filled with an
 * opaque colour inside a rectangle, or copied out as a texture of float colours.
 */
#include "platform/render/Surface.h"

#include <algorithm>
#include <cstring>

namespace Engine::Render {

// Sizes below 1 become 1. Every byte, alpha included, is zero until something clears or paints it.
void Surface::Resize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
}

void Surface::Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, int x0, int y0, int x1, int y1) {
    x0 = std::clamp(x0, 0, _width);
    x1 = std::clamp(x1, x0, _width);
    y0 = std::clamp(y0, 0, _height);
    y1 = std::clamp(y1, y0, _height);
    if (x0 == x1 || y0 == y1) return;
    const std::uint8_t pixel[4] = {r, g, b, 255};
    std::uint8_t* first = Row(y0) + static_cast<std::size_t>(x0) * 4;
    const std::size_t size = static_cast<std::size_t>(x1 - x0) * 4;
    std::memcpy(first, pixel, 4);
    // Doubling copies: a few large memcpy calls instead of a write per byte.
    for (std::size_t done = 4; done < size;) {
        const std::size_t n = std::min(done, size - done);
        // n is at most what is already filled, so source and destination never overlap: a 5-pixel
        // row of 20 bytes grows 4, 8, 16, 20.
        std::memcpy(first + done, first, n);
        done += n;
    }
    for (int y = y0 + 1; y < y1; ++y) std::memcpy(Row(y) + static_cast<std::size_t>(x0) * 4, first, size);
}

std::shared_ptr<Texture> Surface::ToTexture() const {
    auto texture = std::make_shared<Texture>(_width, _height);
    for (int y = 0; y < _height; ++y) {
        const std::uint8_t* p = Row(y);
        for (int x = 0; x < _width; ++x, p += 4)
            texture->SetPixel(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
    }
    return texture;
}

} // namespace Engine::Render
