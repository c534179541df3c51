/*
 * Declares the balance service that runs over WSManager; the manager arrives by injection, so
 * neither call may be made before _wsManager is set.
 */
#pragma once

#include "webservice/credit/ICreditService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Credit {

class CreditService final : public ICreditService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void GetCredit(WSManager::Action callback) override;
    void GetRuby(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Credit
