#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"
#include "realtime/game/common/GameMessages.h"

#include <functional>

namespace Com::Ombrix::View::InGame {

// The buttons after a game: replay at this table, a new match on the same bet, or leave. Replay
// and new match cost the table's join price in chips; a player who cannot pay is shown the
// no-money popup instead of a request the server would refuse.
class ReplayGameComponent : public BaseView {
public:
    Engine::Ref<EnhancedButton> _replayBtn;
    Engine::Ref<EnhancedButton> _newMatchBtn;
    Engine::Ref<EnhancedButton> _leaveTableBtn;

protected:
    void Awake() override { AddEvent(); }
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    void OnGameEnd(const void* sender, const Smartfox::Game::GameEndEventArgs& args);
    void OnClickLeave(const void* sender, const ClickArgs& args);
    void OnClickReplay(const void* sender, const ClickArgs& args);
    void OnClickNewMatch(const void* sender, const ClickArgs& args);
    // The request, once the chips still cover the table's price.
    void MakeRequest(std::function<void()> request);
};

// The chips the player holds cover the table's join price.
bool CanPayTable();

} // namespace Com::Ombrix::View::InGame
