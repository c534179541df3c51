/*
 * Runs two callback chains for the Facebook link. Binding goes from the login to a link request
 * and its reply, and may go round once more as a forced link; unbinding goes from a confirmation
 * to a logout, an unlink request and its reply. The callbacks capture a bare `this`, so the
 * manager has to outlive a pending login, request or question.
 */
#include "webservice/account/BindAccountManager.h"

#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/helpers/FacebookHelper.h"
#include "core/global/GlobalManager.h"

namespace Com::Ombrix::WebService::Account {

void BindAccountManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&BindAccountManager::_service);
}

void BindAccountManager::BindFacebook() {
    Helper::AnalyticsHelper::Instance().TrackBindAccount("Facebook");
    LoginPluginHandler.Raise(this);
    Helper::FacebookHelper::LogIn([this](const std::string& token) { OnLoginFacebook(token); }, false);
}

void BindAccountManager::OnLoginFacebook(const std::string& token) {
    if (token.empty()) {
        // No request follows a cancelled login, so the loading phase is ended here; with a token,
        // OnBindFacebook ends it.
        CompleteLoginPluginHandler.Raise(this);
        Helper::AnalyticsHelper::Instance().TrackCancelBindAccount("Facebook");
        return;
    }
    LinkFacebookAccount(token, false);
}

void BindAccountManager::LinkFacebookAccount(const std::string& token, bool isForced) {
    _service->LinkFacebookAccount(token, isForced, [this](const Response& r) { OnBindFacebook(r); });
}

void BindAccountManager::OnBindFacebook(const Response& response) {
    // Raised before the code is looked at, so it comes on failure too. A forced link passes here
    // again, so one LoginPluginHandler can be followed by two of these.
    CompleteLoginPluginHandler.Raise(this);
    if (response.Code == ResponseCode::AccountExist) {
        // The reply forwards the token, so a forced link needs no second login. The lambda below
        // keeps its own copy because the player may answer after the reply is gone.
        const std::string token = response.ForwardData.Get<std::string>().value_or(std::string());
        AccountExistErrorHandler.Raise(this, AccountExistArgs{[this, token] { LinkFacebookAccount(token, true); },
                                                              [this] { RaiseUnbind(BindStatus::Cancel); }});
        return;
    }
    if (response.Code != ResponseCode::Ok) {
        UnhandledBindErrorHandler.Raise(this);
        return;
    }
    Helper::AnalyticsHelper::Instance().TrackCompleteBindAccount("Facebook");
    ReloadProfile();
    BindSuccessHandler.Raise(this);
}

void BindAccountManager::UnbindFacebook() {
    ConfirmUnbindAcccountHandler.Raise(
        this, ConfirmUnbindAccountArgs{[this] { AcceptUnbindFacebook(); }, [this] { RaiseUnbind(BindStatus::Cancel); }});
}

void BindAccountManager::AcceptUnbindFacebook() {
    Helper::AnalyticsHelper::Instance().TrackUnbindAccount("Facebook");
    Helper::FacebookHelper::LogOut();
    _service->UnlinkFacebookAccount([this](const Response& r) { OnUnlinkFacebook(r); });
}

void BindAccountManager::OnUnlinkFacebook(const Response& response) {
    // Reloads whatever the code, then reports any code but Ok as Error.
    ReloadProfile();
    RaiseUnbind(response.Code == ResponseCode::Ok ? BindStatus::Complete : BindStatus::Error);
}

void BindAccountManager::CancelUnbindFacebook() { RaiseUnbind(BindStatus::Cancel); }

void BindAccountManager::CancelUnbindAccount() { RaiseUnbind(BindStatus::Cancel); }

void BindAccountManager::RaiseUnbind(int status) { UnbindAccountHandler.Raise(this, UnbindAccountArgs{status}); }

void BindAccountManager::ReloadProfile() {
    const auto& ws = Core::GlobalManager::wsManager();
    // Does nothing without a WSManager or without its AccountManager module.
    if (const auto account = ws ? ws->GetModule<AccountManager>() : nullptr) account->ReloadProfile();
}

} // namespace Com::Ombrix::WebService::Account
