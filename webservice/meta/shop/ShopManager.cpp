/*
 * Sells chip packages: it loads the list, starts a store purchase, and passes the store's receipt
 * to the server, which answers whether the purchase counts. _itemId, _offerAccountId and
 * _transactionId describe the one purchase in progress, from the start call to the store's answer.
 * The keeper's journal entries cover receipts from outside that purchase, which go through the
 * same SendReceipt and OnPurchased path. Initialize must run before store events can arrive here,
 * and Dispose ends it.
 */
#include "webservice/meta/shop/ShopManager.h"

#include "webservice/credit/CreditManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/purchase/AppPurchase.h"
#include "core/systemutility/Console.h"

namespace Com::Ombrix::WebService::Shop {

void ShopManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ShopManager::_service); }

void ShopManager::Initialize() {
    LoadPackages();
    Subscribe();
    SendKept();
}

void ShopManager::Dispose() {
    _keeper.EndSession();
    _packages.clear();
    Unsubscribe();
}

void ShopManager::Subscribe() {
    // A second start without a dispose between must not answer every event twice.
    Unsubscribe();
    if (auto* appPurchase = Payment::AppPurchase::Instance()) {
        appPurchase->BuyCompleteHandler.Add(this, &ShopManager::OnBuyComplete);
        appPurchase->BuyCancelHandler.Add(this, &ShopManager::OnBuyCancel);
        // Remembered so that Unsubscribe takes the handlers off the same object they were added
        // to, whatever Instance() returns by then.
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
    // The module is held weakly, so it may be gone by now; then there is nothing to remove.
    if (const auto credit = _credit.lock()) credit->VipStatusChangedHandler.Remove(this, &ShopManager::OnVipStatusChanged);
    _credit.reset();
}

void ShopManager::LoadPackages() {
    // Emptied before the request, so until the reply arrives FindPackage finds nothing. Pointers
    // it returned earlier are invalid from here on.
    _packages.clear();
    _service->LoadItems([this](const Response& r) { OnLoadPackages(r); });
}

void ShopManager::OnLoadPackages(const Response& response) {
    if (const auto* list = response.DataAs<ShopItemList>(); response.Code == ResponseCode::Ok && list)
        _packages.insert(_packages.end(), list->Items.begin(), list->Items.end());
    // Runs after a failed load as well: the store is then offered whatever _packages holds, and
    // listeners still learn that loading has ended.
    std::vector<std::string> packageIds;
    for (const auto& package : _packages) packageIds.push_back(package.PackageId);
    Payment::AppPurchase::Offer(packageIds);
    LoadPackageCompleteHandler.Raise(this);
}

void ShopManager::OnVipStatusChanged(const void*, const Credit::VipStatusUpdatedArgs&) {
    // VIP players see other packages; a purchase in progress keeps its package id.
    LoadPackages();
}

// The result points into _packages and lasts only until the list next changes; null for an unknown
// id.
const ShopItemData* ShopManager::FindPackage(int itemId) const {
    for (const auto& package : _packages)
        if (package.Id == itemId) return &package;
    return nullptr;
}

bool ShopManager::PurchaseItem(int itemId) {
    _itemId = itemId;
    // -1 marks a purchase for the player, and overwrites the account left by an earlier offer.
    _offerAccountId = -1;
    return StartPurchase(itemId);
}

bool ShopManager::PurchaseOfferItem(int itemId, int accountId) {
    _itemId = itemId;
    _offerAccountId = accountId;
    return StartPurchase(itemId);
}

bool ShopManager::StartPurchase(int itemId) {
    const ShopItemData* package = FindPackage(itemId);
    // Copied out of the list. An unknown item gives an empty id and is tracked with price -1, yet
    // still goes on to the keeper below.
    const std::string packageId = package ? package->PackageId : std::string();
    Helper::AnalyticsHelper::Instance().TrackShopSelectItem(packageId, package ? package->Price : -1.0f);
    // A price not loaded yet would sell a package at a price nobody was shown.
    if (package && package->Price < 0) {
        SystemUtility::Console::LogError("Shop package without a price", false);
        _transactionId = -1;
        return false;
    }
    // -1 when it cannot start: no store answer follows.
    auto* appPurchase = Payment::AppPurchase::Instance();
    // The id ties later store events to this purchase; OnBuyComplete and OnBuyCancel compare
    // against it.
    _transactionId = appPurchase ? _keeper.Buy(packageId, itemId, _offerAccountId) : -1;
    return _transactionId != -1;
}

void ShopManager::OnBuyComplete(const void*, const Payment::PurchaseCompletedArgs& e) {
    // Both must hold: the event belongs to the purchase in progress, and its item has not been
    // used up by an earlier completion.
    if (e.TransactionId() == _transactionId && _itemId > 0) {
        const int itemId = _itemId;
        // Any account that is not positive means no gift: an offer made with account 0 is sent as
        // a plain purchase.
        const int offerAccountId = _offerAccountId > 0 ? _offerAccountId : -1;
        // Cleared before sending, so the same transaction delivered twice takes the journal path
        // below instead of being sent again from these fields.
        _itemId = -1;
        _offerAccountId = -1;
        SendReceipt(e.Payload(), itemId, offerAccountId, _keeper.Claim(e, true));
        return;
    }
    // A purchase of an earlier run or sign-in, delivered again by the store.
    if (const auto kept = _keeper.Claim(e, false)) SendReceipt(kept->Receipt, kept->ItemId, kept->OfferAccountId, kept);
}

void ShopManager::SendKept() {
    // These receipts carry their own item and account, so they leave the purchase in progress
    // untouched.
    for (const auto& kept : _keeper.ClaimKept()) SendReceipt(kept.Receipt, kept.ItemId, kept.OfferAccountId, kept);
}

void ShopManager::SendReceipt(const std::string& payload, int itemId, int offerAccountId,
                              const std::optional<Payment::JournalEntry>& entry) {
    const bool isGift = offerAccountId > 0;
    // The entry is captured by value because the reply comes after this call's arguments are gone.
    auto onPurchased = [this, isGift, entry](const Response& r) { OnPurchased(r, isGift, entry); };
    if (isGift)
        _service->PurchaseOfferItem(itemId, Core::GlobalManager::PublishStore, payload, offerAccountId,
                                    std::move(onPurchased));
    else
        _service->PurchaseItem(itemId, Core::GlobalManager::PublishStore, payload, std::move(onPurchased));
}

void ShopManager::OnBuyCancel(const void*, const Payment::PurchaseCancelledArgs& e) {
    // A cancel for another transaction must not clear the item of the purchase in progress.
    if (e.TransactionId() != _transactionId) return;
    _itemId = -1;
    PaymentFailedHandler.Raise(this);
}

void ShopManager::OnPurchased(const Response& response, bool isGift, const std::optional<Payment::JournalEntry>& entry) {
    const bool taken = response.Code == ResponseCode::Ok;
    // Reported for every reply code, ahead of the failure exit, so the keeper also hears of
    // refusals.
    if (entry) _keeper.Answered(*entry, static_cast<int>(response.Code));
    if (!taken) {
        PaymentFailedHandler.Raise(this);
        return;
    }
    // The item comes from the reply's forward data, not _itemId, which was cleared or may already
    // belong to a newer purchase. Without forward data it is 0.
    const int itemId = response.ForwardData.Get<int>().value_or(0);
    PurchasedItemHandler.Raise(this, PurchaseItemArgs{itemId});
    // Looked up after the event, since a listener may reload the list. A package no longer listed
    // is simply not tracked.
    if (const ShopItemData* package = FindPackage(itemId)) {
        auto& analytics = Helper::AnalyticsHelper::Instance();
        if (isGift) analytics.TrackChatOfferComplete(itemId);
        analytics.TrackShopComplete(package->PackageId, package->Price);
    }
}

} // namespace Com::Ombrix::WebService::Shop
