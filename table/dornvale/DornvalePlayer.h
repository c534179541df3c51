/*
 * Puts the card game's own state and reactions on top of the framework's seat, and pairs each seat
 * with a badge for its rank title. The table builder creates the widgets, effects and labels and
 * assigns them to the public references, so these are null until it has run. The protected
 * overrides are the entry points for the base seat's life cycle; the private handlers take a
 * sender and arguments, the shape needed to hang them on events. The two seat flags are plain
 * values that the builder sets from the seat's index.
 */
#pragma once

#include "table/scene/BasePlayer.h"
#include "table/scene/WidgetIngame.h"

#include "platform/engine/Ref.h"
#include "realtime/game/dornvale/DornvaleGameTypes.h"

#include <string>

namespace Engine {
// Forward declarations suffice because these types appear below only inside Ref or as reference
// parameters. Code that follows a Ref needs the full header itself.
class Animation;
class GameObject;
}
namespace Engine::Gui {
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::Smartfox::Game::Dornvale {
struct DornvaleRoundEndArgs;
struct DornvaleGameEndArgs;
struct DornvaleTrickEndEventArgs;
struct DornvalePlayerActionEventArgs;
struct DornvalePlayerActiveEventArgs;
struct DornvaleSwapCardEventArgs;
struct DornvaleSwapCardActiveEventArgs;
}

namespace Com::Ombrix::Dornvale::View::InGame {
struct CardCountArgs;
}

namespace Com::Ombrix::Dornvale::View::InGame::Player {

using Smartfox::Game::Dornvale::DornvalePlayerRewardTitle;

// The rank-title badge of a seat: the crown and its clip for the top title, the title's text.
class TitlePlayer : public ::Com::Ombrix::View::WidgetIngame {
public:
    // The table builder registers the badge's two clips under these names, so code that plays one
    // has to use the same constants.
    static constexpr const char* DORNVALE_CLIP = "Dornvale";
    static constexpr const char* NONE_DORNVALE_CLIP = "Normal";

    // Scene data.
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<Engine::Gui::RichTextLabel> _titleText;
    Engine::Ref<Engine::GameObject> _crownObj;

    void SetTitle(DornvalePlayerRewardTitle title);
    static std::string GetTitleText(DornvalePlayerRewardTitle title);
    DornvalePlayerRewardTitle Title() const { return _title; }

private:
    // UNSET until a title is given, so Title() tells a seat with no title yet from one that holds
    // a rank.
    DornvalePlayerRewardTitle _title = DornvalePlayerRewardTitle::UNSET;
    // The builder can't assign this private member: it only puts the Animation component on the
    // badge's own object.
    Engine::Ref<Engine::Animation> _anim;
};

// A seat of the Dornvale table: besides the framework's seat, the cards left, the rank title, the
// pass bubble and the highlight of the seat that must act.
class DornvalePlayer : public ::Com::Ombrix::View::BasePlayer {
public:
    // Scene data; each may be absent.
    Engine::Ref<Engine::Gui::RichTextLabel> TotalScoreLabel;
    Engine::Ref<Engine::GameObject> DealerToken;
    Engine::Ref<::Com::Ombrix::View::WidgetIngame> RemainCardEff;
    Engine::Ref<Engine::Gui::RichTextLabel> RemainCardText;
    Engine::Ref<TitlePlayer> Title;
    Engine::Ref<::Com::Ombrix::View::WidgetIngame> _passWidget;
    // Seat 1 gets this flag and seat 0 the next one; on seats 2 and 3 both stay false.
    bool _rightPlayer = false;
    bool _selfPlayer = false;
    Engine::Ref<Engine::Animation> _fxEqualizing;
    Engine::Ref<Engine::Animation> _fxScale;
    Engine::Ref<Engine::GameObject> _activeBg;

    void SetTotalScore(int value);
    bool IsRightPlayer() const { return _rightPlayer; }
    bool IsSelfPlayer() const { return _selfPlayer; }
    void ActiveRemainCard(bool active, int numCardRemain);
    void PlayScaleFx();
    void ZoomIn();
    void ZoomOut(bool isForceComplete, float time);
    void SetActiveBg(bool isActive);
    void ResetDataGame() override;

protected:
    void Awake() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnSetPlayerData() override;
    void OnClickInviteButton(const void* sender,
                             const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs& args) override;

private:
    void ResetUI();
    // The bound record's server player id; -1 when none is bound.
    int PlayerId() const;
    bool HasTitle() const;
    void ApplyTitle(DornvalePlayerRewardTitle title);
    void StopClock();
    void OnGameStart(const void* sender, const Base::EventArgs& args);
    void OnRoundStart(const void* sender, const Base::EventArgs& args);
    void OnRoundEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& e);
    void OnGameEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleGameEndArgs& e);
    void OnPlayerDeactive(const void* sender, const Base::EventArgs& args);
    void OnTrickEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleTrickEndEventArgs& e);
    void OnPassHandler(const void* sender, const Base::EventArgs& args);
    void OnPlayerAction(const void* sender, const Smartfox::Game::Dornvale::DornvalePlayerActionEventArgs& e);
    void OnPlayerActive(const void* sender, const Smartfox::Game::Dornvale::DornvalePlayerActiveEventArgs& e);
    void OnSwapActionCard(const void* sender, const Smartfox::Game::Dornvale::DornvaleSwapCardEventArgs& e);
    void OnSwapActiveCard(const void* sender, const Smartfox::Game::Dornvale::DornvaleSwapCardActiveEventArgs& e);
    void OnReconnect(const void* sender, const Base::EventArgs& args);
    // CardCountArgs belongs to the view's namespace, unlike the Smartfox argument types above.
    void OnDoneDeal(const void* sender, const CardCountArgs& e);
    void OnPlayedCard(const void* sender, const CardCountArgs& e);
    // Gets bare event arguments, so unlike OnTrickEnd it is told nothing about the trick that
    // ended.
    void OnTrickEndMove(const void* sender, const Base::EventArgs& args);
    void OnTableJoin(const void* sender, const Base::EventArgs& args);
    void OnMoveCard(const void* sender, const Base::EventArgs& args);

    bool _cardsSubscribed = false;
    bool _moveSubscribed = false;
};

} // namespace Com::Ombrix::Dornvale::View::InGame::Player
