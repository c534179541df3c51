/*
 * Asks for the player's linked social account at initialization and keeps the id from the reply in
 * FacebookId.
 */
#include "webservice/facebook/FacebookManager.h"

#include "webservice/facebook/FacebookRecords.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Facebook {

void FacebookManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&FacebookManager::_service);
}

void FacebookManager::Initialize() {
    _service->LoadFacebookAccount([this](const Response& r) { OnLoadFacebookAccount(r); });
}

void FacebookManager::OnLoadFacebookAccount(const Response& response) {
    const auto* account = response.DataAs<FacebookAccount>();
    // A failed reply or one without a record empties the id, so one from an earlier load does not
    // linger.
    FacebookId = response.Code == ResponseCode::Ok && account ? account->FacebookId : std::string();
}

} // namespace Com::Ombrix::WebService::Facebook
