/*
 * Declares the web-side implementation of the piggy-bank calls, whose only state is a shared
 * WSManager; DeclareInject is the place to name that member, and results travel through the
 * callback given to each call.
 */
#pragma once

#include "webservice/piggybank/IPiggyBankService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::PiggyBank {

class PiggyBankService final : public IPiggyBankService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadPiggy(WSManager::Action callback) override;
    void PurchaseItem(int store, const std::string& payload, WSManager::Action callback) override;
    void LoadBe2billInfo(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::PiggyBank
