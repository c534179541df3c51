#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/purchase/ITransactionService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Transaction {

// Hands the player's number of store purchases to analytics as a user property, once per sign-in.
class TransactionManager final : public IWSModule, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { LoadAnalytics(); }
    // Nothing is held.
    void Dispose() override {}

    // A refused load leaves the user property as it was.
    void LoadAnalytics();

private:
    std::shared_ptr<ITransactionService> _service;
};

} // namespace Com::Ombrix::WebService::Transaction
