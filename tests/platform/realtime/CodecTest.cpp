/*
 * Checks the wire format in both directions: EncodeFrame turns a message into a length-prefixed
 * frame, while DecodeFrame and DecodePayload read it back or name the error. EveryType supplies a
 * body with all value types, used for the round trip and for cutting a frame at every byte. Other
 * tests pin the exact bytes, the limits on both sides, and the bad input that each direction must
 * refuse. The encoder is held to the decoder's rules, so that it does not produce a frame the
 * other end would reject.
 */
#include "platform/realtime/Codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Platform::Realtime;
using Bytes = std::vector<std::uint8_t>;

// Values sit where a codec slips: 200 does not fit a signed byte, -5000000000 needs more than 32
// bits, and there are an empty array, an empty string and an empty key. The object inner appears
// under both "ob" and "oa", which is allowed, since sharing is not a cycle.
ParamObjectPtr EveryType() {
    auto inner = ParamObject::NewInstance();
    inner->PutInt("a", 1);
    inner->PutParamObject("deeper", ParamObject::NewInstance());
    auto o = ParamObject::NewInstance();
    o->PutBool("bo", true);
    o->PutByte("by", 200);
    o->PutShort("sh", -2);
    o->PutInt("in", std::numeric_limits<std::int32_t>::min());
    o->PutLong("lo", -5'000'000'000LL);
    o->PutDouble("do", -0.0);
    o->PutUtfString("ut", "Zoë \xF0\x9F\x82\xA1");
    o->PutByteArray("ba", {0, 255});
    o->PutShortArray("sa", {std::numeric_limits<std::int16_t>::min(), 7});
    o->PutIntArray("ia", {});
    o->PutUtfStringArray("ua", {"x", ""});
    o->PutParamObject("ob", inner);
    o->PutParamObjectArray("oa", {inner, ParamObject::NewInstance()});
    o->PutUtfString("", "empty key");
    return o;
}

// Uses EXPECT because a function returning a value cannot use ASSERT. After a failed encoding the
// caller goes on with the frame from the result.
Bytes Encoded(const Message& message, const CodecLimits& limits = {}) {
    auto result = EncodeFrame(message, limits);
    EXPECT_EQ(result.error, CodecError::None) << CodecErrorText(result.error);
    return result.frame;
}

// An object nested `depth` deep, the outermost counting as 1.
ParamObjectPtr Nested(std::size_t depth) {
    auto root = ParamObject::NewInstance();
    auto at = root;
    // Starts at 1 because the root already counts as a level: a depth of 3 adds two children.
    for (std::size_t level = 1; level < depth; ++level) {
        auto child = ParamObject::NewInstance();
        at->PutParamObject("n", child);
        at = child;
    }
    return root;
}

TEST(CodecTest, RoundTripsEveryTypeAndNesting) {
    const Message message{MessageKind::ExtensionResponse, EveryType()};
    const auto decoded = DecodeFrame(Encoded(message));
    ASSERT_EQ(decoded.error, CodecError::None) << CodecErrorText(decoded.error);
    EXPECT_EQ(decoded.message.kind, MessageKind::ExtensionResponse);
    EXPECT_TRUE(decoded.message.body->Equals(*message.body)) << decoded.message.body->Dump();
    // Looks at the sign bit because -0.0 == 0.0 holds, so comparing the numbers would not notice a
    // lost sign.
    EXPECT_TRUE(std::signbit(decoded.message.body->GetDouble("do")));
}

// The layout is what the server reads: a big-endian length, the kind, then the object.
TEST(CodecTest, WritesTheDocumentedLayout) {
    auto body = ParamObject::NewInstance();
    body->PutShort("s", 0x0102);
    body->PutUtfStringArray("u", {"é"});
    // The length leaves out its own four bytes: 1 for the kind, 4 for the entry count, 6 for "s"
    // and 14 for "u" make 25, in a frame of 29 bytes.
    const Bytes expected = {
        0, 0, 0, 25,                 // payload length
        69,                          // ExtensionResponse
        0, 0, 0, 2,                  // two entries
        0, 1, 's', 3, 0x01, 0x02,    // "s": short
        0, 1, 'u', 11, 0, 0, 0, 1,   // "u": utf[] of one
        0, 0, 0, 2, 0xC3, 0xA9,      // "é"
    };
    EXPECT_EQ(Encoded(Message{MessageKind::ExtensionResponse, body}), expected);
}

TEST(CodecTest, LimitsAcceptWhatIsAtThemAndRejectWhatIsOver) {
    // Small enough for each limit to be reached by a tiny object, yet with room for the others.
    // Eleven ints take a payload of 57 bytes and eleven bool entries take 60, both under 64, so
    // they fail on their count and not on the frame size.
    const CodecLimits limits{.maxFrameSize = 64, .maxArrayLength = 10, .maxDepth = 3};
    const auto withInts = [](std::size_t count) {
        auto o = ParamObject::NewInstance();
        o->PutIntArray("a", std::vector<std::int32_t>(count, 1));
        return o;
    };
    const auto withKeys = [](std::size_t count) {
        auto o = ParamObject::NewInstance();
        for (std::size_t i = 0; i < count; ++i) o->PutBool(std::string(1, static_cast<char>('a' + i)), true);
        return o;
    };
    const auto withText = [](std::size_t payloadSize) {
        // kind, count, key length, key "t", tag, text length: 13 bytes before the text.
        auto o = ParamObject::NewInstance();
        // payloadSize must be at least 13, or the unsigned subtraction wraps around. The frame
        // limit applies to the payload without its header: 64 is accepted although the whole frame
        // is then 68 bytes long.
        o->PutUtfString("t", std::string(payloadSize - 13, 'x'));
        return o;
    };
    const struct {
        const char* name;
        ParamObjectPtr under;
        ParamObjectPtr over;
        CodecError error;
    } cases[] = {
        {"array length", withInts(10), withInts(11), CodecError::ArrayTooLong},
        {"object entries", withKeys(10), withKeys(11), CodecError::ArrayTooLong},
        {"depth", Nested(3), Nested(4), CodecError::TooDeep},
        {"frame size", withText(64), withText(65), CodecError::FrameTooLarge},
    };
    // Lets the oversized messages through the encoder, so that the decoder's own check is tested
    // and not just the encoder's.
    const CodecLimits unlimited{.maxFrameSize = 1 << 20, .maxArrayLength = 1 << 16, .maxDepth = 32};
    for (const auto& c : cases) {
        const Message under{MessageKind::ExtensionResponse, c.under};
        const auto decoded = DecodeFrame(Encoded(under, limits), limits);
        EXPECT_EQ(decoded.error, CodecError::None) << c.name;
        EXPECT_TRUE(decoded.message.body->Equals(*c.under)) << c.name;

        const Message over{MessageKind::ExtensionResponse, c.over};
        EXPECT_EQ(EncodeFrame(over, limits).error, c.error) << c.name;
        EXPECT_EQ(DecodeFrame(Encoded(over, unlimited), limits).error, c.error) << c.name;
    }
}

// Each payload breaks one rule, and the expected error also fixes the order of checks. The count
// 0xFFFFFFFF must be reported as too long, not as truncated, so the limit is applied before
// looking for the entries. In the text case 0xC3 opens a two-byte sequence that 0x28 cannot
// continue.
TEST(CodecTest, RejectsMalformedPayloads) {
    // Payloads after the frame header: kind, then the object.
    const struct {
        const char* name;
        Bytes payload;
        CodecError error;
    } cases[] = {
        {"empty", {}, CodecError::Truncated},
        {"unknown kind", {5, 0, 0, 0, 0}, CodecError::BadKind},
        {"unknown type tag", {69, 0, 0, 0, 1, 0, 1, 'k', 14, 0}, CodecError::BadTypeTag},
        {"bool of 2", {69, 0, 0, 0, 1, 0, 1, 'k', 1, 2}, CodecError::BadBool},
        {"key not UTF-8", {69, 0, 0, 0, 1, 0, 1, 0xFF, 2, 0}, CodecError::BadUtf8},
        {"text not UTF-8", {69, 0, 0, 0, 1, 0, 1, 'k', 7, 0, 0, 0, 2, 0xC3, 0x28}, CodecError::BadUtf8},
        {"count past the end", {69, 0, 0, 0, 1, 0, 1, 'k', 10, 0, 0, 0, 2, 0, 0, 0, 1}, CodecError::Truncated},
        {"huge count", {69, 0xFF, 0xFF, 0xFF, 0xFF}, CodecError::ArrayTooLong},
        {"entries past the end", {69, 0, 0, 0, 3, 0, 1, 'k', 1, 1}, CodecError::Truncated},
        {"bytes after the message", {69, 0, 0, 0, 0, 0}, CodecError::TrailingBytes},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodePayload(c.payload).error, c.error) << c.name;
}

TEST(CodecTest, EveryCutOfAFrameIsRejected) {
    const auto frame = Encoded(Message{MessageKind::ExtensionResponse, EveryType()});
    // A view into frame, which must outlive it. Dropping the header lets DecodePayload see the cut
    // itself instead of a mismatch with the announced length.
    const std::span<const std::uint8_t> payload(frame.begin() + FrameHeaderSize, frame.end());
    for (std::size_t size = 0; size < payload.size(); ++size) {
        // Any error will do, because which one comes up depends on where the cut falls.
        EXPECT_NE(DecodePayload(payload.first(size)).error, CodecError::None) << size;
    }
    // Here the header is whole and promises one byte more than there is; the next line has too few
    // bytes even for the four-byte header.
    EXPECT_EQ(DecodeFrame(std::span(frame).first(frame.size() - 1)).error, CodecError::Truncated);
    EXPECT_EQ(DecodeFrame(std::span(frame).first(3)).error, CodecError::Truncated);
}

TEST(CodecTest, RefusesToEncodeWhatCannotBeDecoded) {
    auto withNull = ParamObject::NewInstance();
    withNull->PutParamObjectArray("oa", {nullptr});
    auto badText = ParamObject::NewInstance();
    badText->PutUtfStringArray("u", {"\xC3"});
    auto longKey = ParamObject::NewInstance();
    // Key lengths are written in two bytes, so 65535 is the longest possible and this key is one
    // over.
    longKey->PutBool(std::string(65536, 'k'), true);
    auto cycle = ParamObject::NewInstance();
    // The encoder needs no cycle detection of its own: following "self" goes one level deeper each
    // time until the depth limit stops it. The object also owns itself now and would not be freed
    // without the removal at the end.
    cycle->PutParamObject("self", cycle);

    const struct {
        const char* name;
        ParamObjectPtr body;
        CodecError error;
    } cases[] = {
        {"null object", withNull, CodecError::NullObject},
        {"text not UTF-8", badText, CodecError::BadUtf8},
        {"key too long", longKey, CodecError::KeyTooLong},
        {"cycle", cycle, CodecError::TooDeep},
        {"null body", nullptr, CodecError::NullObject},
    };
    for (const auto& c : cases) {
        const auto result = EncodeFrame(Message{MessageKind::ExtensionRequest, c.body});
        EXPECT_EQ(result.error, c.error) << c.name;
        // A refused message leaves no partial frame behind that could be sent by mistake.
        EXPECT_TRUE(result.frame.empty()) << c.name;
    }
    cycle->RemoveElement("self");  // lets the object go
}

} // namespace
