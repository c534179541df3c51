#pragma once

#include "webservice/core/WSManager.h"

#include <string>

namespace Com::Ombrix::WebService::Auth {

// The sign-in calls; each answers with an AuthToken.
class IAuthService {
public:
    virtual ~IAuthService() = default;

    virtual void EmailAuth(const std::string& uuid, const std::string& email, const std::string& password, int store,
                           WSManager::Action callback) = 0;
    virtual void FacebookAuth(const std::string& uuid, const std::string& accessToken, int store,
                              const std::string& locale, WSManager::Action callback) = 0;
    // `token`: the games service's server authorisation code.
    virtual void GoogleAuth(const std::string& uuid, const std::string& token, int store, const std::string& locale,
                            WSManager::Action callback) = 0;
    // `payload`: the other platform's sign-in payload.
    virtual void AppleAuth(const std::string& uuid, const std::string& payload, int store, const std::string& locale,
                           WSManager::Action callback) = 0;
    virtual void GuestAuth(const std::string& uuid, int store, const std::string& locale, bool checkBind,
                           WSManager::Action callback) = 0;
    // `token`: the stored re-login token.
    virtual void Reconnect(const std::string& uuid, const std::string& token, int accountId, int store,
                           WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Auth
