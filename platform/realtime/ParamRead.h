#pragma once

#include "platform/realtime/ParamObject.h"

#include <cstdint>
#include <string>
#include <vector>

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
std::vector<std::int32_t> RequiredIntArray(const Platform::Realtime::ParamObject& params, const std::string& key);
std::vector<std::string> RequiredTextArray(const Platform::Realtime::ParamObject& params, const std::string& key);
// The bytes read as signed 8-bit values (0xFF is -1).
std::vector<std::int8_t> RequiredSByteArray(const Platform::Realtime::ParamObject& params, const std::string& key);
Platform::Realtime::ParamObjectPtr RequiredObject(const Platform::Realtime::ParamObject& params, const std::string& key);
// Entries the decoder left empty read as objects without keys.
std::vector<Platform::Realtime::ParamObjectPtr> RequiredObjectArray(const Platform::Realtime::ParamObject& params,
                                                                    const std::string& key);

// The value of an optional key of that type, or the fallback when it is missing.
bool OptionalBool(const Platform::Realtime::ParamObject& params, const std::string& key, bool fallback);
int OptionalByte(const Platform::Realtime::ParamObject& params, const std::string& key, int fallback);
int OptionalInt(const Platform::Realtime::ParamObject& params, const std::string& key, int fallback);
std::int64_t OptionalLong(const Platform::Realtime::ParamObject& params, const std::string& key, std::int64_t fallback);
std::string OptionalText(const Platform::Realtime::ParamObject& params, const std::string& key,
                         const std::string& fallback = {});
// Empty when missing.
std::vector<std::int32_t> OptionalIntArray(const Platform::Realtime::ParamObject& params, const std::string& key);
std::vector<std::string> OptionalTextArray(const Platform::Realtime::ParamObject& params, const std::string& key);
// Null when missing.
Platform::Realtime::ParamObjectPtr OptionalObject(const Platform::Realtime::ParamObject& params, const std::string& key);

} // namespace Com::Ombrix::Smartfox
