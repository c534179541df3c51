#pragma once

#include "webservice/core/WSManager.h"

#include <string>

namespace Com::Ombrix::WebService::PiggyBank {

// The piggy-bank calls; each hands the parsed reply to its callback.
class IPiggyBankService {
public:
    virtual ~IPiggyBankService() = default;

    // A PiggyBank.
    virtual void LoadPiggy(WSManager::Action callback) = 0;
    // Hands the store receipt over; a text.
    virtual void PurchaseItem(int store, const std::string& payload, WSManager::Action callback) = 0;
    // A Be2bill::Be2billPaymentInfo: the web payment of the piggy bank.
    virtual void LoadBe2billInfo(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::PiggyBank
