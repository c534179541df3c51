#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"

#include <functional>

namespace Com::Ombrix::Smartfox::Game {
struct GameEndEventArgs;
}

namespace Com::Ombrix::Dornvale::View::InGame::EndGame {

// The ways out of a finished game: replay at this table, a new match on the same bet, or leave.
// Replay and new match need the table's join price in chips; a player without VIP status watches
// an interstitial before the request goes out.
class DornvaleReplayGameComponent : public ::Com::Ombrix::View::BaseView {
public:
    using EnhancedButton = ::Com::Ombrix::View::EnhancedButton;

    // Scene data; each may be absent.
    Engine::Ref<EnhancedButton> _replayBtn;
    Engine::Ref<EnhancedButton> _leaveTableBtn;
    Engine::Ref<EnhancedButton> _newMatchBtn;

    void OnClickReplay();
    void OnClickNewMatch();
    void OnClickLeaveTable();

protected:
    void Awake() override { AddEvent(); }
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    void OnReplay(const void*, const ClickArgs&) { OnClickReplay(); }
    void OnNewMatch(const void*, const ClickArgs&) { OnClickNewMatch(); }
    void OnLeave(const void*, const ClickArgs&) { OnClickLeaveTable(); }
    void OnGameEnd(const void* sender, const Smartfox::Game::GameEndEventArgs& e);
    // At once for a VIP player, after the interstitial otherwise; `refused` when the chips no
    // longer cover the price by then.
    static void AfterAd(std::function<void()> request, std::function<void()> refused = {});
};

} // namespace Com::Ombrix::Dornvale::View::InGame::EndGame
