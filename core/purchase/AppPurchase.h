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
    PurchaseCompletedArgs(int transactionId, std::string payload, std::string productId = {},
                          std::string storeTransactionId = {})
        : _transactionId(transactionId), _payload(std::move(payload)), _productId(std::move(productId)),
          _storeTransactionId(std::move(storeTransactionId)) {}

    int TransactionId() const { return _transactionId; }
    // The receipt text the REST buy endpoints take.
    const std::string& Payload() const { return _payload; }
    // The store product bought; what tells a purchase delivered again after a restart apart.
    const std::string& ProductId() const { return _productId; }
    // The store's own id of the purchase; empty when the store gives none. It tells two purchases of
    // one product apart.
    const std::string& StoreTransactionId() const { return _storeTransactionId; }

private:
    int _transactionId;
    std::string _payload;
    std::string _productId;
    std::string _storeTransactionId;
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

    // Called from a BuyCompleteHandler handler for the number being reported: the purchase stays
    // unfinished with the store until ConfirmPurchase, so that a receipt the server never took is
    // delivered again on the next start. A purchase nobody keeps is finished at once.
    void KeepPending(int transactionId);
    // The server has taken the receipt kept under the number: the store may finish the purchase. Several
    // purchases delivered again may share a number: `productId` then tells which.
    void ConfirmPurchase(int transactionId, const std::string& productId = {});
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
    std::optional<int> TakeTransaction(const std::string& productId, const std::string& storeTransactionId = {});

    static inline Engine::Ref<AppPurchase> _instance;

    // Lives for the process: one component is made at start-up and never destroyed before the end.
    int _transactionId = 0;
    std::set<int> _processedTransId;
    // The number whose success is being reported, and whether a handler kept it.
    std::optional<int> _reporting;
    bool _keepReported = false;
    // Per kept number, the product left unfinished with the store.
    std::multimap<int, std::string> _kept;
    // Per product, the numbers of the started purchases whose answer has not come yet, oldest first.
    std::map<std::string, std::deque<int>> _awaiting;
    // The store's ids of the purchases reported in this run.
    std::set<std::string> _reportedStoreIds;

    std::shared_ptr<Platform::StoreController> _storeController;
    std::vector<std::string> _packageIds;
    // What the store holds weakly: answers stop when this component goes.
    std::shared_ptr<Listener> _listener;
};

} // namespace Com::Ombrix::Payment
