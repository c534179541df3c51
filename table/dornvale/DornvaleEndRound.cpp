/*
 * Shows the ranking of a finished round with a countdown, and supplies the name and picture lookup
 * that the final ranking's rows use too. OnRoundEnd builds a new timer, starts the countdown,
 * shows the panel and then fills one row per player, in order of round points. The next round's
 * start or the end of the game hides the panel again, and hiding stops the countdown. The points
 * in the event are indexed by server player id, the rows by position.
 */
#include "table/dornvale/DornvaleEndRound.h"

#include "table/TableModules.h"
#include "table/scene/BasePlayer.h"
#include "ui/picture/PlayerAvatar.h"

#include "core/language/LanguageManager.h"
#include "core/utils/ArrayUtils.h"
#include "core/utils/StringUtils.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "table/dornvale/DornvaleUtils.h"
#include "webservice/account/AccountManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <string>

namespace Com::Ombrix::Dornvale::View::InGame {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;
using ::Com::Ombrix::View::WidgetIngame;

std::shared_ptr<GameModule> Game() { return ::Com::Ombrix::View::InGame::Module<GameModule>(); }

void SetText(Engine::Gui::RichTextLabel* label, const std::string& text) {
    if (label) label->SetText(text);
}
void SetPlainText(Engine::Gui::RichTextLabel* label, const std::string& text) {
    if (label) label->SetPlainText(text);
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

// ---- PointDetail ------------------------------------------------------------------------------

void PointDetail::SetUI(const PointData& data, Engine::Color backgroundColor, int playerId, bool,
                        bool useColorForRankText) {
    SetWidgetType(WIDGET_TYPE::ZOOM);
    SetText(_rankTxt.Get(), data.Rank);
    // The row's colour goes to the rank text on request, but to the background below in all cases.
    if (_rankTxt && useColorForRankText) _rankTxt->SetColor(backgroundColor);
    SetText(_roundPointTxt.Get(), std::to_string(data.RoundPoint));
    SetText(_totalPointTxt.Get(), std::to_string(data.TotalPoint));
    // Rows are used again each round, so the highlight is cleared first and comes back just for
    // the player's own id. With -1 it stays off, while the name and picture of the previous player
    // remain.
    if (_selfBackground) _selfBackground->GetGameObject()->SetActive(false);
    if (playerId != -1) {
        const auto game = Game();
        PlayerInfoData = game ? game->SearchByPlayerId(playerId) : nullptr;
        UpdatePlayerInfo();
        const auto self = game ? game->SelfPlayer() : nullptr;
        if (_selfBackground && PlayerInfoData && self && self->PlayerId == playerId)
            _selfBackground->GetGameObject()->SetActive(true);
    }
    // The test looks for the digit 1 in the rank text, so "1st" shows the icon and "2nd" to "9th"
    // do not. It would also match "10th", so it relies on the table having fewer than ten ranks.
    SetShown(_firstPlaceIcon.Get(), data.Rank.find('1') != std::string::npos);
    if (_background) _background->SetColor(backgroundColor);
}

const ::Com::Ombrix::WebService::Account::Profile* OwnProfileFor(const Smartfox::Game::BasePlayerInfo& seat) {
    const auto game = Game();
    // This compares addresses, not ids: the seat must be the very object the game holds as its own
    // player, and a copy of it gives null. The returned profile still belongs to the account
    // manager, so callers must not keep or delete it.
    if (!game || game->SelfPlayer().get() != &seat) return nullptr;
    const auto account = ::Com::Ombrix::View::InGame::WSModule<::Com::Ombrix::WebService::Account::AccountManager>();
    return account ? account->Profile() : nullptr;
}

void ShowResultPlayer(const Smartfox::Game::BasePlayerInfo& seat, Engine::Gui::RichTextLabel* name,
                      ::Com::Ombrix::View::Component::PlayerAvatar* avatar, int maxNameLength) {
    if (!seat.HasData) {
        // The player's own seat fills from the profile when it is announced; one announced before
        // the profile had loaded is still the player's, never a free seat.
        if (const auto* profile = OwnProfileFor(seat)) {
            // Player names go through the plain-text setter, the translated fallback below through
            // the ordinary one.
            SetPlainText(name, Utils::StringUtils::CutDownTextByLength(profile->Name(), maxNameLength, "...", false));
            if (!avatar) return;
            const auto own = ::Com::Ombrix::View::InGame::WSModule<::Com::Ombrix::WebService::Avatar::AvatarManager>();
            avatar->UpdateData(profile->Id, own ? own->Avatar() : std::string());
            avatar->Show();
            return;
        }
        SetText(name, Language::Translate("GAME_PLAYER_NAME"));
        if (avatar) avatar->Hide();
        return;
    }
    // The name in the user data wins over the one stored on the seat.
    const std::string& shown = seat.UserInfoData ? seat.UserInfoData->Name : seat.Name;
    SetPlainText(name, Utils::StringUtils::CutDownTextByLength(shown, maxNameLength, "...", false));
    if (!avatar) return;
    const auto game = Game();
    // The order of these cases matters. A bot is tested first so that it keeps its own picture in
    // an offline game, where other seats take the account's picture, or bot picture 0 when the
    // account, its profile or the avatar manager is absent. An online seat without user data
    // matches no case and shows the picture the avatar already had.
    if (seat.IsNPC) {
        avatar->UpdateNPCData(seat.NPCAvatar);
    } else if (game && game->IsOffline) {
        const auto account = ::Com::Ombrix::View::InGame::WSModule<::Com::Ombrix::WebService::Account::AccountManager>();
        const auto own = ::Com::Ombrix::View::InGame::WSModule<::Com::Ombrix::WebService::Avatar::AvatarManager>();
        if (account && account->Profile() && own) avatar->UpdateData(account->Profile()->Id, own->Avatar());
        else avatar->UpdateNPCData(0);
    } else if (seat.UserInfoData) {
        avatar->UpdateData(*seat.UserInfoData);
    }
    avatar->Show();
}

void PointDetail::UpdatePlayerInfo() {
    if (PlayerInfoData) ShowResultPlayer(*PlayerInfoData, Name.Get(), Avatar.Get(), MAX_NAME_LEN);
}

void PointDetail::Update() {
    if (!_backgroundFx) return;
    // One degree per frame, so a full turn takes 360 frames.
    _spin += 1;
    _backgroundFx->GetTransform()->SetLocalEulerAngles({0, 0, _spin});
}

// ---- DornvaleEndRound -------------------------------------------------------------------------

std::string DornvaleEndRound::GetRankStr(int rank) { return Utils::StringUtils::ToOrdinalNumber(rank + 1); }

void DornvaleEndRound::SetCountDownTime(int value) {
    // For 10 the ring is started with 9 seconds and the timer with a delay of 10, so the ring is
    // empty one second before the timer's callback switches the clock off. The delay is set before
    // the timer is reset and started, so that this run uses it.
    if (value > 0) {
        if (_clock) _clock->StartTime(value - 1, 0);
        if (_timer) {
            _timer->Delay = static_cast<float>(value);
            _timer->ResetTimer();
            _timer->StartTimer();
        }
        return;
    }
    if (_clock) _clock->StopTime(false);
    if (_timer) _timer->ResetTimer();
}

Base::Enumerator DornvaleEndRound::ThreadHide(float time) {
    co_yield Engine::WaitForSeconds{time};
    Hide();
}

void DornvaleEndRound::OnDestroy() {
    if (_timer) _timer->StopTimer();
    WidgetIngame::OnDestroy();
}

void DornvaleEndRound::OnInit() {
    WidgetIngame::OnInit();
    // The panel has to listen while hidden, because OnRoundEnd is what brings it up.
    AddEvent();
    if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
    Hide(0, {});
}

void DornvaleEndRound::OnAddEvent() {
    if (const auto game = Game()) {
        game->RoundEndHandler.Add(this, &DornvaleEndRound::OnRoundEnd);
        game->RoundStartHandler.Add(this, &DornvaleEndRound::OnRoundStart);
        game->GameEndHandler.Add(this, &DornvaleEndRound::OnGameEnd);
    }
}

void DornvaleEndRound::OnRemoveEvent() {
    if (const auto game = Game()) {
        game->RoundEndHandler.Remove(this, &DornvaleEndRound::OnRoundEnd);
        game->RoundStartHandler.Remove(this, &DornvaleEndRound::OnRoundStart);
        game->GameEndHandler.Remove(this, &DornvaleEndRound::OnGameEnd);
    }
}

// Zero takes the stopping branch, so the countdown does not run on behind a hidden panel.
void DornvaleEndRound::OnHide() { SetCountDownTime(0); }

void DornvaleEndRound::OnRoundEnd(const void*, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& e) {
    const auto game = Game();
    if (!game) return;
    Engine::GameObject* clockObject = _clock ? _clock->GetGameObject() : nullptr;
    // The previous round's timer switched the clock object off when it ran out, so it has to be
    // switched on again here.
    SetShown(clockObject, true);
    // The ring empties a second before the clock leaves the panel.
    Engine::Ref<::Com::Ombrix::View::Clock> clock = _clock;
    // Assigning the new timer destroys the one from the previous round. The delay of 1 is replaced
    // by SetCountDownTime below. The callback holds a reference to the clock and not to this
    // panel, and checks it when it fires.
    _timer = std::make_unique<Helper::TimerManager::Timer>(1.0f, 1, [clock](Helper::TimerManager::Timer&) {
        if (clock) clock->GetGameObject()->SetActive(false);
    });
    // The waiting time is in milliseconds and is cut to whole seconds: 10500 gives 10, and less
    // than 1000 gives 0, which stops the countdown. This must follow the creation of the timer,
    // which it configures and starts.
    SetCountDownTime(game->WaitingTime / 1000);

    Engine::Ref<DornvaleEndRound> self = this;
    Show(DEFAULT_TIME, [self](::Com::Ombrix::View::TweenItem&) {
        // The game is looked up again when the callback runs, because it may have ended since the
        // panel began to show.
        const auto module = Game();
        // The last round's results belong to the end-of-game panel.
        if (self && module && module->IsGameEnded) self->Hide(0, {});
    });

    const auto& m = e.Message;
    const std::vector<int> points(m.RoundPoints.begin(), m.RoundPoints.end());
    const std::vector<int> sorted = Utils::ArrayUtils::SortPoint(points);
    std::vector<bool> placed(points.size(), false);
    // With points 20, 40, 20, 0 the sorted list is 40, 20, 20, 0 and the rows take players 1, 0, 2
    // and 3. The placed marks keep the second 20 from picking player 0 again.
    for (std::size_t r = 0; r < sorted.size() && r < _pointDetails.size(); ++r) {
        PointDetail* row = _pointDetails[r].Get();
        if (!row) continue;
        // Equal points take consecutive rows, the lower player id first.
        std::size_t id = 0;
        while (id < points.size() && (placed[id] || points[id] != sorted[r])) ++id;
        if (id >= points.size()) continue;
        placed[id] = true;
        if (id >= _pointDetails.size()) continue;
        // Totals are read by player id, not by row, and a player beyond the end of the list shows
        // 0.
        const int total = id < m.GamePoints.size() ? m.GamePoints[id] : 0;
        // The rank is the row itself, so two tied players read as second and third here, unlike in
        // the final ranking, where they share a standing.
        const int rank = static_cast<int>(r);
        row->SetUI(PointDetail::PointData(GetRankStr(rank), sorted[r], total), DornvaleUtils::GetColorFromRank(rank),
                   static_cast<int>(id), false, false);
    }
}

void DornvaleEndRound::OnRoundStart(const void*, const Base::EventArgs&) { Hide(); }

void DornvaleEndRound::OnGameEnd(const void*, const Smartfox::Game::GameEndEventArgs&) { Hide(); }

} // namespace Com::Ombrix::Dornvale::View::InGame
