/*
 * Checks a key by presence and type: HasKey answers false only for an absent key and throws for
 * one of another type, and RequireKey turns that false into a missing-key error.
 */
#include "realtime/data/ParamRead.h"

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

} // namespace Com::Ombrix::Smartfox
