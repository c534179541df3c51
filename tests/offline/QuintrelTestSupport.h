/*
 * Lets tests put the game into an exact state and control its shuffles. The access class writes
 * the game's fields directly and forwards to its internal methods, so a test must leave related
 * fields in agreement itself. StackedRandom stands in for the random source and replays draws
 * worked out in advance. Cards and C look names up in the one shared TestDeck, so cards can be
 * compared by pointer between hands, tricks and results.
 */
#pragma once

#include "offline/QuintrelGameOffline.h"

#include <algorithm>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace Com::Ombrix::ServerOffline::Quintrel {

// Reaches into the engine so a test can set up a table position directly.
class QuintrelGameOfflineTestAccess {
public:
    using G = QuintrelGameOffline;

    // Slots beyond the given cards stay null. The list must not be longer than a Hand.
    static void SetHand(G& g, int seat, const CardList& cards) {
        Hand hand{};
        for (std::size_t i = 0; i < cards.size(); ++i) hand[i] = cards[i];
        g.roundPlayerCards[static_cast<std::size_t>(seat)] = hand;
    }
    // A trick in progress, led by `leader`; the seat to act is the one after the cards given.
    static void SetTrick(G& g, int leader, const CardList& cards) {
        // The action count ends up equal to the cards down, which moves the turn on from the
        // leader: leader 2 with two cards leaves seat 0 to act.
        g.turnStartPosition = leader;
        g.turnCards = {};
        g.turnTotalCard = 0;
        g.actionCount = 0;
        for (const Card* c : cards) {
            g.turnCards[static_cast<std::size_t>(g.turnTotalCard++)] = c;
            ++g.actionCount;
        }
    }
    static void SetContract(G& g, CardSuit trump, BiddingMorvaskType type = BiddingMorvaskType::None) {
        g.trumpSuit = trump;
        g.biddingMorvaskType = type;
        // Set even when the suit is None, since a SansAtout contract is settled without a trump
        // suit.
        g.hasTrump = true;
    }
    static void SetPhase(G& g, GamePhase phase) { g.phase = phase; }
    // The card of the seat to act, played into the trick as the apply entry does.
    static bool Play(G& g, const Card* card) {
        // A refused card leaves the counter alone, so the same seat is still to act.
        if (!g.doPlay(card)) return false;
        ++g.actionCount;
        return true;
    }
    static void SetActionCount(G& g, int count) { g.actionCount = count; }
    static void SetRoundStart(G& g, int seat) { g.roundStartIndex = g.turnStartPosition = seat; }
    // Cards played in earlier tricks of the round.
    static void MarkPlayed(G& g, const CardList& cards) {
        // Keeps the three records in step: the card leaves the remaining list, joins the played
        // ones and counts for its suit. Seven clubs marked bring the club counter up by 7.
        for (const Card* c : cards) {
            std::erase(g.remainCards, c);
            g.playedCards.push_back(c);
            ++g.suitsCounter[static_cast<std::size_t>(CardHelper::getIndexOfSuit(c->suit))];
        }
    }
    static void SetOutSuits(G& g, int seat, std::vector<CardSuit> suits) { g.playerOutSuit[static_cast<std::size_t>(seat)] = suits; }
    static void StartRoundMemory(G& g) {
        g.remainCards.clear();
        for (const Card& c : g.cardManager.cards()) g.remainCards.push_back(&c);
        // The high cards are worked out while the turn counter is 0, and only then does the
        // counter move to the first trick. Played cards and suit counters are not reset here, so
        // call this on a freshly initialised game.
        g.totalTurns = 0;
        g.updateHighCardSemiHighCard();
        g.totalTurns = 1;
    }
    static void UpdateMemory(G& g) { g.updateHighCardSemiHighCard(); }
    static CardRank High(const G& g, CardSuit s) { return g.getHighCardRank(s); }
    static CardRank Semi(const G& g, CardSuit s) { return g.getSemiHighCardRank(s); }
    static void SetBidding(G& g, int point, int position, CardSuit trump, BiddingMorvaskType type,
                           MorvaskMode mode = MorvaskMode::None) {
        g.biddingPoint = point;
        g.biddingPosition = position;
        g.biddingTrump = trump;
        g.biddingMorvaskType = type;
        g.morvaskMode = mode;
        // A negative position means nobody has bid, so there is no seat record to fill. Otherwise
        // the standing bid is also stored as that seat's own.
        if (position >= 0) {
            const auto s = static_cast<std::size_t>(position);
            g.biddingPoints[s] = point;
            g.biddingSuits[s] = trump;
            g.biddingTypes[s] = type;
        }
    }
    // Records what a seat has bid without touching the standing bid.
    static void SetSeatBid(G& g, int seat, int point, CardSuit suit, BiddingMorvaskType type = BiddingMorvaskType::None) {
        const auto s = static_cast<std::size_t>(seat);
        g.biddingPoints[s] = point;
        g.biddingSuits[s] = suit;
        g.biddingTypes[s] = type;
    }

