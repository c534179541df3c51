/*
 * Implements the recovery call over REST; it holds no state but the injected WSManager, which must
 * be set before Recover is called.
 */
#pragma once

#include "webservice/password/IPasswordService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Password {

class PasswordService final : public IPasswordService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Recover(const std::string& email, WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Password
