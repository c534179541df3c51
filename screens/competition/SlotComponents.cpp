/*
 * Runs the slot machine's widgets: a reel, the bet selector, the jackpot and chip labels, the spin
 * buttons and the sounds. The widgets do not call each other; the bet, credit and spin ones work
 * through events, and the bet reaches the SlotManager through SetPrice. A reel's cycle is Show,
 * then Spin, then ShowResult, with _prizeIndex carrying the symbol between them. Handlers added in
 * OnInit or Show are removed again in OnDestroy, so a destroyed widget is not called back.
 */
#include "screens/competition/SlotComponents.h"

#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/slot/SlotManager.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/sound/SoundManager.h"
#include "core/storage/StorageManager.h"
#include "platform/base/Random.h"
#include "platform/engine/Animator.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <fmt/format.h>

namespace Com::Ombrix::View::Component::Slot {

namespace {

using WebService::Credit::CreditManager;
using WebService::Slot::SlotManager;

// Looked up afresh on each call, and null while there is no web service manager, so callers test
// the result. The returned shared pointer keeps the module alive for as long as the caller holds
// it.
std::shared_ptr<SlotManager> SlotModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<SlotManager>() : nullptr;
}

std::shared_ptr<CreditManager> CreditModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<CreditManager>() : nullptr;
}

void SetLabel(const Engine::Ref<Engine::Gui::RichTextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void EnableButton(const Engine::Ref<EnhancedButton>& button, bool enabled) {
    if (button) button->SetIsEnable(enabled);
}

void Play(Sound::SoundID id) {
    if (auto* sound = Sound::SoundManager::Instance()) sound->Play(id, false, 0);
}

} // namespace

// --- SlotReel

void SlotReel::Show() {
    // Replaces whatever _prizeIndex held, so a prize meant for the next spin has to be set after
    // Show.
    _prizeIndex = Base::Random::Default().Range(1, 6);
    SetPrize();
}

void SlotReel::SetPrize() {
    const int count = SymbolCount();
    // Both conditions protect the index below: a count of 0 would divide by zero, and a negative
    // _prizeIndex could give a negative remainder.
    if (count == 0 || _prizeIndex < 0) return;
    for (int i = 0; i < StripLength; ++i) {
        // The strip starts at the prize and wraps around the symbols: with 6 sprites and a prize
        // of 4 the cells get 4, 5, 0, 1 and so on. The second half, StripLength cells further on,
        // repeats the same run.
        const auto& sprite = _slotSprites[static_cast<std::size_t>((_prizeIndex + i) % count)];
        if (_slotElements[i]) _slotElements[i]->SetSprite(sprite);
        if (_slotElements[i + StripLength]) _slotElements[i + StripLength]->SetSprite(sprite);
    }
}

void SlotReel::OnStart() {
    const int count = static_cast<int>(_slotSpritesBlur.size());
    if (count == 0) return;
    // A random starting symbol, unrelated to the prize. Unlike SetPrize, this fills all the cells
    // as one continuous run instead of two equal halves.
    const int start = Base::Random::Default().Range(0, 6);
    for (int i = 0; i < CellCount; ++i)
        if (_slotElements[i]) _slotElements[i]->SetSprite(_slotSpritesBlur[static_cast<std::size_t>((start + i) % count)]);
}

void SlotReel::Spin(bool isNudge) {
    if (_animator) {
        _animator->Rebind();
        _animator->SetBool("ShowResult", false);
        _animator->SetBool("IsSpin", true);
        // Must be read before _prizeIndex is replaced below. A value of -1 stands for a spin that
        // wins nothing, and once a symbol has been drawn for it the two cases look alike.
        _animator->SetBool("IsWin", _prizeIndex != -1);
    }
    const int drawn = Base::Random::Default().Range(0, 6);
    // A losing spin still needs a symbol to stop on. The -1 is not restored afterwards, so it has
    // to be set again before the next losing spin, or IsWin will be true.
    if (_prizeIndex == -1) _prizeIndex = drawn;
    if (_animator) _animator->SetBool("IsNudge", isNudge);
    // The strip blurs while the reel runs; the result shows the prize.
    OnStart();
}

void SlotReel::ShowResult() {
    if (_animator) _animator->SetBool("ShowResult", true);
    // Swaps the blurred sprites for sharp ones, starting from the _prizeIndex that Spin left
    // behind.
    SetPrize();
}

// --- SlotPrice

