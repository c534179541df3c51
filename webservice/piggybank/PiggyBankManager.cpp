#include "webservice/piggybank/PiggyBankManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/purchase/AppPurchase.h"
#include "core/systemutility/Console.h"

#include <utility>

namespace Com::Ombrix::WebService::PiggyBank {

namespace {
// Before every report of a load, so the store knows the pot's product before anyone may buy it.
void OfferToStore(const std::shared_ptr<const PiggyBank>& piggy) {
    Payment::AppPurchase::Offer(piggy ? std::vector<std::string>{piggy->PackageId()} : std::vector<std::string>{});
}
} // namespace

PiggyBankManager::PiggyBankManager() : _piggyBankTimer(1000, 0, [this] { OnCountDown(); }) {}

void PiggyBankManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&PiggyBankManager::_service);
}

void PiggyBankManager::Initialize() {
    _piggyBankTimer.StartTimer();
    Load(LoadKind::Normal);
    Subscribe();
    SendKept();
}

void PiggyBankManager::Dispose() {
    _keeper.EndSession();
    Unsubscribe();
    _piggy.reset();
    _piggyBankTimer.ResetTimer();
    DisposedHandler.Raise(this);
}

void PiggyBankManager::Subscribe() {
    // A second start without a dispose between must not answer every event twice.
    Unsubscribe();
    if (auto* appPurchase = Payment::AppPurchase::Instance()) {
        appPurchase->BuyCompleteHandler.Add(this, &PiggyBankManager::OnBuyComplete);
        appPurchase->BuyCancelHandler.Add(this, &PiggyBankManager::OnBuyCancel);
        _appPurchase = appPurchase;
    }
}

void PiggyBankManager::Unsubscribe() {
    if (auto* appPurchase = _appPurchase.Get()) {
        appPurchase->BuyCompleteHandler.Remove(this, &PiggyBankManager::OnBuyComplete);
        appPurchase->BuyCancelHandler.Remove(this, &PiggyBankManager::OnBuyCancel);
    }
    _appPurchase = nullptr;
}

void PiggyBankManager::Reload() { Load(LoadKind::Normal); }

void PiggyBankManager::ForceReload() { Load(LoadKind::Force); }

void PiggyBankManager::Load(LoadKind kind) {
    _service->LoadPiggy([this, kind](const Response& response) {
        const auto* piggy = response.DataAs<PiggyBank>();
        if (response.Code == ResponseCode::Ok && piggy) {
            _piggy = std::make_shared<PiggyBank>(*piggy);
            _piggyBankTimer.StartTimer();
        } else {
            _piggy.reset();
        }
        OfferToStore(_piggy);
        if (kind == LoadKind::Force) PiggyBankForceReloadedHandler.Raise(this);
        else PiggyBankLoadedHandler.Raise(this);
    });
}

void PiggyBankManager::OnCountDown() {
    if (_piggy && _piggy->BoostRemainTime() > 0) {
        _piggy->UpdateRemainTime();
    } else {
        // Stands still until the next successful load.
        _piggyBankTimer.ResetTimer();
    }
    RemainTimeUpdateHandler.Raise(this);
}

void PiggyBankManager::Disabled() {
    _piggy.reset();
    _piggyBankTimer.ResetTimer();
    OfferToStore(_piggy);
    PiggyBankLoadedHandler.Raise(this);
}

void PiggyBankManager::Buy() {
    if (!_piggy) return;
    // Without an id no receipt could be handed over after the store has charged the player.
    if (_piggy->Id() <= 0) {
        SystemUtility::Console::LogError("PiggyBankManager: a piggy bank without an id cannot be bought", false);
        PaymentFailedHandler.Raise(this);
        return;
    }
    _itemId = _piggy->Id();
    // -1 when it cannot start: no store answer follows, so the failure is told here.
    auto* appPurchase = Payment::AppPurchase::Instance();
    _transactionId = appPurchase ? _keeper.Buy(_piggy->PackageId(), _itemId) : -1;
    if (_transactionId == -1) {
        _itemId = -1;
        PaymentFailedHandler.Raise(this);
    }
}

void PiggyBankManager::OnBuyComplete(const void*, const Payment::PurchaseCompletedArgs& e) {
    if (e.TransactionId() == _transactionId && _itemId > 0) {
        const int itemId = std::exchange(_itemId, -1);
        SendReceipt(e.Payload(), itemId, _keeper.Claim(e, true));
        return;
    }
    // A purchase of an earlier run or sign-in, delivered again by the store.
    if (const auto kept = _keeper.Claim(e, false)) SendReceipt(kept->Receipt, kept->ItemId, kept);
}

void PiggyBankManager::SendKept() {
    for (const auto& kept : _keeper.ClaimKept()) SendReceipt(kept.Receipt, kept.ItemId, kept);
}

void PiggyBankManager::SendReceipt(const std::string& payload, int, std::optional<Payment::JournalEntry> entry) {
    _service->PurchaseItem(Core::GlobalManager::PublishStore, payload,
                           [this, entry = std::move(entry)](const Response& r) { OnPurchased(r, entry); });
}

void PiggyBankManager::OnBuyCancel(const void*, const Payment::PurchaseCancelledArgs& e) {
    if (e.TransactionId() != _transactionId) return;
    _itemId = -1;
    PaymentFailedHandler.Raise(this);
}

void PiggyBankManager::OnPurchased(const Response& response, const std::optional<Payment::JournalEntry>& entry) {
    if (entry) _keeper.Answered(*entry, static_cast<int>(response.Code));
    // A receipt the server did not take bought nothing: the pot stays on offer.
    if (response.Code != ResponseCode::Ok) {
        PaymentFailedHandler.Raise(this);
        return;
    }
    // The chips of the pot as it was bought: the boosted amount while boosted.
    if (_piggy) Helper::AnalyticsHelper::Instance().TrackPiggyBankConsume(_piggy->Id(), _piggy->Reward());
    PurchasedItemHandler.Raise(this);
    // The pot is spent; the timer's next tick finds no piggy bank and stops.
    _piggy.reset();
    OfferToStore(_piggy);
    PiggyBankLoadedHandler.Raise(this);
}

} // namespace Com::Ombrix::WebService::PiggyBank
