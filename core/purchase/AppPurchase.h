#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/services/Store.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Com::Ombrix::Payment {

class PurchaseCompletedArgs {
public:
    PurchaseCompletedArgs(int transactionId, std::string payload)
        : _transactionId(transactionId), _payload(std::move(payload)) {}

    int TransactionId() const { return _transactionId; }
    // The receipt text the REST buy endpoints take.
    const std::string& Payload() const { return _payload; }

private:
    int _transactionId;
    std::string _payload;
};

class PurchaseCancelledArgs {
public:
    explicit PurchaseCancelledArgs(int transactionId) : _transactionId(transactionId) {}

    int TransactionId() const { return _transactionId; }

private:
    int _transactionId;
};

// The one bridge to the mobile store, on the persistent object "AppPurchase". It registers every
// product id the shop-side modules offer as a consumable, starts purchases and reports each
// store answer once, under a client transaction number, to every module; the module that holds the
// number sends the receipt to its REST endpoint. It grants nothing itself, and every purchase is
// consumed at once.
class AppPurchase final : public Engine::Behaviour {
public:
    // Raised with the component as sender.
    Base::Event<PurchaseCompletedArgs> BuyCompleteHandler;
    Base::Event<PurchaseCancelledArgs> BuyCancelHandler;

    // The first copy created, while it lives.
    static AppPurchase* Instance() { return _instance.Get(); }

    // Every call uses up a number. The number of the started purchase, or -1 (after an error log)
    // when it cannot start; no event follows a -1.
    int Buy(const std::string& packageId);

    // A shop-side module offers the product ids of each load, before it reports the load; the store
    // is initialised again with every id offered so far. Empty ids are passed over.
    void OfferPackages(const std::vector<std::string>& packageIds);
    // The same through the live component; nothing while there is none.
    static void Offer(const std::vector<std::string>& packageIds);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class Listener;
    friend class Listener;

    void AddPackageId(const std::string& packageId);
    void InitializeIAP();

    // The store's answers.
    void OnInitialized(std::shared_ptr<Platform::StoreController> controller);
    void OnInitializeFailed(Platform::StoreInitializationFailure reason);
    Platform::PurchaseProcessing ProcessPurchase(const Platform::StoreProduct& product);
    void OnPurchaseFailed(const Platform::StoreProduct& product);
    // The number an answer for the product is reported under, or nothing when it is not reported.
    std::optional<int> TakeTransaction(const std::string& productId);

    static inline Engine::Ref<AppPurchase> _instance;

    // Lives for the process: one component is made at start-up and never destroyed before the end.
    int _transactionId = 0;
    std::set<int> _processedTransId;
    // Per product, the numbers of the started purchases whose answer has not come yet, oldest first.
    std::map<std::string, std::deque<int>> _awaiting;

    std::shared_ptr<Platform::StoreController> _storeController;
    std::vector<std::string> _packageIds;
    // What the store holds weakly: answers stop when this component goes.
    std::shared_ptr<Listener> _listener;
};

} // namespace Com::Ombrix::Payment