void SlotPrice::OnInit() {
    // Keeps a repeated OnInit from adding the button handlers twice, which would move the bet two
    // steps per click.
    if (_subscribed) return;
    _subscribed = true;
    if (_increase) _increase->ClickHandler.Add(this, &SlotPrice::OnClickIncrease);
    if (_decrease) _decrease->ClickHandler.Add(this, &SlotPrice::OnClickDecrease);
    SubscribeSlot();
}

void SlotPrice::SubscribeSlot() {
    const auto slot = SlotModule();
    // Does nothing if the current manager is the one already listened to, so this can be called
    // freely. UpdateSlotInfo calls it again because the manager may have been missing, or a
    // different one, when OnInit ran.
    if (!slot || slot == _slot.lock()) return;
    if (const auto old = _slot.lock()) old->LoadConfigHandler.Remove(this, &SlotPrice::OnLoadConfig);
    slot->LoadConfigHandler.Add(this, &SlotPrice::OnLoadConfig);
    _slot = slot;
}

void SlotPrice::OnDestroy() {
    if (_subscribed) {
        if (_increase) _increase->ClickHandler.Remove(this, &SlotPrice::OnClickIncrease);
        if (_decrease) _decrease->ClickHandler.Remove(this, &SlotPrice::OnClickDecrease);
    }
    // Uses the remembered manager rather than SlotModule(), as that is the one holding the handler
    // even if another has since taken its place.
    if (const auto slot = _slot.lock()) slot->LoadConfigHandler.Remove(this, &SlotPrice::OnLoadConfig);
    BaseView::OnDestroy();
}

int SlotPrice::_price() const {
    if (_priceIndex < 0 || _priceIndex >= static_cast<int>(_prices.size())) return -1;
    return _prices[static_cast<std::size_t>(_priceIndex)];
}

void SlotPrice::UpdateSlotInfo() {
    SubscribeSlot();
    const auto slot = SlotModule();
    _prices = slot ? slot->Prices() : std::vector<int>{};
    _priceIndex = Storage::StorageManager::LoadInt(Storage::StorageKey::SlotPriceSelected, 0);
    // A stored choice can lie past the end when the price list has become shorter. The fallback to
    // 0 is not saved, so storage keeps the old choice until Select writes a new one.
    if (_priceIndex < 0 || _priceIndex >= static_cast<int>(_prices.size())) _priceIndex = 0;
    SetBet();
}

void SlotPrice::SetBet() {
    // Kept signed, so that length - 1 is -1 for an empty list and the increase button goes off; an
    // unsigned size would wrap to a huge number. With three prices and index 2, increase is off
    // and decrease is on.
    const int length = static_cast<int>(_prices.size());
    EnableButton(_increase, _priceIndex < length - 1);
    EnableButton(_decrease, _priceIndex > 0 && _priceIndex < length);
    SetLabel(_betLabel, fmt::format("{}", _price()));
    if (const auto slot = SlotModule()) slot->SetPrice(_price());
}

// Lasts until the next SetBet, which sets both buttons from the position in the list again.
void SlotPrice::Disable() {
    EnableButton(_increase, false);
    EnableButton(_decrease, false);
}

void SlotPrice::Select(int index) {
    // A step past either end is dropped here, before anything is changed or saved, so the click
    // handlers can pass index + 1 or - 1 unchecked.
    if (index < 0 || index >= static_cast<int>(_prices.size())) return;
    _priceIndex = index;
    Storage::StorageManager::Save(Storage::StorageKey::SlotPriceSelected, _priceIndex);
    SetBet();
}

void SlotPrice::OnClickIncrease(const void*, const EnhancedButton::PointerEventDataEventArgs&) { Select(_priceIndex + 1); }
void SlotPrice::OnClickDecrease(const void*, const EnhancedButton::PointerEventDataEventArgs&) { Select(_priceIndex - 1); }
void SlotPrice::OnLoadConfig(const void*, const Base::EventArgs&) { UpdateSlotInfo(); }

// --- SlotCredit

void SlotCredit::Show() {
    const auto slot = SlotModule();
    const auto credit = CreditModule();
    // The current values are written at once, because the handlers added below run only when a
    // later event arrives.
    SetLabel(_slotJackpot, fmt::format("{}", slot ? slot->Jackpot() : 0));
    SetLabel(_playerChips, fmt::format("{}", credit ? credit->Chip() : 0));
    // Removed first, so a second Show does not double the handlers.
    Hide();
    if (slot) {
        slot->JackpotUpdateHandler.Add(this, &SlotCredit::OnJackpotUpdate);
        slot->ReceivedRewardHandler.Add(this, &SlotCredit::OnReceivedReward);
    }
    if (credit) credit->UpdateCreditHandler.Add(this, &SlotCredit::OnUpdateCredit);
}

