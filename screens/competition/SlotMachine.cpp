/*
 * Runs a slot spin from the click to the moment the buttons unlock. OnClickSpin checks price and
 * chips, Buy sends the purchase, OnSpinSlot takes the answer and sets the reels' prizes, and three
 * chained coroutines start the reels, reveal the result and either unlock or buy again in auto
 * mode. _isSpining marks the machine as busy over that whole path, while _awaitingResult covers
 * only the time between purchase and answer. Show initialises before it subscribes, and Hide drops
 * the flags, the coroutines and the subscriptions.
 */
#include "screens/competition/SlotMachine.h"

#include "core/port/PopupName.h"
#include "ui/popup/PopupManager.h"

#include "realtime/SmartfoxManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/slot/SlotManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "platform/base/Random.h"
#include "platform/base/Table.h"
#include "platform/engine/Animator.h"

namespace Com::Ombrix::View::Component::Slot {

namespace {

using WebService::Slot::SlotManager;
using WebService::Slot::SlotResult;

std::shared_ptr<SlotManager> SlotModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<SlotManager>() : nullptr;
}

std::shared_ptr<Smartfox::Table::TableManager> TableModule() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf ? sf->GetModule<Smartfox::Table::TableManager>() : nullptr;
}

int Chips() {
    const auto& ws = Core::GlobalManager::wsManager();
    const auto credit = ws ? ws->GetModule<WebService::Credit::CreditManager>() : nullptr;
    return credit ? credit->Chip() : 0;
}

// Gives -1 without a slot module, which OnClickSpin takes as no price yet.
int Price() {
    const auto slot = SlotModule();
    return slot ? slot->Price() : -1;
}

void Trigger(const Engine::Ref<Engine::Animator>& animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}

void Flag(const Engine::Ref<Engine::Animator>& animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

} // namespace

void SlotMachine::OnInit() {
    if (_price) _price->Init();
    if (_spinControl) _spinControl->Init();
}

void SlotMachine::OnAddEvent() {
    if (_spinControl) {
        _spinControl->ClickSpinManualHandler.Add(this, &SlotMachine::OnClickSpinManual);
        _spinControl->ClickSpinAutoHandler.Add(this, &SlotMachine::OnClickAuto);
    }
    if (const auto slot = SlotModule()) slot->SpinHandler.Add(this, &SlotMachine::OnSpinSlot);
    if (const auto table = TableModule()) {
        table->ChangeStatusTableHandler.Add(this, &SlotMachine::OnChangeStatusTable);
        // Kept so that OnRemoveEvent unsubscribes from this same table module, and so that a
        // status change can read it.
        _table = table;
        _wasPlaying = table->Status() == Smartfox::Table::TableStatus::Playing;
    }
}

void SlotMachine::OnRemoveEvent() {
    if (_spinControl) {
        _spinControl->ClickSpinManualHandler.Remove(this, &SlotMachine::OnClickSpinManual);
        _spinControl->ClickSpinAutoHandler.Remove(this, &SlotMachine::OnClickAuto);
    }
    if (const auto slot = SlotModule()) slot->SpinHandler.Remove(this, &SlotMachine::OnSpinSlot);
    if (const auto table = _table.lock()) table->ChangeStatusTableHandler.Remove(this, &SlotMachine::OnChangeStatusTable);
    _table.reset();
}

void SlotMachine::OnChangeStatusTable(const void*, const Base::EventArgs&) {
    const auto table = _table.lock();
    if (!table) return;
    const bool playing = table->Status() == Smartfox::Table::TableStatus::Playing;
    // Only the step out of Playing ends auto-spin; a change between two other statuses does not.
    // _wasPlaying is first set in OnAddEvent, so a machine opened in mid-game still catches the
    // end of that game.
    if (_wasPlaying && !playing) StopAutoSpin();
    _wasPlaying = playing;
}

void SlotMachine::OnDisable() {
    BaseView::OnDisable();
    // The routines stop with the object; a spin cut short must not leave the controls locked.
    if (_isSpining) {
        _awaitingResult = false;
        BackToIdle();
    }
}

