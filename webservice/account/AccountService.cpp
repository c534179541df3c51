#include "webservice/account/AccountService.h"

#include "webservice/account/Profile.h"

#include "core/global/GlobalManager.h"

namespace Com::Ombrix::WebService::Account {

void AccountService::LoadProfile(WSManager::Action callback) {
    Core::GlobalManager::wsManager()->Load(std::move(callback), ContentType::Of<Profile>(), "app/account");
}

} // namespace Com::Ombrix::WebService::Account
