/*
 * Fills and shows the final ranking panel when the game reports its end. OnInit subscribes and
 * hides the panel, so it is already listening when OnGameEnd arrives with the points. OnGameEnd
 * shows the panel and hands a copy of the points to the ShowResult coroutine, which gives each row
 * a player and a standing, waits a frame, then starts the reward counters and the placing sound.
 * The index into the points is the server's player id throughout, while the index into the sorted
 * copy is the row.
 */
#include "table/dornvale/DornvaleEndGame.h"

#include "table/TableModules.h"
#include "table/dornvale/DornvaleEndRound.h"
#include "table/panels/JackpotViews.h"
#include "ui/text/AnimatedTexts.h"

#include "core/sound/SoundManager.h"
#include "core/utils/ArrayUtils.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Time.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "webservice/piggybank/PiggyBankManager.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::View::InGame {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;

std::shared_ptr<GameModule> Game() { return ::Com::Ombrix::View::InGame::Module<GameModule>(); }

// An object already in the wanted state is left untouched, and null is ignored.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// The first position of the sorted list that holds the value.
int FirstPosition(const std::vector<int>& sorted, int value) {
    // Equal values share the first index: in 50, 30, 30, 10 both 30s give 1 and the 10 gives 3, so
    // no one gets 2. A value not in the list gives the list's size.
    const auto at = std::find(sorted.begin(), sorted.end(), value);
    return static_cast<int>(at - sorted.begin());
}

} // namespace

// ---- EndgamePlayerDetail ----------------------------------------------------------------------

void EndgamePlayerDetail::SetUI(const PointData& data, int playerId) {
    SetWidgetType(WIDGET_TYPE::ZOOM);
    _data = data;
    // With -1 the row keeps the player it had before, and just the standing is redrawn.
    if (playerId != -1) {
        const auto game = Game();
        _playerInfoData = game ? game->SearchByPlayerId(playerId) : nullptr;
        UpdatePlayerInfo();
    }
    UpdateUI();
}

void EndgamePlayerDetail::UpdateUI() {
    if (!_data) return;
    const int standing = _data->Standing;
    // A standing outside 0 to 3 leaves icons, sprites and colours as they were, but the text below
    // is still set. Because ties share a standing, three players tied for first all have 0 and all
    // get the winners' look.
    if (standing == 0 || standing == 1 || standing == 2 || standing == 3) {
        const bool win = standing <= 1;
        SetShown(_firstPlaceIcon.Get(), win);
        SetShown(_firstPlaceFx.Get(), win);
        if (_bg) _bg->SetSprite(win ? _winBgSprite : _loseBgSprite);
        if (_layoutBg) _layoutBg->SetSprite(win ? _winLayoutBgSprite : _loseLayoutBgSprite);
        if (_standingTxt) _standingTxt->SetColor(win ? _winTextColor : _loseTextColor);
    }
    if (_standingTxt) _standingTxt->SetText(_data->StandingStr);
}

void EndgamePlayerDetail::UpdatePlayerInfo() {
    if (_playerInfoData) ShowResultPlayer(*_playerInfoData, _nameTxt.Get(), _avatar.Get(), MAX_NAME_LEN);
}

void EndgamePlayerDetail::Update() {
    if (!_firstPlaceFx || !_firstPlaceFx->ActiveInHierarchy()) return;
    // Scaled by frame time, so the speed is in degrees per second: at 90 a full turn takes four
    // seconds. The angle is kept while the effect is hidden and goes on from there.
    _spin += _fxSpinSpeed * Engine::Time::DeltaTime();
    _firstPlaceFx->GetTransform()->SetLocalEulerAngles({0, 0, _spin});
}

// ---- DornvaleEndGame --------------------------------------------------------------------------

std::vector<int> DornvaleEndGame::SortPoint(const std::vector<int>& scores) { return Utils::ArrayUtils::SortPoint(scores); }

std::string DornvaleEndGame::GetRankStr(int rank) { return DornvaleEndRound::GetRankStr(rank); }

std::optional<Sound::SoundID> DornvaleEndGame::PlacingSound(int position) {
    switch (position) {
    case 0: return Sound::SoundID::TableWin;
    case 1: return Sound::SoundID::SecondWinPlayer;
    case 2: return Sound::SoundID::ThirdWinPlayer;
    case 3: return Sound::SoundID::LostPlayer;
    default: return std::nullopt;
    }
}

void DornvaleEndGame::PlaySound(int position) {
    const auto id = PlacingSound(position);
    // A position outside 0 to 3 has no sound and passes silently.
    if (auto* sound = Sound::SoundManager::Instance(); sound && id) sound->Play(*id);
}

