#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Transaction {

// The purchase-statistics call; it hands the parsed reply to its callback.
class ITransactionService {
public:
    virtual ~ITransactionService() = default;

    // A TransactionStats.
    virtual void LoadTransactionStats(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Transaction
