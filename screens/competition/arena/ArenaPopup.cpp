/*
 * Joins the arena's web manager, which holds the arena, the player's entry and its claims, to the
 * realtime manager, which runs the match search. A tap sends a request through one of them, and
 * the answer comes back as an event that redraws the buttons from what the managers hold then, so
 * the popup keeps no copy of arena state. A first tap without an entry registers, reloads the
 * entry and its ranks, and then searches. Requests that raise the loading cover leave it to the
 * answering handler to lower it. Subscriptions are made in OnAddEvent and undone in OnRemoveEvent
 * against the same manager instances.
 */
#include "screens/competition/arena/ArenaPopup.h"

#include "screens/competition/arena/ArenaModules.h"
#include "screens/competition/arena/ArenaRewardWidgets.h"

#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/language/LanguageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"

#include <functional>

namespace Com::Ombrix::View::Popup::Arena {

using WebService::Arena::ArenaAccountStatus;
using WebService::Arena::ArenaStatus;

namespace {

// No realtime manager counts as not searching, so the buttons fall back to their idle look instead
// of failing.
bool IsFinding(const std::shared_ptr<Smartfox::Arena::ArenaManager>& realtime) {
    return realtime && realtime->IsFindingMatch();
}

void ShowButton(EnhancedButton* button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

void EnableButton(EnhancedButton* button, bool enabled) {
    if (button) button->SetIsEnable(enabled);
}

} // namespace

// Works from its arguments alone, so the result depends on no manager. A started arena without an
// entry gives ARENA_POPUP_ARENA_STARTED_BUY_TICKED_FIND_MATCH_BUTTON, enabled; once closed, the
// same case is disabled because nobody can join any more, while a PLAYING entry may still search
// in both phases.
FindMatchState ArenaPopup::FindMatchButtonState(ArenaStatus status, std::optional<ArenaAccountStatus> entry) {
    // Started and Closed differ per entry; the other phases ignore it.
    const auto byEntry = [&entry](const char* phase, bool withoutEntry, bool playing) -> FindMatchState {
        // The phase word is spliced into the text key, so the language tables need one entry for
        // each phase and entry pair built here.
        const std::string prefix = std::string("ARENA_POPUP_ARENA_") + phase + "_";
        if (!entry) return {prefix + "BUY_TICKED_FIND_MATCH_BUTTON", withoutEntry};
        switch (*entry) {
        case ArenaAccountStatus::PLAYING: return {prefix + "PLAYING_FIND_MATCH_BUTTON", playing};
        case ArenaAccountStatus::REFUND: return {prefix + "REFUND_FIND_MATCH_BUTTON", false};
        case ArenaAccountStatus::REWARDED: return {prefix + "REWARDED_FIND_MATCH_BUTTON", false};
        case ArenaAccountStatus::JACKPOT: return {prefix + "JACKPOT_FIND_MATCH_BUTTON", false};
        }
        // Reached just by a value outside the enum; the default state has an empty key and a
        // disabled button. The same holds for the return after the outer switch.
        return {};
    };
    switch (status) {
    case ArenaStatus::Published: return {"ARENA_POPUP_ARENA_PUBLISHED_FIND_MATCH_BUTTON", false};
    case ArenaStatus::Started: return byEntry("STARTED", true, true);
    case ArenaStatus::Closed: return byEntry("CLOSED", false, true);
    case ArenaStatus::Ended: return {"ARENA_POPUP_ARENA_ENDED_FIND_MATCH_BUTTON", false};
    }
    return {};
}

// Must stay in step with OnCollectReward: PLAYING is the one status whose tap retires, and the
// other three collect. A value outside the enum gives an empty key.
std::string ArenaPopup::CollectButtonKey(ArenaAccountStatus entry) {
    switch (entry) {
    case ArenaAccountStatus::PLAYING: return "ARENA_POPUP_RETIRE";
    case ArenaAccountStatus::REFUND: return "ARENA_POPUP_COLLECT_REFUND";
    case ArenaAccountStatus::REWARDED: return "ARENA_POPUP_COLLECT_REWARDED";
    case ArenaAccountStatus::JACKPOT: return "ARENA_POPUP_COLLECT_REWARD";
    }
    return "";
}

// --- Life cycle

void ArenaPopup::OnEnable() {
    BasePopup::OnEnable();
    // The arena's figures are polled only while the popup is up.
    if (const auto rest = RestArena()) {
        // Reset before the start, so each opening begins a fresh period rather than resuming an
        // old one.
        rest->GetArenaCCUTimer.ResetTimer();
        rest->GetArenaCCUTimer.StartTimer();
    }
}

void ArenaPopup::OnDisable() {
    // The reset is what ends the polling here; without it the timer would outlive the popup's time
    // on screen.
    if (const auto rest = RestArena()) rest->GetArenaCCUTimer.ResetTimer();
    BasePopup::OnDisable();
}

void ArenaPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackArenaOpenScreen();
    // The managers may have moved on since the last opening, so the buttons are drawn from their
    // present state without waiting for an event.
    UpdateFindMatchButton();
    UpdateFindingMatchComponent();
    UpdateClaimRewardButton();
    UpdateRewardPanels();
    // Index 0 is the information tab, the first one added when the popup is built.
    if (Tabs) Tabs->SetIndex(0);
}

void ArenaPopup::OnHide() {
    if (RewardPanel) {
        // BeforeHide has to run while the ladder is still shown, so it comes ahead of Hide.
        RewardPanel->BeforeHide();
        RewardPanel->Hide();
    }
}

void ArenaPopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    // Left until the hide is complete, so the page does not change while the popup is still
    // leaving the screen.
    if (Tabs) Tabs->Reset();
}

