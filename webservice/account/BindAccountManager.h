#pragma once

#include "webservice/account/AccountArgs.h"
#include "webservice/core/IWSModule.h"
#include "webservice/core/Response.h"
#include "webservice/facebook/IFacebookService.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <string>

namespace Com::Ombrix::WebService::Account {

// Links the game account to a social-network account and unlinks it, with the confirmations the
// controller shows: a forced link when the social account belongs to another game account, and the
// question before an unlink. Every event is raised with the manager as sender.
class BindAccountManager final : public IWSModule, public Core::IInjectable {
public:
    Base::Event<UnbindAccountArgs> UnbindAccountHandler;
    Base::Event<ConfirmUnbindAccountArgs> ConfirmUnbindAcccountHandler;
    // The social-network login starts: the controller shows its loading indicator.
    Base::Event<> LoginPluginHandler;
    // The social-network login, or the link request after it, has answered.
    Base::Event<> CompleteLoginPluginHandler;
    Base::Event<> BindSuccessHandler;
    Base::Event<AccountExistArgs> AccountExistErrorHandler;
    Base::Event<> UnhandledBindErrorHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override {}
    void Dispose() override {}

    void BindFacebook();
    // The social-network login's answer: an empty token is a cancelled login.
    void OnLoginFacebook(const std::string& token);
    // Asks for confirmation first.
    void UnbindFacebook();
    void AcceptUnbindFacebook();
    void CancelUnbindFacebook();
    void CancelUnbindAccount();

private:
    void LinkFacebookAccount(const std::string& token, bool isForced);
    void OnBindFacebook(const Response& response);
    void OnUnlinkFacebook(const Response& response);
    void RaiseUnbind(int status);
    static void ReloadProfile();

    std::shared_ptr<Facebook::IFacebookService> _service;
};

} // namespace Com::Ombrix::WebService::Account
