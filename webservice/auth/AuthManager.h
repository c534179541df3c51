#pragma once

#include "webservice/auth/AuthToken.h"
#include "webservice/auth/IAuthService.h"
#include "webservice/auth/LoginType.h"

#include "core/di/Inject.h"

#include <memory>
#include <optional>
#include <string>

namespace Com::Ombrix::WebService::Auth {

// Signs the player in, one entry point per sign-in kind, and holds the session's token. Each entry
// returns at once; the outcome is published on the message bus as AuthorizeComplete (after
// LogOutComplete when a session was held), AuthorizeFail or nothing.
class AuthManager final : public IWSModule, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // Setting it also stores it.
    Auth::LoginType LoginType() const { return _loginType; }
    void SetLoginType(Auth::LoginType loginType);
    // The session token; empty while none is held.
    std::string Token() const { return _authToken ? _authToken->Token : std::string(); }
    bool IsLogin() const { return _authToken.has_value(); }

    void EmailAuth(const std::string& uuid, const std::string& email, const std::string& password, int store);
    void FacebookAuth(const std::string& uuid, const std::string& accessToken, const std::string& locale, int store);
    void GoogleAuth(const std::string& uuid, const std::string& token, const std::string& locale, int store);
    void AppleAuth(const std::string& uuid, const std::string& payload, const std::string& locale, int store);
    // Code 624 (the device is bound to an account) fails with AccountNotFound, a service that did
    // not serve it (a failed call, 500, 503, maintenance) with SystemMaintenance; other codes
    // publish nothing.
    void LoginWithGuest(const std::string& uuid, const std::string& locale, int store, bool checkBind);
    // With the stored re-login token and account id; keeps the stored login type.
    void Reconnect(const std::string& uuid, const std::string& token, int accountId, int store);

    void Initialize() override {}
    void Dispose() override {}

private:
    void OnCompleteAuthorized(const Response& response);
    void OnAuthorized(const Response& response);
    void OnFailAuthorized(ResponseCode code);
    // SystemMaintenance when the service did not serve the call, else -1.
    static int UnservedReason(ResponseCode code);
    void Authorized(const AuthToken& token);

    std::shared_ptr<IAuthService> _service;
    // Replaced by the next successful sign-in, never cleared.
    std::optional<AuthToken> _authToken;
    Auth::LoginType _loginType = Auth::LoginType::None;
};

} // namespace Com::Ombrix::WebService::Auth
