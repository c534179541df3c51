/*
 * Checks hashing, key derivation, Base64, identifiers and random numbers. The first three are
 * compared with published test vectors, so they must agree with other implementations byte for
 * byte. Identifiers are tested for form and distinctness, since their values cannot be predicted.
 * Random generators are tested by running two with the same seed side by side.
 */
#include "platform/base/Base64.h"
#include "platform/base/Guid.h"
#include "platform/base/Hash.h"
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <set>
#include <string>

namespace {

// Writes two digits per byte, so leading zeros survive and the text is twice as long as the input.
std::string Hex(const Base::Bytes& bytes) {
    std::string hex;
    for (auto b : bytes) hex += fmt::format("{:02x}", b);
    return hex;
}

// Takes the length from the view, so zero bytes inside a std::string are kept.
Base::Bytes BytesOf(std::string_view text) { return Base::Bytes(text.begin(), text.end()); }

TEST(HashTest, Md5MatchesRfc1321) {
    const struct {
        const char* text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        // The text and byte overloads must give the same digest.
        EXPECT_EQ(Base::Md5Hex(c.text), c.hex);
        EXPECT_EQ(Base::Md5Hex(BytesOf(c.text)), c.hex);
    }
    EXPECT_EQ(Base::Md5Hex("\u00e9"), Base::Md5Hex(Base::Bytes{0xC3, 0xA9}));  // of the UTF-8 bytes
}

TEST(HashTest, Pbkdf2HmacSha1MatchesRfc6070) {
    using namespace std::string_literals;
    // Lengths other than 20 matter because SHA-1 yields 20 bytes at a time: 25 needs a second
    // block, and 16 cuts the first one short. The literals with the s suffix keep their embedded
    // zero byte, where a plain C string would end.
    const struct {
        std::string password, salt;
        int iterations;
        std::size_t length;
        const char* hex;
    } cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"s, "sa\0lt"s, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Base::Pbkdf2HmacSha1(c.password, BytesOf(c.salt), c.iterations, c.length)), c.hex);
    }
    // Zero iterations or a zero length is an error and does not give an empty key.
    EXPECT_THROW(Base::Pbkdf2HmacSha1("p", BytesOf("s"), 0, 20), std::invalid_argument);
    EXPECT_THROW(Base::Pbkdf2HmacSha1("p", BytesOf("s"), 1, 0), std::invalid_argument);
}

TEST(Base64Test, MatchesRfc4648AndRoundTrips) {
    const struct {
        const char* text;
        const char* base64;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base::Base64Encode(std::string_view(c.text)), c.base64);
        EXPECT_EQ(Base::Base64Decode(c.base64), BytesOf(c.text));
    }
    // Covers the 256 byte values. As 256 is 85 groups of three plus one byte, the encoded text
    // also ends in padding.
    const Base::Bytes all = [] {
        Base::Bytes b;
        for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
        return b;
    }();
    EXPECT_EQ(Base::Base64Decode(Base::Base64Encode(all)), all);
    // Line breaks inside the text are skipped; other foreign characters, such as the exclamation
    // mark below, are refused.
    EXPECT_EQ(Base::Base64Decode("Zm9v\r\nYmFy"), BytesOf("foobar"));
}

TEST(Base64Test, DecodeRejectsMalformedText) {
    // Besides wrong lengths and misplaced padding, this has texts whose unused bits are not zero:
    // in "Zh==" the h carries a 1 in the four bits that are dropped, whereas "Zg==" has zeros
    // there. Refusing them leaves one spelling per value.
    for (const char* text : {"Z", "Zg=", "Zg", "Z===", "====", "Zg==Zg==", "Zm9v!mFy", "Zh==", "Zm9=", "Zm=v", "\xC3\xA9\xC3\xA9"}) {
        EXPECT_FALSE(Base::Base64Decode(text).has_value()) << text;
    }
}

TEST(GuidTest, NFormIsRandomVersion4InLowerCaseHex) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string guid = Base::NewGuidN();
        ASSERT_EQ(guid.size(), 32u);
        EXPECT_EQ(guid.find_first_not_of("0123456789abcdef"), std::string::npos) << guid;
        // In the form without dashes, digit 12 holds the version and digit 16 the variant, whose
        // top bits 10 allow 8, 9, a or b.
        EXPECT_EQ(guid[12], '4');
        EXPECT_NE(std::string("89ab").find(guid[16]), std::string::npos) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
    // Both must make the same calls in the same order, since each draw advances the state; one
    // extra draw on either side would break the later comparisons.
    Base::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int n = a.Range(-3, 4);
        EXPECT_EQ(n, b.Range(-3, 4));
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        const float f = a.Range(0.5f, 1.5f);
        EXPECT_EQ(f, b.Range(0.5f, 1.5f));
        EXPECT_GE(f, 0.5f);
        // The float range may include its upper bound, while the integer range excludes it.
        EXPECT_LE(f, 1.5f);
        const double d = a.NextDouble();
        EXPECT_EQ(d, b.NextDouble());
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    // An empty or reversed range gives the lower bound and does not fail.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    // The width of this range does not fit an int, so subtracting the bounds as ints would
    // overflow.
    const int wide = a.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());

    std::set<int> values;
    // Enough draws to meet 0, 1 and 2, and the fixed seed makes the outcome the same in each run.
    for (int i = 0; i < 200; ++i) values.insert(a.Range(0, 3));
    EXPECT_EQ(values, (std::set<int>{0, 1, 2}));

    // The default generator is shared, so it is seeded again just before the second draw to return
    // to the same state.
    Base::Random::Default().Seed(7);
    const int first = Base::Random::Default().Range(0, 1000);
    Base::Random::Default().Seed(7);
    EXPECT_EQ(Base::Random::Default().Range(0, 1000), first);
}

} // namespace
