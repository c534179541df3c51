/*
 * Turns each shop call into one REST request through the shared WSManager and hands the caller's
 * callback on with it. The requests are built from the item id in the path, form fields for what
 * the server must know beyond it, and a ContentType that fixes what the reply is parsed into.
 * Nothing is kept between calls, so the purchase state stays with the caller.
 */
#include "webservice/meta/shop/ShopService.h"

#include "webservice/meta/shop/ShopItemData.h"
#include "webservice/purchase/Be2billPaymentInfo.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Shop {

namespace {

// Item 12 gives "shop/item/12/buy"; own purchases and gifts share this path.
std::string BuyPath(int itemId) { return "shop/item/" + std::to_string(itemId) + "/buy"; }
std::string Be2billPath(int itemId) { return "shop/item/" + std::to_string(itemId) + "/be2bill"; }

} // namespace

void ShopService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ShopService::_wsManager); }

void ShopService::LoadItems(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ShopItemList>(), "shop/item");
}

void ShopService::PurchaseItem(int itemId, int store, const std::string& payload, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("payload", payload);
    fields.AddField("store", store);
    // The item id goes out twice: in the path for the server, and as ForwardData alongside the
    // request.
    _wsManager->Load(std::move(callback), ContentType::Text(), BuyPath(itemId), std::move(fields), "POST",
                     ForwardData(itemId));
}

void ShopService::PurchaseOfferItem(int itemId, int store, const std::string& payload, int accountId,
                                    WSManager::Action callback) {
    RequestData fields;
    fields.AddField("payload", payload);
    fields.AddField("store", store);
    // This field alone tells a gift from the player's own purchase.
    fields.AddField("toAccountId", accountId);
    _wsManager->Load(std::move(callback), ContentType::Text(), BuyPath(itemId), std::move(fields), "POST",
                     ForwardData(itemId));
}

void ShopService::LoadBe2billInfo(int itemId, int accountId, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("toAccountId", accountId);
    _wsManager->Load(std::move(callback), ContentType::Of<Be2bill::Be2billPaymentInfo>(), Be2billPath(itemId),
                     std::move(fields));
}

void ShopService::LoadBe2billInfo(int itemId, WSManager::Action callback) {
    // With no toAccountId field, the payment information is asked for without naming a receiver.
    _wsManager->Load(std::move(callback), ContentType::Of<Be2bill::Be2billPaymentInfo>(), Be2billPath(itemId));
}

} // namespace Com::Ombrix::WebService::Shop
