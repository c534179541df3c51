/*
 * Declares the root object of a card table scene, which listens to table and game events and
 * answers them with texts, animations and popups. The scene supplies the visual parts through Ref
 * members, while the private handlers receive the events and the private flags and Refs keep state
 * between them. Other code reaches the live screen through Current() and reads it through a few
 * const accessors. OnAddEvent and OnRemoveEvent are the paired hooks for subscriptions, so a
 * handler added in one needs its removal in the other.
 */
#pragma once

#include "table/scene/BaseInGame.h"

#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Engine {
// Forward declarations are enough here because this header names these types only in Refs,
// pointers and references. A source file that uses their members has to include the full headers.
class Animation;
class GameObject;
}
namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View {
class AssholeFx;
class NotificationGame;
}
namespace Com::Ombrix::Smartfox::Table {
struct LeaveTableArgs;
}
namespace Com::Ombrix::Smartfox::Game::Dornvale {
struct DornvaleRoundEndArgs;
struct DornvalePlayerActiveEventArgs;
struct DornvalePlayerActionEventArgs;
struct DornvaleSwapCardEventArgs;
struct DornvaleGameEndArgs;
struct DornvaleRevolutionEventArgs;
}

namespace Com::Ombrix::Dornvale::View::InGame {

class DornvaleEndGame;
namespace Component::Emoji {
class EmojiIngameManager;
}
class DornvaleEndRound;
class DornvaleScorePanelGame;
class GameControlButton;
namespace Player {
class DornvalePlayer;
}

// The Dornvale table screen's root: it binds the seats to the card game's seat records and shows
// what the table says besides the cards: the round announcements, the notices, the effects and
// the leave confirmation.
class DornvaleGame : public ::Com::Ombrix::View::BaseInGame {
public:
    static constexpr const char* REVOLUTION_FX_NAME = "Revolution";
    static constexpr const char* RE_REVOLUTION_FX_NAME = "Re-Revolution";
    static constexpr const char* SENDER_LANGUAGE_KEY = "DORNVALE_INGAME_SWAP_SENDER";
    static constexpr const char* RECEIVER_LANGUAGE_KEY = "DORNVALE_INGAME_SWAP_RECEIVER";
    // The square brackets are part of these strings, so code that searches a text for one of them
    // has to match the brackets too.
    static constexpr const char* NAME_CARD_LANGUAGE_KEY = "[NameCard]";
    static constexpr const char* NUM_CARD_LANGUAGE_KEY = "[NumCard]";
    static constexpr const char* NAME_PLAYER_LANGUAGE_KEY = "[NamePlayer]";
    static constexpr const char* AND_LANGUAGE_KEY = "AND";

    // The live Dornvale table screen; null outside one.
    static DornvaleGame* Current() { return dynamic_cast<DornvaleGame*>(Instance()); }

    // Scene data; each may be absent.
    Engine::Ref<Engine::Animation> _fxRevolution;
    Engine::Ref<Engine::Animation> _fxRerevolution;
    Engine::Ref<Engine::Animation> _fxShake;
    // Carries an AssholeFx.
    Engine::Ref<Engine::Animation> _fxFirstEndAsshole;
    // Label and animation come in pairs, one pair for the normal round and one for the final
    // round. Each Ref can be empty on its own, so finding the label does not prove that its
    // animation is there.
    Engine::Ref<Engine::Gui::RichTextLabel> _normalRoundAnnounceText;
    Engine::Ref<Engine::Animation> _fxNormalRoundAnnounce;
    Engine::Ref<Engine::Gui::RichTextLabel> _finalRoundAnnounceText;
    Engine::Ref<Engine::Animation> _fxFinalRoundAnnounce;
    Engine::Ref<DornvaleScorePanelGame> _scorePanel;
    // Three handles of one type: swapping them by mistake still compiles, so check which one a
    // message is meant for.
    Engine::Ref<::Com::Ombrix::View::NotificationGame> _baseGameNoti;
    Engine::Ref<::Com::Ombrix::View::NotificationGame> _subNoti;
    Engine::Ref<::Com::Ombrix::View::NotificationGame> _swapNoti;
    Engine::Ref<DornvaleEndRound> _endRoundPopup;
    Engine::Ref<DornvaleEndGame> _endGamePopup;
    Engine::Ref<GameControlButton> _buttonController;
    Engine::Ref<::Com::Ombrix::Dornvale::View::InGame::Component::Emoji::EmojiIngameManager> _emojiManager;

