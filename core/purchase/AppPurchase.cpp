#include "core/purchase/AppPurchase.h"

#include "core/purchase/PaymentHelper.h"
#include "core/purchase/PurchaseJournal.h"
#include "core/systemutility/Console.h"
#include "platform/base/Format.h"

#include <algorithm>
#include <utility>

namespace Com::Ombrix::Payment {

using SystemUtility::Console;

// The store's listener: forwards to the component while it lives.
class AppPurchase::Listener final : public Platform::StoreListener {
public:
    explicit Listener(AppPurchase* owner) : _owner(owner) {}
    void Detach() { _owner = nullptr; }

    void OnInitialized(std::shared_ptr<Platform::StoreController> controller) override {
        if (_owner) _owner->OnInitialized(std::move(controller));
    }
    void OnInitializeFailed(Platform::StoreInitializationFailure reason) override {
        if (_owner) _owner->OnInitializeFailed(reason);
    }
    Platform::PurchaseProcessing ProcessPurchase(const Platform::StoreProduct& product) override {
        return _owner ? _owner->ProcessPurchase(product) : Platform::PurchaseProcessing::Complete;
    }
    void OnPurchaseFailed(const Platform::StoreProduct& product, Platform::StorePurchaseFailure reason) override {
        if (_owner) _owner->OnPurchaseFailed(product, reason);
    }

private:
    AppPurchase* _owner;
};

void AppPurchase::Awake() {
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    _listener = std::make_shared<Listener>(this);
    PurchaseJournal::CountStart();
}

void AppPurchase::OnDestroy() {
    if (_listener) _listener->Detach();
    _listener.reset();
}

void AppPurchase::OfferPackages(const std::vector<std::string>& packageIds) {
    for (const auto& id : packageIds) AddPackageId(id);
    InitializeIAP();
}

void AppPurchase::Offer(const std::vector<std::string>& packageIds) {
    if (auto* appPurchase = Instance()) appPurchase->OfferPackages(packageIds);
}

void AppPurchase::AddPackageId(const std::string& packageId) {
    // An empty id could never be bought, and a store may refuse a catalogue holding one.
    if (packageId.empty()) return;
    if (std::find(_packageIds.begin(), _packageIds.end(), packageId) == _packageIds.end())
        _packageIds.push_back(packageId);
}

void AppPurchase::InitializeIAP() {
    Platform::StoreConfiguration configuration;
    for (const auto& id : _packageIds) configuration.AddConsumable(id);
    Platform::Store::Instance().Initialize(_listener, configuration);
}

int AppPurchase::Buy(const std::string& packageId, const PurchaseOrder& order) {
    ++_transactionId;
    if (packageId.empty()) {
        Console::LogError("packageId is null", false);
        return -1;
    }
    if (!_storeController) {
        Console::LogError("Can't resolve _storeController", false);
        return -1;
    }
    const Platform::StoreProduct* product = _storeController->FindProduct(packageId);
    if (!product || !product->AvailableToPurchase) {
        Console::LogError("App Purchase Product Not Found", false);
        return -1;
    }
    // In the journal before the store can charge, so that a kill before its answer loses nothing.
    const JournalEntry entry =
        PurchaseJournal::Begin(order.Module, order.ItemId, order.OfferAccountId, order.AccountId, packageId);
    _awaiting[packageId].push_back({_transactionId, entry.Id});
    _storeController->InitiatePurchase(packageId);
    return _transactionId;
}

void AppPurchase::OnInitialized(std::shared_ptr<Platform::StoreController> controller) {
    _storeController = std::move(controller);
}

void AppPurchase::OnInitializeFailed(Platform::StoreInitializationFailure reason) {
    // A controller from an earlier initialisation stays in use.
    Console::LogError(Base::Format("OnInitializeFailed {0}", Platform::Name(reason)), false);
}

std::optional<AppPurchase::Awaiting> AppPurchase::TakeAwaiting(const std::string& productId) {
    const auto it = _awaiting.find(productId);
    if (it == _awaiting.end()) return std::nullopt;
    Awaiting taken = it->second.front();
    it->second.pop_front();
    if (it->second.empty()) _awaiting.erase(it);
    return taken;
}

Platform::PurchaseProcessing AppPurchase::ProcessPurchase(const Platform::StoreProduct& product) {
    using Platform::PurchaseProcessing;
    const std::string storeId = Helper::PaymentHelper::RetrieveStoreTransactionId(product);
    if (storeId.empty()) {
        Console::LogError(Base::Format("A purchase of {0} without a store transaction id stays unfinished", product.Id),
                          false);
        return PurchaseProcessing::Pending;
    }
    auto entry = PurchaseJournal::FindByStoreTransaction(storeId);
    // Its receipt was taken (or given up) before the store could be told.
    if (entry && entry->Closed) {
        PurchaseJournal::Remove(entry->Id);
        return PurchaseProcessing::Complete;
    }
    // Answered twice, or delivered again: the journal holds its receipt, which its module sends at
    // each sign-in of its account until it is taken.
    if (entry) return PurchaseProcessing::Pending;

    // A new answer belongs to the oldest started purchase of its product, so that a later Buy never
    // takes over an earlier purchase's receipt; without one, to the oldest purchase of an earlier
    // run that the store charged before the client heard of it.
    std::string payload = Helper::PaymentHelper::RetrievePayload(product);
    int number = 0;
    std::string journalId;
    if (const auto awaiting = TakeAwaiting(product.Id)) {
        number = awaiting->Number;
        journalId = awaiting->JournalId;
    } else {
        for (const auto& one : PurchaseJournal::Entries())
            if (one.ProductId == product.Id && one.StoreTransactionId.empty() && !one.Closed) {
                journalId = one.Id;
                break;
            }
    }
    if (journalId.empty() || !PurchaseJournal::SetReceipt(journalId, storeId, payload)) {
        Console::LogWarning(Base::Format("AppPurchase: no journal entry holds the purchase {0} of {1}; it stays unfinished",
                                         storeId, product.Id));
        return PurchaseProcessing::Pending;
    }
    BuyCompleteHandler.Raise(this, PurchaseCompletedArgs(number, std::move(payload), product.Id, storeId, journalId));
    // A receipt taken at once has been finished with the store already.
    const auto answered = PurchaseJournal::Find(journalId);
    return answered && !answered->Closed ? PurchaseProcessing::Pending : PurchaseProcessing::Complete;
}

void AppPurchase::Finish(const std::string& journalId) {
    const auto entry = PurchaseJournal::Find(journalId);
    if (!entry || !_storeController || entry->StoreTransactionId.empty()) return;
    // The entry stays, closed, until it lapses: a store that never heard the acknowledgement (a kill
    // before it went out, a store that lost it) delivers the purchase again, to be finished then.
    _storeController->ConfirmPendingPurchase(entry->StoreTransactionId);
}

void AppPurchase::OnPurchaseFailed(const Platform::StoreProduct& product, Platform::StorePurchaseFailure reason) {
    const auto awaiting = TakeAwaiting(product.Id);
    if (!awaiting) return;
    // A cancel, a decline or a product off sale charged nothing; after any other failure the entry
    // waits for the store to deliver the purchase after all.
    using Platform::StorePurchaseFailure;
    if (reason == StorePurchaseFailure::Cancelled || reason == StorePurchaseFailure::Declined ||
        reason == StorePurchaseFailure::ProductUnavailable)
        PurchaseJournal::Remove(awaiting->JournalId);
    BuyCancelHandler.Raise(this, PurchaseCancelledArgs(awaiting->Number));
}

} // namespace Com::Ombrix::Payment
