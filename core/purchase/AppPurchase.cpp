#include "core/purchase/AppPurchase.h"

#include "core/purchase/PaymentHelper.h"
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
    void OnPurchaseFailed(const Platform::StoreProduct& product, Platform::StorePurchaseFailure) override {
        // Cancelled, declined, pending or a duplicate: all end the purchase the same way here.
        if (_owner) _owner->OnPurchaseFailed(product);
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

int AppPurchase::Buy(const std::string& packageId) {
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
    _awaiting[packageId].push_back(_transactionId);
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

std::optional<int> AppPurchase::TakeTransaction(const std::string& productId, const std::string& storeTransactionId) {
    // An answer belongs to the oldest started purchase of its product, so that a later Buy, even
    // one that failed, never takes over an earlier purchase's receipt.
    if (const auto it = _awaiting.find(productId); it != _awaiting.end()) {
        const int number = it->second.front();
        it->second.pop_front();
        if (it->second.empty()) _awaiting.erase(it);
        if (_processedTransId.contains(number)) return std::nullopt;
        return number;
    }
    // No purchase of this run waits for it (a re-delivery, a duplicate): the latest number, unless
    // that still waits for another product's answer, or was reported already. A purchase the store
    // names by an id not reported yet is another unfinished one: it is reported too, so that the
    // module keeping it can send its receipt; the latest number's own module has finished with it.
    for (const auto& [id, numbers] : _awaiting)
        if (std::find(numbers.begin(), numbers.end(), _transactionId) != numbers.end()) return std::nullopt;
    if (_processedTransId.contains(_transactionId) &&
        (storeTransactionId.empty() || _reportedStoreIds.contains(storeTransactionId)))
        return std::nullopt;
    return _transactionId;
}

Platform::PurchaseProcessing AppPurchase::ProcessPurchase(const Platform::StoreProduct& product) {
    std::string storeId = Helper::PaymentHelper::RetrieveStoreTransactionId(product);
    // The same purchase of the store answered twice.
    const bool duplicate = !storeId.empty() && _reportedStoreIds.contains(storeId);
    if (const auto number = duplicate ? std::nullopt : TakeTransaction(product.Id, storeId)) {
        std::string payload = Helper::PaymentHelper::RetrievePayload(product);
        _processedTransId.insert(*number);
        if (!storeId.empty()) _reportedStoreIds.insert(storeId);
        _reporting = *number;
        _keepReported = false;
        BuyCompleteHandler.Raise(this, PurchaseCompletedArgs(*number, std::move(payload), product.Id, std::move(storeId)));
        _reporting.reset();
        if (std::exchange(_keepReported, false)) {
            _kept.emplace(*number, product.Id);
            return Platform::PurchaseProcessing::Pending;
        }
        return Platform::PurchaseProcessing::Complete;
    }
    // The store delivers an unfinished purchase again (after each initialisation): one that is
    // kept waits for its confirmation.
    for (const auto& [number, productId] : _kept)
        if (productId == product.Id) return Platform::PurchaseProcessing::Pending;
    return Platform::PurchaseProcessing::Complete;
}

void AppPurchase::KeepPending(int transactionId) {
    if (_reporting == transactionId) _keepReported = true;
}

void AppPurchase::ConfirmPurchase(int transactionId, const std::string& productId) {
    auto [it, end] = _kept.equal_range(transactionId);
    while (it != end && !productId.empty() && it->second != productId) ++it;
    if (it == end) return;
    const std::string kept = it->second;
    _kept.erase(it);
    if (_storeController) _storeController->ConfirmPendingPurchase(kept);
}

void AppPurchase::OnPurchaseFailed(const Platform::StoreProduct& product) {
    const auto number = TakeTransaction(product.Id);
    if (!number) return;
    _processedTransId.insert(*number);
    BuyCancelHandler.Raise(this, PurchaseCancelledArgs(*number));
}

} // namespace Com::Ombrix::Payment
