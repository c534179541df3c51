/*
 * Turns the promotion calls into web requests: each method builds a path and, where needed,
 * fields, and names the type its reply is parsed into. All of them go through the injected
 * WSManager, which must be set before the first call. Callbacks are moved on, so nothing is kept
 * here between request and reply.
 */
#include "webservice/promotion/PromotionService.h"

#include "webservice/promotion/PromotionPackage.h"
#include "webservice/purchase/Be2billPaymentInfo.h"

#include "core/di/Container.h"
#include "core/utils/ArrayUtils.h"

namespace Com::Ombrix::WebService::Promotion {

void PromotionService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&PromotionService::_wsManager);
}

void PromotionService::LoadPromotionItems(int store, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("store", store);
    _wsManager->Load(std::move(callback), ContentType::Of<PromotionListData>(), "promotion", std::move(fields));
}

void PromotionService::LoadPromotionItems(const std::vector<int>& promotionIds, int store, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("store", store);
    // The ids travel as one field: 3, 5 and 9 become "3,5,9".
    fields.AddField("promotionIds", Utils::ArrayUtils::Join(promotionIds, ','));
    _wsManager->Load(std::move(callback), ContentType::Of<PromotionListData>(), "promotion", std::move(fields), "GET",
                     ForwardData(promotionIds));
}

void PromotionService::PurchaseItem(int itemId, int store, const std::string& payload, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("payload", payload);
    fields.AddField("store", store);
    // Offer 7 posts to "promotion/7/buy". The forward data is the only place the promotion manager
    // reads the offer id from when the reply arrives, so it must stay.
    _wsManager->Load(std::move(callback), ContentType::Text(), "promotion/" + std::to_string(itemId) + "/buy",
                     std::move(fields), "POST", ForwardData(itemId));
}

void PromotionService::LoadBe2billInfo(int itemId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<Be2bill::Be2billPaymentInfo>(),
                     "promotion/" + std::to_string(itemId) + "/be2bill");
}

} // namespace Com::Ombrix::WebService::Promotion
