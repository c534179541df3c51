#include "platform/realtime/Codec.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

using namespace Platform::Realtime;

// Whatever decodes must encode again to a frame that decodes to the same message.
void CheckRoundTrip(const DecodeResult& decoded) {
    if (decoded.error != CodecError::None) return;
    const auto encoded = EncodeFrame(decoded.message);
    if (encoded.error != CodecError::None) __builtin_trap();
    const auto again = DecodeFrame(encoded.frame);
    if (again.error != CodecError::None || again.message.kind != decoded.message.kind ||
        !again.message.body->Equals(*decoded.message.body)) {
        __builtin_trap();
    }
    (void)decoded.message.body->Dump();
}

} // namespace

// The input is what a server could send: a whole frame; it is also tried as a bare payload, so
// that the fuzzer need not find a matching length header to reach the object decoder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckRoundTrip(DecodeFrame(bytes));
    CheckRoundTrip(DecodePayload(bytes));
    return 0;
}