void ArenaPopup::OnChangeLanguage() {
    // These two captions do not depend on the arena's state. The find and collect labels do, and
    // are written by their update methods.
    SetText(CancelBtnLabel, Language::Translate("CANCEL"));
    SetText(FindingMatchLabel, Language::Translate("ARENA_POPUP_FINDING_MATCH"));
}

void ArenaPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (FindMatchBtn) FindMatchBtn->ClickHandler.Add(this, &ArenaPopup::OnClickFindMatch);
    if (CancelBtn) CancelBtn->ClickHandler.Add(this, &ArenaPopup::OnClickCancel);
    if (CollectRewardBtn) CollectRewardBtn->ClickHandler.Add(this, &ArenaPopup::OnCollectReward);
    if (const auto realtime = RealtimeArena()) {
        realtime->StartFindingMatchHandler.Add(this, &ArenaPopup::OnStartFindMatch);
        realtime->ArenaMatchReadyHandler.Add(this, &ArenaPopup::OnArenaMatchReady);
        realtime->StopFindingMatchHandler.Add(this, &ArenaPopup::OnStopFindMatch);
        realtime->CannotStartMatchHandler.Add(this, &ArenaPopup::OnCannotStartMatch);
        realtime->FindingMatchUpdateTimeHandler.Add(this, &ArenaPopup::UpdateCountingTime);
        realtime->EliminatedHandler.Add(this, &ArenaPopup::OnEliminated);
        realtime->ArenaNotAvailableHandler.Add(this, &ArenaPopup::OnArenaNotAvailable);
        realtime->PlayerStreakMaxHandler.Add(this, &ArenaPopup::OnPlayerStreakMax);
        realtime->ArenaStatusChangedHandler.Add(this, &ArenaPopup::OnArenaStatusChanged);
        realtime->WarningHandler.Add(this, &ArenaPopup::OnArenaWarning);
        // Remembers the very instance subscribed to. RealtimeArena() might return another one, or
        // none, by the time OnRemoveEvent runs.
        _realtime = realtime;
    }
    if (const auto rest = RestArena()) {
        rest->ActiveArenaRemovedHandler.Add(this, &ArenaPopup::OnActiveArenaRemoved);
        rest->ArenaUpdateStatusHandler.Add(this, &ArenaPopup::OnArenaUpdateStatus);
        rest->LoadArenaAccountHandler.Add(this, &ArenaPopup::OnLoadArenaAccount);
        rest->RewardClaimedHandler.Add(this, &ArenaPopup::OnRewardClaimed);
        rest->ArenaRegisteredHandler.Add(this, &ArenaPopup::OnArenaRegistered);
        _rest = rest;
    }
}

