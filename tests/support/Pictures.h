#pragma once

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Testing {

// Picture files made on the spot, so that no test reads a sample file.
class Pictures {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Paint = std::function<std::array<std::uint8_t, 4>(int x, int y)>;

    // An RGBA PNG whose pixel at (x, y) is paint(x, y), written by libpng itself a row at a time (so
    // a large one costs its file, not its pixels), its rows in order or interlaced in seven passes.
    static Bytes Png(int width, int height, const Paint& paint, bool interlaced = false) {
        Bytes png;
        // Without a jump target a libpng error aborts the test, which is what it should do here.
        png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(writer);
        png_set_write_fn(
            writer, &png,
            [](png_structp w, png_bytep data, png_size_t size) {
                auto* out = static_cast<Bytes*>(png_get_io_ptr(w));
                out->insert(out->end(), data, data + size);
            },
            nullptr);
        png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(writer, info);
        const int passes = png_set_interlace_handling(writer);
        Bytes row(static_cast<std::size_t>(width) * 4);
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const auto p = paint(x, y);
                    std::copy(p.begin(), p.end(), row.begin() + static_cast<std::ptrdiff_t>(x) * 4);
                }
                png_write_row(writer, row.data());
            }
        png_write_end(writer, nullptr);
        png_destroy_write_struct(&writer, &info);
        return png;
    }

    // A JPEG of one colour, written by TurboJPEG itself.
    static Bytes SolidJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Bytes pixels;
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b});
        tjhandle handle = tjInitCompress();
        unsigned char* out = nullptr;
        unsigned long size = 0;
        const int failed = tjCompress2(handle, pixels.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_444, 95, 0);
        Bytes jpeg = failed ? Bytes() : Bytes(out, out + size);
        tjFree(out);
        tjDestroy(handle);
        if (failed) throw std::runtime_error("the JPEG was not written");
        return jpeg;
    }

    // A PNG signature and a header chunk claiming width × height, its checksum right, and nothing
    // after it: what a hostile server sends to make a client allocate.
    static Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
        static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        static constexpr std::uint8_t type[] = {'I', 'H', 'D', 'R'};
        static constexpr std::uint8_t layout[] = {8, 6, 0, 0, 0};  // 8 bits, RGBA, no interlace
        Bytes png;
        for (const std::uint8_t byte : signature) png.push_back(byte);
        Append(png, 13);
        const std::size_t chunk = png.size();
        for (const std::uint8_t byte : type) png.push_back(byte);
        Append(png, width);
        Append(png, height);
        for (const std::uint8_t byte : layout) png.push_back(byte);
        std::uint32_t crc = 0xffffffffu;
        for (std::size_t i = chunk; i < png.size(); ++i) {
            crc ^= png[i];
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        Append(png, ~crc);
        return png;
    }

private:
    static void Append(Bytes& bytes, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
};

} // namespace Testing
