/*
 * Runs the slot machine panel beside an online card game. Start switches the panel off for an
 * offline game and otherwise initializes it, which prepares the parts, shows the machine and
 * subscribes to events. The end of the game and the folding of the layout both stop automatic
 * spinning.
 */
#include "screens/competition/InGameSlot.h"

#include "table/TableModules.h"

#include "platform/engine/GameObject.h"
#include "realtime/game/common/BaseGameManager.h"

namespace Com::Ombrix::View::InGame {

using Smartfox::Game::Common::BaseGameManager;

void InGameSlot::Start() {
    const auto game = Module<BaseGameManager>();
    if (game && game->IsOffline) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Set just before Init, so OnDestroy hides the machine only if this panel started it.
    _online = true;
    Init();
}

void InGameSlot::OnInit() {
    // Sound is disabled before the machine is initialized and shown, so neither step runs with it
    // on.
    if (_soundControl) _soundControl->Disable();
    if (_slotMachine) _slotMachine->Init();
    if (_reward) _reward->Init();
    if (_slotLayout) _slotLayout->Init();
    if (_slotMachine) _slotMachine->Show();
    AddEvent();
}

void InGameSlot::OnAddEvent() {
    if (const auto game = Module<BaseGameManager>()) {
        game->GameEndHandler.Add(this, &InGameSlot::OnGameEnd);
        // Remembered weakly so that the handler is removed from this same game manager, if it
        // still exists.
        _game = game;
    }
    if (_slotLayout) _slotLayout->MinimizeHandler.Add(this, &InGameSlot::OnMinimize);
}

void InGameSlot::OnRemoveEvent() {
    if (const auto game = _game.lock()) game->GameEndHandler.Remove(this, &InGameSlot::OnGameEnd);
    _game.reset();
    if (_slotLayout) _slotLayout->MinimizeHandler.Remove(this, &InGameSlot::OnMinimize);
}

void InGameSlot::OnDestroy() {
    if (_online && _slotMachine) _slotMachine->Hide();
    BaseView::OnDestroy();
}

void InGameSlot::OnGameEnd(const void*, const Smartfox::Game::GameEndEventArgs&) {
    if (_slotMachine) _slotMachine->StopAutoSpin();
}

void InGameSlot::OnMinimize(const void*, const Base::EventArgs&) {
    // Folding only ends automatic spinning; the machine is not hidden here.
    if (_slotMachine) _slotMachine->StopAutoSpin();
}

} // namespace Com::Ombrix::View::InGame
