/*
 * Runs the arena's buttons and jackpot label on two modules: the web service's arena, which holds
 * the item, account, ranks and statistic, and the realtime arena, which searches for a match. A
 * find press with an account starts the search directly; without one it registers first, reloads
 * account and ranks, and then searches. Buttons are worked out again from the modules when an
 * account loads or the search ends in a match or a failure. The jackpot label listens to the same
 * account load.
 */
#include "table/panels/ArenaComponents.h"

#include "table/TableModules.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/language/LanguageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/base/Table.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/arena/ArenaManager.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/arena/ArenaManager.h"

#include <string>

namespace Com::Ombrix::View::InGame {

using WebService::Arena::ArenaAccountStatus;
using WebService::Arena::ArenaStatus;
using RestArena = WebService::Arena::ArenaManager;
using GameArena = Smartfox::Arena::ArenaManager;

namespace {

// Scene buttons may be unset; this helper and the next skip those, so callers need no check of
// their own.
void SetActive(const Engine::Ref<EnhancedButton>& button, bool active) {
    if (button) button->GetGameObject()->SetActive(active);
}

void SetEnable(const Engine::Ref<EnhancedButton>& button, bool enable) {
    if (button) button->SetIsEnable(enable);
}

// Without the realtime module no search can be running, so the answer is false.
bool IsSearching() {
    const auto arena = Module<GameArena>();
    return arena && arena->IsFindingMatch();
}

PopupManager* Popups() { return PopupManager::Instance(); }

} // namespace

void ArenaFindMatchComponent::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
}

// The two modules are looked up separately, so the absence of one still leaves the other's
// handlers and the button clicks connected.
void ArenaFindMatchComponent::OnAddEvent() {
    BaseView::OnAddEvent();
    if (const auto arena = Module<GameArena>()) {
        arena->StartFindingMatchHandler.Add(this, &ArenaFindMatchComponent::OnSearchChanged);
        arena->StopFindingMatchHandler.Add(this, &ArenaFindMatchComponent::OnSearchChanged);
        arena->FindingMatchUpdateTimeHandler.Add(this, &ArenaFindMatchComponent::OnSearchTime);
        arena->ArenaMatchReadyHandler.Add(this, &ArenaFindMatchComponent::OnMatchReady);
        arena->CannotStartMatchHandler.Add(this, &ArenaFindMatchComponent::OnCannotStart);
    }
    if (const auto arena = WSModule<RestArena>()) {
        arena->LoadArenaAccountHandler.Add(this, &ArenaFindMatchComponent::OnLoadAccount);
        arena->ArenaRegisteredHandler.Add(this, &ArenaFindMatchComponent::OnRegistered);
        arena->RewardClaimedHandler.Add(this, &ArenaFindMatchComponent::OnRewardClaimed);
    }
    if (FindMatchButton) FindMatchButton->ClickHandler.Add(this, &ArenaFindMatchComponent::OnClickFind);
    if (CancelFindButton) CancelFindButton->ClickHandler.Add(this, &ArenaFindMatchComponent::OnClickCancel);
    if (ClaimRewardButton) ClaimRewardButton->ClickHandler.Add(this, &ArenaFindMatchComponent::OnClickClaim);
    if (LeaveTableButton) LeaveTableButton->ClickHandler.Add(this, &ArenaFindMatchComponent::OnClickLeave);
}

// Has to match OnAddEvent handler for handler; one added there and forgotten here would stay
// registered.
void ArenaFindMatchComponent::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto arena = Module<GameArena>()) {
        arena->StartFindingMatchHandler.Remove(this, &ArenaFindMatchComponent::OnSearchChanged);
        arena->StopFindingMatchHandler.Remove(this, &ArenaFindMatchComponent::OnSearchChanged);
        arena->FindingMatchUpdateTimeHandler.Remove(this, &ArenaFindMatchComponent::OnSearchTime);
        arena->ArenaMatchReadyHandler.Remove(this, &ArenaFindMatchComponent::OnMatchReady);
        arena->CannotStartMatchHandler.Remove(this, &ArenaFindMatchComponent::OnCannotStart);
    }
    if (const auto arena = WSModule<RestArena>()) {
        arena->LoadArenaAccountHandler.Remove(this, &ArenaFindMatchComponent::OnLoadAccount);
        arena->ArenaRegisteredHandler.Remove(this, &ArenaFindMatchComponent::OnRegistered);
        arena->RewardClaimedHandler.Remove(this, &ArenaFindMatchComponent::OnRewardClaimed);
    }
    if (FindMatchButton) FindMatchButton->ClickHandler.Remove(this, &ArenaFindMatchComponent::OnClickFind);
    if (CancelFindButton) CancelFindButton->ClickHandler.Remove(this, &ArenaFindMatchComponent::OnClickCancel);
    if (ClaimRewardButton) ClaimRewardButton->ClickHandler.Remove(this, &ArenaFindMatchComponent::OnClickClaim);
    if (LeaveTableButton) LeaveTableButton->ClickHandler.Remove(this, &ArenaFindMatchComponent::OnClickLeave);
}

