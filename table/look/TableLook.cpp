/*
 * Gathers small, independent pieces of the table's look: player pictures, score text, the
 * notepad's tab bar, the background and its camera size. Apart from the pictures, which listen for
 * the end of a round, each piece sets itself up once or when called. Game and table state is read
 * from the modules at that moment and not kept.
 */
#include "table/look/TableLook.h"

#include "table/TableModules.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Camera.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/TableManager.h"

#include <string>

namespace Com::Ombrix::Dornvale {

using Smartfox::Game::Dornvale::DornvaleGameManager;

void PlayersAvatarComponent::Awake() {
    for (auto* avatar : GetGameObject()->GetComponentsInChildren<View::Component::PlayerAvatar>())
        Avatars.emplace_back(avatar);
    // Subscribes after the list is filled, so a round end finds the pictures in place.
    AddEvent();
}

void PlayersAvatarComponent::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
}

void PlayersAvatarComponent::OnAddEvent() {
    BaseView::OnAddEvent();
    if (const auto game = View::InGame::Module<DornvaleGameManager>()) {
        game->RoundEndHandler.Add(this, &PlayersAvatarComponent::OnRoundEnd);
        game->RoundStartHandler.Add(this, &PlayersAvatarComponent::OnRoundStart);
    }
}

void PlayersAvatarComponent::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto game = View::InGame::Module<DornvaleGameManager>()) {
        game->RoundEndHandler.Remove(this, &PlayersAvatarComponent::OnRoundEnd);
        game->RoundStartHandler.Remove(this, &PlayersAvatarComponent::OnRoundStart);
    }
}

void PlayersAvatarComponent::OnRoundEnd(const void*, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs&) {
    const auto game = View::InGame::Module<DornvaleGameManager>();
    if (!game) return;
    // More pictures than seats, or an empty seat, leave those pictures as they are.
    for (std::size_t i = 0; i < Avatars.size() && i < game->Players.size(); ++i) {
        auto* avatar = Avatars[i].Get();
        const auto& seat = game->Players[i];
        if (!avatar || !seat) continue;
        if (seat->IsNPC)
            avatar->UpdateNPCData(seat->NPCAvatar);
        else if (seat->UserInfoData)
            avatar->UpdateData(*seat->UserInfoData);
    }
}

void ScoreElement::Awake() { _label = GetGameObject()->GetComponent<Engine::Gui::RichTextLabel>(); }

void ScoreElement::SetScore(int score) {
    // The score is not stored: a call made while there is no label is lost.
    if (_label) _label->SetText(score == 0 && !_allowZero ? std::string("-") : std::to_string(score));
}

namespace Notepad {

void ScoreBoard::Start() {
    const auto game = View::InGame::Module<Smartfox::Game::Common::BaseGameManager>();
    const auto table = View::InGame::Module<Smartfox::Table::TableManager>();
    // A missing game module counts as offline and hides the tabs, whereas a missing table module
    // counts as outside the arena.
    const bool online = game && !game->IsOffline;
    if (TabBar) TabBar->SetActive(online && !(table && table->HasJoinedArena));
    if (auto* tabs = GetGameObject()->GetComponent<View::Component::Tab::TabGroup>()) tabs->SetIndex(0);
}

} // namespace Notepad

void DornvaleBackground::Start() {
    if (_normal) _normal->SetActive(true);
}

float DornvaleBackgroundScaler::OrthographicSizeFor(float aspect, float minScale, float maxScale) {
    // Linear in the aspect, and not clamped. With 6 and 7.7, an aspect of 2 gives 6, 16:9 gives
    // about 6.57 and 4:3 gives about 7.7; a wider 2.2 falls below the minimum, to about 5.49.
    return minScale + (maxScale - minScale) * (2 - aspect) / 0.667f;
}

void DornvaleBackgroundScaler::Awake() {
    // The aspect is read once here, so a later change of screen shape does not alter the size.
    if (_backgroundCam) _backgroundCam->SetOrthographicSize(OrthographicSizeFor(_backgroundCam->Aspect(), _minScale, _maxScale));
}

} // namespace Com::Ombrix::Dornvale
