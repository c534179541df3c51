#pragma once

#include "platform/services/CompletionQueue.h"
#include "platform/services/Service.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Platform {

// The products a store initialisation asks for; all of them consumable.
struct StoreConfiguration {
    std::vector<std::string> ConsumableIds;

    void AddConsumable(std::string id) { ConsumableIds.push_back(std::move(id)); }
};

struct StoreProduct {
    std::string Id;
    bool AvailableToPurchase = false;
    // The store's receipt: a JSON object text whose "Payload" is what the game's server checks.
    // Empty until the product is purchased.
    std::string Receipt;
    // The store's own id of this purchase, unique for the device; empty until purchased.
    std::string TransactionId;
};

enum class StoreInitializationFailure { StoreUnavailable, NoProducts, AppUnknown };
const char* Name(StoreInitializationFailure reason);

enum class StorePurchaseFailure { Cancelled, Declined, ProductUnavailable, Duplicate, Unknown };

// What the listener answers for a successful purchase: consumed at once, or kept until confirmed.
enum class PurchaseProcessing { Complete, Pending };

// The product collection and purchases of an initialised store.
class StoreController {
public:
    virtual ~StoreController() = default;

    // Null for an id the store was not configured with. Valid until the next call into the store.
    virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes the pending purchase with this store transaction id; an unknown id changes nothing.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void OnInitialized(std::shared_ptr<StoreController> controller) = 0;
    virtual void OnInitializeFailed(StoreInitializationFailure reason) = 0;
    virtual PurchaseProcessing ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
};

// The mobile store's in-app purchases. Answers reach the listener on a later frame.
class Store : public Service<Store> {
public:
    virtual ~Store() = default;

    // May be called again with a longer product list. The listener is held weakly: its owner keeps it
    // alive, and answers for a listener that is gone are dropped (a purchase then stays unfinished).
    virtual void Initialize(std::weak_ptr<StoreListener> listener, const StoreConfiguration& configuration) = 0;
};

template <> std::shared_ptr<Store> Service<Store>::MakeDefault();

// Every configured product is on sale and every purchase succeeds unless told otherwise. A purchase
// left pending is delivered again after each successful initialisation, as stores do with
// unfinished transactions. Given a folder, it keeps its pending purchases and its order counter in
// "store-purchases.json" there, so that a new store on the same folder (the next start of the app)
// delivers them again and never repeats a transaction id; without one it keeps them in memory.
// "store-settings.json" in the folder, read once, may hold the store's deliveries or its
// acknowledgements for the run ({"holdDeliveries": true}, {"holdAcknowledgements": true}), as a store
// that charged but could not call back, or that never heard an acknowledgement; each held one is
// logged, so that a test can stop the app at that point.
// Must be owned by a std::shared_ptr (it hands itself out as the controller).
class InMemoryStore final : public Store, public StoreController, public std::enable_shared_from_this<InMemoryStore> {
public:
    explicit InMemoryStore(std::string folder = {});

    void Initialize(std::weak_ptr<StoreListener> listener, const StoreConfiguration& configuration) override;

    const StoreProduct* FindProduct(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    // Outcomes.
    CompletionQueue& Completions() { return _completions; }
    void SetInitializationFailure(std::optional<StoreInitializationFailure> failure) { _initFailure = failure; }
    void SetProductAvailable(const std::string& id, bool available);
    void SetPurchaseFailure(std::optional<StorePurchaseFailure> failure) { _purchaseFailure = failure; }
    // The receipt text of the next purchases; absent gives the default, whose "Payload" is an object
    // text with the order under "json".
    void SetReceipt(std::optional<std::string> receipt) { _receipt = std::move(receipt); }
    // Purchases charged and kept, but not delivered in this run.
    void SetHoldDeliveries(bool hold) { _holdDeliveries = hold; }
    // Acknowledgements (a confirm, or a purchase processed as complete) that leave the purchase pending.
    void SetHoldAcknowledgements(bool hold) { _holdAcknowledgements = hold; }

    // What the program sent, and what became of its purchases.
    const std::vector<StoreConfiguration>& Configurations() const { return _configurations; }
    const std::vector<std::string>& Purchases() const { return _purchases; }
    const std::vector<std::string>& Consumed() const { return _consumed; }
    // The product ids of the pending purchases, oldest first.
    std::vector<std::string> Pending() const;
    const std::vector<StoreProduct>& PendingPurchases() const { return _pending; }

private:
    void Deliver(const StoreProduct& product);
    std::string DefaultReceipt(const std::string& productId, const std::string& order);
    bool Finish(const std::string& transactionId);
    void Load();
    void LoadSettings(const std::string& folder);
    void Save() const;

    std::string _file;  // empty: in memory only
    CompletionQueue _completions;
    std::weak_ptr<StoreListener> _listener;
    std::map<std::string, StoreProduct> _products;
    std::set<std::string> _unavailable;  // kept across initialisations
    std::vector<StoreProduct> _pending;
    std::optional<StoreInitializationFailure> _initFailure;
    std::optional<StorePurchaseFailure> _purchaseFailure;
    std::optional<std::string> _receipt;
    int _lastOrder = 0;
    bool _holdDeliveries = false;
    bool _holdAcknowledgements = false;

    std::vector<StoreConfiguration> _configurations;
    std::vector<std::string> _purchases;
    std::vector<std::string> _consumed;
};

} // namespace Platform
