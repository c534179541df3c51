#include "webservice/auth/AuthToken.h"
#include "webservice/core/Response.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace Com::Ombrix::WebService;

// A reply either reads, with data exactly when its code is 200, or is unreadable; nothing else
// may come out of the parser or a record's constructor.
void Check(const std::string& body, const ContentType& type, bool dataMayBeNone) {
    try {
        const Response response(body, type, 200, ForwardData());
        const bool ok = response.Code == ResponseCode::Ok;
        if (!ok && response.Data.has_value()) __builtin_trap();
        if (ok && !response.Data.has_value() && !dataMayBeNone) __builtin_trap();
        if (ok && !response.RawData) __builtin_trap();
    } catch (const UnreadableReply&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    Check(body, ContentType::Integer(), false);
    Check(body, ContentType::Text(), true);
    Check(body, ContentType::Of<Auth::AuthToken>(), false);
    return 0;
}