void SlotCredit::Hide() {
    if (const auto slot = SlotModule()) {
        slot->JackpotUpdateHandler.Remove(this, &SlotCredit::OnJackpotUpdate);
        slot->ReceivedRewardHandler.Remove(this, &SlotCredit::OnReceivedReward);
    }
    if (const auto credit = CreditModule()) credit->UpdateCreditHandler.Remove(this, &SlotCredit::OnUpdateCredit);
}

void SlotCredit::OnDestroy() {
    Hide();
    BaseView::OnDestroy();
}

void SlotCredit::OnJackpotUpdate(const void*, const int& jackpot) { SetLabel(_slotJackpot, fmt::format("{}", jackpot)); }

void SlotCredit::OnUpdateCredit(const void*, const WebService::Credit::UpdateCreditEventArgs& args) {
    SetLabel(_playerChips, fmt::format("{}", args.Value));
}

void SlotCredit::OnReceivedReward(const void*, const WebService::Slot::SlotRewardArgs& args) {
    // Touches the reward label alone. The chip count changes through OnUpdateCredit, and the
    // reward text stays until the next reward, as nothing else here writes it.
    SetLabel(_reward, fmt::format("{} {}", Language::Translate("SLOT_WIN"), args.Reward));
}

// --- SpinControl

void SpinControl::OnInit() {
    if (_autoSpin) _autoSpin->ClickHandler.Add(this, &SpinControl::OnClickAuto);
    if (_manualSpin) _manualSpin->ClickHandler.Add(this, &SpinControl::OnClickManual);
}

void SpinControl::OnDestroy() {
    // The handlers were added in OnInit, so there is nothing to remove from a control that was
    // never initialized.
    if (IsInitialized()) {
        if (_autoSpin) _autoSpin->ClickHandler.Remove(this, &SpinControl::OnClickAuto);
        if (_manualSpin) _manualSpin->ClickHandler.Remove(this, &SpinControl::OnClickManual);
    }
    BaseView::OnDestroy();
}

void SpinControl::OnClickAuto(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    _isAuto = !_isAuto;
    UpdateUI(_isAuto);
    // Raised last, when the flag and the button already show the new state. A listener that
    // answers with SetAuto(false) therefore has the final word.
    ClickSpinAutoHandler.Raise(this, _isAuto);
}

void SpinControl::OnClickManual(const void*, const EnhancedButton::PointerEventDataEventArgs&) { OnClickSpinManual(); }

void SpinControl::UpdateUI(bool isAuto) {
    if (_autoButtonImage) _autoButtonImage->SetSprite(isAuto ? _onStatus : _offStatus);
    // The sprite shows the present state, but the text key is the opposite one: while auto is on,
    // the label uses SLOT_AUTO_OFF.
    SetLabel(_label, Language::Translate(isAuto ? "SLOT_AUTO_OFF" : "SLOT_AUTO_ON"));
}

// Manual spinning stays off during auto whatever the caller passes. The auto flag is read only at
// this moment, so call this again after auto changes.
void SpinControl::SetCanSpin(bool canSpin) { EnableButton(_manualSpin, canSpin && !_isAuto); }

// Changes the state without raising ClickSpinAutoHandler, so Hide, which goes through here, ends
// auto mode without telling listeners.
void SpinControl::SetAuto(bool isAuto) {
    _isAuto = isAuto;
    UpdateUI(isAuto);
}

void SpinControl::Hide() { SetAuto(false); }

// --- SlotSoundControl

void SlotSoundControl::PlaySpinSFX() {
    // The flag is checked only when a sound is about to start; clearing it does not stop one that
    // is already playing.
    if (_isEnable) Play(Sound::SoundID::SlotSpining);
}
void SlotSoundControl::PlayWinWithCloverSFX() {
    if (_isEnable) Play(Sound::SoundID::SlotWinClover);
}
void SlotSoundControl::PlayWinWithOthersSFX() {
    if (_isEnable) Play(Sound::SoundID::SlotWinOthers);
}

} // namespace Com::Ombrix::View::Component::Slot
