#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Com::Ombrix::Utils {

// The proof a reward claim carries ("challenge" and "hash" of "bonus/login/rescue" and
// "totem/receive"), from the session token and a fresh random value. What the server must accept:
//
//   random value  16 bytes from a cryptographically strong source, drawn anew on every call
//   challenge     Base64 (RFC 4648, padded) of those 16 bytes: 24 characters
//   hash          Base64 of PBKDF2-HMAC-SHA1 (RFC 2898) with
//                   password   the token's UTF-8 bytes
//                   salt       the 16 random bytes
//                   iterations 1000
//                   key length 20 bytes
//                 : 28 characters
//
// So the server decodes the challenge, derives the key from the session's token and compares.
class HashUtils {
public:
    static constexpr std::size_t RandomValueLength = 16;
    static constexpr int Iterations = 1000;
    static constexpr std::size_t KeyLength = 20;

    // The token must not be empty; it is the signed-in session's.
    static void Generate(std::string_view token, std::string& challenge, std::string& hash);
    // The same from a given random value.
    static void Generate(std::string_view token, std::span<const std::uint8_t> randomValue, std::string& challenge,
                         std::string& hash);
};

} // namespace Com::Ombrix::Utils
