#include "platform/render/Surface.h"

#include <algorithm>
#include <cstring>

namespace Engine::Render {

void Surface::Resize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
}

void Surface::Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint8_t pixel[4] = {r, g, b, 255};
    if (_pixels.empty()) return;
    std::memcpy(_pixels.data(), pixel, 4);
    // Doubling copies: a few large memcpy calls instead of a write per byte.
    for (std::size_t done = 4; done < _pixels.size();) {
        const std::size_t n = std::min(done, _pixels.size() - done);
        std::memcpy(_pixels.data() + done, _pixels.data(), n);
        done += n;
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
