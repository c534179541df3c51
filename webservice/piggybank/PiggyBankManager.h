#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/piggybank/IPiggyBankService.h"
#include "webservice/piggybank/PiggyBank.h"

#include "core/di/Inject.h"
#include "core/purchase/PurchaseJournal.h"
#include "core/timer/TimerManagerX.h"
#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>

namespace Com::Ombrix::Payment {
class AppPurchase;
class PurchaseCompletedArgs;
class PurchaseCancelledArgs;
}

namespace Com::Ombrix::WebService::PiggyBank {

// The player's piggy bank: the pot the server fills as the player plays, its boost counted down
// here each second, and its purchase through AppPurchase with the receipt handed to the REST
// service.
class PiggyBankManager final : public IWSModule, public Core::IInjectable {
public:
    // Each raised with the manager as sender.
    // After a load started by Initialize or Reload answers (any code), after Disabled, and after a
    // purchase reply.
    Base::Event<> PiggyBankLoadedHandler;
    // After a load started by ForceReload answers (any code).
    Base::Event<> PiggyBankForceReloadedHandler;
    // After every countdown tick.
    Base::Event<> RemainTimeUpdateHandler;
    // When the buy request answers, whatever its code.
    Base::Event<> PurchasedItemHandler;
    // When this module's purchase ends without success, also at once for one that cannot start.
    Base::Event<> PaymentFailedHandler;
    // At the end of Dispose.
    Base::Event<> DisposedHandler;

    PiggyBankManager();

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override;
    void Dispose() override;

    // Null before the first load, after a failed load, after a purchase, when switched off and after
    // a disconnect.
    std::shared_ptr<const PiggyBank> Piggy() const { return _piggy; }

    void Reload();
    void ForceReload();
    // Switched off by the server: no piggy bank until the next load.
    void Disabled();
    // Buys the current piggy bank; nothing without one.
    void Buy();

private:
    enum class LoadKind { Normal, Force };

    void Load(LoadKind kind);
    void OnCountDown();
    void OnBuyComplete(const void* sender, const Payment::PurchaseCompletedArgs& e);
    void OnBuyCancel(const void* sender, const Payment::PurchaseCancelledArgs& e);
    // entry: the journal entry of the receipt, none for a purchase the journal does not hold.
    void OnPurchased(const Response& response, const std::optional<Payment::JournalEntry>& entry);
    void SendReceipt(const std::string& payload, int itemId, std::optional<Payment::JournalEntry> entry);
    // After a sign-in: the receipts of the account still to be taken.
    void SendKept();

    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<PiggyBank> _piggy;
    Helper::TimerManagerX::TimerX _piggyBankTimer;
    int _itemId = 0;
    int _transactionId = 0;
    // The purchases whose receipt the server has not taken yet.
    Payment::PurchaseKeeper _keeper{"PiggyBank"};
    std::shared_ptr<IPiggyBankService> _service;

    Engine::Ref<Payment::AppPurchase> _appPurchase;
};

} // namespace Com::Ombrix::WebService::PiggyBank
