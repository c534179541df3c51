#include "platform/engine/ImageDecoder.h"

#include "platform/engine/PngImage.h"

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

bool WithinLimit(long long width, long long height) {
    return width >= 1 && height >= 1 && width <= ImageDecoder::MaxSize && height <= ImageDecoder::MaxSize;
}

std::size_t ByteCount(Size size) {
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

// Each target pixel is the mean of the source block it covers, weighted by alpha, so that the colour
// of clear pixels does not bleed into the edges of what is drawn.
DecodedImage Shrink(const DecodedImage& source, Size target) {
    const auto bound = [](int index, int from, int to) {
        return static_cast<int>(static_cast<long long>(index) * from / to);
    };
    std::vector<int> columns(static_cast<std::size_t>(target.width) + 1);
    for (int x = 0; x <= target.width; ++x) columns[static_cast<std::size_t>(x)] = bound(x, source.width, target.width);

    DecodedImage shrunk{target.width, target.height, std::vector<std::uint8_t>(ByteCount(target))};
    const std::size_t stride = static_cast<std::size_t>(source.width) * 4;
    std::uint8_t* out = shrunk.pixels.data();
    for (int ty = 0; ty < target.height; ++ty) {
        const int y0 = bound(ty, source.height, target.height);
        const int y1 = bound(ty + 1, source.height, target.height);
        for (int tx = 0; tx < target.width; ++tx) {
            const int x0 = columns[static_cast<std::size_t>(tx)];
            const int x1 = columns[static_cast<std::size_t>(tx) + 1];
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* p = source.pixels.data() + static_cast<std::size_t>(y) * stride +
                                        static_cast<std::size_t>(x0) * 4;
                for (int x = x0; x < x1; ++x, p += 4) {
                    r += std::uint64_t{p[0]} * p[3];
                    g += std::uint64_t{p[1]} * p[3];
                    b += std::uint64_t{p[2]} * p[3];
                    a += p[3];
                }
            }
            const auto count = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
            if (a > 0) {
                out[0] = static_cast<std::uint8_t>((r + a / 2) / a);
                out[1] = static_cast<std::uint8_t>((g + a / 2) / a);
                out[2] = static_cast<std::uint8_t>((b + a / 2) / a);
            }
            out[3] = static_cast<std::uint8_t>((a + count / 2) / count);
            out += 4;
        }
    }
    return shrunk;
}

DecodedImage FitTo(DecodedImage decoded, Size target) {
    if (target == Size{decoded.width, decoded.height}) return decoded;
    return Shrink(decoded, target);
}

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> data, int fitWidth, int fitHeight) {
    Detail::PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size())) return std::nullopt;
    if (!WithinLimit(png.image.width, png.image.height)) return std::nullopt;
    png.image.format = PNG_FORMAT_RGBA;
    DecodedImage decoded{static_cast<int>(png.image.width), static_cast<int>(png.image.height),
                         std::vector<std::uint8_t>(PNG_IMAGE_SIZE(png.image))};
    if (!png_image_finish_read(&png.image, nullptr, decoded.pixels.data(), 0, nullptr)) return std::nullopt;
    const Size target = ImageDecoder::Scaled({decoded.width, decoded.height}, fitWidth, fitHeight);
    return FitTo(std::move(decoded), target);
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
    if (!WithinLimit(width, height)) return std::nullopt;
    const Size target = ImageDecoder::Scaled({width, height}, fitWidth, fitHeight);
    const Size decodeSize = JpegDecodeSize({width, height}, target);
    DecodedImage decoded{decodeSize.width, decodeSize.height, std::vector<std::uint8_t>(ByteCount(decodeSize))};
    // A progressive picture with an absurd number of scans could keep the decoder busy without end.
    if (tjDecompress2(jpeg.handle, bytes, size, decoded.pixels.data(), decodeSize.width, 0, decodeSize.height,
                      TJPF_RGBA, TJFLAG_LIMITSCANS) != 0)
        return std::nullopt;
    return FitTo(std::move(decoded), target);
}

} // namespace

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> data, int fitWidth, int fitHeight) {
    if (data.empty()) return std::nullopt;
    return IsJpeg(data) ? DecodeJpeg(data, fitWidth, fitHeight) : DecodePng(data, fitWidth, fitHeight);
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
