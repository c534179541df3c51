#pragma once

#include "platform/realtime/ParamObject.h"

#include <cstdint>
#include <string>

namespace Com::Ombrix::Smartfox {

// Checks for the records of server messages: a required key that is missing or holds another
// type makes the message unreadable (Base::RecordError).
void RequireKey(const Platform::Realtime::ParamObject& params, const std::string& key,
                Platform::Realtime::ParamType type);
// An optional key: false when missing; of another type, the message is unreadable.
bool HasKey(const Platform::Realtime::ParamObject& params, const std::string& key, Platform::Realtime::ParamType type);

// The value of a required key of that type; bytes read as 0 to 255.
bool RequiredBool(const Platform::Realtime::ParamObject& params, const std::string& key);
int RequiredByte(const Platform::Realtime::ParamObject& params, const std::string& key);
int RequiredShort(const Platform::Realtime::ParamObject& params, const std::string& key);
int RequiredInt(const Platform::Realtime::ParamObject& params, const std::string& key);
std::int64_t RequiredLong(const Platform::Realtime::ParamObject& params, const std::string& key);
std::string RequiredText(const Platform::Realtime::ParamObject& params, const std::string& key);

} // namespace Com::Ombrix::Smartfox
