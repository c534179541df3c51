#pragma once

#include "ui/core/BaseView.h"
#include "ui/widgets/TabGroup.h"

#include "core/timer/TimerManager.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}
namespace Com::Ombrix::WebService::Arena {
class ArenaManager;
struct ArenaMedal;
struct MedalRankLoadedArgs;
}
namespace Com::Ombrix::Smartfox::Arena {
class ArenaManager;
}

namespace Com::Ombrix::View::Popup::Arena {

using DownloadableImage = View::Component::Control::DownloadableImage;

// The medal each band of final ranks wins, one badge per band.
class ArenaDescriptionPanel : public View::Component::Tab::TabContent {
public:
    // Under badge i: the band from medal i's rank to the rank before medal i+1's; empty under the last.
    static std::vector<std::string> RankTexts(const std::vector<WebService::Arena::ArenaMedal>& medals, std::size_t badges);

    void Show() override;
    void Hide() override;
    void Reset() override;

    std::vector<Engine::Ref<DownloadableImage>> _badgeImages;
    std::vector<Engine::Ref<Engine::Gui::RichTextLabel>> _rankSegment;

protected:
    void Start() override { Init(); }
    void OnInit() override { Reset(); }
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnMedalRankLoaded(const void* sender, const WebService::Arena::MedalRankLoadedArgs& args);
    std::weak_ptr<WebService::Arena::ArenaManager> _rest;
};

// The arena's title and picture, the time left in its phase and the players registered.
class ArenaInfoPanel : public View::Component::Tab::TabContent {
public:
    static constexpr float UPDATE_ONLINE_PLAYER_TIME = 4;

    // Days and hours from one whole day on, else a clock time.
    static std::string GetTimeString(Base::TimeSpan time);
    // The title over the time left, by the arena's phase.
    static const char* RemainTitleKey(int status);

    void Show() override;
    void Hide() override;
    void Dispose() override;
    void Reset() override;
    void GetTopTitle();
    void GetArenaBackground();
    void UpdateArenaRemainTime();
    void UpdateArenaPlayerInfo();
    void UpdateOnlinePlayer(int registered);
    bool IsCountdownRunning() const { return _countdownTimer.IsRunning(); }
    bool IsPlayerTimerRunning() const { return _getCCUTimer.IsRunning(); }

    Engine::Ref<Engine::Gui::RichTextLabel> _pageTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _topTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<Engine::Gui::RichTextLabel> _botTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _timeRemainTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _userInfoTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _timeRemainValue;
    Engine::Ref<Engine::Gui::RichTextLabel> _registeredUserTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> _registeredUserValue;
    Engine::Ref<DownloadableImage> ArenaBackground;

protected:
    void OnChangeLanguage() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;

private:
    void WriteTime();
    void OnCountdownTick();
    void OnPlayerTick();
    void OnArenaStatusChanged(const void* sender, const Base::EventArgs& args) { _countdownTimer.StopTimer(); }
    void OnArenaUpdateStatus(const void* sender, const Base::EventArgs& args) { UpdateArenaRemainTime(); }

    Base::TimeSpan _timeSpanCountDown;
    Helper::TimerManager::Timer _countdownTimer{1, 0, [this](Helper::TimerManager::Timer&) { OnCountdownTick(); }};
    Helper::TimerManager::Timer _getCCUTimer{UPDATE_ONLINE_PLAYER_TIME, 0,
                                             [this](Helper::TimerManager::Timer&) { OnPlayerTick(); }};
    std::weak_ptr<WebService::Arena::ArenaManager> _rest;
    std::weak_ptr<Smartfox::Arena::ArenaManager> _realtime;
};

// The prize of the player's entry; the scene shows and hides it.
class ArenaJackpotPanel : public BaseView {
public:
    void Show();
    void Hide();

    Engine::Ref<Engine::Gui::RichTextLabel> WinReward;
    Engine::Ref<Engine::Gui::RichTextLabel> WinLabel;

protected:
    void OnChangeLanguage() override;
};

} // namespace Com::Ombrix::View::Popup::Arena
