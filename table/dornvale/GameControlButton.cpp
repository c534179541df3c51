/*
 * Drives the play and pass buttons from two sources: the game module's turn events and the card
 * manager's playable event. A turn event for another seat turns both buttons off, while one for
 * the own seat shows the pass button if the server's actions include Pass. The play button comes
 * on through the card manager's event. Presses travel outward: play is raised as PlayCardHandler,
 * and pass goes straight to the game module.
 */
#include "table/dornvale/GameControlButton.h"

#include "table/TableModules.h"
#include "table/dornvale/DornvaleCardManager.h"

#include "platform/engine/GameObject.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::View::InGame {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;
using Smartfox::Game::Dornvale::DornvalePlayCardAction;

std::shared_ptr<GameModule> Game() { return ::Com::Ombrix::View::InGame::Module<GameModule>(); }

bool AllowsPass(const std::vector<DornvalePlayCardAction>& actions) {
    return std::find(actions.begin(), actions.end(), DornvalePlayCardAction::Pass) != actions.end();
}

// False as well when there is no game module or no own player yet, so a turn event arriving then
// counts as another seat's and turns both buttons off.
bool IsSelf(int playerId) {
    const auto game = Game();
    const auto self = game ? game->SelfPlayer() : nullptr;
    return self && self->PlayerId == playerId;
}

} // namespace

void GameControlButton::SetShown(Engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void GameControlButton::OnInit() {
    WidgetIngame::OnInit();
    SetWidgetType(WIDGET_TYPE::ONOFF);
    Hide(0, {});
    SetShown(_playObj.Get(), false);
    SetShown(_passObj.Get(), false);
    using ::Com::Ombrix::View::EnhancedButton;
    // Both objects were just switched off, so the search must include inactive ones, which is what
    // the true argument asks for. The buttons must be known before AddEvent, which hooks their
    // click handlers.
    _btnPlay = _playObj ? _playObj->GetComponentInChildren<EnhancedButton>(true) : nullptr;
    _btnPass = _passObj ? _passObj->GetComponentInChildren<EnhancedButton>(true) : nullptr;
    AddEvent();
}

void GameControlButton::OnAddEvent() {
    WidgetIngame::OnAddEvent();
    if (const auto game = Game()) {
        game->DornvalePlayerActiveHandler.Add(this, &GameControlButton::OnPlayerActive);
        game->DornvalePlayerActionHandler.Add(this, &GameControlButton::OnPlayerAction);
        game->MyPlayerPassHandler.Add(this, &GameControlButton::OnPassHandler);
    }
    if (auto* cards = DornvaleCardManager::Instance()) cards->OnPlayableHandler.Add(this, &GameControlButton::OnPlayable);
    if (_btnPlay) _btnPlay->ClickHandler.Add(this, &GameControlButton::OnClickPlay);
    if (_btnPass) _btnPass->ClickHandler.Add(this, &GameControlButton::OnClickPass);
}

// Mirrors OnAddEvent pair by pair; a handler added there needs its removal here.
void GameControlButton::OnRemoveEvent() {
    WidgetIngame::OnRemoveEvent();
    if (const auto game = Game()) {
        game->DornvalePlayerActiveHandler.Remove(this, &GameControlButton::OnPlayerActive);
        game->DornvalePlayerActionHandler.Remove(this, &GameControlButton::OnPlayerAction);
        game->MyPlayerPassHandler.Remove(this, &GameControlButton::OnPassHandler);
    }
    if (auto* cards = DornvaleCardManager::Instance())
        cards->OnPlayableHandler.Remove(this, &GameControlButton::OnPlayable);
    if (_btnPlay) _btnPlay->ClickHandler.Remove(this, &GameControlButton::OnClickPlay);
    if (_btnPass) _btnPass->ClickHandler.Remove(this, &GameControlButton::OnClickPass);
}

void GameControlButton::UpdateButtonStatus(bool isActive) {
    SetShown(_playObj.Get(), isActive);
    const auto game = Game();
    // Outside the own turn the pass button keeps its state, because the playable actions are read
    // only while the own seat is active.
    if (game && game->IsSelfActive()) SetShown(_passObj.Get(), AllowsPass(game->PlayableActions()));
}

void GameControlButton::OnPlayable(const void*, const PlayableArgs& args) {
    // Without HideAll only the buttons change and the widget itself stays as it is. With HideAll
    // the pass button goes off and the whole widget is shown or hidden by IsActive.
    if (!args.HideAll) {
        UpdateButtonStatus(args.IsActive);
        return;
    }
    if (_btnPlay) SetShown(_playObj.Get(), args.IsActive);
    if (_btnPass) SetShown(_passObj.Get(), false);
    if (args.IsActive) Show(DEFAULT_TIME, Callback{});
    else Hide();
}

void GameControlButton::OnPlayerActive(const void*, const Smartfox::Game::Dornvale::DornvalePlayerActiveEventArgs& e) {
    if (!IsSelf(e.Message.PlayerId)) {
        SetShown(_passObj.Get(), false);
        SetShown(_playObj.Get(), false);
        return;
    }
    Show(DEFAULT_TIME, Callback{});
    if (!AllowsPass(e.Message.PlayableAction)) {
        // Leading: the control waits for the card manager to ask for the play button.
        SetShown(_passObj.Get(), false);
        Hide(DEFAULT_TIME, [](::Com::Ombrix::View::TweenItem&) {});
        return;
    }
    // Undoes the disabling done by the last press in HandleClickPass; without this, pass would
    // work only once.
    if (_btnPass) _btnPass->SetIsEnable(true);
    SetShown(_passObj.Get(), true);
}

void GameControlButton::OnPlayerAction(const void*, const Smartfox::Game::Dornvale::DornvalePlayerActionEventArgs& e) {
    if (IsSelf(e.Message.PlayerId)) Hide();
}

void GameControlButton::OnPassHandler(const void*, const Base::EventArgs&) { Hide(0, {}); }

void GameControlButton::OnClickPlay(const void*, const ClickArgs&) { HandleClickPlay(); }

void GameControlButton::OnClickPass(const void*, const ClickArgs&) { HandleClickPass(); }

void GameControlButton::HandleClickPlay() { PlayCardHandler.Raise(this); }

void GameControlButton::HandleClickPass() {
    // Disabled first: a second press before the next turn sends nothing.
    if (_btnPass) {
        if (!_btnPass->IsEnable()) return;
        _btnPass->SetIsEnable(false);
    }
    if (const auto game = Game()) game->Pass();
}

} // namespace Com::Ombrix::Dornvale::View::InGame
