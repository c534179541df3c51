#include "platform/engine/Texture.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

float ToChannel(std::uint8_t byte) { return static_cast<float>(byte) / 255.0f; }

// Frees what libpng's simplified API holds, on every way out.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

// Frees the TurboJPEG decompressor on every way out.
struct JpegDecoder {
    tjhandle handle = tjInitDecompress();
    JpegDecoder() = default;
    ~JpegDecoder() {
        if (handle) tjDestroy(handle);
    }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;
};

bool IsJpeg(std::span<const std::uint8_t> data) { return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF; }

} // namespace

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4) {}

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
    if (_destroyed || data.empty()) return false;
    return IsJpeg(data) ? LoadJpeg(data) : LoadPng(data);
}

bool Texture::LoadJpeg(std::span<const std::uint8_t> data) {
    JpegDecoder jpeg;
    if (!jpeg.handle) return false;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    // Non-const for the older C API, which only reads it.
    auto* bytes = const_cast<unsigned char*>(data.data());
    const auto size = static_cast<unsigned long>(data.size());
    if (tjDecompressHeader3(jpeg.handle, bytes, size, &width, &height, &subsampling, &colourspace) != 0) return false;
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize) return false;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // A progressive picture with an absurd number of scans could keep the decoder busy without end.
    if (tjDecompress2(jpeg.handle, bytes, size, pixels.data(), width, 0, height, TJPF_RGBA, TJFLAG_LIMITSCANS) != 0)
        return false;
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    return true;
}

bool Texture::LoadPng(std::span<const std::uint8_t> data) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size())) return false;
    if (png.image.width > static_cast<png_uint_32>(MaxSize) || png.image.height > static_cast<png_uint_32>(MaxSize))
        return false;
    png.image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, pixels.data(), 0, nullptr)) return false;
    _width = static_cast<int>(png.image.width);
    _height = static_cast<int>(png.image.height);
    _pixels = std::move(pixels);
    return true;
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    if (_destroyed) return {};
    PngImage png;
    png.image.width = static_cast<png_uint_32>(_width);
    png.image.height = static_cast<png_uint_32>(_height);
    png.image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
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
