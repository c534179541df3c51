#include "platform/services/Store.h"

#include <nlohmann/json.hpp>

namespace Platform {

template <> std::shared_ptr<Store> Service<Store>::MakeDefault() {
    return std::make_shared<InMemoryStore>();
}

const char* Name(StoreInitializationFailure reason) {
    switch (reason) {
    case StoreInitializationFailure::StoreUnavailable: return "StoreUnavailable";
    case StoreInitializationFailure::NoProducts: return "NoProducts";
    case StoreInitializationFailure::AppUnknown: return "AppUnknown";
    }
    return "Unknown";
}

void InMemoryStore::Initialize(std::weak_ptr<StoreListener> listener, const StoreConfiguration& configuration) {
    _listener = std::move(listener);
    _configurations.push_back(configuration);
    _completions.Post([this, ids = configuration.ConsumableIds, failure = _initFailure] {
        const auto owner = _listener.lock();
        if (!owner) return;
        // A failure leaves the earlier catalogue and controller as they were.
        if (failure) {
            owner->OnInitializeFailed(*failure);
            return;
        }
        _products.clear();
        for (const auto& id : ids) _products[id] = {id, !_unavailable.contains(id), ""};
        owner->OnInitialized(shared_from_this());
        const auto unfinished = _pending;
        for (const auto& [id, product] : unfinished) Deliver(product);
    });
}

const StoreProduct* InMemoryStore::FindProduct(const std::string& id) const {
    const auto it = _products.find(id);
    return it == _products.end() ? nullptr : &it->second;
}

void InMemoryStore::InitiatePurchase(const std::string& productId) {
    _purchases.push_back(productId);
    _completions.Post([this, productId, chosenFailure = _purchaseFailure, receipt = _receipt] {
        const StoreProduct* found = FindProduct(productId);
        StoreProduct product = found ? *found : StoreProduct{productId, false, ""};
        const auto failure = product.AvailableToPurchase ? chosenFailure : StorePurchaseFailure::ProductUnavailable;
        if (!failure) {
            product.Receipt = receipt ? *receipt : DefaultReceipt(productId);
            Deliver(product);
        } else if (const auto listener = _listener.lock()) {
            listener->OnPurchaseFailed(product, *failure);
        }
    });
}

void InMemoryStore::ConfirmPendingPurchase(const std::string& productId) {
    if (_pending.erase(productId) > 0) _consumed.push_back(productId);
}

void InMemoryStore::SetProductAvailable(const std::string& id, bool available) {
    if (available) _unavailable.erase(id);
    else _unavailable.insert(id);
    if (const auto it = _products.find(id); it != _products.end()) it->second.AvailableToPurchase = available;
}

std::vector<std::string> InMemoryStore::Pending() const {
    std::vector<std::string> ids;
    for (const auto& [id, product] : _pending) ids.push_back(id);
    return ids;
}

void InMemoryStore::Deliver(const StoreProduct& product) {
    const auto listener = _listener.lock();
    if (listener && listener->ProcessPurchase(product) == PurchaseProcessing::Complete) {
        _pending.erase(product.Id);
        _consumed.push_back(product.Id);
    } else {
        _pending[product.Id] = product;
    }
}

std::string InMemoryStore::DefaultReceipt(const std::string& productId) {
    const std::string order = "order-" + std::to_string(++_lastOrder);
    const nlohmann::json payload = {{"json", nlohmann::json{{"orderId", order}, {"productId", productId}}.dump()}};
    return nlohmann::json{{"OrderId", order}, {"Payload", payload.dump()}}.dump();
}

} // namespace Platform
