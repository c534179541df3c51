/*
 * Runs the table scene: it turns events from the table, the game and the card manager into
 * notices, effects, sounds and score updates. OnInit prepares the panels, notices and effects in a
 * hidden state, and OnAddEvent and OnRemoveEvent keep matching lists of subscriptions. A round
 * start resets the per-round state that the later turn and finishing events rely on. While the
 * game is reconnecting, the handlers skip most of the effects and notices. The leave dialog is
 * also built here, and its answer ends the game.
 */
#include "table/dornvale/DornvaleGame.h"
#include "table/dornvale/DornvaleInGameChat.h"
#include "table/dornvale/EmojiIngameManager.h"

#include "table/TableModules.h"
#include "table/dornvale/AssholeFx.h"
#include "table/dornvale/DornvaleCardManager.h"
#include "table/dornvale/DornvaleEndGame.h"
#include "table/dornvale/DornvaleEndRound.h"
#include "table/dornvale/DornvalePlayer.h"
#include "table/dornvale/DornvaleScorePanel.h"
#include "table/dornvale/DornvaleTablePrefabs.h"
#include "table/dornvale/DornvaleUtils.h"
#include "table/dornvale/GameControlButton.h"
#include "table/scene/TableComponents.h"
#include "table/scene/WidgetIngame.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/language/LanguageManager.h"
#include "core/language/TextFormat.h"
#include "core/sound/SoundManager.h"
#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Table.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/DornvaleTableManager.h"

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace Com::Ombrix::Dornvale::View::InGame {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;
using ::Com::Ombrix::Language::Translate;
using ::Com::Ombrix::Language::TranslateFormat;
using ::Com::Ombrix::View::NotificationGame;

std::shared_ptr<GameModule> Game() { return ::Com::Ombrix::View::InGame::Module<GameModule>(); }
std::shared_ptr<DornvaleTableManager> Table() { return ::Com::Ombrix::View::InGame::Module<DornvaleTableManager>(); }

// True while the game has its reconnect flag set. Handlers ask this before playing an animation or
// a swap notice, so that events arriving then do not set them all off. Without a game it is false.
bool Replaying() {
    const auto game = Game();
    return game && game->Reconnect;
}

void PlaySound(Sound::SoundID id) {
    if (auto* sound = Sound::SoundManager::Instance()) sound->Play(id);
}

constexpr float NOTICE_TIME = 0.5f;
constexpr float NOTICE_HOLD = 2.0f;

void FadeIn(NotificationGame* notice, bool autoHide) {
    // The hold time is passed even when autoHide is false; such a notice is closed by a later
    // FadeOut.
    if (notice) notice->Show(NOTICE_TIME, autoHide, NOTICE_HOLD);
}

void FadeOut(NotificationGame* notice) {
    if (notice) notice->Hide(NOTICE_TIME, {});
}

// On a yes, the game-quit event and the leave.
void AnswerLeave(bool yes) {
    // A no changes nothing, and the game goes on.
    if (!yes) return;
    Helper::AnalyticsHelper::Instance().TrackGameQuit();
    if (const auto game = Game()) game->Quit();
}

} // namespace

void DornvaleGame::Awake() {
    BaseInGame::Awake();
    // What the framework's table scene leaves to the game: the controls, notices, card anchors
    // and the seats' own parts.
    Prefab::CompleteDornvaleTable(*this);
}

