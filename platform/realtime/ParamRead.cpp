#include "platform/realtime/ParamRead.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::Smartfox {

void RequireKey(const Platform::Realtime::ParamObject& params, const std::string& key,
                Platform::Realtime::ParamType type) {
    if (!HasKey(params, key, type)) throw Base::RecordError::MissingKey(key);
}

bool HasKey(const Platform::Realtime::ParamObject& params, const std::string& key, Platform::Realtime::ParamType type) {
    const auto found = params.TypeOf(key);
    if (!found) return false;
    if (*found != type) throw Base::RecordError::WrongKind(key, Platform::Realtime::ParamTypeName(type));
    return true;
}

using Platform::Realtime::ParamObject;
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

} // namespace Com::Ombrix::Smartfox
