/*
 * Builds the social-account records from parsed JSON, reading fields by key through JsonRecord.
 */
#include "webservice/facebook/FacebookRecords.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Facebook {

// Members are initialized in the order the struct declares them, so the Object call on FacebookId
// runs before accountId is read. Keep it on the first member.
FacebookAccount::FacebookAccount(const nlohmann::json& data)
    : FacebookId(JsonRecord::Text(JsonRecord::Object(data), "facebookId")), AccountId(JsonRecord::Int(data, "accountId")) {}

FacebookAccountList::FacebookAccountList(const nlohmann::json& data) {
    if (data.is_null()) return;
    if (!data.is_array()) throw Base::RecordError("the payload is not a list");
    // Created before the loop so that an empty list gives a present, empty vector, unlike null.
    Accounts.emplace();
    for (const auto& element : data) Accounts->emplace_back(element);
}

FacebookSetting::FacebookSetting(const nlohmann::json& data)
    : ContactUrl(JsonRecord::Text(JsonRecord::Object(data), "contactUrl")),
      FanpageUrl(JsonRecord::Text(data, "fanpageUrl")),
      Permissions(JsonRecord::Text(data, "permissions")) {}

FacebookAvatar::FacebookAvatar(const nlohmann::json& data) : Url(JsonRecord::Text(JsonRecord::Object(data), "url")) {}

} // namespace Com::Ombrix::WebService::Facebook
