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
    // The web-payment calls, GET "shop/item/{0}/be2bill" with and without "toAccountId", join here
    // with their reply record (Be2billPaymentInfo).
};

} // namespace Com::Ombrix::WebService::Shop