// Mirrors OnAddEvent handler by handler. A handler added there needs its removal here, or the
// manager would go on calling a popup that has stopped listening.
void ArenaPopup::OnRemoveEvent() {
    if (FindMatchBtn) FindMatchBtn->ClickHandler.Remove(this, &ArenaPopup::OnClickFindMatch);
    if (CancelBtn) CancelBtn->ClickHandler.Remove(this, &ArenaPopup::OnClickCancel);
    if (CollectRewardBtn) CollectRewardBtn->ClickHandler.Remove(this, &ArenaPopup::OnCollectReward);
    // A failed lock means the manager is gone and its handler lists with it, so there is nothing
    // left to remove.
    if (const auto realtime = _realtime.lock()) {
        realtime->StartFindingMatchHandler.Remove(this, &ArenaPopup::OnStartFindMatch);
        realtime->ArenaMatchReadyHandler.Remove(this, &ArenaPopup::OnArenaMatchReady);
        realtime->StopFindingMatchHandler.Remove(this, &ArenaPopup::OnStopFindMatch);
        realtime->CannotStartMatchHandler.Remove(this, &ArenaPopup::OnCannotStartMatch);
        realtime->FindingMatchUpdateTimeHandler.Remove(this, &ArenaPopup::UpdateCountingTime);
        realtime->EliminatedHandler.Remove(this, &ArenaPopup::OnEliminated);
        realtime->ArenaNotAvailableHandler.Remove(this, &ArenaPopup::OnArenaNotAvailable);
        realtime->PlayerStreakMaxHandler.Remove(this, &ArenaPopup::OnPlayerStreakMax);
        realtime->ArenaStatusChangedHandler.Remove(this, &ArenaPopup::OnArenaStatusChanged);
        realtime->WarningHandler.Remove(this, &ArenaPopup::OnArenaWarning);
    }
    if (const auto rest = _rest.lock()) {
        rest->ActiveArenaRemovedHandler.Remove(this, &ArenaPopup::OnActiveArenaRemoved);
        rest->ArenaUpdateStatusHandler.Remove(this, &ArenaPopup::OnArenaUpdateStatus);
        rest->LoadArenaAccountHandler.Remove(this, &ArenaPopup::OnLoadArenaAccount);
        rest->RewardClaimedHandler.Remove(this, &ArenaPopup::OnRewardClaimed);
        rest->ArenaRegisteredHandler.Remove(this, &ArenaPopup::OnArenaRegistered);
    }
    // Cleared so that a repeated call finds no manager and the next OnAddEvent stores its own.
    _realtime.reset();
    _rest.reset();
    BasePopup::OnRemoveEvent();
}

// --- Refreshes

void ArenaPopup::UpdateFindMatchButton() {
    const auto rest = RestArena();
    const auto* item = rest ? rest->Item() : nullptr;
    const auto* account = rest ? rest->Account() : nullptr;
    const bool finding = IsFinding(RealtimeArena());
    // With no active arena the button stays, empty and disabled.
    FindMatchState state;
    // A missing account becomes an empty optional, which FindMatchButtonState reads as a player
    // without an entry.
    if (item) state = FindMatchButtonState(item->Status, account ? std::optional(account->Status) : std::nullopt);
    // The price stands in for the mark: at a price of 500, "[XXX]" becomes "500". With no arena
    // the mark is replaced by nothing.
    SetText(FindMatchBtnLabel,
            ReplaceMark(Language::Translate(state.Key), "[XXX]", item ? std::to_string(item->Price) : std::string()));
    // During a search the button is disabled and hidden as well, since the cancel button takes its
    // place on screen.
    EnableButton(FindMatchBtn.Get(), state.Enabled && !finding);
    ShowButton(FindMatchBtn.Get(), !finding);
}

