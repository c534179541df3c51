#include "platform/render/Surface.h"

#include <algorithm>

namespace Engine::Render {

void Surface::Resize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
}

void Surface::Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = r;
        _pixels[i + 1] = g;
        _pixels[i + 2] = b;
        _pixels[i + 3] = 255;
    }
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
