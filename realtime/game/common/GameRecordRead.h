#pragma once

#include "platform/realtime/ParamObject.h"
#include "platform/realtime/ParamRead.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Game::Detail {

using Smartfox::RequiredBool;
using Smartfox::RequiredByte;
using Smartfox::RequiredInt;
using Smartfox::RequiredShort;
using Smartfox::RequiredText;

// Typed reads for the card-game records. A required key that is missing, or any key present with
// another type, throws Base::RecordError; an optional key that is missing gives the fallback.
// Bytes are read as 0 to 255.

std::vector<std::int32_t> RequiredIntArray(const Platform::Realtime::ParamObject& param, const std::string& key);
std::vector<std::string> RequiredTextArray(const Platform::Realtime::ParamObject& param, const std::string& key);
Platform::Realtime::ParamObjectPtr RequiredObject(const Platform::Realtime::ParamObject& param, const std::string& key);
// Entries the decoder left empty read as objects without keys.
std::vector<Platform::Realtime::ParamObjectPtr> RequiredObjectArray(const Platform::Realtime::ParamObject& param,
                                                                    const std::string& key);

bool OptionalBool(const Platform::Realtime::ParamObject& param, const std::string& key, bool fallback);
int OptionalByte(const Platform::Realtime::ParamObject& param, const std::string& key, int fallback);
int OptionalInt(const Platform::Realtime::ParamObject& param, const std::string& key, int fallback);
std::int64_t OptionalLong(const Platform::Realtime::ParamObject& param, const std::string& key, std::int64_t fallback);
// Empty when missing.
std::vector<std::int32_t> OptionalIntArray(const Platform::Realtime::ParamObject& param, const std::string& key);
std::vector<std::string> OptionalTextArray(const Platform::Realtime::ParamObject& param, const std::string& key);
// Null when missing.
Platform::Realtime::ParamObjectPtr OptionalObject(const Platform::Realtime::ParamObject& param, const std::string& key);

} // namespace Com::Ombrix::Smartfox::Game::Detail