void ArenaFindMatchComponent::SetBool(const char* name, bool value) {
    if (Animator) Animator->SetBool(name, value);
}

// Works out the find button's visibility, enabling and label from the arena's status, the account
// and the running search. Without an item nothing is known about the arena, so the button stays as
// it was.
void ArenaFindMatchComponent::UpdateFindButton() {
    const auto arena = WSModule<RestArena>();
    const auto* item = arena ? arena->Item() : nullptr;
    if (!item) return;
    const auto* account = arena->Account();
    const bool playing = account && account->Status == ArenaAccountStatus::PLAYING;
    const bool searching = IsSearching();
    // Visible for a player who has not signed up or is still playing; an account in another state,
    // such as REWARDED, hides it.
    SetActive(FindMatchButton, !searching && (!account || playing));

    // These defaults hold for each combination the switch does not name: a blank label on a
    // disabled button.
    std::string key;
    bool canEnable = false;
    switch (item->Status) {
    case ArenaStatus::Ended:
        key = "END_GAME_ARENA_CLOSED";
        break;
    case ArenaStatus::Closed:
        // A closed arena takes no new players, but one already playing may go on searching.
        if (playing) {
            key = "END_GAME_ARENA_FIND_MATCH_BUTTON_FIND_MATCH";
            canEnable = true;
        } else if (!account) {
            key = "END_GAME_ARENA_CLOSED";
        }
        break;
    case ArenaStatus::Started:
        // The same button serves as sign-up here; OnClickFind makes the matching choice by testing
        // for an account.
        if (!account) {
            key = "END_GAME_ARENA_FIND_MATCH_BUTTON_SIGN_UP";
            canEnable = true;
        } else if (playing) {
            key = "END_GAME_ARENA_FIND_MATCH_BUTTON_FIND_MATCH";
            canEnable = true;
        }
        break;
    default:
        break;
    }
    SetEnable(FindMatchButton, canEnable && !searching);
    if (FindMatchLabel) {
        std::string text = key.empty() ? std::string() : Language::Translate(key);
        const std::string mark = "[PRICE]";
        const std::string price = std::to_string(item->Price);
        // Replaces every mark and resumes after the inserted price, so inserted text is not
        // scanned again. With a price of 5000, "Join [PRICE]" has the mark at 5, becomes "Join
        // 5000", and the next search starts at 9.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + price.size()))
            text.replace(at, mark.size(), price);
        FindMatchLabel->SetText(text);
    }
}

void ArenaFindMatchComponent::UpdateClaimButton() {
    const auto arena = WSModule<RestArena>();
    const auto* account = arena ? arena->Account() : nullptr;
    // Both end states carry something to claim; no account, or one still playing, hides the
    // button.
    SetActive(ClaimRewardButton, account && (account->Status == ArenaAccountStatus::REWARDED ||
                                             account->Status == ArenaAccountStatus::JACKPOT));
}

// Switches between two sets of controls: the loading bar and cancel during a search, find and
// leave otherwise. Leaving by this button therefore needs the search to have ended first.
void ArenaFindMatchComponent::UpdateSearchState() {
    const bool searching = IsSearching();
    if (LoadingBar) LoadingBar->SetActive(searching);
    SetActive(CancelFindButton, searching);
    SetEnable(CancelFindButton, searching);
    SetEnable(FindMatchButton, !searching);
    SetActive(FindMatchButton, !searching);
    SetActive(LeaveTableButton, !searching);
    const auto arena = Module<GameArena>();
    // Sets the counter at once from the module, or to 0 without it, so that it does not wait for
    // the next time update.
    ShowSearchTime(arena ? arena->FindMatchTime() : 0);
}

