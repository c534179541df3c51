/*
 * Keeps paid purchases as a JSON list under one preferences key and matches later store deliveries
 * against that list. Keep writes an entry, Redelivered finds it again, and Answered removes it
 * unless the code means server trouble. Beside the stored list, the in-memory set _resending marks
 * purchases whose receipt is on its way: Keep and Redelivered add to it, and Answered has to
 * follow to release the mark. The set is not stored, so a new keeper after a restart can hand out
 * a kept purchase again.
 */
#include "core/purchase/KeptPurchase.h"

#include "platform/engine/Prefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Com::Ombrix::Payment {

namespace {

// Server trouble: the receipt was not looked at, so it is sent again later.
bool IsNotTaken(int code) { return code >= 500 && code < 600; }

// When both sides have a store id, the ids alone decide, so two purchases of one product with
// different ids stay apart. If either id is missing the product decides, and an empty product
// matches nothing.
bool SamePurchase(const KeptPurchase& kept, const PurchaseCompletedArgs& e) {
    if (!kept.StoreTransactionId.empty() && !e.StoreTransactionId().empty())
        return kept.StoreTransactionId == e.StoreTransactionId();
    return !e.ProductId().empty() && kept.ProductId == e.ProductId();
}

// Item and product are required; an entry without them is left out and the rest of the list still
// loads. A missing key reads as JSON null and so fails the type test instead of throwing.
std::optional<KeptPurchase> Read(const nlohmann::json& stored) {
    if (!stored.is_object() || !stored.value("itemId", nlohmann::json()).is_number_integer() ||
        !stored.value("productId", nlohmann::json()).is_string())
        return std::nullopt;
    KeptPurchase kept;
    kept.ItemId = stored["itemId"].get<int>();
    const auto account = stored.value("toAccountId", nlohmann::json());
    kept.OfferAccountId = account.is_number_integer() ? account.get<int>() : -1;
    kept.ProductId = stored["productId"].get<std::string>();
    const auto storeId = stored.value("storeTransactionId", nlohmann::json());
    if (storeId.is_string()) kept.StoreTransactionId = storeId.get<std::string>();
    return kept;
}

} // namespace

std::vector<KeptPurchase> PurchaseKeeper::Load() const {
    // With exceptions off, empty or broken text parses to a discarded value, which is neither
    // object nor array and so gives an empty list.
    const auto stored = nlohmann::json::parse(Engine::Prefs::GetString(_key, ""), nullptr, false);
    std::vector<KeptPurchase> kept;
    // One purchase as an object is how earlier versions kept it.
    if (stored.is_object()) {
        if (auto one = Read(stored)) kept.push_back(std::move(*one));
    } else if (stored.is_array()) {
        for (const auto& entry : stored)
            if (auto one = Read(entry)) kept.push_back(std::move(*one));
    }
    return kept;
}

void PurchaseKeeper::Save(const std::vector<KeptPurchase>& kept) const {
    if (kept.empty()) {
        Engine::Prefs::DeleteKey(_key);
        return;
    }
    auto list = nlohmann::json::array();
    for (const auto& one : kept)
        list.push_back({{"itemId", one.ItemId},
                        {"toAccountId", one.OfferAccountId},
                        {"productId", one.ProductId},
                        {"storeTransactionId", one.StoreTransactionId}});
    Engine::Prefs::SetString(_key, list.dump());
}

// The prefixes keep a product name from being taken for a store id with the same text.
std::string PurchaseKeeper::Identity(const PurchaseCompletedArgs& e) {
    return e.StoreTransactionId().empty() ? "product:" + e.ProductId() : "store:" + e.StoreTransactionId();
}

bool PurchaseKeeper::Keep(const PurchaseCompletedArgs& e, int itemId, int offerAccountId) {
    if (e.ProductId().empty()) return false;
    auto kept = Load();
    // An entry for the same purchase is replaced, so reporting it twice leaves one.
    std::erase_if(kept, [&](const KeptPurchase& one) { return SamePurchase(one, e); });
    kept.push_back(KeptPurchase{itemId, offerAccountId > 0 ? offerAccountId : -1, e.ProductId(), e.StoreTransactionId()});
    Save(kept);
    _resending.insert(Identity(e));
    if (auto* appPurchase = AppPurchase::Instance()) appPurchase->KeepPending(e.TransactionId());
    return true;
}

std::optional<KeptPurchase> PurchaseKeeper::Redelivered(const PurchaseCompletedArgs& e) {
    if (_resending.contains(Identity(e))) return std::nullopt;
    auto kept = Load();
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptPurchase& one) { return SamePurchase(one, e); });
    if (found == kept.end()) return std::nullopt;
    // Kept from a store that gave no id of its own, delivered again with one: it now names it.
    if (found->StoreTransactionId.empty() && !e.StoreTransactionId().empty()) {
        found->StoreTransactionId = e.StoreTransactionId();
        Save(kept);
    }
    _resending.insert(Identity(e));
    if (auto* appPurchase = AppPurchase::Instance()) appPurchase->KeepPending(e.TransactionId());
    return *found;
}

void PurchaseKeeper::Answered(const PurchaseCompletedArgs& e, int code) {
    // Released for every code, server trouble included; otherwise Redelivered would go on
    // returning nothing for this purchase in this run.
    _resending.erase(Identity(e));
    // A 503 leaves the entry stored and the store purchase unconfirmed; a 200 or a 400 goes on to
    // remove and confirm it.
    if (code != 200 && IsNotTaken(code)) return;
    // Taken, or refused for good: sending it again would change nothing.
    auto kept = Load();
    std::erase_if(kept, [&](const KeptPurchase& one) { return SamePurchase(one, e); });
    Save(kept);
    if (auto* appPurchase = AppPurchase::Instance()) appPurchase->ConfirmPurchase(e.TransactionId(), e.ProductId());
}

} // namespace Com::Ombrix::Payment
