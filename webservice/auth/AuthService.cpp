/*
 * Turns each kind of sign-in into one POST. The public methods gather their arguments as named
 * fields, choose a path under auth/ and hand both to Post, which passes them to the injected
 * WSManager with AuthToken as the reply type. The callback is only moved along, so the outcome is
 * left to whoever supplied it, and nothing is remembered between calls.
 */
#include "webservice/auth/AuthService.h"

#include "webservice/auth/AuthToken.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Auth {

void AuthService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&AuthService::_wsManager); }

// The uuid, email and password share one type, so the compiler does not notice when a caller
// passes them in the wrong order.
void AuthService::EmailAuth(const std::string& uuid, const std::string& email, const std::string& password, int store,
                            WSManager::Action callback) {
    RequestData fields;
    fields.AddField("uuid", uuid);
    fields.AddField("email", email);
    fields.AddField("password", password);
    fields.AddField("store", store);
    Post("auth/login", std::move(fields), std::move(callback));
}

void AuthService::FacebookAuth(const std::string& uuid, const std::string& accessToken, int store,
                               const std::string& locale, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("uuid", uuid);
    fields.AddField("accessToken", accessToken);
    fields.AddField("locale", locale);
    fields.AddField("store", store);
    Post("auth/facebook", std::move(fields), std::move(callback));
}

void AuthService::GoogleAuth(const std::string& uuid, const std::string& token, int store, const std::string& locale,
                             WSManager::Action callback) {
    RequestData fields;
    fields.AddField("uuid", uuid);
    fields.AddField("token", token);
    fields.AddField("locale", locale);
    fields.AddField("store", store);
    Post("auth/google", std::move(fields), std::move(callback));
}

void AuthService::AppleAuth(const std::string& uuid, const std::string& payload, int store, const std::string& locale,
                            WSManager::Action callback) {
    RequestData fields;
    fields.AddField("uuid", uuid);
    fields.AddField("payload", payload);
    fields.AddField("store", store);
    fields.AddField("locale", locale);
    Post("auth/apple", std::move(fields), std::move(callback));
}

void AuthService::GuestAuth(const std::string& uuid, int store, const std::string& locale, bool checkBind,
                            WSManager::Action callback) {
    RequestData fields;
    fields.AddField("uuid", uuid);
    fields.AddField("store", store);
    fields.AddField("locale", locale);
    fields.AddField("checkBind", checkBind);
    Post("auth/device", std::move(fields), std::move(callback));
}

// The account id travels in the path and not among the fields: id 42 posts to auth/42/reconnect.
void AuthService::Reconnect(const std::string& uuid, const std::string& token, int accountId, int store,
                            WSManager::Action callback) {
    RequestData fields;
    fields.AddField("uuid", uuid);
    // GoogleAuth uses the same field name for another kind of token; the path tells the two apart.
    fields.AddField("token", token);
    fields.AddField("store", store);
    Post("auth/" + std::to_string(accountId) + "/reconnect", std::move(fields), std::move(callback));
}

// Takes the fields and the callback by value so that both can be moved on. The manager is
// dereferenced without a check, so injection must come before the first sign-in.
void AuthService::Post(const std::string& path, RequestData fields, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<AuthToken>(), path, std::move(fields), "POST");
}

} // namespace Com::Ombrix::WebService::Auth