void ArenaFindMatchComponent::ShowSearchTime(int seconds) {
    if (CountTimeValue) CountTimeValue->SetText(Utils::DateTimeUtils::GetMinute(seconds));
}

void ArenaFindMatchComponent::OnSearchTime(const void*, const Smartfox::Arena::ArenaFindMatchTimerUpdateArgs& args) {
    ShowSearchTime(args.Time);
}

void ArenaFindMatchComponent::OnMatchReady(const void*, const Smartfox::Arena::MatchReadyArgs&) {
    UpdateFindButton();
    UpdateSearchState();
}

void ArenaFindMatchComponent::OnCannotStart(const void*, const Smartfox::Arena::CannotStartGameArgs&) {
    UpdateFindButton();
    UpdateSearchState();
}

void ArenaFindMatchComponent::OnLoadAccount(const void*, const Base::EventArgs&) {
    UpdateFindButton();
    UpdateClaimButton();
}

void ArenaFindMatchComponent::OnClickFind(const void*, const ClickArgs&) {
    const auto arena = WSModule<RestArena>();
    if (!arena) return;
    // No account means not signed up. The search is not started here in that case; OnRegistered
    // does so once the new data has loaded.
    if (!arena->Account()) {
        SetActive(FindMatchButton, true);
        if (LoadingBar) LoadingBar->SetActive(true);
        // Stays up across several requests: OnRegistered hides it on failure, and the callback of
        // the rank load hides it on success.
        if (auto* popups = Popups()) popups->ShowLoading(PopupName::None);
        arena->Register();
        return;
    }
    const auto search = Module<GameArena>();
    // The animator and loading bar change only if FindMatch reports true; otherwise the view stays
    // as it was.
    if (search && search->FindMatch(arena->Id())) {
        SetBool("IsFindMatch", true);
        SetActive(FindMatchButton, true);
        if (LoadingBar) LoadingBar->SetActive(true);
    }
}

// Handles the answer to Register. A refusal ends the loading and names the cause, too few chips or
// a general error. Success announces the entry and starts the chain of loads that leads to the
// search.
void ArenaFindMatchComponent::OnRegistered(const void*, const WebService::Arena::RegisterArgs& args) {
    const auto arena = WSModule<RestArena>();
    auto* popups = Popups();
    if (!args.Complete) {
        if (popups) {
            popups->HideLoading(PopupName::None);
            if (args.NotEnoughChip) popups->ShowPopup(PopupName::NoMoney, Base::Table{{"isOkeButton", true}});
            else popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_ARENA_CANT_JOIN");
        }
        return;
    }
    SetBool("IsFindMatch", true);
    if (popups) popups->ShowLocalizedMessage("MESSAGE_POPUP_TITLE", "MESSAGE_POPUP_ARENA_JOINED");
    if (!arena) return;
    if (const auto* item = arena->Item()) Helper::AnalyticsHelper::Instance().TrackArenaEnroll(item->Price);
    // The new account, then the ranks of this arena's variant, and only then the search.
    std::weak_ptr<RestArena> weak = arena;
    // The callbacks hold the module weakly, so waiting for an answer does not keep it alive, and a
    // module that is gone ends the chain. They do not capture this component, so the search can
    // still start after the view has been destroyed.
    arena->LoadArenaAccounts(
        [weak] {
            const auto loaded = weak.lock();
            if (!loaded) return;
            std::vector<int> variants;
            // Without an item the ranks are still requested, with an empty variant list, so the
            // chain goes on to its last step.
            if (const auto* item = loaded->Item()) variants.push_back(item->VariantId);
            loaded->LoadArenaRanks(variants, [weak] {
                // Comes before the module checks, so the loading is taken down even when no search
                // can follow.
                if (auto* shown = PopupManager::Instance()) shown->HideLoading(PopupName::None);
                const auto ranked = weak.lock();
                if (const auto search = Module<GameArena>(); search && ranked) search->FindMatch(ranked->Id());
            });
        },
        std::nullopt);
}

