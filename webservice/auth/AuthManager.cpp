/*
 * Runs the logins: an entry point records the login type, sends its request through the service
 * and returns at once with no result. The answer comes back to OnCompleteAuthorized, or to
 * OnAuthorized for a guest, and the outcome is published on the Messenger as AuthorizeComplete or
 * AuthorizeFail. Authorized is the single place where a new token is taken over. The stored login
 * type links sessions, as Reconnect reads it back.
 */
#include "webservice/auth/AuthManager.h"

#include "webservice/auth/AuthMessages.h"

#include "core/bus/Messenger.h"
#include "core/di/Container.h"
#include "core/storage/StorageManager.h"

namespace Com::Ombrix::WebService::Auth {

using Storage::StorageKey;
using Storage::StorageManager;

void AuthManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&AuthManager::_service); }

void AuthManager::SetLoginType(Auth::LoginType loginType) {
    _loginType = loginType;
    // Stored as a number that Reconnect casts back, so the values of the enum must not be
    // renumbered.
    StorageManager::Save(StorageKey::LoginType, static_cast<int>(loginType));
}

void AuthManager::EmailAuth(const std::string& uuid, const std::string& email, const std::string& password,
                            int store) {
    // Set before the request, so the type is already in place when the answer is handled.
    SetLoginType(Auth::LoginType::Email);
    // The callback holds a plain pointer to this manager, which must therefore outlive the
    // request.
    _service->EmailAuth(uuid, email, password, store, [this](const Response& r) { OnCompleteAuthorized(r); });
}

void AuthManager::FacebookAuth(const std::string& uuid, const std::string& accessToken, const std::string& locale,
                               int store) {
    SetLoginType(Auth::LoginType::Facebook);
    // The service takes the store before the locale, the reverse of this method's own order.
    _service->FacebookAuth(uuid, accessToken, store, locale, [this](const Response& r) { OnCompleteAuthorized(r); });
}

void AuthManager::GoogleAuth(const std::string& uuid, const std::string& token, const std::string& locale,
                             int store) {
    SetLoginType(Auth::LoginType::Google);
    _service->GoogleAuth(uuid, token, store, locale, [this](const Response& r) { OnCompleteAuthorized(r); });
}

void AuthManager::AppleAuth(const std::string& uuid, const std::string& payload, const std::string& locale,
                            int store) {
    SetLoginType(Auth::LoginType::Apple);
    _service->AppleAuth(uuid, payload, store, locale, [this](const Response& r) { OnCompleteAuthorized(r); });
}

void AuthManager::LoginWithGuest(const std::string& uuid, const std::string& locale, int store, bool checkBind) {
    SetLoginType(Auth::LoginType::Guest);
    // Guests get a handler of their own, because an existing account binding is a separate outcome
    // for them.
    _service->GuestAuth(uuid, store, locale, checkBind, [this](const Response& r) { OnAuthorized(r); });
}

void AuthManager::Reconnect(const std::string& uuid, const std::string& token, int accountId, int store) {
    // The caller names no type, so the one saved by the last login is used, with None as the
    // fallback.
    SetLoginType(static_cast<Auth::LoginType>(
        StorageManager::LoadInt(StorageKey::LoginType, static_cast<int>(Auth::LoginType::None))));
    _service->Reconnect(uuid, token, accountId, store, [this](const Response& r) { OnCompleteAuthorized(r); });
}

void AuthManager::OnCompleteAuthorized(const Response& response) {
    if (response.Code != ResponseCode::Ok) {
        OnFailAuthorized(response.Code);
        return;
    }
    // The data is read as a token only once the code is known to be Ok. The reference points into
    // the response; Authorized makes the copy that is kept.
    const auto& token = *response.DataAs<AuthToken>();
    // When a session is already open, LogOutComplete is published before the new token is stored
    // and AuthorizeComplete goes out.
    if (IsLogin()) Core::Messenger::Instance().PublishEvent(LogOutComplete{});
    Authorized(token);
}

void AuthManager::OnAuthorized(const Response& response) {
    if (response.Code == ResponseCode::AccountBindingExists)
        Core::Messenger::Instance().PublishEvent(AuthorizeFail(AuthFailedReason::AccountNotFound));
    else if (response.Code == ResponseCode::Ok)
        OnCompleteAuthorized(response);
    else if (const int reason = UnservedReason(response.Code); reason != -1)
        Core::Messenger::Instance().PublishEvent(AuthorizeFail(reason));
}

// Folds three codes into one reason; -1 means the code is none of them. OnAuthorized publishes
// nothing on -1, while OnFailAuthorized may still replace it.
int AuthManager::UnservedReason(ResponseCode code) {
    switch (code) {
    case ResponseCode::SystemMaintenance:
    case ResponseCode::ServiceError:
    case ResponseCode::ServiceUnavailable: return AuthFailedReason::SystemMaintenance;
    default: return -1;
    }
}

void AuthManager::OnFailAuthorized(ResponseCode code) {
    // The starting value survives only for codes the switch does not list. ServiceError keeps
    // SystemMaintenance, WrongPassword replaces the -1, and an unlisted code is published as -1,
    // which listeners have to expect.
    int reason = UnservedReason(code);
    switch (code) {
    case ResponseCode::InvalidToken: reason = AuthFailedReason::InvalidToken; break;
    case ResponseCode::AccountNotExist: reason = AuthFailedReason::AccountNotExist; break;
    case ResponseCode::AccountDeleted: reason = AuthFailedReason::AccountDeleted; break;
    case ResponseCode::WrongPassword: reason = AuthFailedReason::WrongPassword; break;
    case ResponseCode::AccountBanned: reason = AuthFailedReason::AccountBanned; break;
    default: break;
    }
    Core::Messenger::Instance().PublishEvent(AuthorizeFail(reason));
}

// The member and the storage are written before the message is published, so a listener that reads
// either one finds the new account.
void AuthManager::Authorized(const AuthToken& token) {
    _authToken = token;
    StorageManager::Save(StorageKey::AccountId, token.AccountId);
    StorageManager::Save(StorageKey::OmbrixToken, token.RememberMe);
    Core::Messenger::Instance().PublishEvent(AuthorizeComplete{});
}

} // namespace Com::Ombrix::WebService::Auth
