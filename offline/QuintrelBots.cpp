// The bots' decisions: trump taking, bidding and card play. Everything but the last-resort random
// card is deterministic and reads only the bot's own hand and what the table has seen.
#include "offline/QuintrelGameOffline.h"

#include <algorithm>

namespace Com::Ombrix::ServerOffline::Quintrel {

namespace {

// Highest first: the loops over these values stop at the first one that does not exceed the
// current bid, so the order must stay descending.
constexpr std::array<int, 3> InitBidValues = {100, 90, 80};

// None shares index 0 with Club, so callers must pass a real suit.
std::size_t SuitIndex(CardSuit suit) { return static_cast<std::size_t>(CardHelper::getIndexOfSuit(suit)); }

bool IsTenOrAce(const Card* card) { return card->rank == CardRank::Ten || card->rank == CardRank::Ace; }

// The weakest (or strongest) of the cards of a suit, ranked with the given trump; the first wins ties.
const Card* Extreme(const CardList& cards, CardSuit suit, CardSuit trump, int sign) {
    // The sign turns the comparison round: Seven against Ace gives -1, and times -1 that is 1, so
    // the Seven replaces the Ace as weakest. Without a card of the suit the result is null. The
    // list itself must hold no null pointers.
    const Card* best = nullptr;
    for (const Card* card : cards)
        if (card->suit == suit && (best == nullptr || CardManager::compare(*card, *best, trump) * sign > 0)) best = card;
    return best;
}
const Card* Weakest(const CardList& cards, CardSuit suit, CardSuit trump) { return Extreme(cards, suit, trump, -1); }
const Card* Strongest(const CardList& cards, CardSuit suit, CardSuit trump) { return Extreme(cards, suit, trump, 1); }

} // namespace

// Turns the current phase into one decision and submits it through the takeAction overload that
// carries the details, whose result it returns. A phase without a decision submits nothing and
// gives false.
bool QuintrelGameOffline::takeAction(bool isNPC) {
    switch (phase) {
    case GamePhase::TrumpShowPlayerActive: {
        const Card* turnedUp = shuffleCards[0];
        // The turned-up card is passed along so that it counts as part of the hand.
        if (shouldChooseTrump(turnedUp->suit, turnedUp))
            return takeAction(ActionType::Take, nullptr, turnedUp->suit, 0, BiddingMorvaskType::None);
        return pass();
    }
    // The turned-up suit is left out here, and no extra card is counted. The first suit that
    // qualifies is taken, even if a later one is stronger.
    case GamePhase::TrumpSelectionPlayerActive:
        for (CardSuit suit : CardHelper::CardSuitArray)
            if (suit != shuffleCards[0]->suit && shouldChooseTrump(suit, nullptr))
                return takeAction(ActionType::Take, nullptr, suit, 0, BiddingMorvaskType::None);
        return pass();
    case GamePhase::BiddingActive: return morvaskMode != MorvaskMode::None ? pass() : chooseBid();
    case GamePhase::TurnPlayerActive:
        return takeAction(ActionType::Play, chooseCard(), CardSuit::None, 0, BiddingMorvaskType::None);
    // No choice is made on the last turn: the front card is played, so the current player must
    // still hold one.
    case GamePhase::TurnLast:
        return takeAction(ActionType::Play, getCurrentPlayerCards().front(), CardSuit::None, 0, BiddingMorvaskType::None);
    default: return false;
    }
}

bool QuintrelGameOffline::pass() { return takeAction(ActionType::Pass, nullptr, CardSuit::None, 0, BiddingMorvaskType::None); }

bool QuintrelGameOffline::bid(int value, CardSuit suit, BiddingMorvaskType type) {
    return takeAction(ActionType::Bid, nullptr, suit, value, type);
}

// ---- Hand facts ----

const Card* QuintrelGameOffline::getCard(int seat, CardRank rank, CardSuit suit) const {
    // Slots of a hand can be null, so each loop over roundPlayerCards tests the pointer first.
    for (const Card* card : roundPlayerCards[static_cast<std::size_t>(seat)])
        if (card != nullptr && card->rank == rank && card->suit == suit) return card;
    return nullptr;
}

int QuintrelGameOffline::countCardsOfSuit(int seat, CardSuit suit) const {
    return static_cast<int>(std::ranges::count_if(roundPlayerCards[static_cast<std::size_t>(seat)],
                                                  [suit](const Card* c) { return c != nullptr && c->suit == suit; }));
}

// Scores as under a suit contract with the given trump. In a side suit Ace and Ten make 21, while
// Ace, King, Queen and Jack make 20, so the bidding tests for more than 20 mean holding both Ace
// and Ten.
int QuintrelGameOffline::calculatePointOfSuit(int seat, CardSuit suit, CardSuit trump) const {
    int points = 0;
    for (const Card* card : roundPlayerCards[static_cast<std::size_t>(seat)])
        if (card != nullptr && card->suit == suit) points += CardManager::getPoint(*card, trump, BiddingMorvaskType::None);
    return points;
}

// Suits come in the order in which they first appear in the hand, unlike the helpers that walk
// CardSuitArray, so the position of cards in the hand can decide which suit is tried first.
std::vector<CardSuit> QuintrelGameOffline::getAllSuits(int seat) const {
    std::vector<CardSuit> suits;
    for (const Card* card : roundPlayerCards[static_cast<std::size_t>(seat)])
        if (card != nullptr) AddOnce(suits, card->suit);
    return suits;
}

std::vector<CardSuit> QuintrelGameOffline::sideSuits(int seat, CardSuit trump) const {
    std::vector<CardSuit> suits = getAllSuits(seat);
    std::erase(suits, trump);
    return suits;
}

std::vector<CardSuit> QuintrelGameOffline::getSuitHasHighCardAndSemiHighCard(int seat, CardRank high, CardRank semi) const {
    std::vector<CardSuit> suits;
    for (CardSuit suit : CardHelper::CardSuitArray)
        if (holds(seat, high, suit) && holds(seat, semi, suit)) suits.push_back(suit);
    return suits;
}

std::vector<CardSuit> QuintrelGameOffline::getSuitContainRank(int seat, CardRank rank) const {
    std::vector<CardSuit> suits;
    for (CardSuit suit : CardHelper::CardSuitArray)
        if (holds(seat, rank, suit)) suits.push_back(suit);
    return suits;
}

// ---- Trump taking (classic) ----

bool QuintrelGameOffline::shouldChooseTrump(CardSuit suit, const Card* trumpCard) const {
    // The Jack is required; with the Nine three cards are enough, without it four. A turned-up
    // Nine with Jack and Seven in hand makes three cards and is taken.
    int count = trumpCard != nullptr ? 1 : 0;
    bool jack = trumpCard != nullptr && trumpCard->rank == CardRank::Jack;
    bool nine = trumpCard != nullptr && trumpCard->rank == CardRank::Nine;
    for (const Card* card : roundPlayerCards[static_cast<std::size_t>(seatToAct())]) {
        if (card == nullptr || card->suit != suit) continue;
        ++count;
        jack = jack || card->rank == CardRank::Jack;
        nine = nine || card->rank == CardRank::Nine;
    }
    return jack && count >= (nine ? 3 : 4);
}

// ---- Bidding (Morvask) ----

bool QuintrelGameOffline::chooseBid() {
    // From 130 on the bot passes whatever it holds. Below that, the choice depends on who in the
    // team has already bid: a seat outbid by its partner considers raising its own contract, and a
    // seat that has not bid supports its partner.
    if (biddingPoint >= 130) return pass();
    const auto seat = static_cast<std::size_t>(seatToAct());
    const auto partner = (seat + 2) % MAX_PLAYERS;
    const int own = biddingPoints[seat];
    const int partnerBid = biddingPoints[partner];
    if (own != 0) return partnerBid != 0 && own < partnerBid ? bidOverrideTeam() : bidInitTeam();
    // Support needs a trump suit to count cards in, so a partner's ToutAtout or SansAtout bid
    // leads to an independent bid instead.
    return partnerBid != 0 && biddingTypes[partner] == BiddingMorvaskType::None ? bidFollowTeam() : bidInitTeam();
}

bool QuintrelGameOffline::bidOverrideTeam() {
    const auto seat = static_cast<std::size_t>(seatToAct());
    const int own = biddingPoints[seat];
    // The new bid may exceed the seat's earlier one by at most 40. After an own bid of 80, a
    // current 110 can still become 120, but at 120 the test is 120 >= 130 and the bot passes.
    if ((own == 80 || own == 90 || own == 100) && own + 40 >= biddingPoint + 10 && canBidOverride(own))
        return bid(biddingPoint + 10, biddingSuits[seat], biddingTypes[seat]);
    return pass();
}

// Decides whether to raise by 10 in the partner's suit. The number of cards held in that suit
// selects the rule, and more of them ask for less strength elsewhere; with none the bot passes.
bool QuintrelGameOffline::bidFollowTeam() {
    const int seat = seatToAct();
    const auto partner = static_cast<std::size_t>((seat + 2) % MAX_PLAYERS);
    const CardSuit t = biddingSuits[partner];
    const auto pts = [&](CardSuit s) { return calculatePointOfSuit(seat, s, t); };
    const auto anySuit = [&](const auto& suits, auto predicate) { return std::ranges::any_of(suits, predicate); };
    const bool jackOrNine = holds(seat, CardRank::Jack, t) || holds(seat, CardRank::Nine, t);

    bool raise = false;
    switch (countCardsOfSuit(seat, t)) {
    case 1:
        // A single trump must be the Jack or Nine, backed by a side suit with both Ace and Ten.
        raise = jackOrNine &&
                anySuit(sideSuits(seat, t), [&](CardSuit s) { return holds(seat, CardRank::Ace, s) && pts(s) > 20; });
        break;
    case 2: {
        std::vector<CardSuit> aces;
        for (CardSuit s : CardHelper::CardSuitArray)
            if (s != t && holds(seat, CardRank::Ace, s)) aces.push_back(s);
        int acePoints = 0;
        for (CardSuit s : aces) acePoints += pts(s);
        // The trump suit is included in the first two tests: Nine and Ten of trumps give 14 + 10 =
        // 24 and are enough alone. The last test accepts two side Aces, which already bring 22.
        raise = anySuit(CardHelper::CardSuitArray, [&](CardSuit s) { return pts(s) > 20; }) ||
                (jackOrNine &&
                 anySuit(CardHelper::CardSuitArray, [&](CardSuit s) { return pts(s) >= 11 && holds(seat, CardRank::Ace, s); })) ||
                (aces.size() >= 2 && acePoints >= 22);
        break;
    }
    case 3: {
        // A suit counts as empty when it brings no points, so Seven, Eight and Nine of a side suit
        // count just like holding none of it.
        const auto empty = std::ranges::count_if(CardHelper::CardSuitArray, [&](CardSuit s) { return pts(s) == 0; });
        raise = empty >= 2 && anySuit(CardHelper::CardSuitArray, [&](CardSuit s) { return pts(s) > 10; });
        break;
    }
    case 4: raise = true; break;
    default: break;
    }
    return raise ? bid(biddingPoint + 10, t, biddingTypes[partner]) : pass();
}

// Looks for the highest opening value the hand supports, then for a raise of 10 in a suit of its
// own, and passes if neither is found.
bool QuintrelGameOffline::bidInitTeam() {
    const int seat = seatToAct();
    // With no bid yet the floor of 70 lets 80 be tried. With 80 on the table, 80 no longer exceeds
    // the floor and only 100 and 90 are left.
    const int floor = biddingPoint == 0 ? 70 : biddingPoint;

    // Only the seat that starts the round considers contracts without a single trump suit, and it
    // does so before any suit bid. At equal value SansAtout is tried before ToutAtout.
    if (seat == roundStartIndex && floor < 100) {
        for (int value : InitBidValues) {
            if (value <= floor) break;
            if (canBidToutAtoutOrSansAtout(BiddingMorvaskType::SansAtout, value))
                return bid(value, CardSuit::None, BiddingMorvaskType::SansAtout);
            if (canBidToutAtoutOrSansAtout(BiddingMorvaskType::ToutAtout, value))
                return bid(value, CardSuit::None, BiddingMorvaskType::ToutAtout);
        }
    }

    int value = 0;
    CardSuit suit = CardSuit::None;
    // Returns the first suit in CardSuitArray that meets the value, with None as the sign that no
    // suit does.
    const auto firstSuit = [&](int v) {
        for (CardSuit s : CardHelper::CardSuitArray)
            if (canBidTrump(s, v)) return s;
        return CardSuit::None;
    };
    // 250 is tested whatever the current bid, while the ordinary values need a floor below 100.
    if ((suit = firstSuit(250)) != CardSuit::None) {
        value = 250;
    } else if (floor < 100) {
        for (int v : InitBidValues) {
            if (v <= floor) break;
            if ((suit = firstSuit(v)) != CardSuit::None) {
                value = v;
                break;
            }
        }
    }

    if (value != 0) return bid(value, suit, BiddingMorvaskType::None);
    // The hand is measured against the current bid and then bids 10 more: one that meets the rule
    // for 100 bids 110. At 110 or 120 canBidTrump has no rule for the value, so the bot passes.
    if (biddingPoint > 80) {
        if (const CardSuit s = firstSuit(biddingPoint); s != CardSuit::None)
            return bid(biddingPoint + 10, s, BiddingMorvaskType::None);
    }
    return pass();
}

// Tells whether the hand meets the rule for a value with t as trump. J and N stand for holding its
// Jack and Nine, m for the number of trumps, and strength outside trumps comes from the side
// suits. Values without a rule give false.
bool QuintrelGameOffline::canBidTrump(CardSuit t, int value) const {
    const int seat = seatToAct();
    const bool J = holds(seat, CardRank::Jack, t);
    const bool N = holds(seat, CardRank::Nine, t);
    const int m = countCardsOfSuit(seat, t);
    const std::vector<CardSuit> sides = sideSuits(seat, t);
    const auto pts = [&](CardSuit s) { return calculatePointOfSuit(seat, s, t); };
    // The Ace of a side suit is worth 11 on its own, so it needs no other scoring card beside it.
    const auto aceWith11 = [&](CardSuit s) { return pts(s) >= 11 && holds(seat, CardRank::Ace, s); };
    const auto anySide = [&](auto predicate) { return std::ranges::any_of(sides, predicate); };

    switch (value) {
    case 80:
        // Long trumps are enough by themselves. Shorter ones, such as the Jack with two others,
        // must be backed by a side Ace.
        if ((J || N) && m >= 5) return true;
        if (J && N && m >= 4) return true;
        if ((J && N && m >= 2) || (J && m >= 3) || (N && m >= 4)) return anySide(aceWith11);
        return false;
    case 90:
        if (J && m >= 5) return true;
        if ((J && N && m >= 3) || ((J || N) && m >= 4))
            return anySide(aceWith11) || anySide([&](CardSuit s) { return pts(s) >= 21; });
        return false;
    case 100: {
        // Jack, Nine and a third trump are the minimum for 100; the tests after this one need
        // fewer side points as the trumps grow longer.
        if (!(J && N && m >= 3)) return false;
        // With only three trumps, two different side suits must help: one with an Ace and another
        // with both Ace and Ten.
        for (CardSuit s : sides)
            if (aceWith11(s) && anySide([&](CardSuit o) { return o != s && pts(o) >= 21; })) return true;
        if (m < 4) return false;
        if (anySide([&](CardSuit s) { return pts(s) >= 21; })) return true;
        // With four trumps, two side Aces are accepted even when neither has its Ten, since 11 +
        // 11 = 22.
        int sum = 0;
        int aces = 0;
        for (CardSuit s : sides) {
            sum += pts(s);
            aces += holds(seat, CardRank::Ace, s) ? 1 : 0;
        }
        if (sum >= 22 && aces >= 2) return true;
        return m >= 5 && anySide(aceWith11);
    }
    case 250:
        // The hand must consist of trumps and one side suit, with that suit's Ace and Ten. The
        // size of sides is tested before sides[0] is read, so this order must be kept.
        return J && N && m >= 5 && getAllSuits(seat).size() == 2 && sides.size() == 1 &&
               holds(seat, CardRank::Ace, sides[0]) && holds(seat, CardRank::Ten, sides[0]);
    default: return false;
    }
}

// Judges a contract without a single trump suit by counting suits that hold the two top ranks:
// Jack and Nine under ToutAtout, Ace and Ten under SansAtout. S lists the suits with both ranks
// and K those with the higher one, so S is always part of K. Without one full pair the answer is
// false.
bool QuintrelGameOffline::canBidToutAtoutOrSansAtout(BiddingMorvaskType mode, int value) const {
    const int seat = seatToAct();
    const bool allTrumps = mode == BiddingMorvaskType::ToutAtout;
    const CardRank high = allTrumps ? CardRank::Jack : CardRank::Ace;
    const CardRank semi = allTrumps ? CardRank::Nine : CardRank::Ten;
    const std::vector<CardSuit> S = getSuitHasHighCardAndSemiHighCard(seat, high, semi);
    const std::vector<CardSuit> K = getSuitContainRank(seat, high);
    if (S.empty()) return false;
    const auto n = [&](CardSuit s) { return countCardsOfSuit(seat, s); };
    const auto someOfS = [&](auto predicate) { return std::ranges::any_of(S, predicate); };
    const std::size_t countSuits = getAllSuits(seat).size();

    switch (value) {
    case 80: {
        // One pair is enough if its suit has a third card and the top rank is held in three suits,
        // for example Ace, Ten and Seven of one suit plus two more Aces for SansAtout. Only the
        // first suit of S is tested for length.
        if (n(S.front()) > 2 && K.size() > 2) return true;
        if (S.size() <= 1) return false;
        if (someOfS([&](CardSuit s) { return n(s) > 2; })) return true;
        if (countSuits != 4) return false;
        if (K.size() > 2) return true;
        const std::vector<CardSuit> K2 = getSuitContainRank(seat, semi);
        if (K2.size() <= 2) return false;
        // At least three suits must hold the lower of the two ranks together with another card.
        return std::ranges::count_if(K2, [&](CardSuit s) { return n(s) > 1; }) > 2;
    }
    case 90:
        if (S.size() > 1) {
            // Under SansAtout this holds for any two pairs, as the Ace is part of each. Under
            // ToutAtout a suit with Jack and Nine needs its Ace as well.
            if (someOfS([&](CardSuit s) { return holds(seat, CardRank::Ace, s); })) return true;
            if (K.size() > 2) return true;
        }
        if (K.size() < 2) return false;
        return someOfS([&](CardSuit s) { return n(s) > 3; });
    case 100:
        // The size test comes first because S[0] and S[1] are read after it. Otherwise three pairs
        // are needed, whatever the lengths.
        if (S.size() == 2 && K.size() == 3 && n(S[0]) == 3 && n(S[1]) == 3) return true;
        return S.size() > 2;
    default: return false;
    }
}

bool QuintrelGameOffline::canBidOverride(int own) const {
    // With 100 the rule needs a current bid of 130, from which chooseBid always passes.
    if (own != 80 && own != 90) return false;
    const int seat = seatToAct();
    const CardSuit t = biddingSuits[static_cast<std::size_t>(seat)];
    const std::vector<CardSuit> sides = sideSuits(seat, t);
    const auto pts = [&](CardSuit s) { return calculatePointOfSuit(seat, s, t); };
    // Ace and Ten alone give 21 and are not enough; adding the Jack gives 23.
    if (std::ranges::any_of(sides, [&](CardSuit s) { return pts(s) > 21; })) return true;

    std::vector<CardSuit> aces;
    for (CardSuit s : sides)
        if (holds(seat, CardRank::Ace, s)) aces.push_back(s);
    if (aces.size() == 3) {
        for (std::size_t i = 0; i < aces.size(); ++i)
            for (std::size_t j = i + 1; j < aces.size(); ++j)
                if (pts(aces[i]) + pts(aces[j]) > 21) return true;
        return false;
    }
    // Two side Aces already bring 11 + 11 = 22.
    if (aces.size() == 2) return pts(aces[0]) + pts(aces[1]) > 21;
    const std::size_t countSuits = getAllSuits(seat).size();
    // With one side suit, more than 9 points means holding its Ace or Ten, as King, Queen and Jack
    // together give exactly 9. With two side suits, one must hold both Ace and Ten.
    if (countSuits == 2) return std::ranges::any_of(sides, [&](CardSuit s) { return pts(s) > 9; });
    if (countSuits == 3) return std::ranges::any_of(sides, [&](CardSuit s) { return pts(s) > 20; });
    return false;
}

// ---- Card memory ----

CardSuit QuintrelGameOffline::memoryTrump(CardSuit suit) const {
    // Gives the trump to compare with inside one suit. Under ToutAtout a suit is its own trump,
    // which makes compare use the trump order for it; None makes compare use the plain order.
    switch (biddingMorvaskType) {
    case BiddingMorvaskType::ToutAtout: return suit;
    case BiddingMorvaskType::SansAtout: return CardSuit::None;
    default: return trumpSuit;
    }
}

// Finds the highest rank of a suit still in remainCards, or the highest one under the given card.
// The card itself is left out because it compares as 0. None means that nothing is left.
CardRank QuintrelGameOffline::strongestRemaining(CardSuit suit, const Card* below) const {
    const CardSuit trump = memoryTrump(suit);
    const Card* best = nullptr;
    for (const Card* card : remainCards) {
        if (card->suit != suit || (below != nullptr && CardManager::compare(*card, *below, trump) >= 0)) continue;
        if (best == nullptr || CardManager::compare(*card, *best, trump) > 0) best = card;
    }
    return best != nullptr ? best->rank : CardRank::None;
}

// Keeps, for each suit, the two highest ranks still in play. Before the first trick they are set
// from the contract; afterwards they change only when a trick removes them. The cards of that
// trick must already be gone from remainCards, or the old rank would be found again.
void QuintrelGameOffline::updateHighCardSemiHighCard() {
    if (totalTurns == 0) {
        for (std::size_t i = 0; i < 4; ++i) {
            const CardSuit suit = CardHelper::getSuitOfIndex(static_cast<int>(i));
            const bool trumpOrder = memoryTrump(suit) == suit && suit != CardSuit::None;
            highCards[i] = trumpOrder ? CardRank::Jack : CardRank::Ace;
            semiHighCards[i] = trumpOrder ? CardRank::Nine : CardRank::Ten;
        }
        return;
    }
    const auto trickHolds = [this](CardRank rank, CardSuit suit) {
        return std::ranges::any_of(turnCards, [&](const Card* c) { return c != nullptr && c->rank == rank && c->suit == suit; });
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const CardSuit suit = CardHelper::getSuitOfIndex(static_cast<int>(i));
        if (trickHolds(highCards[i], suit)) highCards[i] = strongestRemaining(suit, nullptr);
    }
    // This needs its own pass after the high ranks, since the second rank is searched below the
    // new high one. When a plain Ace is played, Ten becomes high and equals the old second rank,
    // which then moves to King.
    for (std::size_t i = 0; i < 4; ++i) {
        const CardSuit suit = CardHelper::getSuitOfIndex(static_cast<int>(i));
        if (!trickHolds(semiHighCards[i], suit) && semiHighCards[i] != highCards[i]) continue;
        const Card* high = nullptr;
        // strongestRemaining needs a card, not a rank, to compare with. A high rank of None
        // matches no card and makes the second rank None too.
        for (const Card& card : cardManager.cards())
            if (card.suit == suit && card.rank == highCards[i]) high = &card;
        semiHighCards[i] = high != nullptr ? strongestRemaining(suit, high) : CardRank::None;
    }
}

// Takes both the cards already counted in suitsCounter and the seat's own from the total, leaving
// those in the other hands.
int QuintrelGameOffline::getRemainCard(int seat, CardSuit suit) const {
    return MAX_CARD - suitsCounter[SuitIndex(suit)] - countCardsOfSuit(seat, suit);
}

// True only when both opponents, the seats one and three places on, are recorded as out of the
// suit. The partner's holding plays no part.
bool QuintrelGameOffline::isClearSuit(int seat, CardSuit suit) const {
    const auto lacks = [&](int s) {
        const auto& suits = playerOutSuit[static_cast<std::size_t>(s % MAX_PLAYERS)];
        return std::ranges::find(suits, suit) != suits.end();
    };
    return lacks(seat + 1) && lacks(seat + 3);
}

// ---- Card play ----

const Card* QuintrelGameOffline::randomCard(const CardList& cards) {
    // The list must not be empty, and the drawn number must stay below its size.
    return cards[static_cast<std::size_t>(random.Range(0, static_cast<int>(cards.size())))];
}

const Card* QuintrelGameOffline::chooseCard() {
    const int seat = seatToAct();
    return actionCount == 0 ? chooseLeadingCard(seat) : chooseFollowingCard(seat);
}

// Picks the card that opens a trick. While an opponent may still hold trumps, top trumps and
// well-spread side suits come first; once both are out of trumps, or without a trump suit, any
// master card is led.
const Card* QuintrelGameOffline::chooseLeadingCard(int seat) {
    const CardList hand = getPlayerCards(seat);
    const std::vector<CardSuit> suits = getAllSuits(seat);

    if (biddingMorvaskType == BiddingMorvaskType::None && !isClearSuit(seat, trumpSuit)) {
        if (const Card* master = getCard(seat, getHighCardRank(trumpSuit), trumpSuit)) return master;
        // A side master is led only if four or more cards of its suit are in other hands, which
        // makes it likelier that opponents must follow instead of trumping.
        for (CardSuit s : suits)
            if (s != trumpSuit && getRemainCard(seat, s) >= 4)
                if (const Card* master = getCard(seat, getHighCardRank(s), s)) return master;
        // A low trump is led to keep the second-highest one, unless that is the only trump held.
        if (const Card* semi = getCard(seat, getSemiHighCardRank(trumpSuit), trumpSuit)) {
            const Card* weakest = Weakest(hand, trumpSuit, trumpSuit);
            if (weakest != semi) return weakest;
        }
        CardSuit shortest = CardSuit::None;
        int fewest = MAX_CARD + 1;
        for (CardSuit s : CardHelper::CardSuitArray) {
            if (s == trumpSuit) continue;
            if (const int n = countCardsOfSuit(seat, s); n < fewest) {
                fewest = n;
                shortest = s;
            }
        }
        const Card* weakest = Weakest(hand, shortest, CardSuit::None);
        // Weakest gives null for a suit with no cards, so the pointer is tested before its rank. A
        // Ten is worth 10 points and is not led here; the cheapest card of the hand goes instead.
        if (weakest != nullptr && weakest->rank != CardRank::Ten) return weakest;
        return getMinimumPointCard(hand);
    }

    // Under a suit contract this part is reached only when both opponents are out of trumps. Own
    // trumps are then held back, and None excludes no suit under the other contracts.
    const CardSuit x = biddingMorvaskType == BiddingMorvaskType::None ? trumpSuit : CardSuit::None;
    for (CardSuit s : suits)
        if (s != x)
            if (const Card* master = getCard(seat, getHighCardRank(s), s)) return master;
    // No opponent can follow here, so even the weakest card cannot be beaten within its suit.
    for (CardSuit s : suits)
        if (s != x && isClearSuit(seat, s)) return Weakest(hand, s, CardSuit::None);
    for (CardSuit s : CardHelper::CardSuitArray)
        if (s != x)
            if (const Card* weakest = Weakest(hand, s, CardSuit::None)) return weakest;
    // Reached when every card left is a trump.
    return randomCard(hand);
}

const Card* QuintrelGameOffline::chooseFollowingCard(int seat) {
    const CardList offered = getPlayableCards();
    const CardSuit L = turnCards[0]->suit;
    const int partner = (seat + 2) % MAX_PLAYERS;

    bool flag = false;
    // The partner played two actions earlier, so at least two cards must be down before
    // turnCards[actionCount - 2] can be read.
    if (actionCount >= 2 && getCurrentWinningTrick() == partner) {
        const Card* partnerCard = turnCards[static_cast<std::size_t>(actionCount - 2)];
        const CardRank h = getHighCardRank(L);
        // The partner's card is the master of the led suit if it has the top rank, or the second
        // rank while this bot holds the top one itself. As last player the bot needs no such
        // proof, since nobody can beat the partner any more.
        const bool master = partnerCard->suit == L &&
                            (partnerCard->rank == h || (partnerCard->rank == getSemiHighCardRank(L) && holds(seat, h, L)));
        flag = master || actionCount == 3;
    }

    const Card* card = countCardsOfSuit(seat, L) > 0 ? followSameSuit(seat, L, flag, offered)
                                                     : followDifferentSuit(seat, flag, offered);
    // The helpers return null when they find no candidate, so an offered card is drawn instead.
    return card != nullptr ? card : randomCard(offered);
}

// Chooses among cards of the led suit. The flag says that the partner is expected to win the
// trick, which turns the aim from winning to adding points or saving strong cards.
const Card* QuintrelGameOffline::followSameSuit(int seat, CardSuit L, bool flag, const CardList& offered) const {
    const CardRank h = getHighCardRank(L);
    const CardRank sm = getSemiHighCardRank(L);
    const bool trumpLed = L == trumpSuit;
    const Card* master = getCard(seat, h, L);
    const Card* semi = getCard(seat, sm, L);
    const Card* weakest = Weakest(offered, L, trumpSuit);
    const Card* strongest = Strongest(offered, L, trumpSuit);

    if (!isClearSuit(seat, trumpSuit)) {
        if (flag && !trumpLed) {
            if (getRemainCard((seat + 2) % MAX_PLAYERS, L) < 4) {
                if (semi != nullptr) return semi;
                if (master != nullptr) return master;
            }
            return weakest;
        }
        // Holding the second-highest trump, the bot saves it and plays low; otherwise it gives its
        // strongest trump to the partner's trick.
        if (flag) return semi == nullptr ? strongest : weakest;
        if (trumpLed) return master != nullptr ? master : weakest;
        // The master may still lose to a trump already played, so it is checked against the
        // current winner.
        if (getRemainCard(seat, L) > 3 && master != nullptr && canWinCurrentTrick(master)) return master;
        if (actionCount == 3)
            if (const Card* winner = getCardWinCurrentTrick(seat, L)) return winner;
        return weakest;
    }

    // From here both opponents are known to be out of trumps, so they cannot trump a master.
    if (!flag) return master != nullptr ? master : weakest;
    if (trumpLed) return weakest;
    if (getRemainCard(seat, L) <= 2) return semi != nullptr ? semi : strongest;
    // With more than two cards of the suit elsewhere, the second-highest card is kept for later.
    return semi != nullptr ? weakest : strongest;
}

const Card* QuintrelGameOffline::followDifferentSuit(int seat, bool flag, const CardList& offered) const {
    if (flag) {
        const CardSuit p = turnCards[static_cast<std::size_t>(actionCount - 2)]->suit;
        // This bot has no card of the led suit, so holding cards of p means that the partner won
        // with another suit, a trump.
        if (countCardsOfSuit(seat, p) > 1) {
            const Card* best = nullptr;
            for (CardSuit s : getAllSuits(seat)) {
                if (s == p) continue;
                const Card* semi = getCard(seat, getSemiHighCardRank(s), s);
                // compare gives 0 for two different plain suits, so the first candidate stays.
                if (semi != nullptr && (best == nullptr || CardManager::compare(*semi, *best, trumpSuit) > 0)) best = semi;
            }
            if (best != nullptr) return best;
        }
        if (actionCount == 3) {
            // Second-highest ranks are tried before the highest, which gives points to the
            // partner's trick while keeping masters as long as possible.
            for (auto rankOf : {&QuintrelGameOffline::getSemiHighCardRank, &QuintrelGameOffline::getHighCardRank}) {
                const Card* best = nullptr;
                // Starting at -1 lets a card worth 0 be chosen.
                int bestPoints = -1;
                for (CardSuit s : CardHelper::CardSuitArray) {
                    const Card* card = getCard(seat, (this->*rankOf)(s), s);
                    if (card == nullptr) continue;
                    if (const int points = CardManager::getPoint(*card, trumpSuit, biddingMorvaskType); points > bestPoints) {
                        best = card;
                        bestPoints = points;
                    }
                }
                if (best != nullptr) return best;
            }
        }
    }
    if (const Card* card = getLowestGroupCard(offered)) return card;
    return getMinimumPointCard(offered);
}

// Finds a cheap discard outside trumps, trying the shortest suits first and, at equal length, the
// lower suit index. Ten with Seven is skipped because a pair must have no Ten or Ace, while Ace,
// Eight and Seven qualify and give the Seven. Null means no suit qualifies, for example when only
// trumps are offered.
const Card* QuintrelGameOffline::getLowestGroupCard(const CardList& offered) const {
    std::array<CardList, 4> groups;
    for (const Card* card : offered)
        if (card->suit != trumpSuit) groups[SuitIndex(card->suit)].push_back(card);
    std::size_t largest = 0;
    for (const CardList& group : groups) largest = std::max(largest, group.size());

    for (std::size_t n = 1; n <= largest; ++n) {
        for (const CardList& group : groups) {
            if (group.size() != n) continue;
            CardList plain;
            std::ranges::copy_if(group, std::back_inserter(plain), [](const Card* c) { return !IsTenOrAce(c); });
            // A singleton or a pair qualifies only whole; a longer group needs two low cards.
            if ((n <= 2 && plain.size() == n) || (n >= 3 && plain.size() >= 2))
                return Weakest(plain, plain.front()->suit, trumpSuit);
        }
    }
    return nullptr;
}

const Card* QuintrelGameOffline::getMinimumPointCard(const CardList& offered) const {
    const Card* best = nullptr;
    int bestPoints = 0;
    for (const Card* card : offered) {
        const int points = CardManager::getPoint(*card, trumpSuit, biddingMorvaskType);
        // The strict comparison keeps the first of equally cheap cards; only an empty list gives
        // null.
        if (best == nullptr || points < bestPoints) {
            best = card;
            bestPoints = points;
        }
    }
    return best;
}

bool QuintrelGameOffline::canWinCurrentTrick(const Card* card) const {
    // A card of another plain suit compares as 0 and so does not win.
    return CardManager::compare(*card, *turnCards[static_cast<std::size_t>(winningPosition())], trumpSuit) > 0;
}

const Card* QuintrelGameOffline::getCardWinCurrentTrick(int seat, CardSuit suit) const {
    const Card* winning = turnCards[static_cast<std::size_t>(winningPosition())];
    // Starting from the winning card means that only cards beating it can replace it, and the
    // strongest of them is kept: against a plain Queen, King and Ace give the Ace. An unchanged
    // pointer means that none wins.
    const Card* current = winning;
    for (const Card* card : roundPlayerCards[static_cast<std::size_t>(seat)])
        if (card != nullptr && card->suit == suit && CardManager::compare(*card, *current, trumpSuit) > 0) current = card;
    return current != winning ? current : nullptr;
}

} // namespace Com::Ombrix::ServerOffline::Quintrel
