#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "core/timer/TimerManager.h"
#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "realtime/game/common/BasePlayerInfo.h"
#include "realtime/game/common/GameMessages.h"
#include "realtime/table/TableMessages.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class RectTransform;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class LeagueMedal;
class PlayerAvatar;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}

namespace Com::Ombrix::View {

// The turn clock: a ring that empties linearly over the turn's seconds, with a counting label.
class Clock : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Gui::Image> Circle;
    Engine::Ref<Engine::Gui::RichTextLabel> Label;
    Engine::Ref<Engine::Gui::RichTextLabel> RichClockLabel;

    // Runs `value` seconds; skipTime seconds of them have already gone.
    virtual void StartTime(int value, int skipTime);
    virtual void StartTime(float value, int skipTime) {}
    // Refills the ring, at once when forced, else over 0.5 s.
    virtual void StopTime(bool isForce);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetLabels(const std::string& text);
};

// A pulse of a few scene objects that can mark the active seat.
class ActivePlayerEffect : public Engine::Behaviour {
public:
    static constexpr float PLAYER_NORMAL_SCALE = 1.0f;
    static constexpr float TIME = 0.6f;

    std::vector<Engine::Ref<Engine::GameObject>> EffectObjects;

    void Show();
    void Reset();

protected:
    void OnDestroy() override { Reset(); }
};

// The view of one seat: it follows its seat record through the card-game module's join, leave and
// reset events, shows the occupant, runs the turn clock with its ticking sound, and opens the
// player card or the surprise panel for the occupant.
class BasePlayer : public BaseView {
public:
    static constexpr int MAX_NAME_LEN = 10;
    using PlayerPtr = std::shared_ptr<Smartfox::Game::BasePlayerInfo>;

    // Scene data; all but Name and Avatar may be absent.
    Engine::Ref<Engine::Gui::RichTextLabel> Name;
    Engine::Ref<Engine::Gui::RichTextLabel> ScoreLabel;
    Engine::Ref<Clock> PlayerClock;
    Engine::Ref<Com::Ombrix::View::Component::PlayerAvatar> Avatar;
    Engine::Ref<ActivePlayerEffect> ActiveEffectObject;
    Engine::Ref<EnhancedButton> InviteButton;
    Engine::Ref<Engine::Gui::RectTransform> PlaceSurpriseItem;
    Engine::Ref<EnhancedButton> SendSurpriseButton;
    Engine::Ref<Engine::Gui::RectTransform> ShowChatPlace;
    // The occupant's arena rank medal and league medal; bots show neither.
    Engine::Ref<Com::Ombrix::View::Component::Control::DownloadableImage> RankMedal;
    Engine::Ref<Com::Ombrix::View::Component::LeagueMedal> _medal;

    const PlayerPtr& PlayerInfoData() const { return _playerInfoData; }
    void SetPlayerInfoData(PlayerPtr record) { _playerInfoData = std::move(record); }

    // Binds the view to a seat record; its events are subscribed only while it is bound.
    void SetPlayerData(PlayerPtr record);
    // time < 1 stops the clock and the ticking; otherwise runs the clock time - 1 seconds and
    // ticks from two thirds of the time until the clock has run out. The count shows while it runs.
    void SetCountTime(int time, int skip, bool isForceClock);
    void ActiveEffect();

    virtual void SetScore(float value);
    virtual float Score() const;
    virtual void ResetPlayer();
    virtual void ResetDataGame();
    virtual void UpdatePlayerInfo();

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

    virtual void OnSetPlayerData() {}
    virtual void OnClickInviteButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args) {}
    virtual void OnPlayerLeaveHandler(const void* sender, const Smartfox::Game::PlayerEventArgs& args);
    virtual void OnPlayerJoinHandler(const void* sender, const Smartfox::Game::PlayerEventArgs& args);

private:
    void OnPlayerResetHandler(const void* sender, const Smartfox::Game::PlayerEventArgs& args);
    void OnTableLeaveHandler(const void* sender, const Smartfox::Table::LeaveTableArgs& args);
    void OnClickAvatar(const void* sender, const Base::EventArgs& args);
    void OnClickSendSurprise(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    bool IsBound(const Smartfox::Game::BasePlayerInfo* record) const;
    void SetName(const std::string& text);
    void ResetMedals(bool hideLeague);
    void ShowCount(bool shown);

    PlayerPtr _playerInfoData;
    float _nameFontSize = 0;
    Helper::TimerManager::Timer _clockTimer{0, 1, [](Helper::TimerManager::Timer&) { StopTimerSound(); }};
    static void StopTimerSound();
};

} // namespace Com::Ombrix::View
