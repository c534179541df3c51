#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Base {

using Bytes = std::vector<std::uint8_t>;

// MD5 as 32 lower-case hexadecimal digits: of a text's UTF-8 bytes, or of bytes.
std::string Md5Hex(std::string_view text);
std::string Md5Hex(std::span<const std::uint8_t> bytes);

// PBKDF2 with HMAC-SHA1: `keyLength` bytes derived from the password (taken as its UTF-8 bytes)
// and the salt. Throws std::invalid_argument for fewer than one iteration or a zero-length key.
Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations, std::size_t keyLength);

// Cryptographically strong random bytes.
Bytes RandomBytes(std::size_t count);

} // namespace Base