void ArenaPopup::UpdateClaimRewardButton() {
    const auto rest = RestArena();
    const auto* account = rest ? rest->Account() : nullptr;
    // Without an entry there is nothing to collect or retire from, so the button goes and its
    // caption is left alone.
    ShowButton(CollectRewardBtn.Get(), account != nullptr);
    if (!account) return;
    // A streak of 0 keeps the button visible but disabled; from 1 on it can be tapped, unless a
    // search is running.
    EnableButton(CollectRewardBtn.Get(), !IsFinding(RealtimeArena()) && account->Streak > 0);
    SetText(CollectRewardBtnLabel, Language::Translate(CollectButtonKey(account->Status)));
}

// The indicator and the cancel button follow the same flag, and enabling the latter again undoes
// the lock that OnClickCancel put on it.
void ArenaPopup::UpdateFindingMatchComponent() {
    const auto realtime = RealtimeArena();
    const bool finding = IsFinding(realtime);
    if (FindingObj) FindingObj->SetActive(finding);
    ShowButton(CancelBtn.Get(), finding);
    EnableButton(CancelBtn.Get(), finding);
    // Written even when no search is running, so the counter does not keep an old time for its
    // next appearance.
    ShowTime(realtime ? realtime->FindMatchTime() : 0);
}

void ArenaPopup::UpdateRewardPanels() {
    // Runs at every opening and after every account load, so the ladder's Show has to bear being
    // called again with no Hide between.
    if (RewardPanel) RewardPanel->Show();
}

// Redraws the three parts that read IsFinding. The ladder is left out because a search starting or
// stopping does not touch the entry.
void ArenaPopup::RefreshSearch() {
    UpdateFindMatchButton();
    UpdateFindingMatchComponent();
    UpdateClaimRewardButton();
}

void ArenaPopup::ShowTime(int seconds) { SetText(CountTimeValue, Utils::DateTimeUtils::GetMinute(seconds)); }

// The popup passes itself as the cover's owner. Each raise relies on a later event to lower it:
// registering on OnArenaRegistered, claiming on OnRewardClaimed, and a phase change on
// OnArenaUpdateStatus.
void ArenaPopup::SetLoading(bool shown) {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    if (shown) popups->ShowLoading(this);
    else popups->HideLoading(this);
}

// --- Buttons

void ArenaPopup::OnClickFindMatch(const void*, const ClickArgs&) {
    const auto rest = RestArena();
    if (!rest || !rest->Item()) return;
    // A player without an entry buys one first. The search is not sent here in that case but from
    // the end of the chain in OnArenaRegistered.
    if (!rest->Account()) {
        // Disabled before the request goes out, so a quick second tap does not register twice.
        EnableButton(FindMatchBtn.Get(), false);
        SetLoading(true);
        rest->Register();
        return;
    }
    SendFindMatch();
}

// Shared by a tap with an entry and by the chain after registering. It just disables the button;
// hiding it waits for the search to begin, when OnStartFindMatch refreshes everything.
void ArenaPopup::SendFindMatch() {
    const auto rest = RestArena();
    const auto realtime = RealtimeArena();
    // While disconnected nothing goes out and the button stays as it was.
    if (rest && realtime && realtime->FindMatch(rest->Id())) EnableButton(FindMatchBtn.Get(), false);
}

