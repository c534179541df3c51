#pragma once

#include "platform/engine/DecodedImage.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Engine {

// Decodes PNG and JPEG pictures, scaled down to the size they are shown at. It holds nothing
// shared, so a worker thread may decode while the main thread draws.
class ImageDecoder {
public:
    // Pictures larger than this on either side are refused from their header, before any pixel is
    // allocated, so that a short file cannot make the client allocate without bound.
    static constexpr int MaxSize = 4096;

    static bool WithinLimit(long long width, long long height) {
        return width >= 1 && height >= 1 && width <= MaxSize && height <= MaxSize;
    }

    // A fit that keeps the picture as it is.
    static constexpr int Unbounded = MaxSize;

    struct Size {
        int width;
        int height;
        bool operator==(const Size&) const = default;
    };

    // The picture at its own size when that is at most fitWidth × fitHeight on one side, else
    // scaled down, aspect kept, to the smallest size that still covers fitWidth × fitHeight: a view
    // of that size, whether it stretches, fits or crops, then shows no coarser pixels than its own.
    // Never scaled up; fits below 1 count as 1. Nothing for other formats, damaged or cut pictures
    // and pictures over MaxSize.
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> data, int fitWidth = Unbounded,
                                              int fitHeight = Unbounded);

    // The size a width × height picture decodes to for that fit.
    static Size Scaled(Size picture, int fitWidth, int fitHeight);
    // The decoded picture shrunk to `target`, at most its own size on each side.
    static DecodedImage Fit(DecodedImage image, Size target);
};

} // namespace Engine
