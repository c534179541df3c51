#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/password/IPasswordService.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <string>

namespace Com::Ombrix::WebService::Password {

struct RecoverAccountArgs {
    // The service knew the address and sent the new password.
    bool IsAccountExist = false;
};

// Asks the service to send a new password to an e-mail address.
class PasswordManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised with the manager as sender for every answer; a request lost in transport raises nothing.
    Base::Event<RecoverAccountArgs> AccountRecoveredHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override {}
    void Dispose() override {}

    void Recover(const std::string& email);

private:
    void OnRecoverAccount(const Response& response);

    std::shared_ptr<IPasswordService> _service;
};

} // namespace Com::Ombrix::WebService::Password
