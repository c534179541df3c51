/*
 * Declares the promotion service that works over a shared WSManager, its only state. DeclareInject
 * names that member for injection, which has to happen before any request, and the two loading
 * overloads differ in whether they ask for chosen offers or all.
 */
#pragma once

#include "webservice/promotion/IPromotionService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Promotion {

class PromotionService final : public IPromotionService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadPromotionItems(int store, WSManager::Action callback) override;
    void LoadPromotionItems(const std::vector<int>& promotionIds, int store, WSManager::Action callback) override;
    void PurchaseItem(int itemId, int store, const std::string& payload, WSManager::Action callback) override;
    void LoadBe2billInfo(int itemId, WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Promotion
