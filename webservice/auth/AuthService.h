/*
 * Puts the IAuthService sign-in calls on top of WSManager, so that a caller can hold the interface
 * and know neither paths nor field names. DeclareInject names the member to be filled, which must
 * have happened before the first sign-in because each one ends in Post.
 */
#pragma once

#include "webservice/auth/IAuthService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Auth {

// Every sign-in is a POST of its fields.
class AuthService final : public IAuthService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void EmailAuth(const std::string& uuid, const std::string& email, const std::string& password, int store,
                   WSManager::Action callback) override;
    void FacebookAuth(const std::string& uuid, const std::string& accessToken, int store, const std::string& locale,
                      WSManager::Action callback) override;
    void GoogleAuth(const std::string& uuid, const std::string& token, int store, const std::string& locale,
                    WSManager::Action callback) override;
    void AppleAuth(const std::string& uuid, const std::string& payload, int store, const std::string& locale,
                   WSManager::Action callback) override;
    void GuestAuth(const std::string& uuid, int store, const std::string& locale, bool checkBind,
                   WSManager::Action callback) override;
    void Reconnect(const std::string& uuid, const std::string& token, int accountId, int store,
                   WSManager::Action callback) override;

private:
    // Fixes the verb and the reply type for every sign-in. The path is relative and has no leading
    // slash, as in auth/login.
    void Post(const std::string& path, RequestData fields, WSManager::Action callback);

    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Auth
