#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Decoded 8-bit RGBA pixels, rows from the top: width × height × 4 bytes.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace Engine
