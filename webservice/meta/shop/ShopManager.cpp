#include "webservice/meta/shop/ShopManager.h"

#include "webservice/credit/CreditManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/purchase/AppPurchase.h"
#include "core/systemutility/Console.h"
#include "platform/engine/Prefs.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Com::Ombrix::WebService::Shop {

namespace {

// The purchase whose receipt the server has not taken yet, kept on the device so that a lost buy
// request is sent again after a restart, when the store delivers the unfinished purchase again.
constexpr const char* PendingPurchaseKey = "ShopPendingPurchase";

struct PendingPurchase {
    int ItemId = 0;
    int OfferAccountId = -1;
    std::string ProductId;
};

std::optional<PendingPurchase> LoadPendingPurchase() {
    const std::string text = Engine::Prefs::GetString(PendingPurchaseKey, "");
    if (text.empty()) return std::nullopt;
    const auto stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object() || !stored.value("itemId", nlohmann::json()).is_number_integer() ||
        !stored.value("productId", nlohmann::json()).is_string())
        return std::nullopt;
    PendingPurchase pending;
    pending.ItemId = stored["itemId"].get<int>();
    pending.OfferAccountId = stored.value("toAccountId", -1);
    pending.ProductId = stored["productId"].get<std::string>();
    return pending;
}

void SavePendingPurchase(const PendingPurchase& pending) {
    Engine::Prefs::SetString(PendingPurchaseKey, nlohmann::json{{"itemId", pending.ItemId},
                                                                {"toAccountId", pending.OfferAccountId},
                                                                {"productId", pending.ProductId}}
                                                     .dump());
}

// Server trouble: the receipt was not looked at, so it is sent again later.
bool IsNotTaken(ResponseCode code) {
    const int value = static_cast<int>(code);
    return value >= 500 && value < 600;
}

} // namespace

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
    // A price not loaded yet would sell a package at a price nobody was shown.
    if (package && package->Price < 0) {
        SystemUtility::Console::LogError("Shop package without a price", false);
        _transactionId = -1;
        return;
    }
    // -1 when it cannot start: no store answer follows.
    auto* appPurchase = Payment::AppPurchase::Instance();
    _transactionId = appPurchase ? appPurchase->Buy(packageId) : -1;
}

void ShopManager::OnBuyComplete(const void*, const Payment::PurchaseCompletedArgs& e) {
    if (e.TransactionId() == _transactionId && _itemId > 0) {
        const PendingPurchase pending{_itemId, _offerAccountId > 0 ? _offerAccountId : -1, e.ProductId()};
        _itemId = -1;
        _offerAccountId = -1;
        if (!pending.ProductId.empty()) SavePendingPurchase(pending);
        SendReceipt(e.TransactionId(), pending.ItemId, pending.OfferAccountId, e.Payload(), !pending.ProductId.empty());
        return;
    }
    // An unfinished purchase of an earlier run, delivered again by the store.
    const auto pending = LoadPendingPurchase();
    if (!pending || e.ProductId().empty() || pending->ProductId != e.ProductId() || _resending) return;
    _resending = true;
    SendReceipt(e.TransactionId(), pending->ItemId, pending->OfferAccountId, e.Payload(), true);
}

void ShopManager::SendReceipt(int transactionId, int itemId, int offerAccountId, const std::string& payload, bool keep) {
    // Finished with the store only once the server has taken the receipt.
    auto* appPurchase = _appPurchase.Get();
    if (keep && appPurchase) appPurchase->KeepPending(transactionId);
    const bool isGift = offerAccountId > 0;
    auto onPurchased = [this, isGift, transactionId, keep](const Response& r) { OnPurchased(r, isGift, transactionId, keep); };
    if (isGift)
        _service->PurchaseOfferItem(itemId, Core::GlobalManager::PublishStore, payload, offerAccountId, std::move(onPurchased));
    else
        _service->PurchaseItem(itemId, Core::GlobalManager::PublishStore, payload, std::move(onPurchased));
}

void ShopManager::OnBuyCancel(const void*, const Payment::PurchaseCancelledArgs& e) {
    if (e.TransactionId() != _transactionId) return;
    _itemId = -1;
    PaymentFailedHandler.Raise(this);
}

void ShopManager::OnPurchased(const Response& response, bool isGift, int transactionId, bool kept) {
    _resending = false;
    const bool taken = response.Code == ResponseCode::Ok;
    if (kept && (taken || !IsNotTaken(response.Code))) {
        // Taken, or refused for good: sending it again would change nothing.
        Engine::Prefs::DeleteKey(PendingPurchaseKey);
        if (auto* appPurchase = _appPurchase.Get()) appPurchase->ConfirmPurchase(transactionId);
    }
    if (!taken) {
        PaymentFailedHandler.Raise(this);
        return;
    }
    const int itemId = response.ForwardData.Get<int>().value_or(0);
    PurchasedItemHandler.Raise(this, PurchaseItemArgs{itemId});
    if (const ShopItemData* package = FindPackage(itemId)) {
        auto& analytics = Helper::AnalyticsHelper::Instance();
        if (isGift) analytics.TrackChatOfferComplete(itemId);
        analytics.TrackShopComplete(package->PackageId, package->Price);
    }
}

} // namespace Com::Ombrix::WebService::Shop
