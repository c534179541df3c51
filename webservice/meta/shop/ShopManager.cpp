#include "webservice/meta/shop/ShopManager.h"

#include "webservice/credit/CreditManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/purchase/AppPurchase.h"

namespace Com::Ombrix::WebService::Shop {

void ShopManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ShopManager::_service); }

void ShopManager::Initialize() {
    LoadPackages();
    Subscribe();
}

void ShopManager::Dispose() {
    _packages.clear();
    Unsubscribe();
}

void ShopManager::Subscribe() {
    // A second start without a dispose between must not answer every event twice.
    Unsubscribe();
    if (auto* appPurchase = Payment::AppPurchase::Instance()) {
        appPurchase->BuyCompleteHandler.Add(this, &ShopManager::OnBuyComplete);
        appPurchase->BuyCancelHandler.Add(this, &ShopManager::OnBuyCancel);
        _appPurchase = appPurchase;
    }
    const auto& wsManager = Core::GlobalManager::wsManager();
    if (const auto credit = wsManager ? wsManager->GetModule<Credit::CreditManager>() : nullptr) {
        credit->VipStatusChangedHandler.Add(this, &ShopManager::OnVipStatusChanged);
        _credit = credit;
    }
}

void ShopManager::Unsubscribe() {
    if (auto* appPurchase = _appPurchase.Get()) {
        appPurchase->BuyCompleteHandler.Remove(this, &ShopManager::OnBuyComplete);
        appPurchase->BuyCancelHandler.Remove(this, &ShopManager::OnBuyCancel);
    }
    _appPurchase = nullptr;
    if (const auto credit = _credit.lock()) credit->VipStatusChangedHandler.Remove(this, &ShopManager::OnVipStatusChanged);
    _credit.reset();
}

void ShopManager::LoadPackages() {
    _packages.clear();
    _service->LoadItems([this](const Response& r) { OnLoadPackages(r); });
}

void ShopManager::OnLoadPackages(const Response& response) {
    if (const auto* list = response.DataAs<ShopItemList>(); response.Code == ResponseCode::Ok && list)
        _packages.insert(_packages.end(), list->Items.begin(), list->Items.end());
    std::vector<std::string> packageIds;
    for (const auto& package : _packages) packageIds.push_back(package.PackageId);
    Payment::AppPurchase::Offer(packageIds);
    LoadPackageCompleteHandler.Raise(this);
}

void ShopManager::OnVipStatusChanged(const void*, const Credit::VipStatusUpdatedArgs&) {
    // VIP players see other packages; a purchase in progress keeps its package id.
    LoadPackages();
}

const ShopItemData* ShopManager::FindPackage(int itemId) const {
    for (const auto& package : _packages)
        if (package.Id == itemId) return &package;
    return nullptr;
}

void ShopManager::PurchaseItem(int itemId) {
    _itemId = itemId;
    _offerAccountId = -1;
    StartPurchase(itemId);
}

void ShopManager::PurchaseOfferItem(int itemId, int accountId) {
    _itemId = itemId;
    _offerAccountId = accountId;
    StartPurchase(itemId);
}

void ShopManager::StartPurchase(int itemId) {
    const ShopItemData* package = FindPackage(itemId);
    const std::string packageId = package ? package->PackageId : std::string();
    Helper::AnalyticsHelper::Instance().TrackShopSelectItem(packageId, package ? package->Price : -1.0f);
    // -1 when it cannot start: no store answer follows.
    auto* appPurchase = Payment::AppPurchase::Instance();
    _transactionId = appPurchase ? appPurchase->Buy(packageId) : -1;
}

void ShopManager::OnBuyComplete(const void*, const Payment::PurchaseCompletedArgs& e) {
    if (e.TransactionId() != _transactionId || _itemId <= 0) return;
    const bool isGift = _offerAccountId > 0;
    auto onPurchased = [this, isGift](const Response& r) { OnPurchased(r, isGift); };
    if (isGift) {
        _service->PurchaseOfferItem(_itemId, Core::GlobalManager::PublishStore, e.Payload(), _offerAccountId,
                                    std::move(onPurchased));
        _offerAccountId = -1;
    } else {
        _service->PurchaseItem(_itemId, Core::GlobalManager::PublishStore, e.Payload(), std::move(onPurchased));
    }
    _itemId = -1;
}

void ShopManager::OnBuyCancel(const void*, const Payment::PurchaseCancelledArgs& e) {
    if (e.TransactionId() != _transactionId) return;
    _itemId = -1;
    PaymentFailedHandler.Raise(this);
}

void ShopManager::OnPurchased(const Response& response, bool isGift) {
    const int itemId = response.ForwardData.Get<int>().value_or(0);
    PurchasedItemHandler.Raise(this, PurchaseItemArgs{itemId});
    if (const ShopItemData* package = FindPackage(itemId)) {
        auto& analytics = Helper::AnalyticsHelper::Instance();
        if (isGift) analytics.TrackChatOfferComplete(itemId);
        analytics.TrackShopComplete(package->PackageId, package->Price);
    }
}

} // namespace Com::Ombrix::WebService::Shop
