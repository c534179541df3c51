#pragma once

#include "platform/engine/DecodedImage.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Engine::Detail {

// PNG for ImageDecoder. A plain picture is streamed row by row into its scaled size, so a large file
// costs a row and the result, never the picture whole; an interlaced one, whose rows come in
// passes, is decoded whole and then shrunk.
class PngDecoder {
public:
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> data, int fitWidth, int fitHeight);
};

} // namespace Engine::Detail
