#pragma once

#include "webservice/core/WSManager.h"

#include <string>

namespace Com::Ombrix::WebService::Shop {

// The chip-shop calls of the REST service.
class IShopService {
public:
    virtual ~IShopService() = default;

    // The packages on sale: a ShopItemList.
    virtual void LoadItems(WSManager::Action callback) = 0;
    // Hands the store receipt over for the package; a text. The reply carries itemId as forward data.
    virtual void PurchaseItem(int itemId, int store, const std::string& payload, WSManager::Action callback) = 0;
    // The same, the chips going to the account accountId.
    virtual void PurchaseOfferItem(int itemId, int store, const std::string& payload, int accountId,
                                   WSManager::Action callback) = 0;
    // A Be2bill::Be2billPaymentInfo: the web payment of the package, the chips going to the account
    // accountId.
    virtual void LoadBe2billInfo(int itemId, int accountId, WSManager::Action callback) = 0;
    // A Be2bill::Be2billPaymentInfo: the web payment of the package for the player.
    virtual void LoadBe2billInfo(int itemId, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Shop
