/*
 * Runs a local game and reports it to the client as if a server had answered. StartGame and
 * TakeResponse change the game, then handleGameState repeatedly has writeStep turn the current
 * phase into a delay, a command number and a payload, and moves the game on with next(). The loop
 * ends when the human has to act or the game is over, and the gathered steps go out through
 * OnResponse as one batch. The game object holds the state between calls, so TakeResponse does
 * nothing until StartGame has run.
 */
#include "offline/ServerQuintrelOffline.h"

#include "offline/GameCommand.h"
#include "platform/engine/Debug.h"

namespace Com::Ombrix::ServerOffline::Quintrel {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using Platform::Realtime::ParamType;

namespace {

// Upper bound on the steps in one batch, so a game that never reaches a stopping phase cannot hang
// the caller.
constexpr int MaxSteps = 100;

// Keeps the order of the cards. Each pointer is dereferenced, so the list must hold no nulls.
std::vector<std::string> NamesOf(const CardList& cards) {
    std::vector<std::string> names;
    for (const Card* card : cards) names.push_back(card->name);
    return names;
}

// Index 0 and 1 are the two teams. Each total is narrowed to 16 bits for PutShortArray.
std::vector<std::int16_t> ShortPair(const TeamPoints& points) {
    return {static_cast<std::int16_t>(points[0]), static_cast<std::int16_t>(points[1])};
}

// Keeps the low eight bits, so -1 goes out as 255.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

// The phases in which a move has just been made. writeStep reports them all in one shape, built
// from the last player and the last action rather than the active player.
bool IsActionPhase(GamePhase phase) {
    switch (phase) {
    case GamePhase::TrumpShowPlayerAction:
    case GamePhase::TrumpSelectionPlayerAction:
    case GamePhase::TurnPlayerAction:
    case GamePhase::TurnLastAction:
    case GamePhase::BiddingAction: return true;
    default: return false;
    }
}

} // namespace

// The three lists run in parallel: entry n of each describes step n, so they must only grow
// together, through here. The command number is stored as text because the batch sends commands as
// a string array.
void GameStateMetadata::Add(int delay, int command, ParamObjectPtr data) {
    delayTime = delay;
    times.push_back(delay);
    commands.push_back(std::to_string(command));
    sfsArray.push_back(std::move(data));
}

// Built on the first call and then shared by every game, so the deck outlives any game that refers
// to it.
const CardManager& ServerQuintrelOffline::_cardManager() {
    static const CardManager deck;
    return deck;
}

// The old game is destroyed before _gameRandom is replaced, because it draws from the source that
// _gameRandom keeps alive. Taking a copy of _random means a later SetRandomSource affects only the
// next game. Variant 0 plays to 500 points, any other variant to 1000.
void ServerQuintrelOffline::StartGame(int gameVariant) {
    _quintrelGame.reset();
    _gameRandom = _random;
    _quintrelGame = std::make_unique<QuintrelGameOffline>(_cardManager(), *_gameRandom);
    _quintrelGame->init(gameVariant, gameVariant == 0 ? GameEndPoint::QuintrelEndPoint : GameEndPoint::MorvaskEndPoint);
    handleGameState();
}

// Messages without an action, or arriving before a game exists, are dropped without a reply.
void ServerQuintrelOffline::TakeResponse(ParamObjectPtr data) {
    if (!_quintrelGame || !data || !data->ContainsKey(PerformActionMessage::PLAYER_ACTION)) return;

    // The card-game module writes the action as a byte and the card as a list of names; both forms are read.
    const int actionType = data->TypeOf(PerformActionMessage::PLAYER_ACTION) == ParamType::Byte
                               ? data->GetByte(PerformActionMessage::PLAYER_ACTION)
                               : data->GetInt(PerformActionMessage::PLAYER_ACTION);
    // Checked before the cast below, so a number outside None..Remorvask never reaches the game as
    // an ActionType.
    if (actionType < static_cast<int>(ActionType::None) || actionType > static_cast<int>(ActionType::Remorvask)) return;

    // Stays empty when the message names no card, which differs from naming one with an empty
    // string.
    std::optional<std::string> text;
    // A missing key has no type. Bool stands in for it here because it falls to the default
    // branch, which leaves the text unset.
    switch (data->TypeOf(PerformActionMessage::CARDS).value_or(ParamType::Bool)) {
    case ParamType::UtfString: text = data->GetUtfString(PerformActionMessage::CARDS); break;
    case ParamType::UtfStringArray: {
        const auto names = data->GetUtfStringArray(PerformActionMessage::CARDS);
        // Only the first name of a list is used, and an empty list counts as no card.
        if (!names.empty()) text = names.front();
        break;
    }
    default: break;
    }
    const int bid = data->GetInt(PerformActionMessage::BID);

    // The game decides whether the move is legal. A refused move sends no batch, and the game goes
    // on waiting.
    if (_quintrelGame->takeAction(static_cast<ActionType>(actionType), text, bid)) handleGameState();
}

// Writes the current phase before stepping, so the phase the game stands in is always the first
// one reported. With i counting from 0, the loop writes at most 100 steps: the hundredth has i =
// 99 and leaves after next().
void ServerQuintrelOffline::handleGameState() {
    GameStateMetadata metadata;
    int i = 0;
    while (true) {
        writeStep(metadata);
        // Leaves before next(), so the game stays in the phase that waits for the human, ready for
        // takeAction, or stays at its end.
        if (!metadata.flag) break;
        _quintrelGame->next();
        if (i >= MaxSteps - 1) break;
        ++i;
    }
    if (i >= MaxSteps - 1)
        Engine::Debug::LogError(std::string("Very important bug!!!! - phase ") + GamePhaseName(_quintrelGame->getPhase()));
    // Some phases add no step, and a batch without steps is not sent.
    if (metadata.times.empty()) return;

    auto batch = ParamObject::NewInstance();
    // Half of the 200 ms NetworkLag, so 100 is sent.
    batch->PutLong(GameStateMessage::NETWORK_LAG, WaitingTime::NetworkLag / 2);
    batch->PutIntArray(GameStateMessage::TIMES, std::move(metadata.times));
    batch->PutUtfStringArray(GameStateMessage::COMMANDS, std::move(metadata.commands));
    batch->PutParamObjectArray(GameStateMessage::DATA, std::move(metadata.sfsArray));
    OnResponse(GameCommand::COMMAND_COMMAND_BATCH, std::move(batch));
}

// Adds at most one step for the current phase and clears the flag when the loop must stop. It is
// const and only reads the game; moving on is left to handleGameState.
void ServerQuintrelOffline::writeStep(GameStateMetadata& m) const {
    constexpr int viewer = 0;  // only seat 0's view is sent
    const QuintrelGameOffline& g = *_quintrelGame;
    const GamePhase phase = g.getPhase();
    const int active = g.getActivePlayerId();
    const bool human = active == viewer;
    auto data = ParamObject::NewInstance();

    if (IsActionPhase(phase)) {
        const bool bidding = phase == GamePhase::BiddingAction;
        data->PutByte("p", Byte(g.getLastPlayerId()));
        data->PutByte("a", Byte(static_cast<int>(g.getAction())));
        // A pass carries only the player and the action. Other bids add their points and a text:
        // the morvask type if there is one, otherwise the suit.
        if (bidding && g.getAction() != ActionType::Pass) {
            data->PutInt("s", static_cast<int>(g.getBiddingMorvaskType()));
            data->PutInt("b", g.getBiddingPoint());
            data->PutUtfString("t", g.getBiddingMorvaskType() != BiddingMorvaskType::None
                                        ? CardHelper::GetValueBiddingMorvaskType(g.getBiddingMorvaskType())
                                        : CardHelper::GetValueCardSuit(g.getBiddingTrump()));
        }
        if (const Card* card = g.getPlayedCard()) {
            data->PutUtfString("c", card->name);
            if (g.isQuintrel()) data->PutBool("b", true);
            else if (g.isRequintrel()) data->PutBool("r", true);
        }
        // Bids wait 500 ms. A played card has no delay unless it completes the trick, which then
        // stays in view for 1000 ms.
        const int delay = bidding ? WaitingTime::BiddingAction : g.isLastCardInCurrentTurn() ? WaitingTime::EndTrick : 0;
        m.Add(delay, bidding ? QuintrelGameCommand::BIDDING_ACTION : GameCommand::PLAYER_ACTION, data);
        return;
    }

    switch (phase) {
    case GamePhase::GameStart:
        data->PutUtfString("t", "");
        m.Add(0, GameCommand::GAME_START, data);
        break;
    case GamePhase::RoundStart:
    case GamePhase::BiddingStart: {
        const bool classic = phase == GamePhase::RoundStart;
        data->PutByte("p", Byte(g.getRoundStartIndex()));
        m.Add(classic ? WaitingTime::RoundStart : WaitingTime::BiddingStart,
              classic ? GameCommand::ROUND_START : QuintrelGameCommand::BIDDING_START, data);
        break;
    }
    case GamePhase::DealCard:
        // Variant 0 deals in two parts: this step shows the first, and TrumpTaken shows the
        // second. Other variants send the whole hand at once.
        data->PutUtfStringArray("c", NamesOf(g.getVariant() == 0 ? g.getDealtCards(0, viewer) : g.getPlayerCards(viewer)));
        data->PutByte("v", Byte(g.getVariant()));
        m.Add(WaitingTime::DealCard, QuintrelGameCommand::DEAL_CARD, data);
        break;
    case GamePhase::TrumpShow:
        data->PutUtfString("t", g.getTrumpCard()->name);
        m.Add(0, QuintrelGameCommand::TRUMP_SHOW, data);
        break;
    case GamePhase::TrumpSelection: m.Add(0, QuintrelGameCommand::TRUMP_SELECTION, data); break;
    case GamePhase::TrumpShowPlayerActive:
    case GamePhase::TrumpSelectionPlayerActive:
    case GamePhase::TurnPlayerActive:
        data->PutByte("p", Byte(active));
        // The playable cards are listed only on the human's own turn; for a bot the step just
        // names the seat.
        if (human && phase == GamePhase::TurnPlayerActive) data->PutUtfStringArray("c", NamesOf(g.getPlayableCards()));
        m.Add(human ? WaitingTime::PlayerAction : WaitingTime::NPCAction, GameCommand::PLAYER_ACTIVE, data);
        break;
    case GamePhase::BiddingActive:
        data->PutByte("p", Byte(active));
        // The limits and options of the bid are needed only by the player who has to choose.
        if (human) {
            data->PutInt("m", g.getMaxBidding());
            data->PutInt("b", g.getBiddingPoint());
            data->PutBool("c", g.canMorvask());
            data->PutBool("r", g.canRemorvask());
        }
        m.Add(human ? WaitingTime::PlayerActionBid : WaitingTime::NPCAction, QuintrelGameCommand::BIDDING_ACTIVE, data);
        break;
    case GamePhase::TrumpTaken:
        data->PutUtfString("t", CardHelper::GetValueCardSuit(g.getTrumpSuit()));
        data->PutUtfStringArray("c", NamesOf(g.getDealtCards(1, viewer)));
        m.Add(WaitingTime::TrumpTaken, QuintrelGameCommand::TRUMP_TAKEN, data);
        break;
    case GamePhase::BiddingEnd:
        data->PutInt("b", g.getBiddingPoint());
        data->PutByte("p", Byte(g.getBiddingPosition()));
        data->PutByte("c", Byte(static_cast<int>(g.getMorvaskMode())));
        // The same choice of text as in a bidding action, but the suit is now the round's trump
        // rather than the suit of the latest bid.
        data->PutUtfString("t", g.getBiddingMorvaskType() != BiddingMorvaskType::None
                                    ? CardHelper::GetValueBiddingMorvaskType(g.getBiddingMorvaskType())
                                    : CardHelper::GetValueCardSuit(g.getTrumpSuit()));
        m.Add(WaitingTime::BiddingEnd, QuintrelGameCommand::BIDDING_END, data);
        break;
    case GamePhase::TurnEnd:
        data->PutByte("w", Byte(g.getTurnStartPosition()));
        data->PutShortArray("p", ShortPair(g.getRoundPoints()));
        m.Add(WaitingTime::EndTrick, QuintrelGameCommand::TRICK_END, data);
        break;
    case GamePhase::RoundEnd:
        // -1 means the round has no winner. The step then carries only 255 and none of the point
        // fields.
        if (g.getRoundWinnerIndex() == -1) {
            data->PutByte("w", 255);
        } else {
            // These keys get fixed zeros, four to an array; nothing here calculates them.
            const std::vector<std::int32_t> zeros(4, 0);
            data->PutByte("w", Byte(g.getRoundWinnerIndex()));
            data->PutShortArray("p", ShortPair(g.getRoundPoints()));
            if (g.isGenerale()) data->PutByte("g", Byte(g.getBiddingPosition()));
            for (const char* key : {"trp", "rp", "gp", "b"}) data->PutIntArray(key, zeros);
            data->PutInt("t", 0);
            data->PutBool("r", false);
            if (g.getVariant() == 1) {
                data->PutInt("cp", 0);
                data->PutInt("cm", 0);
            }
        }
        m.Add(WaitingTime::RoundEnd, QuintrelGameCommand::ROUND_END, data);
        break;
    case GamePhase::GameEnd: {
        std::vector<ParamObjectPtr> players;
        for (int seat = 0; seat < QuintrelGameOffline::MAX_PLAYERS; ++seat) players.push_back(GetNPCData(seat, std::nullopt));
        const int winner = g.getGameWinnerIndex();
        auto meta = ParamObject::NewInstance();
        meta->PutParamObjectArray("p", std::move(players));
        // Partners sit two seats apart, so winning team 0 gives seats 0 and 2, and team 1 gives
        // seats 1 and 3.
        meta->PutIntArray("w", {winner, winner + 2});
        auto game = ParamObject::NewInstance();
        game->PutIntArray("or", std::vector<std::int32_t>(4, 0));
        game->PutIntArray("nr", std::vector<std::int32_t>(4, 0));
        game->PutIntArray("p", {g.getGamePoints()[0], g.getGamePoints()[1]});
        data->PutParamObject("m", std::move(meta));
        data->PutParamObject("d", std::move(game));
        m.Add(WaitingTime::GameEnd, QuintrelGameCommand::GAME_END, data);
        // No phase follows, so the loop must not call next() again.
        m.flag = false;
        break;
    }
    default: break;  // TurnLast: no step
    }

    // Bots act inside the loop, so only an active phase at seat 0 ends the batch. The step is
    // already added, so the client learns that it is its turn.
    const bool waitsForHuman = human && (phase == GamePhase::TrumpShowPlayerActive ||
                                         phase == GamePhase::TrumpSelectionPlayerActive ||
                                         phase == GamePhase::TurnPlayerActive || phase == GamePhase::BiddingActive);
    if (waitsForHuman) m.flag = false;
}

} // namespace Com::Ombrix::ServerOffline::Quintrel
