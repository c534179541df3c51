#include "webservice/account/Profile.h"

#include "webservice/core/JsonRecord.h"

#include "core/utils/NameUtils.h"
#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Account {
namespace {

std::string OptionalText(const nlohmann::json& object, const char* key) {
    return object.contains(key) ? JsonRecord::Text(object, key) : std::string();
}

std::int64_t RequiredLong(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    if (found->is_null()) return 0;
    if (!found->is_number_integer() || (found->is_number_unsigned() && found->get<std::uint64_t>() > INT64_MAX))
        throw Base::RecordError::WrongKind(key, "a 64-bit int");
    return found->get<std::int64_t>();
}

} // namespace

Profile::Profile(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    _name = OptionalText(object, "name");
    HasFacebookAccount = object.contains("hasFacebookAccount") && JsonRecord::Bool(object, "hasFacebookAccount");
    Locale = OptionalText(object, "locale");
    CreateTime = RequiredLong(object, "createTime");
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
