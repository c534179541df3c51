/*
 * Implements the shop calls over REST for whoever holds an IShopService; the two LoadBe2billInfo
 * overloads differ only in whether a receiving account is named.
 */
#pragma once

#include "webservice/meta/shop/IShopService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Shop {

class ShopService final : public IShopService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadItems(WSManager::Action callback) override;
    void PurchaseItem(int itemId, int store, const std::string& payload, WSManager::Action callback) override;
    void PurchaseOfferItem(int itemId, int store, const std::string& payload, int accountId,
                           WSManager::Action callback) override;
    void LoadBe2billInfo(int itemId, int accountId, WSManager::Action callback) override;
    void LoadBe2billInfo(int itemId, WSManager::Action callback) override;

private:
    // Filled by injection. Every call dereferences it without a check, so injection must come
    // before the first request.
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Shop
