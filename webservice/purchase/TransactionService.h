/*
 * Declares the statistics service over a shared WSManager, its only state, which DeclareInject
 * names so that it is filled before a load.
 */
#pragma once

#include "webservice/purchase/ITransactionService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Transaction {

class TransactionService final : public ITransactionService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadTransactionStats(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Transaction
