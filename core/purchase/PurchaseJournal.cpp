/*
 * Records each purchase as a journal entry in the protected store and steers it until its receipt
 * needs no more sending. Begin writes the entry, SetReceipt adds the store's answer, a module's
 * keeper claims it for sending, and Answered closes it or leaves it for another try. Every change
 * loads the whole list and writes it back, so no copy of an entry held elsewhere follows later
 * changes. CountStart ages the entries and has to run once per start, before the run's purchases.
 * The keeper's _sending map lives only in memory and stops a receipt from being sent twice at
 * once.
 */
#include "core/purchase/PurchaseJournal.h"

#include "core/purchase/AppPurchase.h"
#include "core/storage/StorageManager.h"
#include "core/systemutility/Console.h"
#include "platform/base/Format.h"
#include "platform/base/Guid.h"
#include "platform/engine/ProtectedStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Com::Ombrix::Payment {

namespace {

using SystemUtility::Console;

// Starts a refused receipt is still sent at, and starts an unanswered purchase waits for the store.
constexpr int KeptStarts = 2;

// A field of the wrong type is treated like a missing one and gets its fallback. Only the id and
// the product are required: without an id no later update could find the entry.
std::optional<JournalEntry> Read(const nlohmann::json& stored) {
    if (!stored.is_object()) return std::nullopt;
    const auto text = [&](const char* key) {
        const auto found = stored.find(key);
        return found != stored.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const auto number = [&](const char* key, int fallback) {
        const auto found = stored.find(key);
        return found != stored.end() && found->is_number_integer() ? found->get<int>() : fallback;
    };
    JournalEntry entry;
    entry.Id = text("id");
    entry.Module = text("module");
    entry.ProductId = text("productId");
    if (entry.Id.empty() || entry.ProductId.empty()) return std::nullopt;
    entry.ItemId = number("itemId", 0);
    entry.OfferAccountId = number("offerAccountId", -1);
    entry.AccountId = number("accountId", 0);
    entry.StoreTransactionId = text("storeTransactionId");
    entry.Receipt = text("receipt");
    const auto closed = stored.find("closed");
    entry.Closed = closed != stored.end() && closed->is_boolean() && closed->get<bool>();
    entry.StartsLeft = number("startsLeft", -1);
    return entry;
}

// Loads the journal, applies the change to the entry with this id and writes everything back. With
// no such entry it returns false, and neither runs the change nor writes.
template <class Change>
bool Update(const std::string& id, Change change) {
    auto entries = PurchaseJournal::Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const JournalEntry& e) { return e.Id == id; });
    if (found == entries.end()) return false;
    change(*found);
    PurchaseJournal::Save(entries);
    return true;
}

} // namespace

std::vector<JournalEntry> PurchaseJournal::Entries() {
    // A missing value becomes empty text, which parses to a discarded value rather than throwing,
    // so it ends as an empty journal, as broken text does.
    const auto stored = nlohmann::json::parse(Engine::ProtectedStore::Load(Key).value_or(""), nullptr, false);
    std::vector<JournalEntry> entries;
    if (!stored.is_array()) return entries;
    for (const auto& one : stored)
        if (auto entry = Read(one)) entries.push_back(std::move(*entry));
    return entries;
}

void PurchaseJournal::Save(const std::vector<JournalEntry>& entries) {
    if (entries.empty()) {
        Engine::ProtectedStore::Remove(Key);
        return;
    }
    auto list = nlohmann::json::array();
    for (const auto& e : entries)
        list.push_back({{"id", e.Id},
                        {"module", e.Module},
                        {"itemId", e.ItemId},
                        {"offerAccountId", e.OfferAccountId},
                        {"accountId", e.AccountId},
                        {"productId", e.ProductId},
                        {"storeTransactionId", e.StoreTransactionId},
                        {"receipt", e.Receipt},
                        {"closed", e.Closed},
                        {"startsLeft", e.StartsLeft}});
    Engine::ProtectedStore::Save(Key, list.dump());
}

std::optional<JournalEntry> PurchaseJournal::Find(const std::string& id) {
    if (id.empty()) return std::nullopt;
    for (auto& entry : Entries())
        if (entry.Id == id) return entry;
    return std::nullopt;
}

std::optional<JournalEntry> PurchaseJournal::FindByStoreTransaction(const std::string& storeTransactionId) {
    // Entries the store has not answered yet hold an empty transaction id, so an empty search
    // would match the first of them.
    if (storeTransactionId.empty()) return std::nullopt;
    for (auto& entry : Entries())
        if (entry.StoreTransactionId == storeTransactionId) return entry;
    return std::nullopt;
}

JournalEntry PurchaseJournal::Begin(const std::string& module, int itemId, int offerAccountId, int accountId,
                                    const std::string& productId) {
    JournalEntry entry;
    entry.Id = Base::NewGuidN();
    entry.Module = module;
    entry.ItemId = itemId;
    entry.OfferAccountId = offerAccountId > 0 ? offerAccountId : -1;
    entry.AccountId = accountId;
    entry.ProductId = productId;
    auto entries = Entries();
    entries.push_back(entry);
    // Saved before the entry is returned, so the caller never holds an id that has not been passed
    // to the store.
    Save(entries);
    return entry;
}

bool PurchaseJournal::SetReceipt(const std::string& id, const std::string& storeTransactionId, const std::string& receipt) {
    return Update(id, [&](JournalEntry& e) {
        e.StoreTransactionId = storeTransactionId;
        e.Receipt = receipt;
        // Counted from its answer on, as a purchase of this start.
        e.StartsLeft = -1;
    });
}

