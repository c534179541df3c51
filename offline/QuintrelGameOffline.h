/*
 * Declares a card game engine that is driven from outside: next() moves it on or lets a bot act,
 * and the human's action comes in through the text form of takeAction(). Both paths work on the
 * same phase, hands and counters, so a caller reads the getters between steps. init() starts a
 * game, and the first next() deals its first round. After an accepted action, the action,
 * lastPlayerId and playedCard fields describe it until another action replaces them. Cards are
 * plain pointers and are looked up in a hand by address, so a card passed in must be the same
 * object that was dealt.
 */
#pragma once

#include "offline/CardManager.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace Com::Ombrix::ServerOffline::Quintrel {

// The numbers matter. takeAction() adds 1 to a waiting phase to reach its result phase: 3 to 4, 6
// to 7, 9 to 10, 12 to 13 and 17 to 18. A new phase must not split these pairs.
enum class GamePhase {
    GameStart = 0, RoundStart = 1, TrumpShow = 2, TrumpShowPlayerActive = 3, TrumpShowPlayerAction = 4,
    TrumpSelection = 5, TrumpSelectionPlayerActive = 6, TrumpSelectionPlayerAction = 7, TrumpTaken = 8,
    TurnPlayerActive = 9, TurnPlayerAction = 10, TurnEnd = 11, TurnLast = 12, TurnLastAction = 13, RoundEnd = 14,
    GameEnd = 15, BiddingStart = 16, BiddingActive = 17, BiddingAction = 18, BiddingEnd = 19, DealCard = 20
};
const char* GamePhaseName(GamePhase phase);

enum class ActionType { None = 0, Take = 1, Pass = 2, Play = 3, Bid = 4, Morvask = 5, Remorvask = 6 };

enum class GameVariant { Quintrel = 0, Morvask = 1 };

// In checkRoundWinner() Morvask multiplies the contract by 2 and Remorvask by 3. Remorvask is open
// only to the bidding team, as an answer to Morvask.
enum class MorvaskMode { None = 0, Morvask = 1, Remorvask = 2 };

// QuintrelRequintrel is added for each pair and LastTurnBonus to the eighth trick. WinAll,
// Generale, LooseGenerale and TrumpTakerLose replace a team's trick points instead of adding to
// them.
struct Score {
    static constexpr int QuintrelRequintrel = 20;
    static constexpr int TrumpTakerWin = 82;
    static constexpr int TrumpTakerLose = 162;
    static constexpr int WinAll = 250;
    static constexpr int Generale = 1000;
    static constexpr int LooseGenerale = 660;
    static constexpr int LastTurnBonus = 10;
};

using CardList = std::vector<const Card*>;
using Hand = std::array<const Card*, 8>;
using TeamPoints = std::array<int, 2>;

// One game of Quintrel for four seats, moved on one phase at a time. Seat 0 is the human; seat s is
// followed by (s + 1) mod 4 and plays for team s mod 2. The bots decide inside next().
class QuintrelGameOffline {
public:
    static constexpr int MAX_PLAYERS = 4;
    static constexpr int MAX_CARD = 8;
    static constexpr int BIDDING_GENERALE_POINT = 1000;
    // Keep the values ascending, because getMaxBidding() returns the last one.
    static constexpr std::array<int, 11> BIDDING_VALUES = {80, 90, 100, 110, 120, 130, 140, 150, 160, 250, 1000};

    // Both arguments are kept as references and have to outlive the game.
    QuintrelGameOffline(const CardManager& cardManager, IRandomSource& random);

    void init(int variant, int gameMaxPoint);
    void next();

    // The bot entry: the seat to act decides by the bot rules.
    bool takeAction(bool isNPC);
    // The human entry: seat 0's action as the client sends it (s: a card name, a suit or a bid type letter).
    bool takeAction(ActionType actionType, std::optional<std::string_view> s, int bid);
    // Applies an action for the seat to act.
    bool takeAction(ActionType actionType, const Card* card, CardSuit suit, int bid, BiddingMorvaskType type);

