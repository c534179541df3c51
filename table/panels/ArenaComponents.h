#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "core/timer/TimerManager.h"
#include "platform/engine/Ref.h"
#include "realtime/arena/ArenaMessages.h"
#include "webservice/arena/ArenaRecords.h"

namespace Engine {
class Animator;
class GameObject;
} // namespace Engine
namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View::InGame {

// The arena buttons under the end-of-game panel: sign up, find the next match, cancel the search,
// claim the reward and leave, with the search's loading bar and time. The search state lives in the
// real-time arena module; this only mirrors it.
class ArenaFindMatchComponent : public BaseView {
public:
    Engine::Ref<EnhancedButton> FindMatchButton;
    Engine::Ref<EnhancedButton> CancelFindButton;
    Engine::Ref<EnhancedButton> LeaveTableButton;
    Engine::Ref<EnhancedButton> ClaimRewardButton;
    Engine::Ref<Engine::GameObject> LoadingBar;
    Engine::Ref<Engine::Gui::RichTextLabel> CountTimeValue;
    Engine::Ref<Engine::Gui::RichTextLabel> FindMatchLabel;
    Engine::Ref<Engine::Animator> Animator;

protected:
    void Awake() override { AddEvent(); }
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    void UpdateFindButton();
    void UpdateClaimButton();
    void UpdateSearchState();
    void OnSearchChanged(const void* sender, const Base::EventArgs& args) { UpdateSearchState(); }
    void OnSearchTime(const void* sender, const Smartfox::Arena::ArenaFindMatchTimerUpdateArgs& args);
    void OnMatchReady(const void* sender, const Smartfox::Arena::MatchReadyArgs& args);
    void OnCannotStart(const void* sender, const Smartfox::Arena::CannotStartGameArgs& args);
    void OnLoadAccount(const void* sender, const Base::EventArgs& args);
    void OnRegistered(const void* sender, const WebService::Arena::RegisterArgs& args);
    void OnRewardClaimed(const void* sender, const WebService::Arena::RewardClaimedArgs& args);
    void OnClickFind(const void* sender, const ClickArgs& args);
    void OnClickCancel(const void* sender, const ClickArgs& args);
    void OnClickClaim(const void* sender, const ClickArgs& args);
    void OnClickLeave(const void* sender, const ClickArgs& args);
    void SetBool(const char* name, bool value);
    void ShowSearchTime(int seconds);
};

// The arena jackpot on its label, or the player's own reward once the ladder's top is reached.
class ArenaJackpotComponent : public BaseView {
public:
    static constexpr float UPDATE_JACKPOT_TIME = 3.0f;

    Engine::Gui::RichTextLabel* Label() const;
    bool IsTimerRunning() const { return _getJackpotTimer.IsRunning(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnLoadAccount(const void* sender, const Base::EventArgs& args);
    void OnUpdateJackpotInfo();

    Helper::TimerManager::Timer _getJackpotTimer{UPDATE_JACKPOT_TIME, 0,
                                                 [this](Helper::TimerManager::Timer&) { OnUpdateJackpotInfo(); }};
};

} // namespace Com::Ombrix::View::InGame