void PurchaseJournal::Remove(const std::string& id) {
    auto entries = Entries();
    const auto before = entries.size();
    std::erase_if(entries, [&](const JournalEntry& e) { return e.Id == id; });
    // Nothing is written when no entry had the id.
    if (entries.size() != before) Save(entries);
}

bool PurchaseJournal::IsTransient(int code) {
    // 403 and 600 sign the player out and in again; 640 is maintenance; 5xx and transport failures
    // (no code, or 500 as the REST client reports them) mean the receipt was not looked at.
    return code <= 0 || (code >= 500 && code < 600) || code == 403 || code == 600 || code == 640;
}

// Returns the entry's closed state rather than a verdict on the code: an entry closed earlier
// gives true for any code, and an unknown id gives false.
bool PurchaseJournal::Answered(const std::string& id, int code) {
    bool closed = false;
    Update(id, [&](JournalEntry& e) {
        if (code == 200) {
            e.Closed = true;
            // Kept only until the store has been told, which a later start may have to do.
            e.StartsLeft = KeptStarts;
        } else if (!IsTransient(code) && e.StartsLeft < 0) {
            // Set at the first refusal only. Restarting the count at each refusal would keep an
            // entry that is refused at every start from ever running out.
            e.StartsLeft = KeptStarts;
        }
        closed = e.Closed;
    });
    return closed;
}

// A refused receipt has 2 starts left: the next start makes it 1, the one after 0, and both still
// send it. The third start closes it, and the fourth drops it. An entry with a receipt and -1
// passes through unchanged, however many starts go by.
void PurchaseJournal::CountStart() {
    auto entries = Entries();
    if (entries.empty()) return;
    std::vector<JournalEntry> kept;
    for (auto& e : entries) {
        if (e.StartsLeft == 0) {
            if (e.Closed) continue;
            if (e.Receipt.empty()) {
                Console::LogWarning(Base::Format("PurchaseJournal: the store never answered a purchase of {0}; dropped",
                                                 e.ProductId));
                continue;
            }
            // Given up; kept one more start, closed, so that the store is told when it delivers it again.
            Console::LogWarning(Base::Format("PurchaseJournal: the server refused the receipt of {0} ({1}); dropped",
                                             e.ProductId, e.StoreTransactionId));
            // StartsLeft stays 0, so the next start finds the entry closed and drops it.
            e.Closed = true;
        } else if (e.StartsLeft > 0) {
            --e.StartsLeft;
        } else if (e.Receipt.empty()) {
            // The start that finds no receipt sets 2 without counting itself; two more starts
            // bring it to 0, and the one after those drops the entry.
            e.StartsLeft = KeptStarts;
        }
        kept.push_back(std::move(e));
    }
    Save(kept);
}

int PurchaseKeeper::SignedInAccount() { return Storage::StorageManager::LoadInt(Storage::StorageKey::AccountId, 0); }

int PurchaseKeeper::Buy(const std::string& packageId, int itemId, int offerAccountId) {
    auto* appPurchase = AppPurchase::Instance();
    if (!appPurchase) return -1;
    return appPurchase->Buy(packageId, PurchaseOrder{_module, itemId, offerAccountId, SignedInAccount()});
}

// Both ways of claiming an entry end here, so the checks on module, closed state and receipt hold
// for each. An id already in _sending is not inserted again, which refuses the second claim and
// leaves the first one's resent flag as it was.
std::optional<JournalEntry> PurchaseKeeper::Take(std::optional<JournalEntry> entry, bool resent) {
    if (!entry || entry->Module != _module || entry->Closed || entry->Receipt.empty()) return std::nullopt;
    if (!_sending.emplace(entry->Id, resent).second) return std::nullopt;
    return entry;
}

std::optional<JournalEntry> PurchaseKeeper::Claim(const PurchaseCompletedArgs& e, bool own) {
    auto entry = PurchaseJournal::Find(e.JournalId());
    // A purchase that is not the module's own is claimed only for the account that bought it. For
    // another account the entry stays in the journal until its buyer signs in.
    if (!own && entry && entry->AccountId != SignedInAccount()) return std::nullopt;
    // Numbered 0: charged in an earlier run, and sent only now.
    return Take(std::move(entry), e.TransactionId() == 0);
}

// Every entry returned is marked as on its way, so the caller has to send each one and report its
// code to Answered, or end the session.
std::vector<JournalEntry> PurchaseKeeper::ClaimKept() {
    std::vector<JournalEntry> claimed;
    const int account = SignedInAccount();
    for (auto& entry : PurchaseJournal::Entries())
        if (entry.AccountId == account)
            if (auto taken = Take(std::move(entry), true)) claimed.push_back(std::move(*taken));
    return claimed;
}

// Marks left behind would make Take refuse these entries at the next sign-in.
void PurchaseKeeper::EndSession() { _sending.clear(); }

void PurchaseKeeper::Answered(const JournalEntry& entry, int code) {
    const auto sending = _sending.find(entry.Id);
    // The flag is read before the erase, which invalidates the iterator. An answer arriving after
    // EndSession finds no mark and counts as not resent.
    const bool resent = sending != _sending.end() && sending->second;
    if (sending != _sending.end()) _sending.erase(sending);
    // The mark is already gone here, so a receipt that still needs sending can be claimed again.
    if (!PurchaseJournal::Answered(entry.Id, code)) return;
    if (auto* appPurchase = AppPurchase::Instance()) appPurchase->Finish(entry.Id);
    // Entries can also be closed by being given up, so the code is checked as well: only a receipt
    // the server took raises the event.
    if (resent && code == 200) ResentReceiptTaken.Raise(nullptr);
}

} // namespace Com::Ombrix::Payment
