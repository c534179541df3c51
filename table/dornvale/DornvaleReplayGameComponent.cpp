/*
 * Turns clicks on the end-of-game buttons into table requests, with the chip check and the
 * advertisement in between. An online replay or new match passes CheckChips, then AfterAd, which
 * runs the request at once or after the ad and a second check. Offline games skip both steps:
 * replay restarts locally and a new match does nothing. Modules are looked up anew at each use, so
 * a callback that runs late does not rely on a pointer taken at the click.
 */
#include "table/dornvale/DornvaleReplayGameComponent.h"

#include "table/TableModules.h"
#include "table/panels/ReplayGameComponent.h"
#include "ui/popup/PopupManager.h"

#include "core/ads/AdsAdapter.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/game/common/GameMessages.h"
#include "realtime/table/TableManager.h"
#include "webservice/credit/CreditManager.h"

namespace Com::Ombrix::Dornvale::View::InGame::EndGame {

namespace {

using Smartfox::Game::Common::BaseGameManager;
using Smartfox::Table::TableManager;
using ::Com::Ombrix::View::InGame::Module;

std::shared_ptr<BaseGameManager> Game() { return Module<BaseGameManager>(); }

// No game module counts as online, since the result is false then.
bool IsOffline() {
    const auto game = Game();
    return game && game->IsOffline;
}

// True when the chips cover the table's price; otherwise the no-money popup and nothing sent.
bool CheckChips() {
    if (::Com::Ombrix::View::InGame::CanPayTable()) return true;
    if (auto* popups = ::Com::Ombrix::View::PopupManager::Instance())
        popups->ShowPopup(::Com::Ombrix::View::PopupName::NoMoney);
    return false;
}

} // namespace

void DornvaleReplayGameComponent::OnAddEvent() {
    if (_replayBtn) _replayBtn->ClickHandler.Add(this, &DornvaleReplayGameComponent::OnReplay);
    if (_leaveTableBtn) _leaveTableBtn->ClickHandler.Add(this, &DornvaleReplayGameComponent::OnLeave);
    if (_newMatchBtn) _newMatchBtn->ClickHandler.Add(this, &DornvaleReplayGameComponent::OnNewMatch);
    if (const auto game = Game()) game->GameEndHandler.Add(this, &DornvaleReplayGameComponent::OnGameEnd);
}

void DornvaleReplayGameComponent::OnRemoveEvent() {
    if (_replayBtn) _replayBtn->ClickHandler.Remove(this, &DornvaleReplayGameComponent::OnReplay);
    if (_leaveTableBtn) _leaveTableBtn->ClickHandler.Remove(this, &DornvaleReplayGameComponent::OnLeave);
    if (_newMatchBtn) _newMatchBtn->ClickHandler.Remove(this, &DornvaleReplayGameComponent::OnNewMatch);
    if (const auto game = Game()) game->GameEndHandler.Remove(this, &DornvaleReplayGameComponent::OnGameEnd);
}

void DornvaleReplayGameComponent::OnGameEnd(const void*, const Smartfox::Game::GameEndEventArgs&) {
    if (_leaveTableBtn) _leaveTableBtn->GetGameObject()->SetActive(!IsOffline());
    // A click on replay disables the button; the next finished game has to bring it back.
    if (_replayBtn) _replayBtn->SetIsEnable(true);
}

void DornvaleReplayGameComponent::OnClickLeaveTable() {
    Helper::AnalyticsHelper::Instance().TrackTableLeave();
    if (const auto game = Game()) game->Quit();
}

void DornvaleReplayGameComponent::OnClickReplay() {
    if (IsOffline()) {
        if (_replayBtn) _replayBtn->SetIsEnable(false);
        if (const auto game = Game()) game->ReplayOffline();
        return;
    }
    if (!CheckChips()) return;
    // Disabled before AfterAd, which may run the request before it returns, and kept so while an
    // ad is up: one click sends one request.
    if (_replayBtn) _replayBtn->SetIsEnable(false);
    // Chips that fell while the ad was up send nothing: the replay is offered again, as it is to
    // any player short of the price.
    const Engine::Ref<DornvaleReplayGameComponent> self = this;
    AfterAd([] {
                if (const auto table = Module<TableManager>()) table->Replay();
            },
            [self] {
                // The view may be gone when the ad closes, hence the test of the captured
                // reference.
                if (self && self->_replayBtn) self->_replayBtn->SetIsEnable(true);
            });
    // Runs as soon as AfterAd returns, so it counts the accepted click, not a request that went
    // out.
    Helper::AnalyticsHelper::Instance().TrackTableReplay();
}

void DornvaleReplayGameComponent::OnClickNewMatch() {
    if (IsOffline() || !CheckChips()) return;
    // No refusal callback is needed: this path did not disable its button.
    AfterAd([] {
        if (const auto table = Module<TableManager>()) table->PlayNowIngame();
    });
}

void DornvaleReplayGameComponent::AfterAd(std::function<void()> request, std::function<void()> refused) {
    const auto credit = ::Com::Ombrix::View::InGame::WSModule<::Com::Ombrix::WebService::Credit::CreditManager>();
    auto* ads = Core::GlobalManager::Ads();
    // Without an ad service or credit module the request runs at once, inside this call, just as
    // for a VIP player.
    if (!ads || !credit || !credit->IsNonVip()) return request();
    // The chips are read again when the ad has closed: a total that fell meanwhile shows the
    // no-money popup rather than a join the server refuses.
    ads->ShowInterstitial([request = std::move(request), refused = std::move(refused)] {
        if (CheckChips()) request();
        else if (refused) refused();
    });
}

} // namespace Com::Ombrix::Dornvale::View::InGame::EndGame