void SlotMachine::Show() {
    Init();
    AddEvent();
    for (const auto& reel : _slotReels)
        if (reel) reel->Show();
    if (_credit) _credit->Show();
    if (_price) _price->UpdateSlotInfo();
    if (_spinControl) {
        _spinControl->UpdateUI(_spinControl->IsAuto());
        _spinControl->SetCanSpin(true);
    }
    for (const auto* animator : {&_jackpotAnimator, &_backdropAnimator, &_creditAnimator})
        if (*animator) (*animator)->Rebind();
    Trigger(_creditAnimator, "IsStart");
}

void SlotMachine::Hide() {
    if (_credit) _credit->Hide();
    if (_spinControl) _spinControl->Hide();
    _isAuto = false;
    _isSpining = false;
    // An answer still on its way is then ignored by OnSpinSlot.
    _awaitingResult = false;
    StopAllCoroutines();
    RemoveEvent();
}

void SlotMachine::StopAutoSpin() {
    Flag(_jackpotAnimator, "IsAuto", false);
    if (_spinControl) _spinControl->SetAuto(false);
    _isAuto = false;
}

void SlotMachine::OnClickSpinManual(const void*, const Base::EventArgs&) { OnClickSpin(); }

void SlotMachine::OnClickAuto(const void*, const bool& isAuto) {
    _isAuto = isAuto;
    Flag(_jackpotAnimator, "IsAuto", isAuto);
    // During a running spin only the flag changes. EnableSpinButton reads it at the end and buys
    // the next spin itself, so no second spin starts on top of the first.
    if (isAuto && !_isSpining) OnClickSpin();
}

void SlotMachine::EndAutoSpin() {
    _isAuto = false;
    Flag(_jackpotAnimator, "IsAuto", false);
    if (_spinControl) _spinControl->SetAuto(false);
}

void SlotMachine::BackToIdle() {
    EndAutoSpin();
    _isSpining = false;
    if (_price) _price->UpdateSlotInfo();
    if (_spinControl) _spinControl->SetCanSpin(true);
}

void SlotMachine::OnClickSpin() {
    const int price = Price();
    // Before the prices are loaded there is nothing to buy at.
    if (price < 0) {
        BackToIdle();
        return;
    }
    // Auto mode comes through here for each round, so the chips are checked again every time;
    // chips equal to the price still buy a spin. When they fall short, BackToIdle ends auto mode,
    // so the popup is not raised round after round.
    if (Chips() >= price) {
        _isSpining = true;
        if (_spinControl) _spinControl->SetCanSpin(false);
        if (_price) _price->Disable();
        Buy();
        return;
    }
    BackToIdle();
    if (auto* popups = PopupManager::Instance())
        popups->ShowPopup(PopupName::NoMoney, Base::Table{{"isOkeButton", true}});
}

void SlotMachine::Buy() {
    const auto slot = SlotModule();
    if (!slot) {
        BackToIdle();
        return;
    }
    // Set before the call, since OnSpinSlot would drop an answer that came within Buy().
    _awaitingResult = true;
    slot->Buy();
    TrackSlotStart();
}

void SlotMachine::OnSpinSlot(const void*, const std::optional<SlotResult>& result) {
    if (!_awaitingResult) return;
    _awaitingResult = false;
    // A refused purchase: nothing to play, so the player gets the controls back.
    if (!result) {
        BackToIdle();
        return;
    }
    TrackSlotComplete(result->Reward);
    const std::array<int, ReelCount> values{result->FirstReel, result->SecondReel, result->ThirdReel};
    bool hasClover = false;
    for (int i = 0; i < ReelCount; ++i) {
        if (_slotReels[i]) _slotReels[i]->SetPrizeIndex(values[i]);
        // Reel values are 1-based: 1 is the clover, which SetPrizeIndex stores as 0.
        hasClover = hasClover || values[i] == 1;
    }
    Spin(result->IsWin(), hasClover);
}

void SlotMachine::Spin(bool isWin, bool hasClover) {
    _isWin = isWin;
    _hasClover = hasClover;
    _isNudge = false;
    if (_soundControl) _soundControl->PlaySpinSFX();
    StartAnimations();
    StartCoroutine(SpinThread());
}

