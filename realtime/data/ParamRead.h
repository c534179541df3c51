#pragma once

#include "platform/realtime/ParamObject.h"

#include <string>

namespace Com::Ombrix::Smartfox {

// Checks for the records of server messages: a required key that is missing or holds another
// type makes the message unreadable (Base::RecordError).
void RequireKey(const Platform::Realtime::ParamObject& params, const std::string& key,
                Platform::Realtime::ParamType type);
// An optional key: false when missing; of another type, the message is unreadable.
bool HasKey(const Platform::Realtime::ParamObject& params, const std::string& key, Platform::Realtime::ParamType type);

} // namespace Com::Ombrix::Smartfox
