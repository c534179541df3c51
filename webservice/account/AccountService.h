/*
 * Declares the concrete account calls behind IAccountService: two profile loads told apart by an
 * account id, and three updates. Each takes a callback for its reply, and the class keeps no state
 * between calls.
 */
#pragma once

#include "webservice/account/IAccountService.h"

namespace Com::Ombrix::WebService::Account {

// Reaches the REST client through GlobalManager, so it needs no injection.
class AccountService final : public IAccountService {
public:
    void LoadProfile(WSManager::Action callback) override;
    void LoadProfile(int accountId, WSManager::Action callback) override;
    void UpdateName(const std::string& firstname, const std::string& lastname, const std::string& name,
                    WSManager::Action callback) override;
    void ChangePassword(const std::string& oldPassword, const std::string& password,
                        WSManager::Action callback) override;
    void ChangeLocale(const std::string& locale, WSManager::Action callback) override;
};

} // namespace Com::Ombrix::WebService::Account