    // Gives out a bare pointer without ownership; it is null when the scene has no controller, so
    // test it before use.
    GameControlButton* ButtonController() const { return _buttonController.Get(); }
    // The spelling has to stay the same as in the base class, otherwise override stops the build.
    void ShowPopUpComfirm() override;

    std::string GetSwapCardNotiText(int numCard, const std::string& name) const;
    std::string GetRevolutionText(bool revolution, int playerId) const;
    // The text is fixed in the code and involves no language key, so it reads the same in every
    // language.
    std::string GetEqualizingText() const { return "EQUALIZING ACTIVATED ..."; }
    bool IsShowSwapNoti() const { return _isShowSwapNoti; }
    // The seat that got the first finisher's effect this round, or none.
    Player::DornvalePlayer* AssholePlayer() const { return _assholePlayer.Get(); }

protected:
    void Awake() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnInitPlayer() override;

private:
    // The handlers share one shape: an untyped sender and the arguments by const reference. Copy
    // whatever has to outlive the call.
    void OnJoinTable(const void* sender, const Base::EventArgs& args);
    void OnSelfJoin(const void* sender, const Base::EventArgs& args);
    void OnLeaveGame(const void* sender, const Smartfox::Table::LeaveTableArgs& e);
    void OnGameStart(const void* sender, const Base::EventArgs& args);
    void OnRoundStart(const void* sender, const Base::EventArgs& args);
    void OnRoundEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& e);
    void OnPlayerActive(const void* sender, const Smartfox::Game::Dornvale::DornvalePlayerActiveEventArgs& e);
    void OnPlayerAction(const void* sender, const Smartfox::Game::Dornvale::DornvalePlayerActionEventArgs& e);
    void OnSwapCardAction(const void* sender, const Smartfox::Game::Dornvale::DornvaleSwapCardEventArgs& e);
    void OnGameEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleGameEndArgs& e);
    void OnUpdateScore(const void* sender, const Base::EventArgs& args);
    void OnRevolution(const void* sender, const Smartfox::Game::Dornvale::DornvaleRevolutionEventArgs& e);
    void OnFirstActive(const void* sender, const Base::EventArgs& args);
    void OnDornvaleReconnect(const void* sender, const Base::EventArgs& args);
    void OnMustPass(const void* sender, const Base::EventArgs& args);
    // The payload is a plain int instead of an argument struct, so this handler only fits an event
    // that carries an int.
    void OnFirstEndAsshole(const void* sender, const int& playerId);
    void OnLastCardPlay(const void* sender, const Base::EventArgs& args);
    void ShowRoundAnnounce();
    void HideWaiting();
    void PlayEffect(Engine::Animation* effect);
    // Takes the Ref by value because an enumerator can go on running after its caller has
    // returned, when a reference to the caller's variable would dangle.
    Base::Enumerator HideEffect(Engine::Ref<Engine::Animation> effect, float length);

    bool _startPlay = false;
    bool _isShowSwapNoti = false;
    // Empty at first, so AssholePlayer() returns null until a seat is stored here.
    Engine::Ref<Player::DornvalePlayer> _assholePlayer;
    Engine::Ref<::Com::Ombrix::View::AssholeFx> _fxTarget;
    bool _cardsSubscribed = false;
};

} // namespace Com::Ombrix::Dornvale::View::InGame
