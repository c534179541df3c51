#pragma once

#include "core/purchase/AppPurchase.h"

#include "platform/base/Event.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::Payment {

// One paid (or about to be paid) purchase, from before the store starts it until its module's buy
// endpoint has taken its receipt and the store has finished it (or, told, never delivers it again).
struct JournalEntry {
    // The journal's own id: the purchase has no other before the store answers.
    std::string Id;
    // The key of the module that bought it and sends its receipt.
    std::string Module;
    int ItemId = 0;
    // The receiving account of a gift; -1: the buyer's own.
    int OfferAccountId = -1;
    // The account signed in when it was bought: the only one its receipt is sent for.
    int AccountId = 0;
    std::string ProductId;
    // Empty until the store answers.
    std::string StoreTransactionId;
    std::string Receipt;
    // The receipt needs no more sending (taken, or given up): the store may finish the purchase.
    bool Closed = false;
    // Starts the entry is still kept for; -1: until its receipt is taken.
    int StartsLeft = -1;
};

// The purchase journal, in the protected store (receipts are secrets): every store purchase is
// written here before it starts, gets the store's transaction id and receipt when the store answers,
// and closes once the server has answered 200 for the receipt; closed, it waits for the store to
// deliver the purchase again (a lost acknowledgement) and goes then, or after two starts. A receipt
// the server could not look at (a transport failure, server trouble, a signed-out session,
// maintenance) stays to be sent again; one refused for any other reason is sent at two more starts
// and then given up with a log line. Main thread only.
class PurchaseJournal {
public:
    static constexpr const char* Key = "PurchaseJournal";

    static std::vector<JournalEntry> Entries();
    static std::optional<JournalEntry> Find(const std::string& id);
    static std::optional<JournalEntry> FindByStoreTransaction(const std::string& storeTransactionId);

    // Written before the store purchase starts; gives the entry with its new id.
    static JournalEntry Begin(const std::string& module, int itemId, int offerAccountId, int accountId,
                              const std::string& productId);
    // The store's answer for the entry. False when there is no such entry.
    static bool SetReceipt(const std::string& id, const std::string& storeTransactionId, const std::string& receipt);
    static void Remove(const std::string& id);

    // Whether an answer code leaves the receipt unlooked at, so that it is sent again.
    static bool IsTransient(int code);
    // The buy endpoint answered the entry's receipt with `code`. True when the receipt needs no more
    // sending, so the store may finish the purchase.
    static bool Answered(const std::string& id, int code);

    // Once per start, before any purchase of the run: counts the starts of the entries kept for a
    // number of them, gives up the used-up ones, and gives an entry the store never answered two
    // starts for its answer to be delivered again.
    static void CountStart();

    // Replaces the whole journal.
    static void Save(const std::vector<JournalEntry>& entries);
};

// A purchasing module's side of the journal, under its module key: it starts purchases with their
// entry written first and says which store answers and kept receipts the module sends, each once
// at a time, and only for the signed-in account.
class PurchaseKeeper {
public:
    // Raised (no sender) when a receipt sent again from the journal, after a start or a sign-in, has
    // been taken: its credit may have been pushed before the game server's connection was up.
    static inline Base::Event<Base::EventArgs> ResentReceiptTaken;

    explicit PurchaseKeeper(std::string module) : _module(std::move(module)) {}

    // Starts the store purchase through AppPurchase: its number, or -1 when it cannot start (nothing
    // then stays in the journal).
    int Buy(const std::string& packageId, int itemId, int offerAccountId = -1);
    // The entry of a store answer for the module to send: its own purchase (`own`), or a purchase of
    // the signed-in account delivered again. None when the answer is not the module's, or when its
    // receipt is on its way already.
    std::optional<JournalEntry> Claim(const PurchaseCompletedArgs& e, bool own);
    // After a sign-in: the module's entries of the signed-in account that hold a receipt still to be
    // taken, each then on its way.
    std::vector<JournalEntry> ClaimKept();
    // The buy request sent for the entry answered with `code`.
    void Answered(const JournalEntry& entry, int code);
    // The module's dispose: the REST client drops the replies of the ending session, so a receipt
    // on its way then never answers, and is sent again at the next sign-in.
    void EndSession();

    // The account signed in now.
    static int SignedInAccount();

private:
    std::optional<JournalEntry> Take(std::optional<JournalEntry> entry, bool resent);

    std::string _module;
    // The entries whose receipt is on its way, each with whether it is sent again from the journal.
    std::map<std::string, bool> _sending;
};

} // namespace Com::Ombrix::Payment
