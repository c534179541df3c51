#pragma once

#include "core/purchase/AppPurchase.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Com::Ombrix::Payment {

// A paid purchase whose receipt the module's server has not taken yet.
struct KeptPurchase {
    int ItemId = 0;
    // The receiving account of a gift; -1: the player's own.
    int OfferAccountId = -1;
    std::string ProductId;
    // The store's own id of the purchase; empty when the store gave none.
    std::string StoreTransactionId;
};

// Keeps a module's paid purchases on the device, under the module's own key, until its buy endpoint
// has taken their receipts, so that a lost buy request is sent again when the store delivers the
// unfinished purchase after the next start. The store purchase stays unfinished meanwhile.
class PurchaseKeeper {
public:
    explicit PurchaseKeeper(std::string key) : _key(std::move(key)) {}

    // From a BuyCompleteHandler handler, for the module's own purchase: kept on the device and with
    // the store. False when the store named no product, so nothing could be kept.
    bool Keep(const PurchaseCompletedArgs& e, int itemId, int offerAccountId = -1);
    // For a store answer that is not the module's current purchase: the kept purchase it delivers
    // again, matched by the store's id where both have one, else by product. None while that
    // purchase's receipt is on its way already.
    std::optional<KeptPurchase> Redelivered(const PurchaseCompletedArgs& e);
    // The buy request sent for the purchase reported as `e` answered with `code`: taken, or refused
    // for good, forgets the purchase and lets the store finish it; server trouble keeps it.
    void Answered(const PurchaseCompletedArgs& e, int code);

    std::vector<KeptPurchase> Load() const;

private:
    void Save(const std::vector<KeptPurchase>& kept) const;
    static std::string Identity(const PurchaseCompletedArgs& e);

    std::string _key;
    // The purchases whose receipt is on its way, by store id or product.
    std::set<std::string> _resending;
};

} // namespace Com::Ombrix::Payment