void DornvaleGame::OnInit() {
    BaseInGame::OnInit();
    if (auto* endRound = _endRoundPopup.Get()) endRound->Init();
    if (auto* endGame = _endGamePopup.Get()) endGame->Init();
    if (auto* control = _buttonController.Get()) control->Init();
    // Each notice is made active before Init, even if the scene left it off, and is then hidden
    // with no fade, so that none is visible before the first event.
    for (NotificationGame* notice : {_baseGameNoti.Get(), _subNoti.Get(), _swapNoti.Get()}) {
        if (!notice) continue;
        if (!notice->GetGameObject()->ActiveSelf()) notice->GetGameObject()->SetActive(true);
        notice->Init();
        notice->Hide(0, {});
    }
    for (const auto& [effect, name] : {std::pair{_fxRevolution.Get(), REVOLUTION_FX_NAME},
                                       std::pair{_fxRerevolution.Get(), RE_REVOLUTION_FX_NAME}}) {
        if (!effect) continue;
        // The search includes inactive children, so the caption is found whatever state the scene
        // left it in. The object is switched off afterwards and waits for PlayEffect to switch it
        // on.
        if (auto* caption = effect->GetComponentInChildren<::Com::Ombrix::Fx::RevolutionFx>(true)) caption->SetText(name);
        effect->GetGameObject()->SetActive(false);
    }
    if (_fxFirstEndAsshole) _fxFirstEndAsshole->GetGameObject()->SetActive(false);
    if (auto* endGame = _endGamePopup.Get()) endGame->Hide(0, {});
    if (auto* panel = _scorePanel.Get()) {
        // Init comes before Hide, and the panel stays hidden until a round start, a score update
        // or a reconnect shows it.
        panel->Init();
        panel->Hide();
    }
    if (auto* bubbles = _emojiManager.Get()) bubbles->Init();
}

void DornvaleGame::OnAddEvent() {
    BaseInGame::OnAddEvent();
    // Table and game are looked up separately, so the absence of one does not stop the
    // subscriptions to the other. The handlers are bound to this object: each one added here needs
    // its counterpart in OnRemoveEvent, or the event would keep calling a scene that is gone.
    if (const auto table = Table()) {
        table->TableJoinHandler.Add(this, &DornvaleGame::OnJoinTable);
        table->TableLeaveHandler.Add(this, &DornvaleGame::OnLeaveGame);
        table->SelfJoinTable.Add(this, &DornvaleGame::OnSelfJoin);
    }
    if (const auto game = Game()) {
        game->GameStartHandler.Add(this, &DornvaleGame::OnGameStart);
        game->RoundStartHandler.Add(this, &DornvaleGame::OnRoundStart);
        game->RoundEndHandler.Add(this, &DornvaleGame::OnRoundEnd);
        game->DornvalePlayerActiveHandler.Add(this, &DornvaleGame::OnPlayerActive);
        game->DornvalePlayerActionHandler.Add(this, &DornvaleGame::OnPlayerAction);
        game->SwapCardActionHandler.Add(this, &DornvaleGame::OnSwapCardAction);
        game->DornvaleGameEndHandler.Add(this, &DornvaleGame::OnGameEnd);
        game->UpdatePointHandler.Add(this, &DornvaleGame::OnUpdateScore);
        game->RevolutionHandler.Add(this, &DornvaleGame::OnRevolution);
        game->FirstActiveInRound.Add(this, &DornvaleGame::OnFirstActive);
        game->DornvaleReconnect.Add(this, &DornvaleGame::OnDornvaleReconnect);
        game->MustPassTurnAct.Add(this, &DornvaleGame::OnMustPass);
        game->FirstEndAssholeAct.Add(this, &DornvaleGame::OnFirstEndAsshole);
    }
    // The card manager may not exist yet at this point. The flag records whether the subscription
    // was really made.
    if (auto* cards = DornvaleCardManager::Instance()) {
        cards->OnLastCardPlayAct.Add(this, &DornvaleGame::OnLastCardPlay);
        _cardsSubscribed = true;
    }
}

void DornvaleGame::OnRemoveEvent() {
    BaseInGame::OnRemoveEvent();
    if (const auto table = Table()) {
        table->TableJoinHandler.Remove(this, &DornvaleGame::OnJoinTable);
        table->TableLeaveHandler.Remove(this, &DornvaleGame::OnLeaveGame);
        table->SelfJoinTable.Remove(this, &DornvaleGame::OnSelfJoin);
    }
    if (const auto game = Game()) {
        game->GameStartHandler.Remove(this, &DornvaleGame::OnGameStart);
        game->RoundStartHandler.Remove(this, &DornvaleGame::OnRoundStart);
        game->RoundEndHandler.Remove(this, &DornvaleGame::OnRoundEnd);
        game->DornvalePlayerActiveHandler.Remove(this, &DornvaleGame::OnPlayerActive);
        game->DornvalePlayerActionHandler.Remove(this, &DornvaleGame::OnPlayerAction);
        game->SwapCardActionHandler.Remove(this, &DornvaleGame::OnSwapCardAction);
        game->DornvaleGameEndHandler.Remove(this, &DornvaleGame::OnGameEnd);
        game->UpdatePointHandler.Remove(this, &DornvaleGame::OnUpdateScore);
        game->RevolutionHandler.Remove(this, &DornvaleGame::OnRevolution);
        game->FirstActiveInRound.Remove(this, &DornvaleGame::OnFirstActive);
        game->DornvaleReconnect.Remove(this, &DornvaleGame::OnDornvaleReconnect);
        game->MustPassTurnAct.Remove(this, &DornvaleGame::OnMustPass);
        game->FirstEndAssholeAct.Remove(this, &DornvaleGame::OnFirstEndAsshole);
    }
    // Removes the handler just when it was added. The flag is cleared in either case, so a later
    // OnAddEvent starts afresh.
    if (auto* cards = DornvaleCardManager::Instance(); cards && _cardsSubscribed)
        cards->OnLastCardPlayAct.Remove(this, &DornvaleGame::OnLastCardPlay);
    _cardsSubscribed = false;
}

