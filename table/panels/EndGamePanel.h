#pragma once

#include "ui/core/BaseView.h"

#include "core/timer/TimerManager.h"
#include "platform/base/Enumerator.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"
#include "realtime/game/common/GameMessages.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
class ScreenBlur;
} // namespace Engine
namespace Engine::Gui {
class CanvasGroup;
class Image;
class RichTextLabel;
} // namespace Engine::Gui
namespace Com::Ombrix::View::Component {
class AnimatedChangedScore;
class PlayerAvatar;
} // namespace Com::Ombrix::View::Component

namespace Com::Ombrix::View::InGame {

// One row of the end-of-game list: a player's picture and name, lit and ribboned when they won.
class PlayerComponent : public BaseView {
public:
    Engine::Ref<Engine::Gui::RichTextLabel> _name;
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Color _winColor = Engine::Color::White();
    Engine::Color _loseColor = Engine::Color::White();
    Engine::Ref<Engine::GameObject> _light;
    Engine::Ref<View::Component::PlayerAvatar> _avatar;
    Engine::Ref<Engine::Gui::Image> _ribbon;
    Engine::Gui::SpritePtr _winSprite;
    Engine::Gui::SpritePtr _loseSprite;
    Engine::Ref<Engine::Gui::RichTextLabel> _matchResult;

    // A person's name is cut to 8 characters, a bot's shown whole.
    void UpdatePlayer(bool isWinner, int accountId, const std::string& name, const std::string& matchResult);
    void UpdateNPC(bool isWinner, int npc, const std::string& name, const std::string& matchResult);

private:
    void ShowResult(bool isWinner, const std::string& name, const std::string& matchResult);
};

// One step of the arena's streak ladder: how many wins, and what they pay.
class ArenaRewardItem : public BaseView {
public:
    Engine::Ref<Engine::Gui::RichTextLabel> Label;
    Engine::Ref<Engine::Gui::RichTextLabel> Prize;

    void UpdateData(int index, const std::string& prize);
};

// The end-of-game screen over a blurred still of the table: the players with the winners first, the
// result, and either the rating and chip changes or, after an arena game, the streak ladder with its
// live jackpot. The look follows the animator's parameters; the panel only sets them. It needs the
// REST arena module, so a table places it only where that module is registered.
class EndGamePanel : public BaseView {
public:
    static constexpr float UPDATE_JACKPOT_TIME = 3;

    std::vector<Engine::Ref<PlayerComponent>> PlayerInfos;
    Engine::Ref<Engine::Gui::RichTextLabel> GameStatus;
    Engine::Ref<View::Component::AnimatedChangedScore> EloReward;
    Engine::Ref<View::Component::AnimatedChangedScore> ChipReward;
    std::vector<Engine::Ref<ArenaRewardItem>> RewardItems;
    Engine::Ref<Engine::GameObject> Background;
    Engine::Ref<Engine::ScreenBlur> BluredBackground;

    virtual void Show(int winnerCount);
    // At once: the flag changes nothing.
    virtual void Hide(bool isAnimated = false);
    void UpdateRewardsList(int streak);
    virtual void UpdateWinnerInfo(const std::vector<int>& winners);
    Base::Enumerator DelayCaptureScreen();

    bool IsJackpotTimerRunning() const { return _getJackpotTimer.IsRunning(); }

protected:
    void Awake() override;
    void OnInit() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::Animator> _animator;

private:
    void SetBool(const char* name, bool value);
    void OnGameEnd(const void* sender, const Smartfox::Game::GameEndEventArgs& args);
    void OnHideEvent(const void* sender, const Base::EventArgs& args);
    void OnLoadArenaAccount(const void* sender, const Base::EventArgs& args);
    void OnUpdateJackpotInfo();
    void SetRow(std::size_t row, int index, const std::string& prize);

    Helper::TimerManager::Timer _getJackpotTimer{UPDATE_JACKPOT_TIME, 0,
                                                 [this](Helper::TimerManager::Timer&) { OnUpdateJackpotInfo(); }};
};

} // namespace Com::Ombrix::View::InGame
