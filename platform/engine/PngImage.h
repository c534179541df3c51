#pragma once

#include <png.h>

namespace Engine::Detail {

// Frees what libpng's simplified API holds, on every way out.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

} // namespace Engine::Detail
