/*
 * Reads the role flags from a reply's data object, taking an absent flag as false.
 */
#include "webservice/role/RoleInfo.h"

#include "webservice/core/JsonRecord.h"

namespace Com::Ombrix::WebService::Role {

namespace {

// The key is tested first, so JsonRecord::Bool runs only for a key that is present.
bool OptionalBool(const nlohmann::json& object, const char* key) {
    return object.contains(key) && JsonRecord::Bool(object, key);
}

} // namespace

RoleInfo::RoleInfo(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    IsModerator = OptionalBool(object, "isModerator");
    IsTester = OptionalBool(object, "isTester");
}

} // namespace Com::Ombrix::WebService::Role
