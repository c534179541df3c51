/*
 * Fills the two profile records from reply JSON and works out the name to show. Optional keys are
 * checked for presence before they are read. Name() computes its result from the raw name and the
 * id at each call, so a changed name needs no other update.
 */
#include "webservice/account/Profile.h"

#include "webservice/core/JsonRecord.h"

#include "core/utils/NameUtils.h"
#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Account {
namespace {

// Only a missing key gives the empty text; a key that is present, even with null, goes to
// JsonRecord::Text.
std::string OptionalText(const nlohmann::json& object, const char* key) {
    return object.contains(key) ? JsonRecord::Text(object, key) : std::string();
}

} // namespace

Profile::Profile(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    _name = OptionalText(object, "name");
    HasFacebookAccount = object.contains("hasFacebookAccount") && JsonRecord::Bool(object, "hasFacebookAccount");
    Locale = OptionalText(object, "locale");
    CreateTime = JsonRecord::Long(object, "createTime");
}

std::string Profile::Name() const { return Utils::NameUtils::CheckName(_name, Id); }

PlayerProfile::PlayerProfile(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    AccountId = JsonRecord::Int(object, "id");
    FacebookId = OptionalText(object, "facebookId");
    _name = OptionalText(object, "name");
    Avatar = OptionalText(object, "avatar");
}

std::string PlayerProfile::Name() const { return Utils::NameUtils::CheckName(_name, AccountId); }

} // namespace Com::Ombrix::WebService::Account
