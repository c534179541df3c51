#pragma once

#include "webservice/account/IAccountService.h"

namespace Com::Ombrix::WebService::Account {

// Reaches the REST client through GlobalManager, so it needs no injection.
class AccountService final : public IAccountService {
public:
    void LoadProfile(WSManager::Action callback) override;
};

} // namespace Com::Ombrix::WebService::Account
