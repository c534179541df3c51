/*
 * Reads message fields strictly, throwing a RecordError for a wrong type or a missing required key
 * where the plain getters would quietly return a default. Each reader checks the key first and
 * then calls the getter of the same type, so a 0 or empty text from that getter was really stored.
 * HasKey does the type check for both families: the required readers reach it through RequireKey,
 * which also rejects a missing key, and the optional ones call it directly.
 */
#include "platform/realtime/ParamRead.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::Smartfox {

void RequireKey(const Platform::Realtime::ParamObject& params, const std::string& key,
                Platform::Realtime::ParamType type) {
    // A wrong type throws inside HasKey, so only a missing key gets to this throw.
    if (!HasKey(params, key, type)) throw Base::RecordError::MissingKey(key);
}

bool HasKey(const Platform::Realtime::ParamObject& params, const std::string& key, Platform::Realtime::ParamType type) {
    const auto found = params.TypeOf(key);
    if (!found) return false;
    // The error names the expected type, not the one found. Nothing is widened: a short where an
    // int is expected throws.
    if (*found != type) throw Base::RecordError::WrongKind(key, Platform::Realtime::ParamTypeName(type));
    return true;
}

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using Platform::Realtime::ParamType;

bool RequiredBool(const ParamObject& params, const std::string& key) {
    RequireKey(params, key, ParamType::Bool);
    return params.GetBool(key);
}

int RequiredByte(const ParamObject& params, const std::string& key) {
    RequireKey(params, key, ParamType::Byte);
    return params.GetByte(key);
}

int RequiredShort(const ParamObject& params, const std::string& key) {
    RequireKey(params, key, ParamType::Short);
    return params.GetShort(key);
}

int RequiredInt(const ParamObject& params, const std::string& key) {
    RequireKey(params, key, ParamType::Int);
    return params.GetInt(key);
}

std::int64_t RequiredLong(const ParamObject& params, const std::string& key) {
    RequireKey(params, key, ParamType::Long);
    return params.GetLong(key);
}

std::string RequiredText(const ParamObject& params, const std::string& key) {
    RequireKey(params, key, ParamType::UtfString);
    return params.GetUtfString(key);
}

namespace {

// Each null gets its own new object, so keys added to one never show up in another.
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
    // The type check passes for a key that holds a null pointer, so OrEmpty is still needed to
    // make the result non-null. A stored object is returned shared, and changes to it show in the
    // message.
    return OrEmpty(param.GetParamObject(key));
}

std::vector<ParamObjectPtr> RequiredObjectArray(const ParamObject& param, const std::string& key) {
    RequireKey(param, key, ParamType::ParamObjectArray);
    auto objects = param.GetParamObjectArray(key);
    // Fills nulls in the local copy of the array only. Count and positions stay, so index 2 here
    // is still entry 2 of the message.
    for (auto& object : objects) object = OrEmpty(std::move(object));
    return objects;
}

std::vector<std::int8_t> RequiredSByteArray(const ParamObject& param, const std::string& key) {
    RequireKey(param, key, ParamType::ByteArray);
    return param.GetSByteArray(key);
}

bool OptionalBool(const ParamObject& param, const std::string& key, bool fallback) {
    return HasKey(param, key, ParamType::Bool) ? param.GetBool(key) : fallback;
}

// The fallback is not limited to 0 to 255, so a caller can pass -1 to tell a missing byte from any
// real one.
int OptionalByte(const ParamObject& param, const std::string& key, int fallback) {
    return HasKey(param, key, ParamType::Byte) ? param.GetByte(key) : fallback;
}

int OptionalInt(const ParamObject& param, const std::string& key, int fallback) {
    return HasKey(param, key, ParamType::Int) ? param.GetInt(key) : fallback;
}

std::int64_t OptionalLong(const ParamObject& param, const std::string& key, std::int64_t fallback) {
    return HasKey(param, key, ParamType::Long) ? param.GetLong(key) : fallback;
}

std::string OptionalText(const ParamObject& param, const std::string& key, const std::string& fallback) {
    return HasKey(param, key, ParamType::UtfString) ? param.GetUtfString(key) : fallback;
}

std::vector<std::int32_t> OptionalIntArray(const ParamObject& param, const std::string& key) {
    return HasKey(param, key, ParamType::IntArray) ? param.GetIntArray(key) : std::vector<std::int32_t>{};
}

std::vector<std::string> OptionalTextArray(const ParamObject& param, const std::string& key) {
    return HasKey(param, key, ParamType::UtfStringArray) ? param.GetUtfStringArray(key) : std::vector<std::string>{};
}

// Null means the key is missing; a key present with a null pointer gives an empty object instead.
ParamObjectPtr OptionalObject(const ParamObject& param, const std::string& key) {
    return HasKey(param, key, ParamType::ParamObject) ? OrEmpty(param.GetParamObject(key)) : nullptr;
}

} // namespace Com::Ombrix::Smartfox
