/*
 * Shows the prizes and lock state of a table while the player waits for its game to start, and
 * offers a bot once the table allows one. Awake finds the table and game managers, OnShow fills in
 * the prizes and the bet's time lock, and OnShowComplete starts the countdown. Table events then
 * drive the rest: new table info redraws the prizes, the bot event reveals the button, and a game
 * start or a leave closes the popup. The managers are held weakly, so each method locks them and
 * copes with their absence.
 */
#include "screens/lobby/popup/DornvaleWaitingPopup.h"

#include "table/scene/DornvaleClock.h"
#include "ui/bet/DornvaleUIUtils.h"
#include "ui/popup/PopupManager.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "webservice/game/DornvaleGameManager.h"

namespace Com::Ombrix::Dornvale::View::Popup {

namespace {

using Com::Ombrix::View::PopupManager;
using Smartfox::Table::TableStatus;
using Com::Ombrix::WebService::Game::GameBetLockStatus;

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(const Engine::Ref<EnhancedButton>& button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

} // namespace

void DornvaleWaitingPopup::Awake() {
    BasePopup::Awake();
    // Without a realtime manager both pointers stay empty, and the popup then shows without table
    // data or events.
    if (const auto& sf = Core::GlobalManager::sfManager()) {
        _tableManager = sf->GetModule<DornvaleTableManager>();
        _gameManager = sf->GetModule<Smartfox::Game::Dornvale::DornvaleGameManager>();
    }
}

void DornvaleWaitingPopup::OnDestroy() {
    BasePopup::OnDestroy();
    // The entry is removed only if it still refers to this object, so destroying an old popup does
    // not unregister another one under the same name.
    if (auto* popups = PopupManager::Instance(); popups && popups->RetrieveModule(PopupName::Waiting) == this)
        popups->RemovePopup(PopupName::Waiting);
}

// The bot button starts hidden, and stays so until StartBotCountdown or OnBotEnabled shows it.
void DornvaleWaitingPopup::OnInit() {
    if (_clock) {
        _clock->GetGameObject()->SetActive(true);
        _clock->StopTime(false);
    }
    if (_playBotBtn) _playBotBtn->ClickHandler.Add(this, &DornvaleWaitingPopup::OnClickPlayWithBotHandler);
    SetShown(_playBotBtn, false);
    BasePopup::OnInit();
}

void DornvaleWaitingPopup::OnAddEvent() {
    const auto table = _tableManager.lock();
    const auto game = _gameManager.lock();
    // Both managers are required, so the four subscriptions are made together or not at all.
    if (!table || !game) return;
    table->UpdateTableInfoHandler.Add(this, &DornvaleWaitingPopup::UpdateTableInfo);
    table->TableLeaveHandler.Add(this, &DornvaleWaitingPopup::OnTableLeaveHandler);
    game->GameStartHandler.Add(this, &DornvaleWaitingPopup::OnGameStartHandler);
    table->BotEnabledHandler.Add(this, &DornvaleWaitingPopup::OnBotEnabled);
}

void DornvaleWaitingPopup::OnRemoveEvent() {
    const auto table = _tableManager.lock();
    const auto game = _gameManager.lock();
    if (!table || !game) return;
    table->UpdateTableInfoHandler.Remove(this, &DornvaleWaitingPopup::UpdateTableInfo);
    table->TableLeaveHandler.Remove(this, &DornvaleWaitingPopup::OnTableLeaveHandler);
    game->GameStartHandler.Remove(this, &DornvaleWaitingPopup::OnGameStartHandler);
    table->BotEnabledHandler.Remove(this, &DornvaleWaitingPopup::OnBotEnabled);
}

void DornvaleWaitingPopup::OnShow() {
    BasePopup::OnShow();
    SetPrizeUI();
    const auto table = _tableManager.lock();
    // Must be read before SetTimeLockState, which works from _betItem. Without a table it becomes
    // null, and the lock display is left untouched.
    _betItem = table ? table->BetItem : nullptr;
    SetTimeLockState();
}

void DornvaleWaitingPopup::OnShowComplete() {
    BasePopup::OnShowComplete();
    StartBotCountdown();
    const auto table = _tableManager.lock();
    // The game may have begun before the popup was fully shown, so the status is checked once here
    // instead of relying on the start event alone.
    if (table && table->Status() != TableStatus::NotPlaying) Close();
}

void DornvaleWaitingPopup::OnHide() {
    BasePopup::OnHide();
    if (_clock) {
        _clock->StopTime(false);
        // StartBotCountdown may have switched the clock object off, so it is switched on again for
        // the next showing.
        _clock->GetGameObject()->SetActive(true);
    }
    SetShown(_playBotBtn, false);
}

void DornvaleWaitingPopup::SetCountDownTime(int value) {
    if (!_clock) return;
    // Zero and negative values stop the clock, which lets StartBotCountdown pass its time less one
    // without a check.
    if (value <= 0) _clock->StopTime(false);
    else _clock->StartTime(value, 0);
}

std::string DornvaleWaitingPopup::GetPrizeStr(int index) const {
    const auto table = _tableManager.lock();
    // With two winner credits, indexes 0 and 1 give their amounts and index 2 gives the default
    // text.
    if (!table || index < 0 || static_cast<std::size_t>(index) >= table->CreditForWinner.size())
        return DEFAULT_NUMBERIC_VALUE;
    return std::to_string(table->CreditForWinner[static_cast<std::size_t>(index)]);
}

void DornvaleWaitingPopup::SetPrizeUI() {
    const auto table = _tableManager.lock();
    if (!table) return;
    if (table->DornvaleVariant) _playerNumber = static_cast<int>(table->DornvaleVariant->NumberPlayer);
    // Bounded by both the player count and the labels: four players with three labels fill three.
    // The count keeps its former value while the table has no variant.
    for (int i = 0; i < _playerNumber && static_cast<std::size_t>(i) < _prizesStr.size(); ++i)
        if (const auto& label = _prizesStr[static_cast<std::size_t>(i)]) label->SetText(GetPrizeStr(i));
}

void DornvaleWaitingPopup::SetTimeLockState() {
    if (!_betItem) return;
    switch (_betItem->LockType) {
    case GameBetLockStatus::None:
    case GameBetLockStatus::Permanent: SetShown(_timeLockObj, false); break;
    case GameBetLockStatus::TimeEvent:
    case GameBetLockStatus::TimeVisible: {
        SetShown(_timeLockObj, true);
        // For both time-bound lock types the picture depends on Playable alone: open while the bet
        // can be played, closed otherwise.
        if (_timeLockImage) _timeLockImage->SetSprite(_betItem->Playable ? _timeLockOpenSprite : _timeLockCloseSprite);
        const auto* utils = Com::Ombrix::View::Common::DornvaleUIUtils::Instance();
        if (_timeLockInfoTxt) _timeLockInfoTxt->SetText(utils ? utils->GetTimeLockText(_betItem.get()) : std::string());
        break;
    }
    // Any other lock type leaves the lock display as it was.
    default: break;
    }
}

// The bar runs one second less than the table's own countdown, whose end shows the button.
void DornvaleWaitingPopup::StartBotCountdown() {
    const auto table = _tableManager.lock();
    // A missing table counts as -1, which means no countdown: the cooldown object shows without a
    // clock, and the button is hidden.
    const int timeLeft = table ? table->EnableAddBotTimeLeft() : -1;
    if (timeLeft == -1) {
        if (_clock) _clock->GetGameObject()->SetActive(false);
        SetShown(_cooldownObj, true);
        SetShown(_playBotBtn, false);
        return;
    }
    SetShown(_cooldownObj, timeLeft > 0);
    // With 10 seconds left the clock runs for 9 and the button waits for OnBotEnabled. With 1 left
    // the clock gets 0 and stops, though it remains visible. With 0 left the clock and cooldown
    // are hidden and the button is offered at once.
    SetCountDownTime(timeLeft - 1);
    if (_clock) _clock->GetGameObject()->SetActive(timeLeft > 0);
    SetShown(_playBotBtn, timeLeft == 0);
    if (timeLeft == 0 && _playBotBtn) _playBotBtn->SetIsEnable(true);
}

void DornvaleWaitingPopup::Close() {
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, false, true);
}

void DornvaleWaitingPopup::UpdateTableInfo(const void*, const Smartfox::Table::UpdateInfoEventArgs&) { SetPrizeUI(); }

void DornvaleWaitingPopup::OnBotEnabled(const void*, const Base::EventArgs&) {
    SetShown(_playBotBtn, true);
    // Enabled again here because an earlier click may have disabled it.
    if (_playBotBtn) _playBotBtn->SetIsEnable(true);
    SetShown(_cooldownObj, false);
}

void DornvaleWaitingPopup::OnClickPlayWithBotHandler(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // Disabled before the request goes out, so a second tap does not ask for another bot. The
    // popup stays open until the game starts or the table is left.
    if (_playBotBtn) _playBotBtn->SetIsEnable(false);
    if (const auto table = _tableManager.lock()) table->PlayWithBot();
}

void DornvaleWaitingPopup::OnGameStartHandler(const void*, const Base::EventArgs&) { Close(); }

void DornvaleWaitingPopup::OnTableLeaveHandler(const void*, const Smartfox::Table::LeaveTableArgs&) { Close(); }

} // namespace Com::Ombrix::Dornvale::View::Popup
