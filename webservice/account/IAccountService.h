#pragma once

#include "webservice/core/WSManager.h"

#include <string>

namespace Com::Ombrix::WebService::Account {

// The account calls of the REST service.
class IAccountService {
public:
    virtual ~IAccountService() = default;

    // The own profile: a Profile.
    virtual void LoadProfile(WSManager::Action callback) = 0;
    // Another player's profile: a PlayerProfile.
    virtual void LoadProfile(int accountId, WSManager::Action callback) = 0;
    // "lastname" only when it is not empty; the reply forwards `name`.
    virtual void UpdateName(const std::string& firstname, const std::string& lastname, const std::string& name,
                            WSManager::Action callback) = 0;
    // Each password only when it is not empty.
    virtual void ChangePassword(const std::string& oldPassword, const std::string& password,
                                WSManager::Action callback) = 0;
    virtual void ChangeLocale(const std::string& locale, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Account
