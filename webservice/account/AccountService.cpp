/*
 * Translates account operations into requests to the web-service manager, which must exist before
 * any of these calls. It keeps no state and does not look at replies: the callback is handed on,
 * and the content type given with each request says what the reply holds.
 */
#include "webservice/account/AccountService.h"

#include "webservice/account/Profile.h"

#include "core/global/GlobalManager.h"

#include <string>

namespace Com::Ombrix::WebService::Account {

void AccountService::LoadProfile(WSManager::Action callback) {
    Core::GlobalManager::wsManager()->Load(std::move(callback), ContentType::Of<Profile>(), "app/account");
}

// The id becomes the last part of the path, so 42 asks for app/account/42. The reply type differs
// from that of the own profile, and the callback has to read it as PlayerProfile.
void AccountService::LoadProfile(int accountId, WSManager::Action callback) {
    Core::GlobalManager::wsManager()->Load(std::move(callback), ContentType::Of<PlayerProfile>(),
                                           "app/account/" + std::to_string(accountId));
}

void AccountService::UpdateName(const std::string& firstname, const std::string& lastname, const std::string& name,
                                WSManager::Action callback) {
    RequestData fields;
    fields.AddField("firstname", firstname);
    // A one-word name sends no lastname field at all, rather than an empty one.
    if (!lastname.empty()) fields.AddField("lastname", lastname);
    // The full name travels along as forward data, where AccountManager::OnUpdateName picks it up.
    Core::GlobalManager::wsManager()->Load(std::move(callback), ContentType::Text(), "account", std::move(fields), "PUT",
                                           ForwardData(name));
}

void AccountService::ChangePassword(const std::string& oldPassword, const std::string& password,
                                    WSManager::Action callback) {
    RequestData fields;
    // Goes to the same path and method as the name update, so the fields alone tell the two apart.
    // Empty values are left out.
    if (!password.empty()) fields.AddField("password", password);
    if (!oldPassword.empty()) fields.AddField("oldPassword", oldPassword);
    Core::GlobalManager::wsManager()->Load(std::move(callback), ContentType::Text(), "account", std::move(fields), "PUT");
}

void AccountService::ChangeLocale(const std::string& locale, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("locale", locale);
    Core::GlobalManager::wsManager()->Load(std::move(callback), ContentType::Text(), "account/locale", std::move(fields),
                                           "PUT");
}

} // namespace Com::Ombrix::WebService::Account
