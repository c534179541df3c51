#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/services/Store.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::Payment {

class PurchaseCompletedArgs {
public:
    PurchaseCompletedArgs(int transactionId, std::string payload, std::string productId = {},
                          std::string storeTransactionId = {}, std::string journalId = {})
        : _transactionId(transactionId), _payload(std::move(payload)), _productId(std::move(productId)),
          _storeTransactionId(std::move(storeTransactionId)), _journalId(std::move(journalId)) {}

    int TransactionId() const { return _transactionId; }
    // The receipt text the REST buy endpoints take.
    const std::string& Payload() const { return _payload; }
    // The store product bought.
    const std::string& ProductId() const { return _productId; }
    // The store's own id of the purchase; it tells two purchases of one product apart.
    const std::string& StoreTransactionId() const { return _storeTransactionId; }
    // The purchase's entry in the PurchaseJournal, which names the module, item and account.
    const std::string& JournalId() const { return _journalId; }

private:
    int _transactionId;
    std::string _payload;
    std::string _productId;
    std::string _storeTransactionId;
    std::string _journalId;
};

// What a module buys: written to the journal before the store purchase starts.
struct PurchaseOrder {
    std::string Module;
    int ItemId = 0;
    // The receiving account of a gift; -1: the buyer's own.
    int OfferAccountId = -1;
    // The account signed in.
    int AccountId = 0;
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
// number sends the receipt to its REST endpoint. It grants nothing itself.
//
// Every purchase is written to the PurchaseJournal before the store starts it, and the store's
// answer is matched to its entry by the store's transaction id (a new answer: to the oldest started
// purchase of its product). The store is told a purchase is finished only once its entry needs no
// more sending, so a purchase the store delivers again is never consumed unsent: one charged before
// a kill, whose entry has no answer yet, is reported under 0 for its module to send; one whose
// receipt the journal holds already waits for its module's next sending. An answer that no entry
// holds stays unfinished with the store.
class AppPurchase final : public Engine::Behaviour {
public:
    // Raised with the component as sender.
    Base::Event<PurchaseCompletedArgs> BuyCompleteHandler;
    Base::Event<PurchaseCancelledArgs> BuyCancelHandler;

    // The first copy created, while it lives.
    static AppPurchase* Instance() { return _instance.Get(); }

    // Every call uses up a number. The number of the started purchase, or -1 (after an error log)
    // when it cannot start; no event follows a -1. The order is in the journal before the store
    // is asked.
    int Buy(const std::string& packageId, const PurchaseOrder& order);
    // The journal entry needs no more sending: the store is told to finish its purchase. The entry
    // stays, closed, until a delivery of it again finishes it or it lapses after its starts; before
    // the store is ready it waits so for the store to deliver the purchase again.
    void Finish(const std::string& journalId);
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

    struct Awaiting {
        int Number;
        std::string JournalId;
    };

    void AddPackageId(const std::string& packageId);
    void InitializeIAP();

    // The store's answers.
    void OnInitialized(std::shared_ptr<Platform::StoreController> controller);
    void OnInitializeFailed(Platform::StoreInitializationFailure reason);
    Platform::PurchaseProcessing ProcessPurchase(const Platform::StoreProduct& product);
    void OnPurchaseFailed(const Platform::StoreProduct& product, Platform::StorePurchaseFailure reason);
    // The oldest started purchase of the product whose answer has not come yet.
    std::optional<Awaiting> TakeAwaiting(const std::string& productId);

    static inline Engine::Ref<AppPurchase> _instance;

    // Lives for the process: one component is made at start-up and never destroyed before the end.
    int _transactionId = 0;
    // Per product, the started purchases whose answer has not come yet, oldest first.
    std::map<std::string, std::deque<Awaiting>> _awaiting;

    std::shared_ptr<Platform::StoreController> _storeController;
    std::vector<std::string> _packageIds;
    // What the store holds weakly: answers stop when this component goes.
    std::shared_ptr<Listener> _listener;
};

} // namespace Com::Ombrix::Payment
