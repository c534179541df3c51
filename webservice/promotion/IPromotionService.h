#pragma once

#include "webservice/core/WSManager.h"

#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Promotion {

// The promotion calls; each hands the parsed reply to its callback.
class IPromotionService {
public:
    virtual ~IPromotionService() = default;

    // Every current offer: a PromotionListData.
    virtual void LoadPromotionItems(int store, WSManager::Action callback) = 0;
    // The given offers: a PromotionListData; the ids come back as forward data.
    virtual void LoadPromotionItems(const std::vector<int>& promotionIds, int store, WSManager::Action callback) = 0;
    // Hands the store receipt over for the offer; a text. The reply carries itemId as forward data.
    virtual void PurchaseItem(int itemId, int store, const std::string& payload, WSManager::Action callback) = 0;
    // A Be2bill::Be2billPaymentInfo: the web payment of the offer.
    virtual void LoadBe2billInfo(int itemId, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Promotion
