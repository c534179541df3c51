/*
 * Wraps OpenSSL's digest, key derivation and random generator in functions that return owned
 * values and turn a failed library call into std::runtime_error. The text overload of the MD5
 * function only views the characters as bytes and passes them on to the span overload.
 */
#include "platform/base/Hash.h"

#include <fmt/format.h>
#include <limits>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace Base {

std::string Md5Hex(std::string_view text) {
    return Md5Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Md5Hex(std::span<const std::uint8_t> bytes) {
    // Large enough for any OpenSSL digest; `length` receives the size actually written, 16 for
    // MD5, which gives 32 digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations, std::size_t keyLength) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    // OpenSSL takes these lengths as int, so larger sizes are refused before the casts below could
    // change their value.
    if (keyLength == 0 || keyLength > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        password.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        salt.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::invalid_argument("PBKDF2 length out of range");
    Bytes key(keyLength);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(keyLength), key.data()) != 1)
        throw std::runtime_error("PBKDF2 derivation failed");
    return key;
}

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    // The size test comes first, so the cast to int is reached only with a count that fits.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("no random bytes available");
    return bytes;
}

} // namespace Base
