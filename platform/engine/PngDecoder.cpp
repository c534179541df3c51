#include "platform/engine/PngDecoder.h"

#include "platform/engine/ImageDecoder.h"
#include "platform/engine/PngImage.h"
#include "platform/engine/RowShrinker.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace Engine::Detail {
namespace {

// What the stream's callbacks fill in.
struct Stream {
    int fitWidth;
    int fitHeight;
    bool interlaced = false;
    bool ended = false;
    std::optional<RowShrinker> shrinker;
};

// Frees libpng's reader on every way out.
struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Reader() {
        // Warnings are no business of the player's: a picture decodes or it does not.
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
        if (!png) return;
        // As strict as the whole-picture reader: a damaged chunk of any kind fails the picture.
        png_set_benign_errors(png, 0);
        info = png_create_info_struct(png);
    }
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
};

// libpng reports errors by a long jump back to here; nothing between it and the callbacks has a
// destructor to skip. An error raised on purpose (a size over the limit, interlacing) lands here too.
bool Feed(png_structp png, png_infop info, std::span<const std::uint8_t> data) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_process_data(png, info, const_cast<png_bytep>(data.data()), data.size());
    return true;
}

void OnInfo(png_structp png, png_infop info) {
    auto* stream = static_cast<Stream*>(png_get_progressive_ptr(png));
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Refused from the header, before a single row is allocated.
    if (!ImageDecoder::WithinLimit(width, height)) png_error(png, "too large");
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        stream->interlaced = true;
        png_error(png, "interlaced");
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "not RGBA");
    const auto source = ImageDecoder::Size{static_cast<int>(width), static_cast<int>(height)};
    const auto target = ImageDecoder::Scaled(source, stream->fitWidth, stream->fitHeight);
    stream->shrinker.emplace(source.width, source.height, target.width, target.height);
}

void OnRow(png_structp png, png_bytep row, png_uint_32, int) {
    auto* stream = static_cast<Stream*>(png_get_progressive_ptr(png));
    if (row && stream->shrinker) stream->shrinker->AddRow(row);
}

void OnEnd(png_structp png, png_infop) { static_cast<Stream*>(png_get_progressive_ptr(png))->ended = true; }

std::optional<DecodedImage> DecodeWhole(std::span<const std::uint8_t> data, int fitWidth, int fitHeight) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size())) return std::nullopt;
    if (!ImageDecoder::WithinLimit(png.image.width, png.image.height)) return std::nullopt;
    png.image.format = PNG_FORMAT_RGBA;
    const auto source = ImageDecoder::Size{static_cast<int>(png.image.width), static_cast<int>(png.image.height)};
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, pixels.data(), 0, nullptr)) return std::nullopt;
    const auto target = ImageDecoder::Scaled(source, fitWidth, fitHeight);
    return ImageDecoder::Fit({source.width, source.height, std::move(pixels)}, target);
}

} // namespace

std::optional<DecodedImage> PngDecoder::Decode(std::span<const std::uint8_t> data, int fitWidth, int fitHeight) {
    Stream stream{fitWidth, fitHeight, false, false, std::nullopt};
    {
        Reader reader;
        if (!reader.info) return std::nullopt;
        png_set_progressive_read_fn(reader.png, &stream, OnInfo, OnRow, OnEnd);
        if (!Feed(reader.png, reader.info, data) && !stream.interlaced) return std::nullopt;
    }
    if (stream.interlaced) return DecodeWhole(data, fitWidth, fitHeight);
    // A file cut short ends without an error, but before its end chunk.
    if (!stream.ended || !stream.shrinker || !stream.shrinker->Complete()) return std::nullopt;
    return stream.shrinker->Take();
}

} // namespace Engine::Detail
