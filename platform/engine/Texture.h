#pragma once

#include "platform/engine/DecodedImage.h"
#include "platform/engine/ImageDecoder.h"
#include "platform/engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

// A picture in memory: 8-bit RGBA pixels, rows from the top. Shared through std::shared_ptr by the
// views that show it; Destroy frees the pixels at once, whoever still holds the pointer.
class Texture {
public:
    // Decoded pictures larger than this on either side are refused, so that a short PNG header from a
    // server cannot make the client allocate without bound.
    static constexpr int MaxSize = ImageDecoder::MaxSize;

    // Transparent black. Sizes below 1 are taken as 1.
    Texture(int width, int height);
    // Takes the pixels over; a picture whose pixels do not match its size is taken as transparent.
    explicit Texture(DecodedImage image);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // width × height × 4 bytes, R G B A per pixel.
    std::span<const std::uint8_t> Pixels() const { return _pixels; }

    // Coordinates outside the texture are ignored (set) or read as clear (get).
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;

    // Replaces size and pixels with the decoded PNG or JPEG. Anything else (other formats, damaged
    // or oversized pictures, a destroyed texture) returns false and leaves the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> data);
    // Empty for a destroyed texture.
    std::vector<std::uint8_t> EncodeToPNG() const;

    Engine::FilterMode FilterMode() const { return _filterMode; }
    void SetFilterMode(Engine::FilterMode mode) { _filterMode = mode; }
    TextureWrapMode WrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { _wrapMode = mode; }

    // Frees the pixels; the texture then reads as 0 × 0.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

private:
    std::size_t Offset(int x, int y) const;
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    Engine::FilterMode _filterMode = Engine::FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    bool _destroyed = false;
};

} // namespace Engine
