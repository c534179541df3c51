/*
 * Keeps RGBA pixels in one byte vector and converts them to and from float colours, decoded images
 * and PNG data. Width, height and buffer length change together, which lets a Contains check
 * followed by Offset serve as the whole bounds test for pixel access. Destroy leaves a zero size
 * and a flag, and the flag stops later loading and encoding.
 */
#include "platform/engine/Texture.h"

#include "platform/engine/PngImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

// Clamps first, then rounds to nearest, so 0.5 becomes 127.5 and is stored as 128, while 1.7 is
// stored as 255.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

float ToChannel(std::uint8_t byte) { return static_cast<float>(byte) / 255.0f; }

} // namespace

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4) {}

Texture::Texture(DecodedImage image)
    : _width(std::max(image.width, 1)), _height(std::max(image.height, 1)), _pixels(std::move(image.pixels)) {
    const std::size_t bytes = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
    // An image of size 0 × 0 with no pixels counts as 1 × 1 and gets four zero bytes here.
    if (_pixels.size() != bytes) _pixels.assign(bytes, 0);
}

std::size_t Texture::Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
}

void Texture::SetPixel(int x, int y, Color color) {
    if (!Contains(x, y)) return;
    std::uint8_t* p = _pixels.data() + Offset(x, y);
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (!Contains(x, y)) return Color::Clear();
    const std::uint8_t* p = _pixels.data() + Offset(x, y);
    return {ToChannel(p[0]), ToChannel(p[1]), ToChannel(p[2]), ToChannel(p[3])};
}

bool Texture::LoadImage(std::span<const std::uint8_t> data) {
    if (_destroyed) return false;
    // Decoded into a local, so a failure returns before width, height or pixels are touched.
    auto decoded = ImageDecoder::Decode(data);
    if (!decoded) return false;
    _width = decoded->width;
    _height = decoded->height;
    _pixels = std::move(decoded->pixels);
    return true;
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    if (_destroyed) return {};
    Detail::PngImage png;
    png.image.width = static_cast<png_uint_32>(_width);
    png.image.height = static_cast<png_uint_32>(_height);
    png.image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Given no buffer, libpng reports the size it needs; the second call writes and sets the size
    // to what it used.
    if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, _pixels.data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> encoded(size);
    if (!png_image_write_to_memory(&png.image, encoded.data(), &size, 0, _pixels.data(), 0, nullptr)) return {};
    encoded.resize(size);
    return encoded;
}

void Texture::Destroy() {
    _destroyed = true;
    _width = _height = 0;
    _pixels = {};
}

} // namespace Engine
