#pragma once

#include "platform/realtime/ParamObject.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Platform::Realtime {

// The wire format between the client and the game server.
//
// Every integer is big-endian. A connection carries a sequence of frames:
//
//   frame     := length:u32 payload           1 <= length <= CodecLimits::maxFrameSize
//   payload   := kind:u8 object               the message kind, then its body; nothing may follow
//   object    := count:u32 entry*count
//   entry     := keyLength:u16 key:UTF-8 tag:u8 value
//   value by tag (ParamType):
//     1 bool    u8, 0 or 1                     8 byte[]   count:u32 u8*count
//     2 byte    u8                             9 short[]  count:u32 i16*count
//     3 short   i16                           10 int[]    count:u32 i32*count
//     4 int     i32                           11 utf[]    count:u32 (length:u32 UTF-8)*count
//     5 long    i64                           12 object   object
//     6 double  IEEE 754 binary64             13 object[] count:u32 object*count
//     7 utf     length:u32 UTF-8
//
// Every count (object entries and array elements alike) is at most CodecLimits::maxArrayLength;
// objects nest at most CodecLimits::maxDepth deep, the message body being depth 1. Text must be
// valid UTF-8. A key given twice keeps the later value.
//
// Message bodies by kind (keys a receiver does not know are ignored):
//   from the client                            from the server
//    1 ClientHello      {"version": int}        64 ServerHello        {}
//    2 LoginRequest     {"zone": utf,           65 LoginSuccess       {}
//                        "userName": utf,       66 LoginError         {"errorCode": short, "errorMessage": utf}
//                        "password": utf,       67 Logout             {}
//                        "params": object}      68 ModeratorMessage   {"message": utf}
//    3 ExtensionRequest {"cmd": utf,            69 ExtensionResponse  {"cmd": utf, "params": object (optional)}
//                        "params": object}      70 KeepAliveAnswer    {}
//    4 KeepAlive        {}
//
// A connection opens with ClientHello, answered by ServerHello; the client sends KeepAlive while
// connected and the server answers each with KeepAliveAnswer.
enum class MessageKind : std::uint8_t {
    ClientHello = 1,
    LoginRequest = 2,
    ExtensionRequest = 3,
    KeepAlive = 4,
    ServerHello = 64,
    LoginSuccess = 65,
    LoginError = 66,
    Logout = 67,
    ModeratorMessage = 68,
    ExtensionResponse = 69,
    KeepAliveAnswer = 70,
};

inline constexpr std::int32_t ProtocolVersion = 1;
inline constexpr std::size_t FrameHeaderSize = 4;

bool IsServerMessage(MessageKind kind);

struct Message {
    MessageKind kind = MessageKind::KeepAlive;
    ParamObjectPtr body = ParamObject::NewInstance();
};

struct CodecLimits {
    std::size_t maxFrameSize = 1 << 20;    // bytes of a frame's payload
    std::size_t maxArrayLength = 1 << 16;  // entries of an object, elements of an array
    std::size_t maxDepth = 32;             // the decoder recurses once per level
};

enum class CodecError {
    None,
    Truncated,      // a length or count runs past the end of the frame
    TrailingBytes,  // the frame goes on after its message
    FrameTooLarge,
    ArrayTooLong,
    TooDeep,
    KeyTooLong,  // encoding a key of more than 65535 bytes
    BadKind,
    BadTypeTag,
    BadBool,
    BadUtf8,
    NullObject,  // encoding a null nested object
};

const char* CodecErrorText(CodecError error);

struct EncodeResult {
    std::vector<std::uint8_t> frame;  // header and payload; empty on error
    CodecError error = CodecError::None;
};

struct DecodeResult {
    Message message;
    CodecError error = CodecError::None;
};

// The whole frame, header included. Fails on what the decoder would reject.
EncodeResult EncodeFrame(const Message& message, const CodecLimits& limits = {});

// The payload length announced by a frame header of FrameHeaderSize bytes.
std::uint32_t ReadFrameLength(std::span<const std::uint8_t, FrameHeaderSize> header);

// A frame's payload, without its header.
DecodeResult DecodePayload(std::span<const std::uint8_t> payload, const CodecLimits& limits = {});

// Exactly one whole frame, header included.
DecodeResult DecodeFrame(std::span<const std::uint8_t> frame, const CodecLimits& limits = {});

} // namespace Platform::Realtime