void DornvaleEndGame::Awake() {
    WidgetIngame::Awake();
    SetWidgetType(WIDGET_TYPE::FADE);
}

void DornvaleEndGame::OnEnable() {
    WidgetIngame::OnEnable();
    Hide(0, {});
}

void DornvaleEndGame::OnDisable() {
    WidgetIngame::OnDisable();
    // Undoes the level OnGameEnd sets. The setting belongs to the whole application, so it would
    // otherwise outlast this panel.
    Engine::QualitySettings::SetAntiAliasing(0);
}

void DornvaleEndGame::OnInit() {
    WidgetIngame::OnInit();
    AddEvent();
    SetShown(GetGameObject(), true);
    Hide(0, {});
}

void DornvaleEndGame::OnAddEvent() {
    if (const auto game = Game()) game->DornvaleGameEndHandler.Add(this, &DornvaleEndGame::OnGameEnd);
}

void DornvaleEndGame::OnRemoveEvent() {
    if (const auto game = Game()) game->DornvaleGameEndHandler.Remove(this, &DornvaleEndGame::OnGameEnd);
}

void DornvaleEndGame::OnGameEnd(const void*, const Smartfox::Game::Dornvale::DornvaleGameEndArgs& e) {
    Engine::QualitySettings::SetAntiAliasing(ANTI_ALIASING_SHOWN);
    if (_piggyBank) {
        const auto piggyBank = ::Com::Ombrix::View::InGame::WSModule<::Com::Ombrix::WebService::PiggyBank::PiggyBankManager>();
        // The piggy bank appears when its manager exists and has a piggy to show; otherwise it is
        // switched off, which also clears it after an earlier game.
        SetShown(_piggyBank->GetGameObject(), piggyBank && piggyBank->Piggy());
    }
    Show(DEFAULT_TIME, Callback{});
    // The points are copied because the coroutine outlives this call and must not refer to the
    // event's arguments. Without a message the list stays empty: no row is filled and no placing
    // sound plays, but the rewards still appear.
    std::vector<int> points;
    if (e.Message) points.assign(e.Message->Points.begin(), e.Message->Points.end());
    StartCoroutine(ShowResult(std::move(points)));
}

Base::Enumerator DornvaleEndGame::ShowResult(std::vector<int> points) {
    const std::vector<int> sorted = SortPoint(points);
    std::vector<bool> used(points.size(), false);
    for (std::size_t i = 0; i < points.size() && i < sorted.size(); ++i) {
        if (i >= _pointDetails.size() || !_pointDetails[i]) continue;
        // Tied players take consecutive rows in player-id order and share their standing.
        auto player = static_cast<std::size_t>(std::find(points.begin(), points.end(), sorted[i]) - points.begin());
        // The search finds the first holder of a score, so for a tie the scan picks the next one
        // not yet placed. With points 30, 50, 30, 10 row 0 takes player 1, row 1 player 0, row 2
        // finds player 0 used and takes player 2, and row 3 takes player 3.
        if (player < points.size() && used[player]) {
            for (std::size_t j = 0; j < points.size(); ++j) {
                if (!used[j] && points[j] == sorted[i]) {
                    player = j;
                    break;
                }
            }
        }
        if (player >= points.size()) continue;
        // The rank comes from the score and not from the row, so rows 1 and 2 of that example both
        // read as rank 1.
        const int rank = FirstPosition(sorted, points[player]);
        if (player < _pointDetails.size())
            _pointDetails[i]->SetUI(PointData(rank, GetRankStr(rank)), static_cast<int>(player));
        used[player] = true;
    }
    for (std::size_t i = 0; i < points.size() && i < _pointDetails.size(); ++i)
        if (_pointDetails[i]) _pointDetails[i]->Show(0, Callback{});
    // The rows get one frame before the reward counters and sounds start.
    co_yield nullptr;

    const auto game = Game();
    if (_eloReward && game) {
        _eloReward->Value = game->NewElo;
        _eloReward->Change = game->EloChanged;
        _eloReward->ShowScore();
    }
    if (_chipReward && game) {
        _chipReward->Value = game->OldChip;
        _chipReward->Change = game->ChipReward;
        _chipReward->ShowScore();
    }
    if (auto* sound = Sound::SoundManager::Instance()) sound->FadeMusic(0.5f);
    const auto self = game ? game->SelfPlayer() : nullptr;
    // The sign is tested before the cast, since a negative id would turn into a huge index. Tied
    // players hear the same sound, as the position is that of their score.
    if (self && self->PlayerId >= 0 && static_cast<std::size_t>(self->PlayerId) < points.size())
        PlaySound(FirstPosition(sorted, points[static_cast<std::size_t>(self->PlayerId)]));
}

} // namespace Com::Ombrix::Dornvale::View::InGame