void ArenaFindMatchComponent::OnClickCancel(const void*, const ClickArgs&) {
    const auto search = Module<GameArena>();
    const bool sent = search && search->CancelFindMatch();
    // Disabled once the cancel has been sent, which stops a second press from sending another; if
    // nothing was sent it stays usable. UpdateSearchState enables it again for a running search.
    SetEnable(CancelFindButton, !sent);
}

void ArenaFindMatchComponent::OnClickClaim(const void*, const ClickArgs&) {
    const auto arena = WSModule<RestArena>();
    if (!arena) return;
    // Taken down by OnRewardClaimed after the account has been reloaded, not when the claim's
    // answer arrives.
    if (auto* popups = Popups()) popups->ShowLoading(PopupName::None);
    arena->ClaimReward();
}

void ArenaFindMatchComponent::OnRewardClaimed(const void*, const WebService::Arena::RewardClaimedArgs&) {
    const auto arena = WSModule<RestArena>();
    if (!arena) return;
    // The answer may come after this component is destroyed, so the callback tests the Ref before
    // touching it. Hiding the loading does not depend on the component and happens either way.
    Engine::Ref<ArenaFindMatchComponent> self(this);
    // Whatever the answer, the buttons follow the reloaded account.
    arena->LoadArenaAccounts(
        [self] {
            if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::None);
            if (self) self->SetBool("IsClaimReward", true);
        },
        std::nullopt);
}

void ArenaFindMatchComponent::OnClickLeave(const void*, const ClickArgs&) {
    // Recorded before Quit, and also when there is no game module to quit.
    Helper::AnalyticsHelper::Instance().TrackTableLeave();
    if (const auto game = Module<Smartfox::Game::Common::BaseGameManager>()) game->Quit();
}

// Looked up on each use and not kept; null without a label on this object, which each caller
// checks.
Engine::Gui::RichTextLabel* ArenaJackpotComponent::Label() const { return GetComponent<Engine::Gui::RichTextLabel>(); }

void ArenaJackpotComponent::Awake() {
    Init();
    AddEvent();
}

void ArenaJackpotComponent::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
    // Counterpart to StartTimer in OnLoadAccount, so the timer is not left started by a component
    // that is gone.
    _getJackpotTimer.ResetTimer();
}

void ArenaJackpotComponent::OnAddEvent() {
    BaseView::OnAddEvent();
    if (const auto arena = WSModule<RestArena>()) arena->LoadArenaAccountHandler.Add(this, &ArenaJackpotComponent::OnLoadAccount);
}

void ArenaJackpotComponent::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto arena = WSModule<RestArena>())
        arena->LoadArenaAccountHandler.Remove(this, &ArenaJackpotComponent::OnLoadAccount);
}

void ArenaJackpotComponent::OnLoadAccount(const void*, const Base::EventArgs&) {
    const auto table = Module<Smartfox::Table::TableManager>();
    const auto arena = WSModule<RestArena>();
    // The label is only for arena tables, and the item is needed below for the length of its prize
    // list.
    if (!table || !table->HasJoinedArena || !arena || !arena->Item()) return;
    const auto* account = arena->Account();
    auto* label = Label();
    // A streak as long as the prize list shows the player's own reward in place of the jackpot:
    // with 5 prizes, a streak of 5 shows Reward, while 4 goes on to the jackpot. Returning here
    // also keeps the timer from being started for a finished run.
    if (account && account->Streak == static_cast<int>(arena->Item()->Prizes.size())) {
        if (label) label->SetText(std::to_string(account->Reward));
        return;
    }
    _getJackpotTimer.StartTimer();
    // Shows the jackpot already loaded right away; without a statistic the label keeps its text.
    if (const auto* statistic = arena->Statistic(); statistic && label) label->SetText(std::to_string(statistic->Jackpot));
}

void ArenaJackpotComponent::OnUpdateJackpotInfo() {
    const auto arena = WSModule<RestArena>();
    const auto* statistic = arena ? arena->Statistic() : nullptr;
    // With no statistic there is nothing to refresh, so the timer is reset and the label keeps its
    // last amount. The next account load that reaches StartTimer starts it again.
    if (!statistic) {
        _getJackpotTimer.ResetTimer();
        return;
    }
    if (auto* label = Label()) label->SetText(std::to_string(statistic->Jackpot));
}

} // namespace Com::Ombrix::View::InGame