    // Scoring inputs of a finished round.
    struct RoundFacts {
        int variant = 0;
        TeamPoints cardPoints{};
        int tricksOfTeam0 = 4;
        int taker = 0;
        int bid = 0;
        MorvaskMode mode = MorvaskMode::None;
        int generaleSeat = -1;
        int tricksOfAnnouncer = 0;
        std::array<int, 4> pairsBySeat{};
    };
    static void ScoreRound(G& g, const RoundFacts& f) {
        g.variant = f.variant;
        g.roundPoints = f.cardPoints;
        g.trickWinTime = f.tricksOfTeam0;
        // One seat serves as both trump taker and bidder, so the same facts work for variants with
        // and without bidding.
        g.trumpTakerIndex = g.biddingPosition = f.taker;
        g.biddingPoint = f.bid;
        g.morvaskMode = f.mode;
        g.announceGeneraleIndex = f.generaleSeat;
        g.trickWinOnAnnouncer = f.tricksOfAnnouncer;
        // Cleared first, so that a flag seen afterwards comes from this round's scoring.
        g.capot = g.generale = false;
        // Only the number of entries is meant to matter here, so the same suit is repeated: a
        // count of 2 gives two hearts.
        for (std::size_t s = 0; s < 4; ++s) g.quintrelRequintrelCardSuits[s].assign(static_cast<std::size_t>(f.pairsBySeat[s]), CardSuit::Heart);
        g.checkRoundWinner();
    }
    static bool Capot(const G& g) { return g.capot; }
    static void SetGame(G& g, int maxPoint, TeamPoints game, TeamPoints round) {
        g.gameMaxPoint = maxPoint;
        g.gamePoints = game;
        g.roundPoints = round;
        g.gameWinnerIndex = -1;
    }
    static void CheckGameWinner(G& g) { g.checkGameWinner(); }

    static bool ShouldChooseTrump(const G& g, CardSuit suit, const Card* turnedUp) { return g.shouldChooseTrump(suit, turnedUp); }
    static bool CanBidTrump(const G& g, CardSuit suit, int value) { return g.canBidTrump(suit, value); }
    static bool CanBidToutAtoutOrSansAtout(const G& g, BiddingMorvaskType mode, int value) {
        return g.canBidToutAtoutOrSansAtout(mode, value);
    }
    static const Card* ChooseCard(G& g) { return g.chooseCard(); }
    static const Card* LowestGroupCard(const G& g) { return g.getLowestGroupCard(g.getPlayableCards()); }
    // This and the next two return references into the game, valid only while it lives.
    static const std::vector<CardSuit>& PairSuits(const G& g, int seat) { return g.quintrelRequintrelCardSuits[static_cast<std::size_t>(seat)]; }
    static const std::vector<CardSuit>& OutSuits(const G& g, int seat) { return g.playerOutSuit[static_cast<std::size_t>(seat)]; }
    static const Hand& HandOf(const G& g, int seat) { return g.roundPlayerCards[static_cast<std::size_t>(seat)]; }
};

// Answers a shuffle's draws so that it lays the deck out in a chosen order; after the script, each
// draw keeps the card in place.
class StackedRandom : public IRandomSource {
public:
    // Replays the swaps of a shuffle on a copy of the deck. If the first wanted card lies at 5,
    // the draw is 5 and the card from 0 moves to 5, where a later search finds it. The order must
    // hold distinct cards of this same deck object, as they are found by pointer.
    void Stack(const CardManager& deck, const CardList& order) {
        std::vector<const Card*> cards;
        for (const Card& c : deck.cards()) cards.push_back(&c);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto j = static_cast<std::size_t>(std::find(cards.begin(), cards.end(), order[i]) - cards.begin());
            _draws.push_back(static_cast<int>(j));
            std::swap(cards[i], cards[j]);
        }
        // The remaining positions swap with themselves. Each call thus queues one draw for each
        // card in the deck, and further calls line up further shuffles.
        for (std::size_t i = order.size(); i < cards.size(); ++i) _draws.push_back(static_cast<int>(i));
    }
    int Range(int min, int maxExclusive) override {
        ++_calls;
        // With min 0 this gives 0, 1, 2 and so on by call number, wrapping at the upper bound.
        // Scripted draws count as well, so after 32 of them a draw below 32 starts at 0 again.
        if (_draws.empty()) return (_calls - 1) % (maxExclusive - min) + min;
        const int draw = _draws.front();
        _draws.pop_front();
        return draw;
    }

private:
    std::deque<int> _draws;
    int _calls = 0;
};

// Built on first use and shared by all test files that include this header, which keeps card
// pointers comparable.
inline const CardManager& TestDeck() {
    static const CardManager deck;
    return deck;
}

// "JH 9H 7C" → the deck's cards.
inline CardList Cards(const std::string& names) {
    CardList cards;
    std::istringstream in(names);
    for (std::string name; in >> name;) cards.push_back(TestDeck().getCard(name));
    return cards;
}
inline const Card* C(const std::string& name) { return TestDeck().getCard(name); }

// Reverses Cards, with "-" for a null entry, so hands can be compared as readable text.
inline std::string Names(const CardList& cards) {
    std::string text;
    for (const Card* c : cards) text += (text.empty() ? "" : " ") + (c ? c->name : std::string("-"));
    return text;
}

} // namespace Com::Ombrix::ServerOffline::Quintrel