void DornvaleGame::OnInitPlayer() {
    const auto game = Game();
    if (!game) return;
    // Seats and players are paired by index up to the end of the shorter list. An empty seat or
    // player is skipped and leaves that seat's data as it was.
    for (std::size_t i = 0; i < Players.size() && i < game->Players.size(); ++i) {
        ::Com::Ombrix::View::BasePlayer* seat = Players[i].Get();
        if (seat && game->Players[i]) seat->SetPlayerData(game->Players[i]);
    }
}

// ---- Table and game events --------------------------------------------------------------------

void DornvaleGame::HideWaiting() {
    if (auto* popups = ::Com::Ombrix::View::PopupManager::Instance())
        popups->HidePopup(::Com::Ombrix::View::PopupName::Waiting, false, true);
}

void DornvaleGame::OnJoinTable(const void*, const Base::EventArgs&) {
    // The seats are bound again on each join, so that a newcomer appears in the right place.
    OnInitPlayer();
    if (_baseGameNoti) _baseGameNoti->Hide(0, {});
    if (auto* sound = Sound::SoundManager::Instance()) sound->PlayIngameMusic(false);
}

void DornvaleGame::OnSelfJoin(const void*, const Base::EventArgs&) {
    // Joining a table clears what a finished game may have left on screen.
    if (_endGamePopup) _endGamePopup->Hide(0, {});
    if (_scorePanel) _scorePanel->Hide();
}

void DornvaleGame::OnLeaveGame(const void*, const Smartfox::Table::LeaveTableArgs& e) {
    // An ordinary departure is ignored here; just a leave marked as a replay resets the seats.
    // InitPlayer has to run before OnInitPlayer, because the seats must be bound to the player
    // objects the game holds after the reset.
    if (!e.IsReplay) return;
    if (const auto game = Game()) game->InitPlayer(GameModule::NUMBER_OF_PLAYER);
    OnInitPlayer();
}

void DornvaleGame::OnGameStart(const void*, const Base::EventArgs&) {
    HideWaiting();
    PlaySound(Sound::SoundID::StartGame);
    if (_scorePanel) _scorePanel->UpdateRound();
}

void DornvaleGame::OnRoundStart(const void*, const Base::EventArgs&) {
    HideWaiting();
    // Lets the first active turn of the new round switch the remaining-card displays on again in
    // OnPlayerActive.
    _startPlay = false;
    if (_fxFirstEndAsshole) _fxFirstEndAsshole->GetGameObject()->SetActive(false);
    // OnFirstEndAsshole sets this when it finds a matching seat. Clearing it here keeps an id
    // without a seat from pointing the effect at the player of the previous round.
    _assholePlayer = nullptr;
    if (_scorePanel) {
        _scorePanel->Show();
        _scorePanel->UpdateRound();
    }
    ShowRoundAnnounce();
}

