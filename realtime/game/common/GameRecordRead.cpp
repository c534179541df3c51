/*
 * Turns keys of a parameter object into typed values for the card-game records. The required reads
 * call RequireKey before the getter, so the getter runs only on a key known to be there with its
 * type; the optional ones ask HasKey and otherwise return the fallback. Object reads pass through
 * OrEmpty, so an entry decoded as null comes out as an object without keys and callers may
 * dereference what the required reads return.
 */
#include "realtime/game/common/GameRecordRead.h"

#include "platform/realtime/ParamRead.h"

namespace Com::Ombrix::Smartfox::Game::Detail {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using Platform::Realtime::ParamType;

namespace {

ParamObjectPtr OrEmpty(ParamObjectPtr object) { return object ? std::move(object) : ParamObject::NewInstance(); }

} // namespace

std::vector<std::int32_t> RequiredIntArray(const ParamObject& param, const std::string& key) {
    RequireKey(param, key, ParamType::IntArray);
    return param.GetIntArray(key);
}

std::vector<std::string> RequiredTextArray(const ParamObject& param, const std::string& key) {
    RequireKey(param, key, ParamType::UtfStringArray);
    return param.GetUtfStringArray(key);
}

ParamObjectPtr RequiredObject(const ParamObject& param, const std::string& key) {
    RequireKey(param, key, ParamType::ParamObject);
    return OrEmpty(param.GetParamObject(key));
}

std::vector<ParamObjectPtr> RequiredObjectArray(const ParamObject& param, const std::string& key) {
    RequireKey(param, key, ParamType::ParamObjectArray);
    auto objects = param.GetParamObjectArray(key);
    for (auto& object : objects) object = OrEmpty(std::move(object));
    return objects;
}

bool OptionalBool(const ParamObject& param, const std::string& key, bool fallback) {
    return HasKey(param, key, ParamType::Bool) ? param.GetBool(key) : fallback;
}

int OptionalByte(const ParamObject& param, const std::string& key, int fallback) {
    // The result is an int, so a fallback outside the range of a byte, such as -1, stays distinct
    // from a value read.
    return HasKey(param, key, ParamType::Byte) ? param.GetByte(key) : fallback;
}

int OptionalInt(const ParamObject& param, const std::string& key, int fallback) {
    return HasKey(param, key, ParamType::Int) ? param.GetInt(key) : fallback;
}

std::int64_t OptionalLong(const ParamObject& param, const std::string& key, std::int64_t fallback) {
    return HasKey(param, key, ParamType::Long) ? param.GetLong(key) : fallback;
}

std::vector<std::int32_t> OptionalIntArray(const ParamObject& param, const std::string& key) {
    return HasKey(param, key, ParamType::IntArray) ? param.GetIntArray(key) : std::vector<std::int32_t>{};
}

std::vector<std::string> OptionalTextArray(const ParamObject& param, const std::string& key) {
    return HasKey(param, key, ParamType::UtfStringArray) ? param.GetUtfStringArray(key) : std::vector<std::string>{};
}

ParamObjectPtr OptionalObject(const ParamObject& param, const std::string& key) {
    // Null means that the key is missing; a key present with a null object gives an empty object
    // instead, so the two cases stay apart.
    return HasKey(param, key, ParamType::ParamObject) ? OrEmpty(param.GetParamObject(key)) : nullptr;
}

} // namespace Com::Ombrix::Smartfox::Game::Detail
