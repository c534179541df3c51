/*
 * Runs the client side of a Dornvale game. Server commands enter through OnHandleServerResponse,
 * which parses the record, lets the base act and calls the matching handler; a handler stores the
 * state its event reports before raising it, so listeners can read it from the manager. The
 * player's moves go the other way: PlayCard, Pass and SwapCard pass through TakeAction, which
 * checks CanPlayCard, closes the turn and sends. Both ways share canPlay and the action timer,
 * opened by the active messages and closed by a sent or reported action.
 */
#include "realtime/game/dornvale/DornvaleGameManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/port/PopupPort.h"
#include "core/systemutility/Console.h"
#include "offline/ServerQuintrelOffline.h"
#include "platform/realtime/ParamRead.h"
#include "realtime/game/common/GameCommand.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Com::Ombrix::Smartfox::Game::Dornvale {

using Platform::Realtime::ParamObject;
using SystemUtility::Console;
using ::Com::Ombrix::Dornvale::DORNVALE_GAME_NUM;
using ::Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using ::Com::Ombrix::Dornvale::DornvaleTableManager;

namespace {

// The points a rejoin restores, per player id; empty when the server sent none.
struct RejoinPoints {
    explicit RejoinPoints(const ParamObject& param)
        : GamePoints(OptionalIntArray(param, "gp")), RoundPoints(OptionalIntArray(param, "rp")) {}
    std::vector<std::int32_t> GamePoints;
    std::vector<std::int32_t> RoundPoints;
};

// A list indexed by player id takes at most as many entries as it has players.
void CopyPoints(const std::vector<std::int32_t>& from, std::vector<std::int32_t>& to) {
    // A shorter list overwrites only the front: three points copied into a list of four leave the
    // fourth entry as it was.
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string NameOf(DORNVALE_GAME_VARIANT variant) {
    switch (variant) {
        case DORNVALE_GAME_VARIANT::BASIC: return "BASIC";
        case DORNVALE_GAME_VARIANT::REVOLUTION: return "REVOLUTION";
        case DORNVALE_GAME_VARIANT::EQUALZING: return "EQUALZING";
    }
    // A variant id the catalogue knows and this client does not.
    return std::to_string(static_cast<int>(variant));
}

} // namespace

// Indexed by place, best first, as GetRoundTitle looks it up: place 0 gives DORNVALE, place 3
// gives ASSHOLE.
DornvaleGameManager::DornvaleGameManager()
    : FourPlayerRank{DornvalePlayerRewardTitle::DORNVALE, DornvalePlayerRewardTitle::VICE_DORNVALE,
                     DornvalePlayerRewardTitle::VICE_ASSHOLE, DornvalePlayerRewardTitle::ASSHOLE} {}

// Seats made here pass the casts to DornvalePlayerInfo in SelfPlayer, GetPlayerInfo and the
// handlers; a seat of another type would come out of them as null.
DornvaleGameManager::PlayerPtr DornvaleGameManager::CreatePlayer() const { return std::make_shared<DornvalePlayerInfo>(); }

DornvaleGameManager::SeatPtr DornvaleGameManager::SelfPlayer() const {
    return std::dynamic_pointer_cast<DornvalePlayerInfo>(MyPlayer());
}

DornvaleGameManager::SeatPtr DornvaleGameManager::GetPlayerInfo(int position) const {
    // The position is an index into Players, not a player id; one outside the list gives null.
    if (position < 0 || position >= static_cast<int>(Players.size())) return nullptr;
    return std::dynamic_pointer_cast<DornvalePlayerInfo>(Players[static_cast<std::size_t>(position)]);
}

int DornvaleGameManager::SelfPlayerId() const {
    const auto self = MyPlayer();
    return self ? self->PlayerId : -1;
}

bool DornvaleGameManager::IsSelfActive() const {
    const auto self = MyPlayer();
    // The seat itself is tested, not SelfPlayerId() compared: without a seat that method gives -1,
    // which would match an ActivePlayerId of -1.
    return self && self->PlayerId == ActivePlayerId;
}

int DornvaleGameManager::GetFirstGroupIndex() const {
    const auto starter = PlayerStartsRound();
    // The result is an index into Players, not a player id, so -1 can stand for a round without a
    // starter.
    if (!starter) return -1;
    const auto found = std::find(Players.begin(), Players.end(), starter);
    return static_cast<int>(found - Players.begin());
}

std::shared_ptr<DornvaleTableManager> DornvaleGameManager::DornvaleTable() const {
    return FindModule<DornvaleTableManager>();
}

std::string DornvaleGameManager::VariantName() const {
    const auto table = DornvaleTable();
    return table ? NameOf(table->GameVariant()) : BaseGameManager::VariantName();
}

std::optional<DornvaleGameManager::Variant> DornvaleGameManager::VariantObj() const {
    const auto table = DornvaleTable();
    return table ? table->DornvaleVariant : std::nullopt;
}

void DornvaleGameManager::InitPlayer(int numberPlayer) {
    BaseGameManager::InitPlayer(numberPlayer);
    // Both lists get NUMBER_OF_PLAYER entries whatever numberPlayer is. They must exist before
    // ResetScore, which fills them and raises the first point update.
    RoundPoint.assign(NUMBER_OF_PLAYER, DEFAULT_GAME_SCORE);
    TotalPoint.assign(NUMBER_OF_PLAYER, DEFAULT_GAME_SCORE);
    ResetScore();
}

void DornvaleGameManager::EnsurePointLists() {
    // Only a list of the wrong size is rebuilt, so a call in the middle of a game keeps the points
    // already there.
    if (RoundPoint.size() != NUMBER_OF_PLAYER) RoundPoint.assign(NUMBER_OF_PLAYER, DEFAULT_GAME_SCORE);
    if (TotalPoint.size() != NUMBER_OF_PLAYER) TotalPoint.assign(NUMBER_OF_PLAYER, DEFAULT_GAME_SCORE);
}

void DornvaleGameManager::ResetScore() {
    // A game start before any table join finds no lists yet.
    EnsurePointLists();
    // fill_n does not check for the end of the list, so CurrentNumberPlayer() must stay within
    // NUMBER_OF_PLAYER. Entries past that count are left as they are.
    std::fill_n(RoundPoint.begin(), CurrentNumberPlayer(), DEFAULT_GAME_SCORE);
    std::fill_n(TotalPoint.begin(), CurrentNumberPlayer(), DEFAULT_GAME_SCORE);
    OnUpdatePoint();
}

void DornvaleGameManager::OnUpdatePoint() { UpdatePointHandler.Raise(this); }
void DornvaleGameManager::OnTrickPass() { TrickPassHandler.Raise(this); }
void DornvaleGameManager::OnChangeCardPhase() { ChangeCardPhaseAct.Raise(this); }

// ---- Offline ----------------------------------------------------------------------------------

void DornvaleGameManager::HandlerEnterOfflineMode() {
    BaseGameManager::HandlerEnterOfflineMode();
    InitPlayer(MAX_PLAYER);
}

void DornvaleGameManager::StarServerOffline() {
    // The cast gives null both when no server is kept and when the kept one belongs to another
    // game; either way nothing is started.
    auto* server = dynamic_cast<ServerOffline::Quintrel::ServerQuintrelOffline*>(KeptServerOffline());
    if (!server) {
        Console::LogWarning("No offline game to start: the kept offline server is not the Quintrel server");
        return;
    }
    const auto table = TableModule();
    // Variant 0 is asked for when there is no table module to name one.
    server->StartGame(table ? table->Variant : 0);
}

void DornvaleGameManager::ReplayOffline() {
    BaseGameManager::ReplayOffline();
    StarServerOffline();
    // Runs even when StarServerOffline found no server, so a replay clears the points in either
    // case.
    ResetScore();
}

// ---- Commands ---------------------------------------------------------------------------------

bool DornvaleGameManager::OnHandleServerResponse(int cmd, const ParamObject& param, bool isServerResponse) {
    // Where the base acts on a command too, this game's part of the record is read before the
    // base runs, so an unreadable one changes nothing.
    switch (static_cast<GameCommand>(cmd)) {
        // Read only to let a malformed list throw before the base starts the rejoin; the values
        // are dropped here, and OnReconnect reads them again when it restores the points.
        case GameCommand::Rejoin: (void)RejoinPoints(param); break;
        case GameCommand::GameStart: {
            const int rankPenalty = RequiredInt(param, "r");
            BaseGameManager::OnHandleServerResponse(cmd, param, isServerResponse);
            HandleGameStart(rankPenalty);
            return true;
        }
        case GameCommand::GameEnd: {
            // Held by a shared pointer because OnGameEnd and the Dornvale event both hand out this
            // same record.
            auto message = std::make_shared<const DornvaleGameEndMessage>(param);
            BaseGameManager::OnHandleServerResponse(cmd, param, isServerResponse);
            HandleGameEnd(std::move(message));
            return true;
        }
        default: break;
    }

    // A rejoin and the commands without a case above reach the base here, before this game's own
    // record is parsed.
    const bool handled = BaseGameManager::OnHandleServerResponse(cmd, param, isServerResponse);
    // The same number is looked up twice, first among the shared commands and then among this
    // game's own. A number found in neither returns the base's answer, as a rejoin does.
    switch (static_cast<GameCommand>(cmd)) {
        case GameCommand::RoundStart: HandleRoundStart(DornvaleRoundStartMessage(param)); return true;
        // Gets the raw parameters, as HandlePlayerAction does, because after the game's end the
        // handler drops the command without parsing it.
        case GameCommand::RoundEnd: return HandleRoundEnd(param);
        case GameCommand::GetBack: HandleGetBack(DornvaleGetBackMessage(param)); return true;
        default: break;
    }
    switch (static_cast<DORNVALE_GAME_COMMAND>(cmd)) {
        case DORNVALE_GAME_COMMAND::DEAL_CARD: HandleDealCard(DealCardMessage(param)); return true;
        case DORNVALE_GAME_COMMAND::MOVE_CARD_ACTIVE: HandleSwapCardActive(DornvaleSwapCardActiveMessage(param)); return true;
        case DORNVALE_GAME_COMMAND::MOVE_CARD_ACTION: HandleSwapCardAction(DornvaleSwapCardMessage(param)); return true;
        case DORNVALE_GAME_COMMAND::PLAY_CARD_ACTIVE: HandlePlayerActive(DornvalePlayerActiveMessage(param)); return true;
        case DORNVALE_GAME_COMMAND::PLAY_CARD_ACTION: return HandlePlayerAction(param);
        case DORNVALE_GAME_COMMAND::TRICK_END: HandleTrickEnd(DornvaleTrickEndMessage(param)); return true;
        case DORNVALE_GAME_COMMAND::REVOLUTION: HandleRevolution(DornvaleRevolutiontMessage(param)); return true;
    }
    return handled;
}

void DornvaleGameManager::HandleGameStart(int rankPenalty) {
    IsGameEnded = false;
    CurrentRound = DEFAULT_START_ROUND;
    IsPlayedGame = true;
    RankPenalty = rankPenalty;
    // The points are cleared before the start event, so its listeners read fresh scores; they see
    // the point update first.
    ResetScore();
    GameStartHandler.Raise(this);
}

void DornvaleGameManager::HandleRoundStart(const DornvaleRoundStartMessage& message) {
    IsGameEnded = false;
    IsRevolution = false;
    TrickWinner = nullptr;
    // HandleSwapCardActive passes this message on with its event; left in place, the last round's
    // exchange would show up in the new one.
    _lastSwapActionMessage.reset();
    IsPlayedGame = true;
    CurrentRound = message.Round;
    // Lets HandlePlayerActive raise FirstActiveInRound once more for the new round.
    _firstActiveInRound = false;
    ResetGameData();
    RoundStartHandler.Raise(this);
}

bool DornvaleGameManager::HandleRoundEnd(const ParamObject& param) {
    // A round end that comes after the game end counts as handled but raises nothing, since the
    // game's result is already out.
    if (IsGameEnded) return true;
    DornvaleRoundEndArgs args{DornvaleRoundEndMessage(param)};
    // The screens read the points from the message; the lists are only kept in shape.
    EnsurePointLists();
    RoundEndHandler.Raise(this, args);
    return true;
}

void DornvaleGameManager::HandleGameEnd(std::shared_ptr<const DornvaleGameEndMessage> message) {
    // Set before anything else: from here on HandleRoundEnd and HandlePlayerAction ignore late
    // commands until a game or round start clears the flag.
    IsGameEnded = true;
    if (auto* popups = Core::PopupPort::Instance()) popups->HideAll();
    // Without game data the results of the previous game stay.
    if (message->GameData) {
        NewElo = message->NewRank;
        // Negative for a loss: from 1200 to 1185 gives -15.
        EloChanged = message->NewRank - message->OldRank;
        ChipReward = message->CreditsChange;
    }
    // Outside the check above, so the streak is taken from the message even when it has no game
    // data.
    ArenaStreak = message->Streak;
    OnGameEnd(message);
    DornvaleGameEndHandler.Raise(this, DornvaleGameEndArgs{message});
    Helper::AnalyticsHelper::Instance().TrackGameEnd(ChipReward);
}

void DornvaleGameManager::HandleGetBack(const DornvaleGetBackMessage& message) {
    // The hand is changed before the event, so a listener that redraws it finds the returned cards
    // there.
    if (const auto self = SelfPlayer()) self->GetBackCards(message.Cards);
    DornvaleGetBackHandler.Raise(this, DornvaleGetBackEventArgs{message});
}

void DornvaleGameManager::HandleDealCard(const DealCardMessage& message) {
    StartRoundPosition = message.StartPosition;
    // The starter counts as the active player until the first active message names one.
    ActivePlayerId = message.StartPosition;
    if (const auto self = SelfPlayer()) self->AddCards(message.Cards);
    OnDealCard(message, Reconnect);
}

void DornvaleGameManager::HandleTrickEnd(const DornvaleTrickEndMessage& message) {
    ActivePlayerId = message.PlayerId;
    // The seat is looked up before the event so that listeners can use TrickWinner;
    // HandleRoundStart sets it back to null.
    TrickWinner = SearchByPlayerId(message.PlayerId);
    TrickEndHandler.Raise(this, DornvaleTrickEndEventArgs{message});
}

void DornvaleGameManager::HandleRevolution(const DornvaleRevolutiontMessage& message) {
    // Taken from the message, not toggled, so the same message twice changes nothing and one
    // without a revolution turns it off.
    IsRevolution = message.HasRevolution;
    RevolutionHandler.Raise(this, DornvaleRevolutionEventArgs{message});
}

void DornvaleGameManager::OnReconnect(const ParamObject& param) {
    // Parsed before the reset, so a record that throws leaves the present points alone.
    const RejoinPoints points(param);
    // CopyPoints writes only the entries the server sent; without this reset the others would keep
    // points from before the connection was lost. Listeners get two updates, one with the default
    // scores and one with the restored ones.
    ResetScore();
    CopyPoints(points.GamePoints, TotalPoint);
    CopyPoints(points.RoundPoints, RoundPoint);
    OnUpdatePoint();
    DornvaleReconnect.Raise(this);
}

// ---- Turns, actions and the exchange ----------------------------------------------------------

void DornvaleGameManager::OpenActionWindow() {
    // Repeat gets WaitingTime / 1000.0 rounded up, so no part of the window is cut off: 12500
    // gives 12.5 and then 13, where whole-number division would give 12.
    actionTimer.ResetTimer();
    // A waiting time of 0 gives no limit: the window stays open until the next action.
    actionTimer.Repeat = static_cast<int>(std::ceil(WaitingTime / 1000.0));
    actionTimer.StartTimer();
}

void DornvaleGameManager::CloseActionWindow() { actionTimer.ResetTimer(); }

void DornvaleGameManager::HandleSwapCardActive(const DornvaleSwapCardActiveMessage& message) {
    // Stays until the next HandlePlayerActive, which returns to NORMAL and raises the phase
    // change.
    _cardPhase = CARD_PHASE::SWAP;
    _playableCards.clear();
    // The last turn's actions belong to the last round: a pass-only turn must not keep the player
    // from giving cards now.
    playableActions.clear();
    DornvaleSwapCardActiveEventArgs args{message, _lastSwapActionMessage};
    // SwapCard needs this later to name the receiver of the player's cards; -1 means that there is
    // none.
    _receiveCardPlayerId = message.ReceiveCardPlayerId;
    const int selfId = SelfPlayerId();
    // An empty id list says nothing about whose turn it is, so canPlay keeps its value, for
    // instance the true that HandleSwapCardAction set when cards arrived.
    if (!message.PlayerIds.empty()) canPlay = Contains(message.PlayerIds, selfId);
    if (canPlay) {
        ActivePlayerId = selfId;
        OpenActionWindow();
        // Filled only for a player who may act. Left empty, the list sets no limit on the cards in
        // CanPlayCard.
        _playableCards.insert(_playableCards.end(), message.PlayableCards.begin(), message.PlayableCards.end());
    }
    SwapCardActiveHandler.Raise(this, args);
}

void DornvaleGameManager::HandleSwapCardAction(const DornvaleSwapCardMessage& message) {
    // Kept for the event of the next HandleSwapCardActive in this round.
    _lastSwapActionMessage = message;
    // False marks an exchange reported by the server; SwapCard raises the same event with true for
    // the player's own.
    DornvaleSwapCardEventArgs args{message, false};
    if (!message.Cards.empty()) {
        canPlay = true;
        if (const auto self = SelfPlayer()) {
            // A side of -1 is not named. With FromPlayerId 2 and ToPlayerId -1 the cards came from
            // player 2 and join the hand; the other way round they leave it.
            if (message.FromPlayerId != -1) self->AddCards(message.Cards);
            if (message.ToPlayerId != -1) self->RemoveCards(message.Cards);
        }
    }
    SwapCardActionHandler.Raise(this, args);
}

void DornvaleGameManager::HandlePlayerActive(const DornvalePlayerActiveMessage& message) {
    // The change is raised only when the phase differs, so further turns in normal play do not
    // repeat it.
    if (_cardPhase != CARD_PHASE::NORMAL) {
        _cardPhase = CARD_PHASE::NORMAL;
        OnChangeCardPhase();
    }
    playableActions.clear();
    _playableCards.clear();
    ActivePlayerId = message.PlayerId;
    canPlay = message.PlayerId == SelfPlayerId();
    // Raised for whichever player acts first in the round, before the window opens and before the
    // event of the turn itself.
    if (!_firstActiveInRound) {
        _firstActiveInRound = true;
        FirstActiveInRound.Raise(this);
    }
    const auto& actions = message.PlayableAction;
    if (canPlay) {
        OpenActionWindow();
        // A player who may only play, with no Pass on offer, is starting the trick: {Play} gives
        // true, {Play, Pass} gives false.
        _isSelfStartTrick = actions.size() == 1 && actions.front() == DornvalePlayCardAction::Play;
        _playableCards.insert(_playableCards.end(), message.Cards.begin(), message.Cards.end());
        playableActions.insert(playableActions.end(), actions.begin(), actions.end());
    } else {
        // Another player's turn: what is left of the player's last window must not let a play
        // through now.
        CloseActionWindow();
        _isSelfStartTrick = false;
    }
    // Comes after canPlay, both lists and the timer are set, so listeners can already ask
    // CanPlayCard. The forced pass follows it, so they know of the turn before they are told that
    // it can only be passed.
    DornvalePlayerActiveHandler.Raise(this, DornvalePlayerActiveEventArgs{message});
    if (canPlay && actions.size() == 1 && actions.front() == DornvalePlayCardAction::Pass) MustPassTurnAct.Raise(this);
}

bool DornvaleGameManager::HandlePlayerAction(const ParamObject& param) {
    if (IsGameEnded) return true;
    const DornvalePlayerActionMessage message(param);
    CloseActionWindow();
    ActivePlayerId = message.PlayerId;
    const auto seat = std::dynamic_pointer_cast<DornvalePlayerInfo>(SearchByPlayerId(message.PlayerId));
    const DornvalePlayerActionEventArgs args{message};
    if (seat && message.PlayedAction == DornvalePlayCardAction::Play) {
        // *message.Cards is read only after a true answer, so ParsePlayerActionMessage must not
        // return true for a message without cards.
        if (seat->ParsePlayerActionMessage(message))
            PlayCardHandler.Raise(this, DornvalePlayCardEventArgs(*message.Cards, message.PlayerId, message.FirstPlayerEnd));
        // A title other than UNSET, DORNVALE and VICE_DORNVALE counts as low. FirstEndAssholeAct
        // is raised only when this message awards ASSHOLE and no seat holds such a title.
        const bool lowTitleHeld = std::any_of(Players.begin(), Players.end(), [](const PlayerPtr& player) {
            const auto dornvale = std::dynamic_pointer_cast<DornvalePlayerInfo>(player);
            return dornvale && dornvale->Title != DornvalePlayerRewardTitle::UNSET &&
                   dornvale->Title != DornvalePlayerRewardTitle::DORNVALE &&
                   dornvale->Title != DornvalePlayerRewardTitle::VICE_DORNVALE;
        });
        if (!lowTitleHeld && message.PlayerTitleReward == DornvalePlayerRewardTitle::ASSHOLE)
            FirstEndAssholeAct.Raise(this, message.PlayerId);
        DornvalePlayerActionHandler.Raise(this, args);
        // Reset after the event, because listeners may still want the seat's current card while
        // they handle the action.
        seat->ResetCurrentCard();
    } else {
        DornvalePlayerActionHandler.Raise(this, args);
        // A message for a player without a seat still raises the event; only the seat's reset is
        // left out.
        if (seat) seat->ResetCurrentCard();
    }
    // Cleared after any player's action. The next active message decides anew who may act.
    canPlay = false;
    if (ActivePlayerId == SelfPlayerId()) OnPlayerDeactive();
    return true;
}

bool DornvaleGameManager::NoSeatHasTitle() const {
    return std::all_of(Players.begin(), Players.end(), [](const PlayerPtr& player) {
        const auto dornvale = std::dynamic_pointer_cast<DornvalePlayerInfo>(player);
        // A seat that is not a DornvalePlayerInfo counts as untitled, and with no seats at all the
        // answer is true.
        return !dornvale || dornvale->Title == DornvalePlayerRewardTitle::UNSET;
    });
}

bool DornvaleGameManager::CanPlayCard(const std::vector<std::string>& cards) {
    // No cards means that only the turn is asked about. Pass comes this way, since TakeAction
    // turns its missing list into an empty one.
    if (cards.empty()) return CanPlay();
    // An empty _playableCards means that the server named no limit, not that nothing may be
    // played. Otherwise one card outside it refuses the whole selection.
    if (!_playableCards.empty()) {
        for (const auto& card : cards)
            if (!Contains(_playableCards, card)) return false;
    }
    const auto self = SelfPlayer();
    // playableActions is empty during the exchange, where HandleSwapCardActive clears it, and then
    // no action is ruled out. The cards must also be in the hand.
    return CanPlay() && (playableActions.empty() || Contains(playableActions, DornvalePlayCardAction::Play)) && self &&
           self->ContainCards(cards);
}

// Answers from the turn, the actions and the hand alone. The limit of _playableCards is applied by
// the list overload, which playing a single card reaches through TakeAction.
bool DornvaleGameManager::CanPlayCard(const std::string& card) {
    if (card.empty()) return CanPlay();
    const auto self = SelfPlayer();
    return CanPlay() && (playableActions.empty() || Contains(playableActions, DornvalePlayCardAction::Play)) && self &&
           Contains(self->Cards, card);
}

// True means that the action went out. On false the callers return before touching the hand or
// raising an event, so the screen does not run ahead of the server.
bool DornvaleGameManager::TakeAction(DornvalePlayCardAction action, const std::optional<std::vector<std::string>>& cards) {
    if (!CanPlayCard(cards ? *cards : std::vector<std::string>{})) return false;
    auto param = ParamObject::NewInstance();
    param->PutByte("a", static_cast<std::uint8_t>(action));
    // A pass has no "c" key at all, while an empty list of cards would still be sent as one.
    if (cards) param->PutUtfStringArray("c", *cards);
    // Closed before sending: the offline server answers within the call and may open the next window.
    canPlay = false;
    CloseActionWindow();
    if (IsOffline) {
        SendToServerOffline(std::move(param));
        return true;
    }
    if (!SendRequest(PREFIX, static_cast<int>(GameCommand::TakeAction), std::move(param))) {
        // Not sent (no connection): the hand stays as the server knows it.
        Console::LogWarning("The action was not sent: no connection to the game server");
        return false;
    }
    return true;
}

void DornvaleGameManager::PlayCard(const std::vector<std::string>& cards, bool lastCardFirst) {
    if (!TakeAction(DornvalePlayCardAction::Play, cards)) return;
    // Online the cards leave the hand at once, without waiting for the server's report.
    const auto self = SelfPlayer();
    // Offline the hand follows the offline server's report.
    if (!IsOffline && self) self->Play(std::make_shared<const std::vector<std::string>>(cards));
    // The caller knows only that this is the player's last card; someone who finished earlier
    // already holds a title. With a DORNVALE seated, true becomes false.
    const bool firstPlayerEnd = lastCardFirst && NoSeatHasTitle();
    PlayCardHandler.Raise(this, DornvalePlayCardEventArgs(cards, SelfPlayerId(), firstPlayerEnd));
}

void DornvaleGameManager::PlayCard(const std::string& card, bool lastCardFirst) {
    PlayCard(std::vector<std::string>{card}, lastCardFirst);
}

void DornvaleGameManager::Pass() {
    // The event depends on TakeAction, so a pass out of turn or without a connection raises
    // nothing.
    if (TakeAction(DornvalePlayCardAction::Pass, std::nullopt)) MyPlayerPassHandler.Raise(this);
}

void DornvaleGameManager::SwapCard(const std::vector<std::string>& cards) {
    if (!TakeAction(DornvalePlayCardAction::Move, cards)) return;
    // The move has already been sent; without a known receiver only the local part, the hand and
    // the two events, is skipped.
    if (_receiveCardPlayerId == -1) return;
    const DornvaleSwapCardMessage message(cards, _receiveCardPlayerId);
    // Unlike PlayCard, this changes the hand offline as well as online.
    if (const auto self = SelfPlayer(); self && !cards.empty()) self->RemoveCards(cards);
    SwapCardActionHandler.Raise(this, DornvaleSwapCardEventArgs{message, true});
    SelfCardMoveAct.Raise(this);
}

// ---- Round titles -----------------------------------------------------------------------------

DornvalePlayerRewardTitle DornvaleGameManager::GetRoundTitle(int playerId) const {
    // A player id already in CurrentRoundTitles gives UNSET, so SetRoundTitles must ask before it
    // adds the id.
    if (RoundPoint.empty() || playerId < 0 || playerId >= static_cast<int>(RoundPoint.size()) ||
        CurrentRoundTitles.ContainsKey(playerId))
        return DornvalePlayerRewardTitle::UNSET;
    const auto points = RoundPoint[static_cast<std::size_t>(playerId)];
    auto sorted = RoundPoint;
    // Sorted from high to low, the first entry with the player's points is the place. Points 12,
    // 7, 12, 3 sort to 12, 12, 7, 3: both players with 12 get place 0, the one with 7 place 2 and
    // the one with 3 place 3, so place 1 goes to nobody.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    // Equal points share the better place.
    const auto place = static_cast<std::size_t>(std::find(sorted.begin(), sorted.end(), points) - sorted.begin());
    const auto variant = VariantObj();
    // Titles are known for four-player tables only.
    if (!variant || variant->NumberPlayer != DORNVALE_GAME_NUM::FOUR || place >= FourPlayerRank.size())
        return DornvalePlayerRewardTitle::UNSET;
    return FourPlayerRank[place];
}

void DornvaleGameManager::SetRoundTitles() {
    // Must come first: ids left from the last round would be skipped below and keep their old
    // titles.
    CurrentRoundTitles.Clear();
    if (RoundPoint.empty()) return;
    for (const auto& player : Players) {
        // An emptied seat keeps its player id, so HasData is what rules it out; a second seat with
        // the same id would add the key twice.
        if (!player->HasData || CurrentRoundTitles.ContainsKey(player->PlayerId)) continue;
        // The title is worked out before Add runs, while the id is still absent from the map.
        CurrentRoundTitles.Add(player->PlayerId, GetRoundTitle(player->PlayerId));
    }
}

} // namespace Com::Ombrix::Smartfox::Game::Dornvale
