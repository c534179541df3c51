/*
 * Reads a queued event's table into a command text and a parameter object that is never null, so
 * modules can dereference it without a check.
 */
#include "realtime/module/SfsResponse.h"

namespace Com::Ombrix::Smartfox {

namespace {
const Platform::Realtime::ParamObjectPtr& EmptyParams() {
    static const Platform::Realtime::ParamObjectPtr empty = Platform::Realtime::ParamObject::NewInstance();
    return empty;
}
} // namespace

SfsResponse::SfsResponse(const Base::Table& data)
    : RawCmd(data.GetString("cmd")), Params(data.Get<Platform::Realtime::ParamObjectPtr>("params")) {
    if (!Params) Params = EmptyParams();
}

} // namespace Com::Ombrix::Smartfox
