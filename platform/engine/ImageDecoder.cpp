#include "platform/engine/ImageDecoder.h"

#include "platform/engine/PngDecoder.h"
#include "platform/engine/RowShrinker.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Engine {
namespace {

using Size = ImageDecoder::Size;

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

bool IsJpeg(std::span<const std::uint8_t> data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::size_t ByteCount(Size size) {
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

// The smallest size the decompressor can scale to on its own that still covers the target: it
// then does most of the shrinking while decoding, at a fraction of the work and memory.
Size JpegDecodeSize(Size picture, Size target) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    Size best = picture;
    for (int i = 0; factors && i < count; ++i) {
        if (factors[i].num > factors[i].denom) continue;
        const Size scaled{TJSCALED(picture.width, factors[i]), TJSCALED(picture.height, factors[i])};
        if (scaled.width >= target.width && scaled.height >= target.height && scaled.width < best.width) best = scaled;
    }
    return best;
}

std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> data, int fitWidth, int fitHeight) {
    JpegDecoder jpeg;
    if (!jpeg.handle) return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    // Non-const for the older C API, which only reads it.
    auto* bytes = const_cast<unsigned char*>(data.data());
    const auto size = static_cast<unsigned long>(data.size());
    if (tjDecompressHeader3(jpeg.handle, bytes, size, &width, &height, &subsampling, &colourspace) != 0)
        return std::nullopt;
    if (!ImageDecoder::WithinLimit(width, height)) return std::nullopt;
    const Size target = ImageDecoder::Scaled({width, height}, fitWidth, fitHeight);
    const Size decodeSize = JpegDecodeSize({width, height}, target);
    DecodedImage decoded{decodeSize.width, decodeSize.height, std::vector<std::uint8_t>(ByteCount(decodeSize))};
    // A progressive picture with an absurd number of scans could keep the decoder busy without end.
    if (tjDecompress2(jpeg.handle, bytes, size, decoded.pixels.data(), decodeSize.width, 0, decodeSize.height,
                      TJPF_RGBA, TJFLAG_LIMITSCANS) != 0)
        return std::nullopt;
    return ImageDecoder::Fit(std::move(decoded), target);
}

} // namespace

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> data, int fitWidth, int fitHeight) {
    if (data.empty()) return std::nullopt;
    return IsJpeg(data) ? DecodeJpeg(data, fitWidth, fitHeight) : Detail::PngDecoder::Decode(data, fitWidth, fitHeight);
}

DecodedImage ImageDecoder::Fit(DecodedImage image, Size target) {
    if (target == Size{image.width, image.height}) return image;
    Detail::RowShrinker shrinker(image.width, image.height, target.width, target.height);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) shrinker.AddRow(image.pixels.data() + static_cast<std::size_t>(y) * stride);
    return shrinker.Take();
}

ImageDecoder::Size ImageDecoder::Scaled(Size picture, int fitWidth, int fitHeight) {
    const long long fw = std::max(fitWidth, 1), fh = std::max(fitHeight, 1);
    const long long w = picture.width, h = picture.height;
    if (w <= fw || h <= fh) return picture;
    // The side with the larger ratio reaches its fit exactly; the other is rounded up to cover its own.
    if (fw * h >= fh * w) return {static_cast<int>(fw), static_cast<int>((h * fw + w - 1) / w)};
    return {static_cast<int>((w * fh + h - 1) / h), static_cast<int>(fh)};
}

} // namespace Engine
