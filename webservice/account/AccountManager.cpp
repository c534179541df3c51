#include "webservice/account/AccountManager.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Account {

void AccountManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&AccountManager::_service);
}

void AccountManager::LoadProfile() {
    _service->LoadProfile([this](const Response& r) { OnLoadProfile(r); });
}

void AccountManager::OnLoadProfile(const Response& response) {
    const auto* profile = response.DataAs<Account::Profile>();
    if (response.Code != ResponseCode::Ok || !profile) return;
    _profile = *profile;
    LoadProfileHandler.Raise(this);
}

} // namespace Com::Ombrix::WebService::Account
