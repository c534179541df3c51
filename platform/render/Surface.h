#pragma once

#include "platform/engine/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Render {

// An opaque frame being drawn: 8-bit RGBA pixels, rows from the top.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    std::uint8_t* Row(int y) { return _pixels.data() + static_cast<std::size_t>(y) * _width * 4; }
    const std::uint8_t* Row(int y) const { return _pixels.data() + static_cast<std::size_t>(y) * _width * 4; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) { Clear(r, g, b, 0, 0, _width, _height); }
    // Only the pixels of columns [x0, x1) in rows [y0, y1).
    void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, int x0, int y0, int x1, int y1);

    // A copy as an engine texture (for tests and PNG files).
    std::shared_ptr<Texture> ToTexture() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Engine::Render
