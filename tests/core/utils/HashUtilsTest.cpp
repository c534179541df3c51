/*
 * Checks the challenge and proof pair made from a session token, once with random bytes drawn
 * inside the call and once with bytes passed in. The first form must differ from call to call, the
 * second must be repeatable, which is what allows a comparison with fixed texts.
 */
#include "core/utils/HashUtils.h"

#include "platform/base/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Utils::HashUtils;

TEST(HashUtilsTest, EveryCallDrawsANewChallengeAndProof) {
    std::string challenge1, hash1, challenge2, hash2;
    HashUtils::Generate("session-token-42", challenge1, hash1);
    HashUtils::Generate("session-token-42", challenge2, hash2);
    EXPECT_NE(challenge1, challenge2);
    EXPECT_NE(hash1, hash2);
    // The challenge is the Base64 text of the random bytes, so decoding it gives their number
    // back.
    const auto random = Base::Base64Decode(challenge1);
    ASSERT_TRUE(random);
    EXPECT_EQ(random->size(), HashUtils::RandomValueLength);
}

// The value the server computes for this token and random value.
TEST(HashUtilsTest, TheSameRandomValueAndTokenGiveTheSameProof) {
    std::vector<std::uint8_t> random(16);
    // The bytes 0 to 15 make the challenge predictable.
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<std::uint8_t>(i);
    // Two rounds show that no state is carried from one call to the next.
    for (int call = 0; call < 2; ++call) {
        std::string challenge, hash;
        HashUtils::Generate("session-token-42", random, challenge, hash);
        EXPECT_EQ(challenge, "AAECAwQFBgcICQoLDA0ODw==");
        EXPECT_EQ(hash, "6mdrUNHOSxPsuQSrjAasshaS8us=");
    }
    std::string challenge, hash;
    // Only the token differs here, so a changed proof shows that the token goes into it.
    HashUtils::Generate("session-token-43", random, challenge, hash);
    EXPECT_NE(hash, "6mdrUNHOSxPsuQSrjAasshaS8us=");
}

} // namespace
