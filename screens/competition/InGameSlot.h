#pragma once

#include "screens/competition/SlotComponents.h"
#include "screens/competition/SlotLayout.h"
#include "screens/competition/SlotMachine.h"
#include "screens/competition/SlotReward.h"

#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"

#include <memory>

namespace Com::Ombrix::Smartfox::Game {
struct GameEndEventArgs;
namespace Common {
class BaseGameManager;
}
} // namespace Com::Ombrix::Smartfox::Game

namespace Com::Ombrix::View::InGame {

// The slot machine as a panel at an online table. It plays no slot sounds, and its automatic
// spinning ends with the card game or when the player folds the panel away.
class InGameSlot : public BaseView {
public:
    Engine::Ref<View::Component::Slot::SlotMachine> _slotMachine;
    Engine::Ref<View::Component::Slot::SlotReward> _reward;
    Engine::Ref<View::Component::Slot::SlotSoundControl> _soundControl;
    Engine::Ref<View::Component::Slot::SlotLayout> _slotLayout;

protected:
    void Start() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;

private:
    void OnGameEnd(const void* sender, const Smartfox::Game::GameEndEventArgs& args);
    void OnMinimize(const void* sender, const Base::EventArgs& args);

    bool _online = false;
    std::weak_ptr<Smartfox::Game::Common::BaseGameManager> _game;
};

} // namespace Com::Ombrix::View::InGame