void DornvaleGame::ShowRoundAnnounce() {
    const auto game = Game();
    const auto table = Table();
    if (!game) return;
    // With five rounds, round 5 is announced as final and rounds 1 to 4 as normal. Without a table
    // the number of rounds is unknown and the normal announcement is used.
    const bool final = table && game->CurrentRound == table->Round;
    Engine::Animation* effect = final ? _fxFinalRoundAnnounce.Get() : _fxNormalRoundAnnounce.Get();
    // A reference to the member, so the label found below is kept and the search is not repeated
    // in later rounds.
    auto& caption = final ? _finalRoundAnnounceText : _normalRoundAnnounceText;
    if (effect) {
        if (!effect->GetGameObject()->ActiveSelf()) effect->GetGameObject()->SetActive(true);
        if (!caption) caption = effect->GetComponentInChildren<Engine::Gui::RichTextLabel>(true);
    }
    // The caption gets its text before the effect starts, so the clip does not begin with the
    // previous round's number.
    if (caption)
        caption->SetText(TranslateFormat(final ? "ANNOUNCEMENT_ROUND_FINAL" : "ANNOUNCEMENT_ROUND_NORMAL",
                                         game->CurrentRound));
    PlayEffect(effect);
    PlaySound(Sound::SoundID::RoundAnnouncer);
}

void DornvaleGame::PlayEffect(Engine::Animation* effect) {
    if (!effect) return;
    // The object is switched on before Play, because OnInit or an earlier HideEffect may have
    // switched it off.
    if (!effect->GetGameObject()->ActiveSelf()) effect->GetGameObject()->SetActive(true);
    effect->Play();
    // An effect plays once: it leaves the table when its clip ends.
    if (effect->Clip()) StartCoroutine(HideEffect(Engine::Ref<Engine::Animation>(effect), effect->Clip()->Length()));
}

Base::Enumerator DornvaleGame::HideEffect(Engine::Ref<Engine::Animation> effect, float length) {
    co_yield Engine::WaitForSeconds{length};
    // The effect may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (effect) effect->GetGameObject()->SetActive(false);
}

void DornvaleGame::OnPlayerActive(const void*, const Smartfox::Game::Dornvale::DornvalePlayerActiveEventArgs& e) {
    const auto game = Game();
    const auto self = game ? game->SelfPlayer() : nullptr;
    // The warning concerns the player's own turn, so notices meant for other seats are ignored. It
    // is separate from the first-turn work below, which runs whoever is active.
    if (self && self->PlayerId == e.Message.PlayerId && e.Message.HasNotice && _baseGameNoti) {
        _baseGameNoti->SetNotiText(Translate("DORNVALE_GAME_WARNING_HIGHEST_CARD"));
        FadeIn(_baseGameNoti.Get(), true);
    }
    // Passes once per round: the first active event sets the flag, and the later ones stop here
    // until OnRoundStart clears it.
    if (_startPlay) return;
    _startPlay = true;
    for (const auto& seat : Players)
        if (auto* dornvale = dynamic_cast<Player::DornvalePlayer*>(seat.Get())) dornvale->ActiveRemainCard(true, -1);
}

void DornvaleGame::OnFirstActive(const void*, const Base::EventArgs&) {
    // The swap notice does not hide by itself, so the first turn of the round closes it if it is
    // still up.
    FadeOut(_baseGameNoti.Get());
    FadeOut(_swapNoti.Get());
}

void DornvaleGame::OnMustPass(const void*, const Base::EventArgs&) { FadeIn(_subNoti.Get(), true); }

void DornvaleGame::OnPlayerAction(const void*, const Smartfox::Game::Dornvale::DornvalePlayerActionEventArgs& e) {
    if (_baseGameNoti && e.Message.HasEqualizing) PlaySound(Sound::SoundID::Equalizing);
}

void DornvaleGame::OnRoundEnd(const void*, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& e) {
    // Skipped during a reconnect, when OnUpdateScore can set the totals as a whole.
    if (_scorePanel && !Replaying()) _scorePanel->UpdateScore(e);
}

void DornvaleGame::OnUpdateScore(const void*, const Base::EventArgs&) {
    const auto game = Game();
    if (!_scorePanel || !game) return;
    // The panel is initialised, then filled from the game's totals, and shown last, so it appears
    // with its figures in place.
    _scorePanel->InitScore();
    _scorePanel->UpdateScore(std::vector<int>(game->TotalPoint.begin(), game->TotalPoint.end()));
    _scorePanel->Show();
}

void DornvaleGame::OnDornvaleReconnect(const void*, const Base::EventArgs&) {
    if (_scorePanel) _scorePanel->Show();
}

