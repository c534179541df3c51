/*
 * Draws sixteen random bytes, overwrites the bits that mark version and variant, and writes each
 * byte as two hexadecimal digits.
 */
#include "platform/base/Guid.h"

#include "platform/base/Hash.h"

#include <fmt/format.h>

namespace Base {

std::string NewGuidN() {
    Bytes bytes = RandomBytes(16);
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    for (auto b : bytes) text += fmt::format("{:02x}", b);
    return text;
}

} // namespace Base