void ArenaPopup::OnClickCancel(const void*, const ClickArgs&) {
    const auto realtime = RealtimeArena();
    // Disabled only if the request went out, so a failed attempt can be repeated. The button stays
    // visible until the stop event confirms that the search has ended.
    if (realtime && realtime->CancelFindMatch()) EnableButton(CancelBtn.Get(), false);
}

void ArenaPopup::OnCollectReward(const void*, const ClickArgs&) {
    const auto rest = RestArena();
    const auto* account = rest ? rest->Account() : nullptr;
    if (!account) return;
    switch (account->Status) {
    case ArenaAccountStatus::PLAYING: {
        // The same limit that disables the button, checked again in case the streak has changed
        // since it was drawn.
        if (account->Streak <= 0) return;
        // The retire popup may answer after this one is gone, so the callback carries a Ref and
        // tests it before use instead of holding a bare pointer.
        const Engine::Ref<ArenaPopup> self = this;
        const std::function<void()> onRetireComplete = [self] {
            if (self) self->OnRetireComplete();
        };
        // Ends a running search first, so that a match does not begin while the player is deciding
        // whether to retire. The result is ignored, as there may be no search to cancel.
        if (const auto realtime = RealtimeArena()) realtime->CancelFindMatch();
        // The table key and the exact std::function type have to match what the retire popup
        // reads, since the compiler does not check either across the table.
        if (auto* popups = PopupManager::Instance())
            popups->ShowPopup(PopupName::ArenaRetire, Base::Table{{"_onRetireComplete", onRetireComplete}});
        return;
    }
    case ArenaAccountStatus::REFUND:
    case ArenaAccountStatus::REWARDED:
    case ArenaAccountStatus::JACKPOT:
        // Locked until the answer arrives, so one reward is not claimed twice by quick taps.
        // OnRewardClaimed redraws the button whether the claim succeeds or fails.
        EnableButton(CollectRewardBtn.Get(), false);
        SetLoading(true);
        if (RewardPanel) RewardPanel->ClaimReward();
        rest->ClaimReward();
        return;
    }
}

// Called by the retire popup through the callback given to it. No account load is requested here,
// so the buttons show whatever entry the web manager holds at that moment.
void ArenaPopup::OnRetireComplete() {
    UpdateFindMatchButton();
    UpdateClaimRewardButton();
    if (RewardPanel) RewardPanel->ClaimReward();
    SetLoading(false);
}

// --- Module answers

void ArenaPopup::OnArenaRegistered(const void*, const WebService::Arena::RegisterArgs& args) {
    auto* popups = PopupManager::Instance();
    const auto rest = RestArena();
    // A web manager that has gone is treated like a refusal, because the steps after a success all
    // need it.
    if (!args.Complete || !rest) {
        SetLoading(false);
        // The player may try again once the refusal is read.
        UpdateFindMatchButton();
        if (!popups) return;
        // Too few chips leads to the popup for that case; every other refusal gets the general
        // message.
        if (args.NotEnoughChip) popups->ShowPopup(PopupName::NoMoney);
        else popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_ARENA_CANT_JOIN");
        return;
    }
    if (popups) popups->ShowLocalizedMessage("MESSAGE_POPUP_TITLE", "MESSAGE_POPUP_ARENA_JOINED");
    if (Tabs) Tabs->SetIndex(0);
    const auto* item = rest->Item();
    if (item) Helper::AnalyticsHelper::Instance().TrackArenaEnroll(item->Price);
    // Copied by value because the callbacks run later, when the item pointer may no longer hold.
    // With no item it is 0.
    const int variant = item ? item->VariantId : 0;
    const Engine::Ref<ArenaPopup> self = this;
    // Registering starts the first search at once, once the entry and its ranks are in.
    rest->LoadArenaAccounts(
        [self, variant] {
            // Looked up again rather than captured, so the waiting callback neither keeps the
            // manager alive nor uses a stale one.
            const auto module = RestArena();
            if (!self || !module) return;
            // Nested so that the ranks are requested after the entry has loaded. Started side by
            // side, the two could finish in either order.
            module->LoadArenaRanks(std::vector<int>{variant}, [self] {
                if (!self) return;
                // The cover stays up across both loads and is lowered here, just before the search
                // request.
                self->SetLoading(false);
                self->SendFindMatch();
                self->UpdateClaimRewardButton();
            });
        },
        std::nullopt);
}