void DornvaleGame::OnGameEnd(const void*, const Smartfox::Game::Dornvale::DornvaleGameEndArgs&) {
    // The final ranking is not opened here: DornvaleEndGame listens to the same event and shows
    // itself. This handler clears the score panel and the chat out of its way.
    if (_scorePanel) _scorePanel->Hide();
    if (auto* chat = IngameChat::DornvaleInGameChat::Instance()) chat->Hide(true);
}

void DornvaleGame::OnRevolution(const void*, const Smartfox::Game::Dornvale::DornvaleRevolutionEventArgs&) {
    const auto game = Game();
    // The event's own arguments are not used. The choice rests on the game's flag, so the game
    // must have updated it before raising the event. The sound below plays even during a
    // reconnect, when the animation is skipped.
    Engine::Animation* effect = game && game->IsRevolution ? _fxRevolution.Get() : _fxRerevolution.Get();
    if (!Replaying()) PlayEffect(effect);
    PlaySound(Sound::SoundID::Revolution);
}

void DornvaleGame::OnLastCardPlay(const void*, const Base::EventArgs&) {
    if (!Replaying()) PlayEffect(_fxShake.Get());
}

void DornvaleGame::OnFirstEndAsshole(const void*, const int& playerId) {
    // Looked up on first use and kept for later rounds.
    if (!_fxTarget && _fxFirstEndAsshole) _fxTarget = _fxFirstEndAsshole->GetComponent<::Com::Ombrix::View::AssholeFx>();
    Engine::Transform* parent = nullptr;
    for (const auto& seat : Players) {
        auto* dornvale = dynamic_cast<Player::DornvalePlayer*>(seat.Get());
        // Seats are matched by the server's player id, not by their position in the list. A seat
        // without player data cannot match and is passed over.
        if (dornvale && dornvale->PlayerInfoData() && dornvale->PlayerInfoData()->PlayerId == playerId) {
            _assholePlayer = dornvale;
            parent = dornvale->GetTransform();
            break;
        }
    }
    // The target is set before the clip starts, since the clip acts on the seat through it. It is
    // null when no seat matched in this round.
    if (_fxTarget) _fxTarget->_fxTarget = _assholePlayer;
    if (Engine::Animation* effect = _fxFirstEndAsshole.Get()) {
        // Passing false keeps the effect's local values instead of its place in the world, and the
        // zero position then centres it on the seat. It is switched on before Play, as OnInit and
        // OnRoundStart leave it off.
        effect->GetTransform()->SetParent(parent, false);
        effect->GetTransform()->SetLocalPosition({0, 0, 0});
        effect->GetGameObject()->SetActive(true);
        // It stays on the seat until the next round starts; its clip pulses the seat on the way.
        effect->Play();
    }
    PlaySound(Sound::SoundID::Noob);
}

void DornvaleGame::OnSwapCardAction(const void*, const Smartfox::Game::Dornvale::DornvaleSwapCardEventArgs& e) {
    // Swaps marked as the player's own get no notice, and a reconnect shows none either. Both
    // leave the flag below unchanged.
    if (e.SelfSwap || Replaying()) return;
    // Events alternate: one shows the notice and sets the flag, and the next fades it out, clears
    // the flag and shows nothing itself.
    if (_isShowSwapNoti) {
        FadeOut(_swapNoti.Get());
        _isShowSwapNoti = false;
        return;
    }
    const auto& m = e.SwapMessage;
    // A sender id of -1 marks the player as the giver, so the other party is the receiver.
    // Otherwise the cards came to the player and the other party is the sender. For example, from
    // -1 to 2 names player 2 with the sender's text, and from 2 names the same player with the
    // receiver's text.
    const bool gave = m.FromPlayerId == -1;
    std::string text = Translate(gave ? SENDER_LANGUAGE_KEY : RECEIVER_LANGUAGE_KEY);
    const auto game = Game();
    // Looked up by server player id: an id no seat holds reads as a generic name.
    const auto other = game ? game->SearchByPlayerId(gave ? m.ToPlayerId : m.FromPlayerId) : nullptr;
    // The notice is rich text, so a player's name is escaped before it goes in, or markup in the
    // name would change how the notice looks. The translated fallback goes in as it is.
    text = Base::ReplaceAll(text, NAME_PLAYER_LANGUAGE_KEY,
                            other ? Engine::Gui::EscapeRichText(other->Name) : Translate("GAME_PLAYER_NAME"));
    text = Base::ReplaceAll(text, NUM_CARD_LANGUAGE_KEY, std::to_string(m.Cards.size()));
    // One card is named alone. For two, the format places its third argument in the middle, giving
    // the first card, the translated joining word and the second card.
    if (m.Cards.size() == 1) {
        text = Base::ReplaceAll(text, NAME_CARD_LANGUAGE_KEY, DornvaleUtils::GetCardNameAndSymbolTag(m.Cards[0]));
    } else if (m.Cards.size() == 2) {
        text = Base::ReplaceAll(text, NAME_CARD_LANGUAGE_KEY,
                                Base::Format("{0} {2} {1}", DornvaleUtils::GetCardNameAndSymbolTag(m.Cards[0]),
                                             DornvaleUtils::GetCardNameAndSymbolTag(m.Cards[1]),
                                             Translate(AND_LANGUAGE_KEY)));
    }
    if (_swapNoti) {
        _swapNoti->SetNotiText(text);
        // Shown without auto-hide: it stays until the next swap event or the first turn of the
        // round.
        FadeIn(_swapNoti.Get(), false);
    }
    _isShowSwapNoti = true;
}