    GamePhase getPhase() const { return phase; }
    int getVariant() const { return variant; }
    int getGameWinnerIndex() const { return gameWinnerIndex; }
    const TeamPoints& getGamePoints() const { return gamePoints; }
    const TeamPoints& getRoundPoints() const { return roundPoints; }
    int getRoundWinnerIndex() const { return roundWinnerIndex; }
    CardSuit getTrumpSuit() const { return trumpSuit; }
    int getBiddingPosition() const { return biddingPosition; }
    int getBiddingPoint() const { return biddingPoint; }
    CardSuit getBiddingTrump() const { return biddingTrump; }
    MorvaskMode getMorvaskMode() const { return morvaskMode; }
    BiddingMorvaskType getBiddingMorvaskType() const { return biddingMorvaskType; }
    int getMaxBidding() const { return BIDDING_VALUES.back(); }
    bool isGenerale() const { return generale; }
    int getLastPlayerId() const { return lastPlayerId; }
    ActionType getAction() const { return action; }
    const Card* getPlayedCard() const { return playedCard; }
    const Card* getInvalidCard() const { return invalidCard; }
    bool isQuintrel() const { return quintrel; }
    bool isRequintrel() const { return requintrel; }
    int getRoundStartIndex() const { return roundStartIndex; }
    int getTurnStartPosition() const { return turnStartPosition; }
    // With start 3 and two actions done, (3 + 2) mod 4 gives seat 1. During bidding actionCount
    // can pass 4, and the modulo keeps the seat in range.
    int getActivePlayerId() const { return (turnStartPosition + actionCount) % MAX_PLAYERS; }
    // Holds from the fourth play until newTurn() clears the count, so it has to be read before the
    // following next().
    bool isLastCardInCurrentTurn() const { return actionCount == 4; }
    // Null until the first round is dealt. In variant 0 this is the turned-up card.
    const Card* getTrumpCard() const { return shuffleCards[0]; }
    CardList getPlayerCards(int seat) const;
    CardList getCurrentPlayerCards() const { return getPlayerCards(getActivePlayerId()); }
    // Index 0: the five cards of slots 0 to 4; any other index: the three of slots 5 to 7.
    CardList getDealtCards(int index, int seat) const;

    // Trick rules, for the seat to act.
    bool doPlay(const Card* card);
    CardList getPlayableCards() const;
    bool isPartnerWin() const;
    int getCurrentWinningTrick() const;

    // Bidding and scoring.
    bool canMorvask() const;
    bool canRemorvask() const;
    // The list must hold no null entries, as each card is read. getPlayerCards() drops empty
    // slots, getDealtCards() does not.
    static bool hasQuintrelRequintrel(const CardList& cards, CardSuit suit);
    static int calculatePoint(int point);

private:
    friend class QuintrelGameOfflineTestAccess;

    // Engine (QuintrelGameOffline.cpp).
    void newRound();
    void dealRemainingCards();
    void newTurn();
    bool acceptsHumanAction(ActionType actionType, int bid) const;
    int seatToAct() const { return getActivePlayerId(); }

    // Trick rules (QuintrelRules.cpp).
    int winningPosition() const;
    void playCard(const Card* card);
    void detectQuintrelRequintrel(const Card* card);
    static void AddOnce(std::vector<CardSuit>& suits, CardSuit suit);
    bool doTake(CardSuit suit);
    bool recordBidding(ActionType actionType, CardSuit suit, int bid, BiddingMorvaskType type);
    void continueBidding();
    void endBidding();
    void checkQuintrelRequintrel();
    void scoreTrick();
    void checkRoundWinner();
    void checkGameWinner();

    // Bots (QuintrelBots.cpp).
    bool shouldChooseTrump(CardSuit suit, const Card* trumpCard) const;
    bool chooseBid();
    bool bid(int value, CardSuit suit, BiddingMorvaskType type);
    bool pass();
    bool bidOverrideTeam();
    bool bidFollowTeam();
    bool bidInitTeam();
    bool canBidTrump(CardSuit t, int value) const;
    bool canBidToutAtoutOrSansAtout(BiddingMorvaskType mode, int value) const;
    bool canBidOverride(int own) const;
    int countCardsOfSuit(int seat, CardSuit suit) const;
    int calculatePointOfSuit(int seat, CardSuit suit, CardSuit trump) const;
    std::vector<CardSuit> getAllSuits(int seat) const;
    std::vector<CardSuit> getSuitHasHighCardAndSemiHighCard(int seat, CardRank high, CardRank semi) const;
    std::vector<CardSuit> getSuitContainRank(int seat, CardRank rank) const;
    bool holds(int seat, CardRank rank, CardSuit suit) const { return getCard(seat, rank, suit) != nullptr; }
    const Card* getCard(int seat, CardRank rank, CardSuit suit) const;
    std::vector<CardSuit> sideSuits(int seat, CardSuit trump) const;

