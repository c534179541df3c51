/*
 * Runs a four-seat trick game as a state machine: it deals, collects trump choices or bids, plays
 * eight tricks and repeats rounds until a team wins. An accepted action applies its effect,
 * advances actionCount and moves the phase from its waiting state to the result state, where the
 * following next() decides what comes after. The seat to act is not stored: it is
 * turnStartPosition plus actionCount modulo 4, so clearing actionCount hands the move back to the
 * starting seat. init() sets the variant, which picks the turned-up card path (0) or the bidding
 * path.
 */
#include "offline/QuintrelGameOffline.h"

#include <algorithm>

namespace Com::Ombrix::ServerOffline::Quintrel {

// The table follows the numeric order of GamePhase, so both have to change together. A value
// outside it, negative ones included after the cast, gives an empty string and not a null pointer.
const char* GamePhaseName(GamePhase phase) {
    static constexpr const char* names[] = {
        "GameStart",      "RoundStart",     "TrumpShow",    "TrumpShowPlayerActive", "TrumpShowPlayerAction",
        "TrumpSelection", "TrumpSelectionPlayerActive",     "TrumpSelectionPlayerAction", "TrumpTaken",
        "TurnPlayerActive", "TurnPlayerAction", "TurnEnd",  "TurnLast",   "TurnLastAction", "RoundEnd",
        "GameEnd",        "BiddingStart",   "BiddingActive", "BiddingAction", "BiddingEnd", "DealCard"};
    const auto index = static_cast<std::size_t>(phase);
    return index < std::size(names) ? names[index] : "";
}

QuintrelGameOffline::QuintrelGameOffline(const CardManager& cards, IRandomSource& randomSource)
    : cardManager(cards), random(randomSource) {}

// roundStartIndex goes to -1 because newRound() adds one before using it, which makes seat 0 open
// the first round. shuffleCards is left alone, so a later game on this object reshuffles the deck
// it already holds.
void QuintrelGameOffline::init(int gameVariant, int maxPoint) {
    variant = gameVariant;
    gameMaxPoint = maxPoint;
    phase = GamePhase::GameStart;
    roundPlayerCards = {};
    playedCards.clear();
    remainCards.clear();
    for (auto& suits : playerOutSuit) suits.clear();
    for (auto& suits : quintrelRequintrelCardSuits) suits.clear();
    biddingPoints = {};
    biddingSuits = {};
    biddingTypes = {};
    roundStartIndex = -1;
    turnWinnerIndex = -1;
    gameWinnerIndex = -1;
    roundPoints = {};
    gamePoints = {};
}

// Handles one phase per call, so a caller can read the getters between transitions. In a waiting
// phase it hands the move to the bot rules without checking which seat is to act, so a human move
// has to arrive through takeAction() instead of this call.
void QuintrelGameOffline::next() {
    switch (phase) {
    case GamePhase::GameStart: newRound(); break;
    case GamePhase::RoundStart:
    case GamePhase::BiddingStart: phase = GamePhase::DealCard; break;
    case GamePhase::DealCard: phase = variant != 0 ? GamePhase::BiddingActive : GamePhase::TrumpShow; break;
    case GamePhase::TrumpShow: phase = GamePhase::TrumpShowPlayerActive; break;
    case GamePhase::TrumpSelection: phase = GamePhase::TrumpSelectionPlayerActive; break;
    case GamePhase::TrumpShowPlayerActive:
    case GamePhase::TrumpSelectionPlayerActive:
    case GamePhase::TurnPlayerActive:
    case GamePhase::TurnLast:
    case GamePhase::BiddingActive: takeAction(true); break;
    case GamePhase::TrumpShowPlayerAction:
    case GamePhase::TrumpSelectionPlayerAction: {
        const bool firstRound = phase == GamePhase::TrumpShowPlayerAction;
        // The take has already put the turned-up card in the taker's hand. The rest must be dealt
        // before the pair check, which needs all eight cards of each seat.
        if (hasTrump) {
            phase = GamePhase::TrumpTaken;
            dealRemainingCards();
            checkQuintrelRequintrel();
        } else if (actionCount > 3) {
            // Clearing the count gives the round's first player the first word again in the second
            // round of offers. Four more passes there abandon the round.
            actionCount = 0;
            phase = firstRound ? GamePhase::TrumpSelection : GamePhase::RoundEnd;
        } else {
            phase = firstRound ? GamePhase::TrumpShowPlayerActive : GamePhase::TrumpSelectionPlayerActive;
        }
        break;
    }
    case GamePhase::TrumpTaken:
    case GamePhase::BiddingEnd:
        phase = GamePhase::TurnPlayerActive;
        // totalTurns is still 0, so this opens the first trick and scores nothing. It also clears
        // the actionCount left from trump taking; otherwise the seat after the taker would lead.
        newTurn();
        break;
    case GamePhase::TurnPlayerAction:
        if (actionCount > 3) {
            phase = GamePhase::TurnEnd;
            newTurn();
        } else {
            phase = GamePhase::TurnPlayerActive;
        }
        break;
    case GamePhase::TurnEnd:
        // totalTurns counts opened tricks. After the seventh it stands at 8, so the eighth is
        // played in the TurnLast phases; after the eighth it is 9 and the round is scored.
        if (totalTurns == 8) {
            phase = GamePhase::TurnLast;
            actionCount = 0;
        } else if (totalTurns >= 9) {
            phase = GamePhase::RoundEnd;
            checkRoundWinner();
        } else {
            phase = GamePhase::TurnPlayerActive;
        }
        break;
    case GamePhase::TurnLastAction:
        if (actionCount >= 4) {
            phase = GamePhase::TurnEnd;
            newTurn();
        } else {
            phase = GamePhase::TurnLast;
        }
        break;
    case GamePhase::BiddingAction: continueBidding(); break;
    case GamePhase::RoundEnd:
        // A round that nobody took or bid on still has -1 here and adds nothing to the game score.
        if (roundWinnerIndex != -1) checkGameWinner();
        if (gameWinnerIndex != -1) {
            phase = GamePhase::GameEnd;
            ++totalRounds;
        } else {
            newRound();
        }
        break;
    case GamePhase::GameEnd: break;
    }
}

// Clears the round state and deals at once: the later DealCard phase moves no cards.
void QuintrelGameOffline::newRound() {
    ++totalRounds;
    phase = variant == 0 ? GamePhase::RoundStart : GamePhase::BiddingStart;
    if (variant == 1) {
        biddingPoints = {};
        biddingSuits = {};
        biddingTypes = {};
    }

    roundPlayerCards = {};
    // An empty first slot means that no deck has been fetched yet. Later rounds shuffle the same
    // array in place.
    if (shuffleCards[0] == nullptr) shuffleCards = cardManager.getRandomCards(random);
    else CardManager::Shuffle(shuffleCards, random);

    remainCards.assign(shuffleCards.begin(), shuffleCards.end());
    playedCards.clear();
    roundPoints = {};
    announceGeneraleIndex = -1;
    roundWinnerIndex = -1;
    trickWinTime = actionCount = totalTurns = trickWinOnAnnouncer = 0;
    hasTrump = capot = generale = false;
    biddingMorvaskType = BiddingMorvaskType::None;
    for (auto& suits : playerOutSuit) suits.clear();
    for (auto& suits : quintrelRequintrelCardSuits) suits.clear();
    suitsCounter = {};

    // The opening moves on one seat per round, also after an abandoned one: -1 gives 0, and 3
    // wraps to 0.
    roundStartIndex = (roundStartIndex + 1) % MAX_PLAYERS;
    turnStartPosition = roundStartIndex;

    // Packets of 3, then 2, then (all but classic) 3 cards, to each seat from the round's first player.
    std::size_t position = 0;
    // position runs on across the calls, so their order is the order of the deck. In variant 0
    // with seat 2 starting, seats 2, 3, 0 and 1 first get cards 1-3, 4-6, 7-9 and 10-12.
    auto deal = [&](std::size_t firstSlot, std::size_t count) {
        for (int i = 0; i < MAX_PLAYERS; ++i) {
            Hand& hand = roundPlayerCards[static_cast<std::size_t>((roundStartIndex + i) % MAX_PLAYERS)];
            for (std::size_t slot = firstSlot; slot < firstSlot + count; ++slot) hand[slot] = shuffleCards[position++];
        }
    };
    if (variant == 0) {
        trumpSuit = shuffleCards[0]->suit;
        position = 1;  // the turned-up card stays on the table
        deal(0, 3);
        deal(3, 2);
    } else {
        biddingPoint = 0;
        biddingTrump = CardSuit::None;
        morvaskMode = MorvaskMode::None;
        biddingPassCounter = 0;
        trumpSuit = CardSuit::None;
        deal(0, 3);
        deal(3, 2);
        deal(5, 3);
    }
}

// The turned-up card and four hands of five use positions 0 to 20, so dealing resumes at 21. The
// taker's slot 5 is filled, so that seat gets two cards and the others three: 2 + 9 = 11, ending
// at position 31. This deal goes from seat 0, not from the round's first player.
void QuintrelGameOffline::dealRemainingCards() {
    std::size_t position = 21;
    for (int seat = 0; seat < MAX_PLAYERS; ++seat) {
        Hand& hand = roundPlayerCards[static_cast<std::size_t>(seat)];
        for (std::size_t slot = seat == trumpTakerIndex ? 6 : 5; slot < 8; ++slot) hand[slot] = shuffleCards[position++];
    }
}

// Closes the finished trick and opens the next. scoreTrick() reads the trick's points and winner,
// so it must run before the resets; it also makes the winner the starting seat, which actionCount
// 0 then puts on lead.
void QuintrelGameOffline::newTurn() {
    updateHighCardSemiHighCard();
    if (totalTurns > 0) scoreTrick();
    actionCount = 0;
    ++totalTurns;
    turnPoint = 0;
    turnWinnerIndex = -1;
    turnTotalCard = 0;
    turnCards = {};
}

CardList QuintrelGameOffline::getPlayerCards(int seat) const {
    CardList cards;
    for (const Card* card : roundPlayerCards[static_cast<std::size_t>(seat)])
        if (card != nullptr) cards.push_back(card);
    return cards;
}

// Slots are copied as they stand, nulls included: the second group in variant 0 is empty until
// trump is taken, and played cards leave gaps.
CardList QuintrelGameOffline::getDealtCards(int index, int seat) const {
    const Hand& hand = roundPlayerCards[static_cast<std::size_t>(seat)];
    return index == 0 ? CardList(hand.begin(), hand.begin() + 5) : CardList(hand.begin() + 5, hand.end());
}

bool QuintrelGameOffline::acceptsHumanAction(ActionType actionType, int bid) const {
    // Only seat 0 is the human; the server never leaves the engine waiting on a bot.
    if (seatToAct() != 0) return false;
    switch (phase) {
    case GamePhase::TrumpShowPlayerActive:
    case GamePhase::TrumpSelectionPlayerActive: return actionType == ActionType::Take || actionType == ActionType::Pass;
    case GamePhase::TurnPlayerActive:
    case GamePhase::TurnLast: return actionType == ActionType::Play;
    case GamePhase::BiddingActive:
        switch (actionType) {
        case ActionType::Pass: return true;
        case ActionType::Bid:
            // Over a standing 100, a bid of 110 is accepted while 100 and 105 are refused. After a
            // Morvask no higher bid is possible.
            return std::ranges::find(BIDDING_VALUES, bid) != BIDDING_VALUES.end() && morvaskMode == MorvaskMode::None &&
                   bid > biddingPoint;
        case ActionType::Morvask: return canMorvask();
        case ActionType::Remorvask: return canRemorvask();
        default: return false;
        }
    default: return false;
    }
}

bool QuintrelGameOffline::takeAction(ActionType actionType, std::optional<std::string_view> s, int bid) {
    // A refusal here keeps the record of the previous action, while one in the applying overload
    // below clears it.
    if (!acceptsHumanAction(actionType, bid)) return false;

    CardSuit suit = CardSuit::None;
    BiddingMorvaskType type = BiddingMorvaskType::None;
    const bool hasText = s.has_value() && !s->empty();
    if (hasText) {
        switch ((*s)[0]) {
        case 'C': suit = CardSuit::Club; break;
        case 'D': suit = CardSuit::Diamond; break;
        case 'H': suit = CardSuit::Heart; break;
        case 'S': suit = CardSuit::Spade; break;
        case 'N': type = BiddingMorvaskType::SansAtout; break;
        case 'A': type = BiddingMorvaskType::ToutAtout; break;
        default: break;  // "T" is the suit contract's letter, which needs a suit
        }
    }

    switch (actionType) {
    case ActionType::Take:
        // A take without text means the turned-up suit, which can be taken in the first round
        // only; later the suit has to be named.
        if (!hasText) {
            if (phase != GamePhase::TrumpShowPlayerActive) return false;
            suit = trumpSuit;
        }
        return takeAction(ActionType::Take, nullptr, suit, 0, BiddingMorvaskType::None);
    case ActionType::Play:
        return takeAction(ActionType::Play, s ? cardManager.getCard(*s) : nullptr, CardSuit::None, 0,
                          BiddingMorvaskType::None);
    case ActionType::Bid: return takeAction(ActionType::Bid, nullptr, suit, bid, type);
    default: return takeAction(actionType, nullptr, CardSuit::None, 0, type);
    }
}

// The record is cleared first, so a refused action leaves action at None and lastPlayerId at -1,
// with phase and actionCount unchanged.
bool QuintrelGameOffline::takeAction(ActionType actionType, const Card* card, CardSuit suit, int bid,
                                     BiddingMorvaskType type) {
    action = ActionType::None;
    lastPlayerId = -1;
    playedCard = nullptr;
    quintrel = requintrel = false;

    switch (phase) {
    case GamePhase::TrumpShowPlayerActive:
    case GamePhase::TrumpSelectionPlayerActive:
        if (actionType == ActionType::Take && !doTake(suit)) return false;
        break;
    case GamePhase::BiddingActive:
        if (!recordBidding(actionType, suit, bid, type)) return false;
        break;
    case GamePhase::TurnPlayerActive:
    case GamePhase::TurnLast:
        if (card == nullptr || !doPlay(card)) return false;
        playedCard = card;
        break;
    default: return false;
    }

    // This must be read before actionCount grows, or it would name the next seat.
    lastPlayerId = seatToAct();
    ++actionCount;
    phase = static_cast<GamePhase>(static_cast<int>(phase) + 1);
    action = actionType;
    return true;
}

} // namespace Com::Ombrix::ServerOffline::Quintrel
