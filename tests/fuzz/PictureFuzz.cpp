#include "platform/engine/Texture.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The input is a picture as a server would send it (PNG or JPEG bytes, or anything else). A picture
// that decodes has pixels for its whole size and encodes again; one that does not leaves the
// texture as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Texture texture(3, 2);
    if (!texture.LoadImage(std::span<const std::uint8_t>(data, size))) {
        if (texture.Width() != 3 || texture.Height() != 2 || texture.Pixels().size() != 3 * 2 * 4) __builtin_trap();
        return 0;
    }
    const auto width = static_cast<std::size_t>(texture.Width());
    const auto height = static_cast<std::size_t>(texture.Height());
    if (width < 1 || height < 1 || width > Engine::Texture::MaxSize || height > Engine::Texture::MaxSize)
        __builtin_trap();
    if (texture.Pixels().size() != width * height * 4) __builtin_trap();
    if (texture.EncodeToPNG().empty()) __builtin_trap();
    return 0;
}
