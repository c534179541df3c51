#pragma once

#include "table/scene/WidgetIngame.h"
#include "ui/controls/EnhancedButton.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
}
namespace Com::Ombrix::Smartfox::Game::Dornvale {
struct DornvalePlayerActiveEventArgs;
struct DornvalePlayerActionEventArgs;
}

namespace Com::Ombrix::Dornvale::View::InGame {

struct PlayableArgs;

// The play and pass buttons of the player's turn: pass only when the server allows it, play when
// the card manager holds a selection the player may play by hand.
class GameControlButton : public ::Com::Ombrix::View::WidgetIngame {
public:
    using ClickArgs = ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs;

    // Scene data.
    Engine::Ref<Engine::GameObject> _playObj;
    Engine::Ref<Engine::GameObject> _passObj;

    // A press of the play button; the card manager plays its selection.
    Base::Event<> PlayCardHandler;

    void UpdateButtonStatus(bool isActive);
    void HandleClickPlay();
    void HandleClickPass();
    ::Com::Ombrix::View::EnhancedButton* PlayButton() const { return _btnPlay.Get(); }
    ::Com::Ombrix::View::EnhancedButton* PassButton() const { return _btnPass.Get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnPlayable(const void* sender, const PlayableArgs& args);
    void OnPlayerActive(const void* sender, const Smartfox::Game::Dornvale::DornvalePlayerActiveEventArgs& e);
    void OnPlayerAction(const void* sender, const Smartfox::Game::Dornvale::DornvalePlayerActionEventArgs& e);
    void OnPassHandler(const void* sender, const Base::EventArgs& args);
    void OnClickPlay(const void* sender, const ClickArgs& args);
    void OnClickPass(const void* sender, const ClickArgs& args);
    static void SetShown(Engine::GameObject* object, bool shown);

    Engine::Ref<::Com::Ombrix::View::EnhancedButton> _btnPlay;
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> _btnPass;
};

} // namespace Com::Ombrix::Dornvale::View::InGame
