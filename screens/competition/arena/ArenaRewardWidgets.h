#pragma once

#include "ui/core/BaseView.h"

#include "core/timer/TimerManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
}
namespace Engine::Gui {
class CanvasGroup;
class RichTextLabel;
}
namespace Com::Ombrix::WebService::Arena {
class ArenaManager;
struct ReloadStatisticArgs;
}
namespace Com::Ombrix::Smartfox::Arena {
class ArenaManager;
}

namespace Com::Ombrix::View::Popup::Arena {

// "[STREAK]" of the win text replaced by the wins a prize level needs.
std::string StreakText(const std::string& key, int streak);

// One level of the prize ladder: the wins it needs and what it pays.
class ArenaRewardItem : public BaseView {
public:
    void UpdateData(int index, const std::string& prize);
    int RequiredStreak() const { return _requiredStreak; }

    Engine::Ref<Engine::Gui::RichTextLabel> Reward;
    Engine::Ref<Engine::Gui::RichTextLabel> Win;

protected:
    void OnChangeLanguage() override;

private:
    int _requiredStreak = 0;
};

// The arena popup's ladder: a window of prize levels around the player's streak, the jackpot that
// counts up live, and the streak marker, whose look the animator's "StreakState" chooses.
class ArenaRewardPanel : public BaseView {
public:
    static constexpr float UPDATE_JACKPOT_TIME = 4;

    // The first prize level the window shows, for n levels and the entry's streak (none: -1).
    static int FirstLevelShown(int levels, int streak, int rows);
    // The marker's state: -1 without an entry; `unchanged` past the ladder's top.
    static int StreakState(int levels, int streak, int unchanged);

    void Show();
    void UpdatePanelContent();
    void UpdateArenaRewards();
    void UpdateArenaStreak();
    void UpdateAccountReward();
    void BeforeHide();
    void Hide();
    void ClaimReward() { SetIdle(); }
    void ClaimJackpot() { SetIdle(); }
    bool IsJackpotTimerRunning() const { return _getJackpotTimer.IsRunning(); }

    Engine::Ref<Engine::Gui::RichTextLabel> WinReward;
    Engine::Ref<Engine::Gui::RichTextLabel> JackpotStreak;
    std::vector<Engine::Ref<ArenaRewardItem>> RewardItems;
    Engine::Ref<Engine::Animator> _animator;

protected:
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void SetIdle();
    void OnJackpotUpdated(const void* sender, const Base::EventArgs& args);
    void OnActiveArenaRemoved(const void* sender, const Base::EventArgs& args);
    void OnStatisticReloaded(const void* sender, const WebService::Arena::ReloadStatisticArgs& args);
    void OnJackpotTick();
    void WriteJackpot(int jackpot);

    Helper::TimerManager::Timer _getJackpotTimer{UPDATE_JACKPOT_TIME, 0,
                                                 [this](Helper::TimerManager::Timer&) { OnJackpotTick(); }};
    int _oldJackpot = 0;
    std::weak_ptr<WebService::Arena::ArenaManager> _rest;
    std::weak_ptr<Smartfox::Arena::ArenaManager> _realtime;
};

// One row of the prize list, dimmed ahead of the player's streak and lit at it.
class RewardInfoItem : public BaseView {
public:
    static constexpr float ENABLE_CANVAS_ALPHA = 1.0f;
    static constexpr float DISABLE_CANVAS_ALPHA = 0.75f;

    void UpdateData(int index, const std::string& prize);
    void UpdateStreak(int streak);
    void Dispose();
    int RequiredStreak() const { return _requiredStreak; }

    Engine::Ref<Engine::Gui::RichTextLabel> Label;
    Engine::Ref<Engine::Gui::RichTextLabel> Value;
    Engine::Color EnableColor = Engine::Color::White();
    Engine::Color DisableColor = Engine::Color::White();
    Engine::Color HighlightColor = Engine::Color::White();
    Engine::Ref<Engine::Gui::CanvasGroup> Canvas;
    Engine::Ref<Engine::GameObject> HighlightPanel;
    Engine::Ref<Engine::GameObject> BackgroundPanel;

protected:
    void OnChangeLanguage() override;

private:
    int _requiredStreak = 0;
};

// Every prize level below the jackpot, highest first.
class RewardInfoList : public BaseView {
public:
    void UpdateData(const std::vector<std::string>& prizes);
    void UpdateStreak(int streak);
    RewardInfoItem* CreateInfoItem();
    void Reset() { DisposeChildren(); }
    const std::vector<Engine::Ref<RewardInfoItem>>& Rows() const { return rewardItemList; }

    Engine::Ref<Engine::Transform> MainPanel;
    Engine::Prefab BaseRewardInfoItem;

protected:
    void OnDestroy() override;

private:
    void DisposeChildren();

    std::vector<Engine::Ref<RewardInfoItem>> rewardItemList;
};

// The ladder as a list with the wins still needed and the live jackpot; a scene that shows it binds
// its events and fills it.
class ArenaStreakPanel : public BaseView {
public:
    void UpdatePanelContent();
    void UpdateArenaPrizes();
    void UpdateArenaStreak();

    Engine::Ref<Engine::Gui::RichTextLabel> TopTitle;
    Engine::Ref<Engine::Gui::RichTextLabel> RemainNumberWin;
    Engine::Ref<Engine::Gui::RichTextLabel> WinReward;
    Engine::Ref<RewardInfoList> RewardList;

protected:
    void OnChangeLanguage() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnJackpotPush(const void* sender, const Base::EventArgs& args);
    void OnActiveArenaRemoved(const void* sender, const Base::EventArgs& args) {}
    void OnStatisticReloaded(const void* sender, const WebService::Arena::ReloadStatisticArgs& args);

    int _oldJackpot = 0;
    std::weak_ptr<WebService::Arena::ArenaManager> _rest;
    std::weak_ptr<Smartfox::Arena::ArenaManager> _realtime;
};

} // namespace Com::Ombrix::View::Popup::Arena