void SlotMachine::StartAnimations() { Flag(_jackpotAnimator, "IsSpin", true); }

void SlotMachine::ShowResultAnimations() {
    Flag(_jackpotAnimator, "IsSpin", false);
    Trigger(_jackpotAnimator, "ShowResult");
    if (!_isWin) return;
    Trigger(_creditAnimator, "IsWin");
    Trigger(_jackpotAnimator, "IsWin");
    Trigger(_backdropAnimator, "IsWin");
}

void SlotMachine::PlayWinSound() {
    if (!_isWin || !_soundControl) return;
    if (_hasClover) _soundControl->PlayWinWithCloverSFX();
    else _soundControl->PlayWinWithOthersSFX();
}

Base::Enumerator SlotMachine::SpinThread() {
    Base::Random random;
    const int start = random.Range(0, 2);
    for (int i = 0; i < ReelCount; ++i) {
        // A nudge needs a win: with _isWin false the draw changes nothing. One nudged reel is
        // enough to set _isNudge, which adds a wait in ShowResult.
        const bool nudge = random.Range(0, 2) == 0 ? _isWin : false;
        _isNudge = _isNudge || nudge;
        // The reels start in ring order from the drawn one: a start of 1 gives 1, 2, 0.
        if (const auto& reel = _slotReels[(start + i) % ReelCount]) reel->Spin(nudge);
        co_yield _reelDelay;
    }
    // The third reel is followed by a 0.3 s wait as well, so with the 0.7 s in ShowResult the
    // reels show their result about 3 x 0.3 + 0.7 = 1.6 s after the first one starts.
    co_yield ShowResult();
}

Base::Enumerator SlotMachine::ShowResult() {
    co_yield _delayTimeOfSpining;
    for (const auto& reel : _slotReels)
        if (reel) reel->ShowResult();
    if (_isNudge) co_yield _delayTimeOfNudgeEffect;
    ShowResultAnimations();
    PlayWinSound();
    co_yield EnableSpinButton();
}

Base::Enumerator SlotMachine::EnableSpinButton() {
    // Auto mode waits 3.1 s after a win and 1.0 s otherwise; a manual win waits 2.1 s and a manual
    // loss unlocks at once.
    if (_isAuto) {
        co_yield (_isWin ? _delayOfAutoSpinAndWinEffect : _delayTimeOfAutoSpin);
        // Asked again after the wait, because the player or the end of the card game may have
        // switched auto off meanwhile; the code then falls through to the unlock.
        if (_isAuto) {
            OnClickSpin();
            co_return;
        }
    } else if (_isWin) {
        co_yield _delayTimeOfWinEffect;
    }
    // Reached with auto on when the player switched it on during the wait after a manual win.
    if (_isAuto) {
        OnClickSpin();
        co_return;
    }
    _isSpining = false;
    if (_price) _price->UpdateSlotInfo();
    if (_spinControl) _spinControl->SetCanSpin(true);
}

bool SlotMachine::AtTable() const {
    const auto& sf = Core::GlobalManager::sfManager();
    const auto table = sf ? sf->GetModule<Smartfox::Table::TableManager>() : nullptr;
    // Without a table module the machine counts as being in the lobby, and its spins are tracked
    // as home spins.
    return table && table->Status() != Smartfox::Table::TableStatus::OutGame;
}

void SlotMachine::TrackSlotStart() {
    auto& analytics = Helper::AnalyticsHelper::Instance();
    if (AtTable()) analytics.TrackSlotStart(Price());
    else analytics.TrackHomeSlotStart(Price());
}

void SlotMachine::TrackSlotComplete(int reward) {
    // A spin that pays nothing sends no completion event.
    if (reward <= 0) return;
    auto& analytics = Helper::AnalyticsHelper::Instance();
    if (AtTable()) analytics.TrackSlotComplete(reward);
    else analytics.TrackHomeSlotComplete(reward);
}

} // namespace Com::Ombrix::View::Component::Slot
