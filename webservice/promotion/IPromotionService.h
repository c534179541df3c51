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
    // The web-payment call, GET "promotion/{0}/be2bill", joins here with its reply record
    // (Be2billPaymentInfo).
};

} // namespace Com::Ombrix::WebService::Promotion
