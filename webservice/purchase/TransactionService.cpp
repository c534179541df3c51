/*
 * Fetches the purchase statistics through the injected WSManager, which must be set before the
 * call, and has the reply parsed as TransactionStats for the callback.
 */
#include "webservice/purchase/TransactionService.h"

#include "webservice/purchase/TransactionStats.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Transaction {

void TransactionService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&TransactionService::_wsManager);
}

void TransactionService::LoadTransactionStats(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<TransactionStats>(), "credit/transaction/stats");
}

} // namespace Com::Ombrix::WebService::Transaction
