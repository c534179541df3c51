// Trick rules, trump taking, bidding and scoring of the Quintrel engine.
#include "offline/QuintrelGameOffline.h"

#include <algorithm>

namespace Com::Ombrix::ServerOffline::Quintrel {

namespace {

std::size_t SuitIndex(CardSuit suit) { return static_cast<std::size_t>(CardHelper::getIndexOfSuit(suit)); }

bool IsQueenOrKing(const Card* card) { return card->rank == CardRank::Queen || card->rank == CardRank::King; }

bool HoldsSuit(const Hand& hand, CardSuit suit) {
    return std::ranges::any_of(hand, [suit](const Card* c) { return c != nullptr && c->suit == suit; });
}

} // namespace

void QuintrelGameOffline::AddOnce(std::vector<CardSuit>& suits, CardSuit suit) {
    if (std::ranges::find(suits, suit) == suits.end()) suits.push_back(suit);
}

// Keeps the best card so far and replaces it only when the comparison is negative, so an equal
// result leaves the earlier card winning. The result counts from the trick's first card and is
// also 0 for an empty trick, so callers have to look at turnTotalCard themselves.
int QuintrelGameOffline::winningPosition() const {
    int winning = 0;
    for (int i = 1; i < turnTotalCard; ++i)
        if (CardManager::compare(*turnCards[static_cast<std::size_t>(winning)], *turnCards[static_cast<std::size_t>(i)],
                                 trumpSuit) < 0)
            winning = i;
    return winning;
}

// The checks come before the card moves, so a refused card leaves the hands and the trick as they
// were.
bool QuintrelGameOffline::doPlay(const Card* card) {
    quintrel = requintrel = false;
    const Hand& hand = roundPlayerCards[static_cast<std::size_t>(seatToAct())];
    // The null test is needed: played slots are null, so searching the hand for a null card would
    // succeed.
    if (card == nullptr || std::ranges::find(hand, card) == hand.end()) return false;

    if (turnTotalCard > 0) {
        const CardSuit led = turnCards[0]->suit;
        if (card->suit != led) {
            // A seat holding the led suit must follow it. One that cannot must play trump if it
            // has any, unless its partner is winning the trick; then it may discard freely.
            if (HoldsSuit(hand, led)) return false;
            if (card->suit != trumpSuit && HoldsSuit(hand, trumpSuit) && !isPartnerWin()) return false;
        }
    }

    // This has to precede playCard(), since the trick's winner and points are worked out with
    // trumpSuit. Followers keep the suit that the lead set.
    if (biddingMorvaskType == BiddingMorvaskType::ToutAtout && turnTotalCard == 0) trumpSuit = card->suit;
    if (biddingMorvaskType == BiddingMorvaskType::SansAtout) trumpSuit = CardSuit::None;
    else detectQuintrelRequintrel(card);

    // The pair check above counts the cards in the hand, so the card may leave it only now.
    playCard(card);
    return true;
}

// Lists the choices in order of duty: follow a plain suit, else beat the winning card, else play a
// lower trump, else anything. An empty trick allows the whole hand.
CardList QuintrelGameOffline::getPlayableCards() const {
    const CardList hand = getCurrentPlayerCards();
    if (turnTotalCard == 0) return hand;

    const Card& winning = *turnCards[static_cast<std::size_t>(winningPosition())];
    auto select = [&hand](auto predicate) {
        CardList cards;
        std::ranges::copy_if(hand, std::back_inserter(cards), predicate);
        return cards;
    };
    const auto beatsWinning = [&](const Card* c) { return CardManager::compare(*c, winning, trumpSuit) > 0; };
    const auto lowerTrump = [&](const Card* c) {
        return c->suit == trumpSuit && CardManager::compare(winning, *c, trumpSuit) > 0;
    };

    const CardSuit led = turnCards[0]->suit;
    // When trump is led this block is skipped, so a seat has to go higher if it can even while its
    // partner is winning.
    if (led != trumpSuit) {
        CardList following = select([led](const Card* c) { return c->suit == led; });
        if (!following.empty()) return following;
        if (isPartnerWin()) return hand;
    }
    if (CardList higher = select(beatsWinning); !higher.empty()) return higher;
    if (CardList lower = select(lowerTrump); !lower.empty()) return lower;
    return hand;
}

// Partners sit two places apart, so the third player's partner is at position 0 and the fourth
// player's at position 1. The first two players have no partner's card on the table yet.
bool QuintrelGameOffline::isPartnerWin() const {
    if (turnTotalCard == 2) return winningPosition() == 0;
    if (turnTotalCard == 3) return winningPosition() == 1;
    return false;
}

// Turns the winning position into a seat: position 2 in a trick started by seat 3 gives (2 + 3)
// mod 4 = 1. Below two cards it is the starting seat.
int QuintrelGameOffline::getCurrentWinningTrick() const {
    if (turnTotalCard < 2) return turnStartPosition;
    return (winningPosition() + turnStartPosition) % MAX_PLAYERS;
}

// Only a pair recorded by checkQuintrelRequintrel() counts. The played card is still in the hand
// here, so two held cards mean that it is the first of the pair and one means that it is the
// second.
void QuintrelGameOffline::detectQuintrelRequintrel(const Card* card) {
    if (!IsQueenOrKing(card)) return;
    const CardSuit suit = biddingMorvaskType == BiddingMorvaskType::ToutAtout ? card->suit : trumpSuit;
    const auto seat = static_cast<std::size_t>(seatToAct());
    if (card->suit != suit || std::ranges::find(quintrelRequintrelCardSuits[seat], suit) ==
                                  quintrelRequintrelCardSuits[seat].end())
        return;
    const auto held = std::ranges::count_if(roundPlayerCards[seat], [suit](const Card* c) {
        return c != nullptr && c->suit == suit && IsQueenOrKing(c);
    });
    quintrel = held == 2;
    requintrel = held == 1;
}

void QuintrelGameOffline::playCard(const Card* card) {
    const auto seat = static_cast<std::size_t>(seatToAct());
    *std::ranges::find(roundPlayerCards[seat], card) = nullptr;

    // The eighth card of a suit proves that no seat holds it any more, so it is marked for all
    // four.
    if (++suitsCounter[SuitIndex(card->suit)] == MAX_CARD)
        for (auto& suits : playerOutSuit) AddOnce(suits, card->suit);
    // Playing another suit shows that the seat has none of the led suit left.
    if (turnTotalCard > 0 && card->suit != turnCards[0]->suit) AddOnce(playerOutSuit[seat], turnCards[0]->suit);

    turnCards[static_cast<std::size_t>(turnTotalCard++)] = card;
    playedCards.push_back(card);
    std::erase(remainCards, card);

    // The fourth card settles the trick while trumpSuit is still the one it was played under. The
    // result waits in turnPoint and turnWinnerIndex until newTurn() scores it.
    if (turnTotalCard == MAX_PLAYERS) {
        turnPoint = 0;
        for (const Card* c : turnCards) turnPoint += CardManager::getPoint(*c, trumpSuit, biddingMorvaskType);
        turnWinnerIndex = winningPosition();
        if ((turnStartPosition + turnWinnerIndex) % MAX_PLAYERS == announceGeneraleIndex) ++trickWinOnAnnouncer;
    }
}

// Refuses before writing anything, so a bad suit changes no state.
bool QuintrelGameOffline::doTake(CardSuit suit) {
    // The first round can only take the turned-up suit; the second names any other.
    const CardSuit proposed = shuffleCards[0]->suit;
    const bool accepted = phase == GamePhase::TrumpShowPlayerActive ? suit == proposed
                                                                     : suit != CardSuit::None && suit != proposed;
    if (!accepted) return false;
    const int seat = seatToAct();
    trumpTakerIndex = seat;
    // Slot 5 is the first one free after the five dealt cards, and dealRemainingCards() skips it
    // for this seat.
    roundPlayerCards[static_cast<std::size_t>(seat)][5] = shuffleCards[0];
    hasTrump = true;
    trumpSuit = suit;
    return true;
}

// Testing biddingPoint first matters, because biddingPosition may still be -1 or belong to an
// earlier round. The parity test leaves only the bidder's opponents.
bool QuintrelGameOffline::canMorvask() const {
    return morvaskMode == MorvaskMode::None && biddingPoint > 0 && seatToAct() % 2 != biddingPosition % 2;
}

bool QuintrelGameOffline::canRemorvask() const {
    return morvaskMode == MorvaskMode::Morvask && seatToAct() % 2 == biddingPosition % 2;
}

// Stores the action without choosing the next phase, which is left to continueBidding(). A bid
// needs a suit or a contract type. The amount is not compared with the standing bid here, so
// callers must have done that.
bool QuintrelGameOffline::recordBidding(ActionType actionType, CardSuit suit, int bid, BiddingMorvaskType type) {
    const int seat = seatToAct();
    switch (actionType) {
    case ActionType::Pass: ++biddingPassCounter; return true;
    case ActionType::Bid: {
        if (type == BiddingMorvaskType::None && suit == CardSuit::None) return false;
        if (type == BiddingMorvaskType::None) biddingTrump = suit;
        biddingPassCounter = 0;
        biddingMorvaskType = type;
        biddingPosition = seat;
        biddingPoint = bid;
        if (bid == BIDDING_GENERALE_POINT) announceGeneraleIndex = seat;
        const auto s = static_cast<std::size_t>(seat);
        biddingPoints[s] = bid;
        biddingSuits[s] = biddingTrump;
        biddingTypes[s] = type;
        return true;
    }
    case ActionType::Morvask:
    case ActionType::Remorvask:
        morvaskMode = actionType == ActionType::Morvask ? MorvaskMode::Morvask : MorvaskMode::Remorvask;
        biddingPassCounter = 0;
        return true;
    default: return false;
    }
}

// Example: seat 0 bids 100 and seat 1 says Morvask, which sets the pass count to 0. Seat 2 passes,
// seat 3 is skipped as the doubler's partner, and a pass by seat 0 brings the count to 2 and ends
// the bidding. A Remorvask ends it at once.
void QuintrelGameOffline::continueBidding() {
    const bool generaleBid = biddingPoint == BIDDING_GENERALE_POINT;
    bool ends = false;
    bool skipNext = false;
    if (morvaskMode == MorvaskMode::Remorvask) {
        ends = true;
    } else if (morvaskMode == MorvaskMode::Morvask || generaleBid) {
        // After a double or a generale only the two opponents' answers count: skip the partner.
        skipNext = biddingPassCounter == 1;
        ends = biddingPassCounter >= 2;
    } else if (biddingPassCounter == 3 && biddingPoint > 0) {
        // Three passes in a row mean that everyone but the last bidder has declined.
        ends = true;
    } else if (biddingPassCounter == 4 && actionCount == 4) {
        phase = GamePhase::RoundEnd;  // nobody bid: the round is not played
        return;
    }

    if (ends) {
        endBidding();
        return;
    }
    // seatToAct() derives the seat from actionCount, so one extra step passes over a player.
    if (skipNext) ++actionCount;
    phase = GamePhase::BiddingActive;
}

// trumpSuit must be set before the pair check, which searches that suit. Clearing actionCount
// gives the lead to the round's first player, whoever won the bidding.
void QuintrelGameOffline::endBidding() {
    trumpSuit = biddingTrump;
    trumpTakerIndex = biddingPosition;
    actionCount = 0;
    hasTrump = true;
    checkQuintrelRequintrel();
    phase = GamePhase::BiddingEnd;
}

bool QuintrelGameOffline::hasQuintrelRequintrel(const CardList& cards, CardSuit suit) {
    return std::ranges::count_if(cards, [suit](const Card* c) { return c->suit == suit && IsQueenOrKing(c); }) == 2;
}

// Adds to the lists without looking for existing entries, so it must run once per round, after
// newRound() has cleared them and before any card is played. ToutAtout can record several suits
// and several seats, while SansAtout records none.
void QuintrelGameOffline::checkQuintrelRequintrel() {
    if (biddingMorvaskType == BiddingMorvaskType::SansAtout) return;
    for (int seat = 0; seat < MAX_PLAYERS; ++seat) {
        const CardList cards = getPlayerCards(seat);
        auto& suits = quintrelRequintrelCardSuits[static_cast<std::size_t>(seat)];
        if (biddingMorvaskType == BiddingMorvaskType::ToutAtout) {
            for (CardSuit suit : CardHelper::CardSuitArray)
                if (hasQuintrelRequintrel(cards, suit)) suits.push_back(suit);
        } else if (hasQuintrelRequintrel(cards, trumpSuit)) {
            suits.push_back(trumpSuit);
            return;  // the trump pair is held by one seat at most
        }
    }
}

// Needs a completed trick, since turnWinnerIndex is added to the old starting seat. Only after
// that may turnStartPosition move to the winner.
void QuintrelGameOffline::scoreTrick() {
    // newTurn() raises totalTurns after this call, so 8 here still means the eighth trick.
    if (totalTurns == MAX_CARD) turnPoint += Score::LastTurnBonus;
    const int winner = (turnStartPosition + turnWinnerIndex) % MAX_PLAYERS;
    roundPoints[static_cast<std::size_t>(winner % 2)] += turnPoint;
    if (winner % 2 == 0) ++trickWinTime;
    turnStartPosition = winner;
}

// Rounds to a multiple of 5: 1 to 3 go down to the ten, 4 and 6 to 8 become 5, and 9 goes up. So
// 83 gives 80, 84 and 88 give 85, and 89 gives 90.
int QuintrelGameOffline::calculatePoint(int point) {
    const int digit = point % 10;
    const int tens = point - digit;
    switch (digit) {
    case 0:
    case 5: return point;
    case 1:
    case 2:
    case 3: return tens;
    case 9: return tens + 10;
    default: return tens + 5;
    }
}

// Works in a fixed order: capot, generale, pair bonuses, contract, then rounding. The contract
// tests use unrounded points plus bonus, and the bonus joins the stored score only at the end.
void QuintrelGameOffline::checkRoundWinner() {
    if ((trickWinTime == 0 || trickWinTime == MAX_CARD) && (roundPoints[0] == 0 || roundPoints[1] == 0)) {
        capot = true;
        roundPoints[roundPoints[0] == 0 ? 1 : 0] = Score::WinAll;
    }

    bool generaleFailed = false;
    if (announceGeneraleIndex != -1) {
        const auto g = static_cast<std::size_t>(announceGeneraleIndex % 2);
        // The announcer must win all eight tricks alone; a single one taken by the partner makes
        // the generale fail.
        if (capot && trickWinOnAnnouncer == MAX_CARD) {
            generale = true;
            roundPoints[g] = Score::Generale;
        } else {
            generaleFailed = true;
            roundPoints[g] = 0;
            roundPoints[1 - g] = Score::LooseGenerale;
        }
    }

    TeamPoints bonus{};
    for (int seat = 0; seat < MAX_PLAYERS; ++seat)
        bonus[static_cast<std::size_t>(seat % 2)] +=
            Score::QuintrelRequintrel * static_cast<int>(quintrelRequintrelCardSuits[static_cast<std::size_t>(seat)].size());

    if (variant == 1) {
        int contract = generaleFailed ? Score::LooseGenerale : biddingPoint;
        if (morvaskMode == MorvaskMode::Remorvask) contract *= 3;
        else if (morvaskMode == MorvaskMode::Morvask) contract *= 2;
        const auto t = static_cast<std::size_t>(biddingPosition % 2);
        // With a bid of 100, 85 points and one pair make 105, so the bid holds: 85 + 100 = 185,
        // and the bonus brings 205. Without the pair 85 falls short, and the opponents get 100 +
        // 160 = 260. The test uses the plain bid, while the multiplied contract sets only the
        // payment.
        if (roundPoints[t] + bonus[t] < biddingPoint) {
            roundPoints[1 - t] = contract + 160;
            roundPoints[t] = 0;
            roundWinnerIndex = static_cast<int>(1 - t);
        } else {
            roundPoints[t] += contract;
            roundWinnerIndex = static_cast<int>(t);
            if (morvaskMode == MorvaskMode::Morvask) roundPoints[1 - t] = 0;
        }
    } else {
        if (!capot) {
            const auto tt = static_cast<std::size_t>(trumpTakerIndex % 2);
            // The taker's team needs 82 with its bonus. 62 points and a pair are enough, while 81
            // gives the opponents 162, which rounds to 160.
            if (roundPoints[tt] + bonus[tt] <= 81) {
                roundPoints[1 - tt] = Score::TrumpTakerLose;
                roundPoints[tt] = 0;
            }
        }
        roundWinnerIndex = roundPoints[1] + bonus[1] >= roundPoints[0] + bonus[0] ? 1 : 0;
    }

    // Rounding leaves the bonus out, and a team set to 0 keeps the bonus for its pairs.
    for (std::size_t team = 0; team < 2; ++team) roundPoints[team] = calculatePoint(roundPoints[team]) + bonus[team];
}

// A tie at or above the target decides nothing, so another round follows: with a target of 1000,
// 1010 to 1010 goes on, while 1010 to 990 ends the game for team 0. It must run once per scored
// round, because it adds to the totals.
void QuintrelGameOffline::checkGameWinner() {
    gamePoints[0] += roundPoints[0];
    gamePoints[1] += roundPoints[1];
    if (gamePoints[0] != gamePoints[1] && (gamePoints[0] >= gameMaxPoint || gamePoints[1] >= gameMaxPoint))
        gameWinnerIndex = gamePoints[0] > gamePoints[1] ? 0 : 1;
}

} // namespace Com::Ombrix::ServerOffline::Quintrel