// ---- Leaving ----------------------------------------------------------------------------------

void DornvaleGame::ShowPopUpComfirm() {
    auto* popups = ::Com::Ombrix::View::PopupManager::Instance();
    if (!popups) return;
    const auto game = Game();
    const auto table = Table();
    std::string message;
    std::string yes = "YES";
    std::string no = "NO";
    // Testing the table here also protects the status call below, which is reached just when arena
    // is true.
    const bool arena = table && table->HasJoinedArena && table->IsArena;
    // The cases go from the strictest to the mildest, and the first match wins. A running arena
    // game comes before a waiting one, and both come before the rank penalty, so an arena player
    // does not see the penalty figure.
    if (arena && table->Status() == Smartfox::Table::TableStatus::Playing) {
        message = Translate("GAME_ARENA_LEAVE_BAN");
        yes = "QUIT";
        no = "CONTINUE";
    } else if (arena) {
        message = Translate("GAME_ARENA_LEAVE_WARNING");
    } else if (game && game->RankPenalty != 0) {
        // The sign is dropped because the sentence itself speaks of a loss: a penalty of -15 reads
        // as 15. A penalty of zero never gets here and takes the plain message below.
        message = Base::ReplaceAll(Translate("GAME_LEAVE_WARNING"), "XXX", std::to_string(std::abs(game->RankPenalty)));
        yes = "QUIT";
        no = "CONTINUE";
    } else {
        message = Translate("GAME_LEAVE_INFO");
    }
    Base::Table data;
    data.Set("title", Translate("GAME_LEAVE_TITLE"));
    data.Set("isIngame", true);
    data.Set("message", message);
    // The two answers are still language keys at this point and are translated here, so the
    // branches above must assign keys and not finished text.
    data.Set("yesText", Translate(yes));
    data.Set("noText", Translate(no));
    // The handler is a free function that captures nothing and looks the game up when called, so
    // it does not depend on this scene still existing when the player answers.
    data.Set("handler", std::function<void(bool)>(AnswerLeave));
    popups->ShowPopup(::Com::Ombrix::View::PopupName::Confirmation, data);
}

std::string DornvaleGame::GetSwapCardNotiText(int numCard, const std::string& name) const {
    // The count is filled in before the name, so a name that happens to contain the count's
    // placeholder is left as it is. The name is escaped because the result is meant for rich text.
    std::string text = Base::ReplaceAll(Translate("DORNVALE_INGAME_SWAP"), NUM_CARD_LANGUAGE_KEY, std::to_string(numCard));
    return Base::ReplaceAll(text, "[PlayerName]", Engine::Gui::EscapeRichText(name));
}

std::string DornvaleGame::GetRevolutionText(bool revolution, int playerId) const {
    // The id is printed before the flag, the reverse of the parameter order, and the text is not
    // translated.
    return Base::Format("REVOLUTION {0} {1}", playerId, revolution);
}

} // namespace Com::Ombrix::Dornvale::View::InGame