void ArenaPopup::OnRewardClaimed(const void*, const WebService::Arena::RewardClaimedArgs& args) {
    const auto rest = RestArena();
    if (!args.Complete || !rest) {
        // The entry is unchanged after a failed claim, so redrawing brings back the collect button
        // that the tap disabled.
        UpdateFindMatchButton();
        UpdateClaimRewardButton();
        SetLoading(false);
        if (auto* popups = PopupManager::Instance()) popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_ARENA_CANT_RETIRE");
        return;
    }
    const Engine::Ref<ArenaPopup> self = this;
    rest->LoadArenaAccounts(
        [self] {
            if (!self) return;
            // Waits for the reload: drawn earlier, the ladder and buttons would still show the
            // entry as it was before the claim.
            if (self->RewardPanel) self->RewardPanel->UpdatePanelContent();
            self->UpdateFindMatchButton();
            self->UpdateClaimRewardButton();
            self->SetLoading(false);
        },
        std::nullopt);
}

void ArenaPopup::OnArenaMatchReady(const void*, const Smartfox::Arena::MatchReadyArgs&) {
    // Narrower than RefreshSearch: the collect button is left as it was.
    UpdateFindMatchButton();
    UpdateFindingMatchComponent();
}

void ArenaPopup::UpdateCountingTime(const void*, const Smartfox::Arena::ArenaFindMatchTimerUpdateArgs& args) {
    // A tick rewrites the counter alone, which spares the buttons a full redraw at each one.
    ShowTime(args.Time);
}

void ArenaPopup::OnEliminated(const void*, const Smartfox::Arena::ArenaEliminatedArgs& args) {
    const auto rest = RestArena();
    // Eliminations in other arenas are ignored, since this popup shows just the active one.
    if (rest && args.Message.ArenaId == rest->Id()) RefreshSearch();
}

void ArenaPopup::OnArenaNotAvailable(const void*, const Base::EventArgs&) {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    // The message is raised before the popup closes itself, so the player learns why it went away.
    popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_ARENA_NOT_EXIST");
    popups->HidePopup(this);
}

// Tells the player and leaves the popup open, because the arena itself is still there.
void ArenaPopup::OnPlayerStreakMax(const void*, const Base::EventArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_ARENA_MAX_LEVEL");
}

void ArenaPopup::OnArenaStatusChanged(const void*, const Base::EventArgs&) {
    if (Tabs) Tabs->SetIndex(0);
    // The realtime side announces the new phase before the web side has its data. The cover hides
    // the old state until OnArenaUpdateStatus has redrawn the buttons and lowers it.
    SetLoading(true);
}

void ArenaPopup::OnArenaUpdateStatus(const void*, const Base::EventArgs&) {
    UpdateFindMatchButton();
    UpdateClaimRewardButton();
    UpdateFindingMatchComponent();
    SetLoading(false);
}

void ArenaPopup::OnLoadArenaAccount(const void*, const Base::EventArgs&) {
    UpdateFindMatchButton();
    UpdateFindingMatchComponent();
    UpdateClaimRewardButton();
    // The ladder is refreshed here too, as it depends on the entry that has just been loaded.
    UpdateRewardPanels();
}

void ArenaPopup::OnActiveArenaRemoved(const void*, const Base::EventArgs&) {
    // Closes without a message, unlike OnArenaNotAvailable.
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this);
}

} // namespace Com::Ombrix::View::Popup::Arena
