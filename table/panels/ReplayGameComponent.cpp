/*
 * Answers the buttons shown after a game and guards the paid ones with a chip check. An online
 * click goes through CanPayTable to MakeRequest, which may put an interstitial ad first and then
 * asks the table manager for the replay or the new match. An offline replay goes straight to the
 * game manager, with no price and no ad. Awake attaches the handlers, OnDestroy detaches them, and
 * the end of each game makes replay available again.
 */
#include "table/panels/ReplayGameComponent.h"

#include "table/TableModules.h"
#include "ui/popup/PopupManager.h"

#include "core/ads/AdsAdapter.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/credit/CreditManager.h"

namespace Com::Ombrix::View::InGame {

using Smartfox::Game::Common::BaseGameManager;
using Smartfox::Table::TableManager;

namespace {

void ShowNoMoney() {
    if (auto* popups = PopupManager::Instance()) popups->ShowPopup(PopupName::NoMoney);
}

// A missing game manager counts as online.
bool IsOffline() {
    const auto game = Module<BaseGameManager>();
    return game && game->IsOffline;
}

} // namespace

// Without the credit or table manager the answer is no. Holding exactly the price is enough: 500
// chips pay for a price of 500.
bool CanPayTable() {
    const auto credit = WSModule<WebService::Credit::CreditManager>();
    const auto table = Module<TableManager>();
    return credit && table && credit->Chip() >= table->CreditForJoin;
}

void ReplayGameComponent::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
}

// Each Add here needs its Remove in OnRemoveEvent, or a handler would outlive this component.
void ReplayGameComponent::OnAddEvent() {
    BaseView::OnAddEvent();
    if (_replayBtn) _replayBtn->ClickHandler.Add(this, &ReplayGameComponent::OnClickReplay);
    if (_newMatchBtn) _newMatchBtn->ClickHandler.Add(this, &ReplayGameComponent::OnClickNewMatch);
    if (_leaveTableBtn) _leaveTableBtn->ClickHandler.Add(this, &ReplayGameComponent::OnClickLeave);
    if (const auto game = Module<BaseGameManager>()) game->GameEndHandler.Add(this, &ReplayGameComponent::OnGameEnd);
}

void ReplayGameComponent::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (_replayBtn) _replayBtn->ClickHandler.Remove(this, &ReplayGameComponent::OnClickReplay);
    if (_newMatchBtn) _newMatchBtn->ClickHandler.Remove(this, &ReplayGameComponent::OnClickNewMatch);
    if (_leaveTableBtn) _leaveTableBtn->ClickHandler.Remove(this, &ReplayGameComponent::OnClickLeave);
    if (const auto game = Module<BaseGameManager>()) game->GameEndHandler.Remove(this, &ReplayGameComponent::OnGameEnd);
}

// Undoes the disabling done by OnClickReplay, and hides the leave button when the game is offline.
void ReplayGameComponent::OnGameEnd(const void*, const Smartfox::Game::GameEndEventArgs&) {
    if (_leaveTableBtn) _leaveTableBtn->GetGameObject()->SetActive(!IsOffline());
    if (_replayBtn) _replayBtn->SetIsEnable(true);
}

void ReplayGameComponent::OnClickLeave(const void*, const ClickArgs&) {
    Helper::AnalyticsHelper::Instance().TrackTableLeave();
    if (const auto game = Module<BaseGameManager>()) game->Quit();
}

void ReplayGameComponent::OnClickReplay(const void*, const ClickArgs&) {
    if (IsOffline()) {
        if (_replayBtn) _replayBtn->SetIsEnable(false);
        if (const auto game = Module<BaseGameManager>()) game->ReplayOffline();
        return;
    }
    // Replay stays enabled when the chips fall short, so the player can try again after getting
    // more.
    if (!CanPayTable()) {
        ShowNoMoney();
    } else {
        // The manager is looked up when the request runs, as an ad may have come in between.
        MakeRequest([] {
            if (const auto table = Module<TableManager>()) table->Replay();
        });
        if (_replayBtn) _replayBtn->SetIsEnable(false);
    }
    Helper::AnalyticsHelper::Instance().TrackTableReplay();
}

void ReplayGameComponent::OnClickNewMatch(const void*, const ClickArgs&) {
    if (IsOffline()) return;
    if (!CanPayTable()) {
        ShowNoMoney();
        return;
    }
    Helper::AnalyticsHelper::Instance().TrackTableReplayNew();
    MakeRequest([] {
        if (const auto table = Module<TableManager>()) table->PlayNowIngame();
    });
}

// Runs the request at once for players who are not shown ads or when there is no ads adapter;
// otherwise it waits for the ad. It checks the chips itself, so a caller that skips the check
// still cannot get past it.
void ReplayGameComponent::MakeRequest(std::function<void()> request) {
    if (!CanPayTable()) {
        ShowNoMoney();
        return;
    }
    const auto credit = WSModule<WebService::Credit::CreditManager>();
    auto* ads = Core::GlobalManager::Ads();
    if (!credit || !credit->IsNonVip() || !ads) {
        request();
        return;
    }
    // The chips are read again when the ad has closed: a total that fell meanwhile shows the
    // no-money popup rather than a join the server refuses.
    ads->ShowInterstitial([request = std::move(request)] {
        // The callback owns the request and holds no pointer to this component, so it does not
        // depend on the view outliving the ad.
        if (!CanPayTable()) return ShowNoMoney();
        request();
    });
}

} // namespace Com::Ombrix::View::InGame
