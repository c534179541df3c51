/*
 * Uses one random value twice, Base64-encoded as the challenge and raw as the PBKDF2 salt, so the
 * challenge and hash of one call belong together and can't be mixed between calls.
 */
#include "core/utils/HashUtils.h"

#include "platform/base/Base64.h"
#include "platform/base/Hash.h"

namespace Com::Ombrix::Utils {

void HashUtils::Generate(std::string_view token, std::string& challenge, std::string& hash) {
    Generate(token, Base::RandomBytes(RandomValueLength), challenge, hash);
}

void HashUtils::Generate(std::string_view token, std::span<const std::uint8_t> randomValue, std::string& challenge,
                         std::string& hash) {
    challenge = Base::Base64Encode(randomValue);
    hash = Base::Base64Encode(Base::Pbkdf2HmacSha1(token, randomValue, Iterations, KeyLength));
}

} // namespace Com::Ombrix::Utils