    const Card* chooseCard();
    const Card* chooseLeadingCard(int seat);
    const Card* chooseFollowingCard(int seat);
    const Card* followSameSuit(int seat, CardSuit L, bool flag, const CardList& offered) const;
    const Card* followDifferentSuit(int seat, bool flag, const CardList& offered) const;
    const Card* getLowestGroupCard(const CardList& offered) const;
    const Card* getMinimumPointCard(const CardList& offered) const;
    bool canWinCurrentTrick(const Card* card) const;
    const Card* getCardWinCurrentTrick(int seat, CardSuit suit) const;
    const Card* randomCard(const CardList& cards);
    void updateHighCardSemiHighCard();
    CardRank strongestRemaining(CardSuit suit, const Card* below) const;
    int getRemainCard(int seat, CardSuit suit) const;
    bool isClearSuit(int seat, CardSuit suit) const;
    CardRank getHighCardRank(CardSuit suit) const { return highCards[static_cast<std::size_t>(CardHelper::getIndexOfSuit(suit))]; }
    CardRank getSemiHighCardRank(CardSuit suit) const { return semiHighCards[static_cast<std::size_t>(CardHelper::getIndexOfSuit(suit))]; }
    CardSuit memoryTrump(CardSuit suit) const;

    const CardManager& cardManager;
    IRandomSource& random;

    int variant = 0;
    int gameMaxPoint = 0;
    GamePhase phase = GamePhase::GameStart;
    // A null slot is empty, either not dealt yet or already played. Cards keep their slot, so gaps
    // appear during play.
    std::array<Hand, MAX_PLAYERS> roundPlayerCards{};
    CardDeck shuffleCards{};
    // The current trick in play order: entry i belongs to seat (turnStartPosition + i) mod 4, and
    // the first turnTotalCard entries are set.
    std::array<const Card*, MAX_PLAYERS> turnCards{};
    int turnTotalCard = 0;
    int turnStartPosition = 0;
    // Counts takes, passes, bids and plays since the last reset, plus the seats that
    // continueBidding() skips.
    int actionCount = 0;
    int turnPoint = 0;
    // A position within the trick, not a seat. It is set when the fourth card falls and goes back
    // to -1 for the next trick.
    int turnWinnerIndex = -1;
    int totalTurns = 0;
    int roundStartIndex = -1;
    int totalRounds = 0;

    // Not fixed for the round in every contract: with ToutAtout each lead sets it to the led suit,
    // and with SansAtout play sets it to None.
    CardSuit trumpSuit = CardSuit::None;
    bool hasTrump = false;
    int trumpTakerIndex = -1;

    int biddingPoint = 0;
    CardSuit biddingTrump = CardSuit::None;
    // The seat of the standing bid. It carries over between rounds, so it has a meaning only while
    // biddingPoint is above 0.
    int biddingPosition = -1;
    BiddingMorvaskType biddingMorvaskType = BiddingMorvaskType::None;
    MorvaskMode morvaskMode = MorvaskMode::None;
    // Passes in a row; a bid, a Morvask or a Remorvask sets it back to 0.
    int biddingPassCounter = 0;
    std::array<int, MAX_PLAYERS> biddingPoints{};
    std::array<CardSuit, MAX_PLAYERS> biddingSuits{};
    std::array<BiddingMorvaskType, MAX_PLAYERS> biddingTypes{};
    // The seat that bid 1000 this round, or -1.
    int announceGeneraleIndex = -1;

    TeamPoints roundPoints{};
    TeamPoints gamePoints{};
    // Tricks won by team 0 only. After eight tricks, 0 means that team 1 took them all.
    int trickWinTime = 0;
    // Tricks won by the announcing seat itself; those of its partner do not count.
    int trickWinOnAnnouncer = 0;
    bool capot = false;
    bool generale = false;
    // A team, 0 or 1, or -1 while the round has no result.
    int roundWinnerIndex = -1;
    int gameWinnerIndex = -1;
    // The suits in which a seat held both Queen and King when the full hands were checked. Entries
    // stay after the cards are played, because scoring counts them at the end.
    std::array<std::vector<CardSuit>, MAX_PLAYERS> quintrelRequintrelCardSuits;

    CardList playedCards;
    CardList remainCards;
    std::array<int, 4> suitsCounter{};
    // Suits that a seat is known to lack, because it did not follow or because all eight cards of
    // the suit have been played.
    std::array<std::vector<CardSuit>, MAX_PLAYERS> playerOutSuit;
    std::array<CardRank, 4> highCards{};
    std::array<CardRank, 4> semiHighCards{};

    ActionType action = ActionType::None;
    int lastPlayerId = -1;
    const Card* playedCard = nullptr;
    // Describes the latest play only: quintrel marks the first card of a listed pair, requintrel
    // the second.
    bool quintrel = false;
    bool requintrel = false;
    const Card* invalidCard = nullptr;
};

} // namespace Com::Ombrix::ServerOffline::Quintrel
