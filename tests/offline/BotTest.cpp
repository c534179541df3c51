/*
 * Checks the decisions of the offline game's bot: taking a trump suit, bidding, playing a card,
 * and keeping track of the cards that have fallen. The tests write hands, bids, contract and
 * tricks straight into a fresh game through the test access class, then ask for a decision and
 * compare it. Bidding and play are driven by tables whose rows each become a named test. In card
 * names 1 is the ten, so 1C is the ten of clubs.
 */
#include "tests/offline/QuintrelTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Com::Ombrix::ServerOffline::Quintrel {
namespace {

using TA = QuintrelGameOfflineTestAccess;
using T = BiddingMorvaskType;

// The hand and the turned-up card count together. In the last row the hand has three hearts with
// the jack but no nine, and the turned-up QH makes the four that are needed.
TEST(QuintrelBotTrump, ShouldChooseTrump) {
    struct Case { const char* hand; CardSuit suit; const char* turnedUp; bool take; };
    const Case cases[] = {
        {"9H 7H 8C 9C 1D", CardSuit::Heart, "JH", true},   // J and 9: three cards with the turned-up one
        {"JH 7H 8H 8C 9C", CardSuit::Heart, nullptr, false}, // J without 9 needs four
        {"JH 7H 8H QH 9C", CardSuit::Heart, nullptr, true},
        {"JH 9H 7C 8C 9D", CardSuit::Heart, nullptr, false},
        {"JH 9H 7H 8C 9D", CardSuit::Heart, nullptr, true},
        {"9H 7H 8H QH KH", CardSuit::Heart, nullptr, false}, // no jack
        {"JH 7H 8H 8C 9C", CardSuit::Heart, "QH", true},
    };
    for (const Case& c : cases) {
        StackedRandom random;
        QuintrelGameOffline g(TestDeck(), random);
        g.init(0, 500);
        TA::SetHand(g, 0, Cards(c.hand));
        EXPECT_EQ(TA::ShouldChooseTrump(g, c.suit, c.turnedUp ? C(c.turnedUp) : nullptr), c.take) << c.hand;
    }
}

// Seat 1 bids in a Morvask round after the given state; the bot's action is read back.
struct BidCase {
    // Also the suffix of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* hand;
    int current;
    // Partners sit two seats apart, so for seat 1 a bid from seat 3 is the partner's and one from
    // seat 0 an opponent's; -1 means nobody has bid.
    int bidder;
    CardSuit bidSuit;
    MorvaskMode mode;
    bool firstPlayer;
    ActionType action;
    // This and the two fields below are compared only when a bid is expected; rows that pass fill
    // them with 0, N and T::None.
    int bid;
    CardSuit suit;
    T type;
};
// Test names and failure messages show the case by its name.
void PrintTo(const BidCase& c, std::ostream* os) { *os << c.name; }

class QuintrelBotBidding : public ::testing::TestWithParam<BidCase> {};

TEST_P(QuintrelBotBidding, Chooses) {
    const BidCase& c = GetParam();
    StackedRandom random;
    QuintrelGameOffline g(TestDeck(), random);
    g.init(1, 1000);
    while (g.getPhase() != GamePhase::BiddingActive) g.next();
    // Round start and action count add up to 1 either way, 1 + 0 or 0 + 1, so the turn is seat 1's
    // whether or not it speaks first.
    TA::SetRoundStart(g, c.firstPlayer ? 1 : 0);
    TA::SetActionCount(g, c.firstPlayer ? 0 : 1);
    TA::SetHand(g, 1, Cards(c.hand));
    TA::SetBidding(g, c.current, c.bidder, c.bidSuit, T::None, c.mode);
    g.next();
    ASSERT_EQ(g.getPhase(), GamePhase::BiddingAction);
    EXPECT_EQ(g.getLastPlayerId(), 1);
    EXPECT_EQ(g.getAction(), c.action);
    if (c.action != ActionType::Bid) return;
    EXPECT_EQ(g.getBiddingPoint(), c.bid);
    EXPECT_EQ(g.getBiddingMorvaskType(), c.type);
    if (c.type == T::None) {
        EXPECT_EQ(g.getBiddingTrump(), c.suit);
    }
}

constexpr auto H = CardSuit::Heart;
constexpr auto N = CardSuit::None;
constexpr auto Pass = ActionType::Pass;
constexpr auto Bid = ActionType::Bid;
// PassesFrom130 and PassesAfterADouble hold the same strong hearts and differ in what already
// stands: a bid of 130, or 80 with the Morvask mode. A raise goes ten points over the partner's
// bid: 80 becomes 90 and 90 becomes 100.
INSTANTIATE_TEST_SUITE_P(
    Table, QuintrelBotBidding,
    ::testing::Values(
        BidCase{"OpensEightyWithJackNineAndTwo", "JH 9H 7H 8H KC QD 8S 7D", 0, -1, N, MorvaskMode::None, true, Bid, 80, H, T::None},
        BidCase{"PassesFrom130", "JH 9H 7H 8H AH 1H KH QH", 130, 0, CardSuit::Spade, MorvaskMode::None, false, Pass, 0, N, T::None},
        BidCase{"PassesAfterADouble", "JH 9H 7H 8H AH 1H KH QH", 80, 0, CardSuit::Spade, MorvaskMode::Morvask, false, Pass, 0, N, T::None},
        BidCase{"RaisesPartnersSuitWithFour", "7H 8H QH KH 7C 8C 7D 8D", 80, 3, H, MorvaskMode::None, false, Bid, 90, H, T::None},
        BidCase{"RaisesWithJackAndARichAce", "JH AC 1C 7D 8D 9S 7S 8S", 90, 3, H, MorvaskMode::None, false, Bid, 100, H, T::None},
        BidCase{"PassesWithoutSupport", "7C 8C 9C 7D 8D 9D 7S 8S", 80, 3, H, MorvaskMode::None, false, Pass, 0, N, T::None},
        BidCase{"GeneraleShapeBids250", "JH 9H 7H 8H QH AC 1C KC", 0, -1, N, MorvaskMode::None, false, Bid, 250, H, T::None},
        BidCase{"FirstPlayerNoTrumps", "AC 1C KC AD 1D AH 1H 7S", 0, -1, N, MorvaskMode::None, true, Bid, 100, N, T::SansAtout}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A trick position in a suit contract; the seat after the cards down chooses.
struct PlayCase {
    const char* name;
    CardSuit trump;
    // The seat to choose is the leader plus the cards down, modulo 4: leader 1 with three cards
    // gives 4 % 4, seat 0, so the row must fill that seat's hand.
    int leader;
    const char* trick;
    const char* earlier;  // cards of earlier tricks
    std::array<const char*, 4> hands;
    bool trumpClear;
    const char* expected;
};
// Test names and failure messages show the case by its name.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class QuintrelBotPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(QuintrelBotPlay, Chooses) {
    const PlayCase& c = GetParam();
    StackedRandom random;
    QuintrelGameOffline g(TestDeck(), random);
    g.init(0, 500);
    TA::SetContract(g, c.trump);
    TA::SetPhase(g, GamePhase::TurnPlayerActive);
    TA::StartRoundMemory(g);
    TA::MarkPlayed(g, Cards(c.earlier));
    TA::MarkPlayed(g, Cards(c.trick));
    TA::SetTrick(g, c.leader, Cards(c.trick));
    for (int s = 0; s < 4; ++s) TA::SetHand(g, s, Cards(c.hands[static_cast<std::size_t>(s)]));
    const int seat = g.getActivePlayerId();
    // Marks both opponents as out of trumps: for seat 2 these are 3 and 5 % 4, which is 1.
    if (c.trumpClear)
        for (int opponent : {seat + 1, seat + 3}) TA::SetOutSuits(g, opponent % 4, {c.trump});
    const Card* card = TA::ChooseCard(g);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name, c.expected);
}

// The two PartnerMaster rows differ only in seat 0's hand: with 8C 9C JC QC there the ten is
// given, with 8D the king. LeadsLowTrumpUnderTheNine keeps the nine back while JH, which beats it,
// has not fallen.
INSTANTIATE_TEST_SUITE_P(
    Table, QuintrelBotPlay,
    ::testing::Values(
        PlayCase{"LeadsJackOfTrumps", H, 0, "", "", {"7C JH 8D AS", "", "", ""}, false, "JH"},
        PlayCase{"LeadsSideMaster", H, 0, "", "", {"AS 7C 8D QH", "", "", ""}, false, "AS"},
        PlayCase{"LeadsLowTrumpUnderTheNine", H, 0, "", "", {"9H 7H 8C KD", "", "", ""}, false, "7H"},
        PlayCase{"VoidSuitFallsBackToFewestPoints", H, 0, "", "", {"7H 8H KC QC KD", "", "", ""}, false, "7H"},
        PlayCase{"TrumpClearLeadsLowFirstSuit", H, 0, "", "", {"KC 7C 8D", "", "", ""}, true, "7C"},
        PlayCase{"PartnerMasterFewOutsideGivesSecond", H, 0, "AC 7C", "", {"8C 9C JC QC", "", "1C KC 7H", ""}, false, "1C"},
        PlayCase{"PartnerMasterManyOutsideGivesWeakest", H, 0, "AC 7C", "", {"8D", "", "1C KC 7H", ""}, false, "KC"},
        PlayCase{"VoidRuffsWithCheapestTrump", H, 1, "AC", "", {"", "", "JH 7H 8D", ""}, false, "7H"},
        PlayCase{"FourthTakesWithStrongest", H, 1, "7D 9D JD", "", {"KD QD 7S", "", "", ""}, false, "KD"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The two low hearts form a group and the king of clubs stands alone; the lone card is chosen
// although it ranks higher.
TEST(QuintrelBotPlay, LowestGroupPrefersTheSingleton) {
    StackedRandom random;
    QuintrelGameOffline g(TestDeck(), random);
    g.init(0, 500);
    TA::SetContract(g, CardSuit::Spade);
    TA::SetTrick(g, 0, {});
    TA::SetHand(g, 0, Cards("7H 8H KC"));
    EXPECT_EQ(TA::LowestGroupCard(g)->name, "KC");
}

TEST(QuintrelBotMemory, MasterMovesDownAsCardsFall) {
    StackedRandom random;
    QuintrelGameOffline g(TestDeck(), random);
    g.init(0, 500);
    TA::SetContract(g, CardSuit::Heart);
    TA::StartRoundMemory(g);
    EXPECT_EQ(TA::High(g, CardSuit::Heart), CardRank::Jack);
    EXPECT_EQ(TA::Semi(g, CardSuit::Club), CardRank::Ten);

    struct Trick { const char* cards; CardRank high; CardRank semi; };
    // Trumps rank jack, nine, ace, ten, king. Once JH is gone the nine is high and the ace second;
    // after 9H and AH the ten and king follow. The third trick has no heart, so both stay.
    const Trick tricks[] = {{"JH 7C 8C 9C", CardRank::Nine, CardRank::Ace},
                            {"9H AH 7D 8D", CardRank::Ten, CardRank::King},
                            {"AC 1C 7S 8S", CardRank::Ten, CardRank::King}};
    for (const Trick& t : tricks) {
        TA::MarkPlayed(g, Cards(t.cards));
        TA::SetTrick(g, 0, Cards(t.cards));
        TA::UpdateMemory(g);
        EXPECT_EQ(TA::High(g, CardSuit::Heart), t.high) << t.cards;
        EXPECT_EQ(TA::Semi(g, CardSuit::Heart), t.semi) << t.cards;
    }
    // Clubs are a plain suit here, ranked ace, ten, king, queen, and the third trick took the
    // first two.
    EXPECT_EQ(TA::High(g, CardSuit::Club), CardRank::King);
    EXPECT_EQ(TA::Semi(g, CardSuit::Club), CardRank::Queen);
}

} // namespace
} // namespace Com::Ombrix::ServerOffline::Quintrel
