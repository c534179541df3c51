/*
 * Maps the social-account calls onto requests to the shared web-service manager. Linking and
 * unlinking use one path, "facebook/account", and differ by HTTP method; the two lookups decode
 * their replies into records.
 */
#include "webservice/facebook/FacebookService.h"

#include "webservice/facebook/FacebookRecords.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Facebook {

void FacebookService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&FacebookService::_wsManager);
}

void FacebookService::LinkFacebookAccount(const std::string& accessToken, bool isForced, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("accessToken", accessToken);
    fields.AddField("isForced", isForced);
    // The token travels twice: as a field for the server, and as forward data for the callback.
    _wsManager->Load(std::move(callback), ContentType::Text(), "facebook/account", std::move(fields), "PUT",
                     ForwardData(accessToken));
}

void FacebookService::UnlinkFacebookAccount(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Text(), "facebook/account", {}, "DELETE");
}

void FacebookService::LoadFacebookAccount(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<FacebookAccount>(), "facebook/me");
}

// Joins the ids with commas into one field: 4, 7 and 9 become "4,7,9". An empty list still sends
// the request, with an empty field.
void FacebookService::LoadFacebookId(const std::vector<int>& accountIds, WSManager::Action callback) {
    std::string ids;
    for (const int id : accountIds) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    RequestData fields;
    fields.AddField("accountIds", ids);
    _wsManager->Load(std::move(callback), ContentType::Of<FacebookAccountList>(), "facebook", std::move(fields));
}

} // namespace Com::Ombrix::WebService::Facebook
