#pragma once

#include "platform/base/Table.h"
#include "platform/realtime/ParamObject.h"

#include <string>

namespace Com::Ombrix::Smartfox {

// A server message read from an extension-response event's data ("cmd", "params").
struct SfsResponse {
    explicit SfsResponse(const Base::Table& data);

    std::string RawCmd;
    // A message without "params" shares one empty object, which nobody writes to.
    Platform::Realtime::ParamObjectPtr Params;
};

} // namespace Com::Ombrix::Smartfox
