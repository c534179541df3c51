/*
 * Checks how a round and a game are scored and how the bidding moves between seats. The scoring
 * tests write a finished round or a running score straight into the game and call the scoring step
 * alone. The bidding tests drive the real sequence instead: an action is applied for the seat to
 * act, then next() moves the game on to the following phase. Seats 0 and 2 form team 0, seats 1
 * and 3 team 1.
 */
#include "tests/offline/QuintrelTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Com::Ombrix::ServerOffline::Quintrel {
namespace {

using TA = QuintrelGameOfflineTestAccess;

// The last digit decides: 1 to 3 drop to 0, 4 to 8 become 5, and 9 goes up to the next ten. So 83
// gives 80, 84 and 88 give 85, and 89 gives 90.
TEST(QuintrelScoring, RoundsByLastDigit) {
    const std::pair<int, int> cases[] = {{0, 0},   {5, 5},   {81, 80}, {82, 80}, {83, 80},   {84, 85},  {86, 85},
                                         {87, 85}, {88, 85}, {89, 90}, {162, 160}, {250, 250}, {1000, 1000}};
    for (auto [in, out] : cases) EXPECT_EQ(QuintrelGameOffline::calculatePoint(in), out) << in;
}

struct RoundCase {
    const char* name;
    TA::RoundFacts facts;
    TeamPoints scores;
    int winner;
};
// Test names and failure messages show the case by its name.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class QuintrelRoundScoring : public ::testing::TestWithParam<RoundCase> {};

TEST_P(QuintrelRoundScoring, ScoresTheRound) {
    const RoundCase& c = GetParam();
    StackedRandom random;
    QuintrelGameOffline g(TestDeck(), random);
    g.init(c.facts.variant, 500);
    // The facts overwrite what init set up, so no cards need to be played.
    TA::ScoreRound(g, c.facts);
    EXPECT_EQ(g.getRoundPoints(), c.scores);
    EXPECT_EQ(g.getRoundWinnerIndex(), c.winner);
}

using F = TA::RoundFacts;
constexpr MorvaskMode None = MorvaskMode::None;
// At 81 each the taker fails and the other side gets 162 rounded to 160. A pair adds 20, so 71
// becomes 91 and saves the taker. DoubledMade is 110 plus twice the bid of 100, giving 310;
// DoubledFailed hands the defenders 160 plus 200, giving 360. In GeneraleFailed the team won all
// eight tricks, but the announcer took only seven of them.
INSTANTIATE_TEST_SUITE_P(
    Table, QuintrelRoundScoring,
    ::testing::Values(
        //           variant  points      tricks taker bid  mode  generale  pairs
        RoundCase{"TakerFailsAt81", F{0, {81, 81}, 4, 0, 0, None, -1, 0, {}}, {0, 160}, 1},
        RoundCase{"TakerMakes82", F{0, {82, 80}, 4, 0, 0, None, -1, 0, {}}, {80, 80}, 0},
        RoundCase{"OpponentTakerFails", F{0, {90, 72}, 4, 1, 0, None, -1, 0, {}}, {160, 0}, 0},
        RoundCase{"BonusSavesTaker", F{0, {71, 91}, 4, 0, 0, None, -1, 0, {0, 0, 1, 0}}, {90, 90}, 1},
        RoundCase{"CapotTeam0", F{0, {162, 0}, 8, 1, 0, None, -1, 0, {1, 0, 0, 0}}, {270, 0}, 0},
        RoundCase{"CapotTeam1", F{0, {0, 162}, 0, 0, 0, None, -1, 0, {}}, {0, 250}, 1},
        RoundCase{"DoubledMade", F{1, {52, 110}, 4, 1, 100, MorvaskMode::Morvask, -1, 0, {}}, {0, 310}, 1},
        RoundCase{"DoubledFailed", F{1, {67, 95}, 4, 1, 100, MorvaskMode::Morvask, -1, 0, {}}, {360, 0}, 0},
        RoundCase{"RedoubledDefendersKeep", F{1, {52, 110}, 4, 1, 100, MorvaskMode::Remorvask, -1, 0, {}}, {50, 410}, 1},
        RoundCase{"ContractMadeWithBonus", F{1, {70, 92}, 4, 0, 80, None, -1, 0, {0, 0, 1, 0}}, {170, 90}, 0},
        RoundCase{"GeneraleMade", F{1, {162, 0}, 8, 0, 1000, None, 0, 8, {}}, {2000, 0}, 0},
        RoundCase{"GeneraleFailed", F{1, {162, 0}, 8, 0, 1000, None, 0, 7, {}}, {0, 820}, 1},
        RoundCase{"OtherVariantScoresClassic", F{2, {81, 81}, 4, 0, 80, None, -1, 0, {}}, {0, 160}, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(QuintrelScoring, GameTarget) {
    struct Case { int target; TeamPoints game; TeamPoints round; int winner; };
    // The round is added before the target is tested: 480 and 30 pass 500. When 490 plus 10 and
    // 480 plus 20 both reach 500, the tie leaves the game without a winner.
    const Case cases[] = {
        {500, {480, 300}, {30, 0}, 0},  {500, {490, 480}, {10, 20}, -1}, {500, {400, 400}, {50, 60}, -1},
        {500, {200, 450}, {90, 60}, 1}, {1000, {990, 0}, {20, 0}, 0},    {1000, {600, 0}, {300, 0}, -1},
    };
    for (const Case& c : cases) {
        StackedRandom random;
        QuintrelGameOffline g(TestDeck(), random);
        g.init(0, c.target);
        TA::SetGame(g, c.target, c.game, c.round);
        TA::CheckGameWinner(g);
        EXPECT_EQ(g.getGameWinnerIndex(), c.winner) << c.game[0] << ":" << c.game[1];
        EXPECT_EQ(g.getGamePoints()[0], c.game[0] + c.round[0]);
    }
}

// King and queen must be of the asked suit; a king of clubs does not complete the queen of hearts.
TEST(QuintrelKingQueen, PairNeedsExactlyTheTwo) {
    EXPECT_TRUE(QuintrelGameOffline::hasQuintrelRequintrel(Cards("QH 7C KH"), CardSuit::Heart));
    EXPECT_FALSE(QuintrelGameOffline::hasQuintrelRequintrel(Cards("QH KC"), CardSuit::Heart));
    EXPECT_FALSE(QuintrelGameOffline::hasQuintrelRequintrel(Cards("QH JH AH"), CardSuit::Heart));
}

// A Morvask round dealt from a stacked deck, waiting for the first bid.
class QuintrelBidding : public ::testing::Test {
protected:
    QuintrelBidding() : g(TestDeck(), random) {
        g.init(1, 1000);
        while (g.getPhase() != GamePhase::BiddingActive) g.next();
    }
    // Applies the seat to act's action and moves on; returns the next phase.
    GamePhase Act(ActionType type, int bid = 0, CardSuit suit = CardSuit::None,
                  BiddingMorvaskType t = BiddingMorvaskType::None) {
        EXPECT_TRUE(g.takeAction(type, nullptr, suit, bid, t));
        g.next();
        return g.getPhase();
    }
    // Declared before the game because members are built in this order and the game's constructor
    // takes it.
    StackedRandom random;
    QuintrelGameOffline g;
};

// Seat 1's 90 replaces seat 0's 80, and the passes of seats 2, 3 and 0 then settle it. The
// contract belongs to the last bidder, clubs included.
TEST_F(QuintrelBidding, ThreePassesAfterABidFixTheContract) {
    EXPECT_EQ(Act(ActionType::Bid, 80, CardSuit::Heart), GamePhase::BiddingActive);
    EXPECT_EQ(Act(ActionType::Bid, 90, CardSuit::Club), GamePhase::BiddingActive);
    EXPECT_EQ(Act(ActionType::Pass), GamePhase::BiddingActive);
    EXPECT_EQ(Act(ActionType::Pass), GamePhase::BiddingActive);
    EXPECT_EQ(Act(ActionType::Pass), GamePhase::BiddingEnd);
    EXPECT_EQ(g.getBiddingPoint(), 90);
    EXPECT_EQ(g.getBiddingPosition(), 1);
    EXPECT_EQ(g.getTrumpSuit(), CardSuit::Club);
}

// With no bid there is no winner and no score. The next round goes straight to bidding, with the
// start moved from seat 0 to seat 1.
TEST_F(QuintrelBidding, FourPassesLeaveTheRoundUnplayed) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Act(ActionType::Pass), GamePhase::BiddingActive);
    EXPECT_EQ(Act(ActionType::Pass), GamePhase::RoundEnd);
    EXPECT_EQ(g.getRoundWinnerIndex(), -1);
    g.next();
    EXPECT_EQ(g.getPhase(), GamePhase::BiddingStart);
    EXPECT_EQ(g.getRoundStartIndex(), 1);
    EXPECT_EQ(g.getGamePoints(), (TeamPoints{0, 0}));
}

// Only the bidder's side can still answer a double, so two passes end the bidding here where a
// plain bid needs three.
TEST_F(QuintrelBidding, DoubleSkipsTheDoublersPartner) {
    Act(ActionType::Bid, 80, CardSuit::Heart);  // seat 0
    Act(ActionType::Morvask);                   // seat 1
    EXPECT_EQ(Act(ActionType::Pass), GamePhase::BiddingActive);  // seat 2
    EXPECT_EQ(g.getActivePlayerId(), 0);                         // seat 3 skipped
    EXPECT_EQ(Act(ActionType::Pass), GamePhase::BiddingEnd);
    EXPECT_EQ(g.getMorvaskMode(), MorvaskMode::Morvask);
}

// Seat 2 redoubles for its partner's bid, and no further pass is asked for.
TEST_F(QuintrelBidding, RedoubleEndsAtOnce) {
    Act(ActionType::Bid, 100, CardSuit::Spade);
    Act(ActionType::Morvask);
    EXPECT_EQ(Act(ActionType::Remorvask), GamePhase::BiddingEnd);
    EXPECT_EQ(g.getMorvaskMode(), MorvaskMode::Remorvask);
}

// Seat 2 is the bidder's partner and is passed over, so the turn goes from seat 1 to seat 3.
TEST_F(QuintrelBidding, GeneraleNeedsBothOpponentsToPass) {
    Act(ActionType::Bid, 1000, CardSuit::Diamond);  // seat 0
    EXPECT_EQ(Act(ActionType::Pass), GamePhase::BiddingActive);
    EXPECT_EQ(g.getActivePlayerId(), 3);
    EXPECT_EQ(Act(ActionType::Pass), GamePhase::BiddingEnd);
}

TEST_F(QuintrelBidding, HumanBidsAreChecked) {
    struct Case { ActionType type; const char* s; int bid; bool accepted; };
    // 95 is not a step of ten and 70 is below the lowest bid of 80. "T" names no trump, a double
    // needs a bid to answer, and playing or taking belongs to other phases.
    const Case refused[] = {
        {ActionType::Bid, "H", 95, false},      {ActionType::Bid, "T", 80, false},  {ActionType::Bid, "", 80, false},
        {ActionType::Bid, "H", 70, false},      {ActionType::Morvask, "", 0, false}, {ActionType::Remorvask, "", 0, false},
        {ActionType::Play, "JH", 0, false},     {ActionType::Take, "H", 0, false},  {ActionType::None, "H", 80, false},
    };
    // One game serves the whole table because a refused action must change nothing, as the phase
    // and the bid of 0 confirm afterwards.
    for (const Case& c : refused) EXPECT_FALSE(g.takeAction(c.type, c.s, c.bid)) << c.s << c.bid;
    EXPECT_EQ(g.getPhase(), GamePhase::BiddingActive);
    EXPECT_EQ(g.getBiddingPoint(), 0);

    EXPECT_TRUE(g.takeAction(ActionType::Bid, std::string_view("N"), 90));
    EXPECT_EQ(g.getBiddingMorvaskType(), BiddingMorvaskType::SansAtout);
    g.next();
    // Seat 1's turn now: the human entry speaks for seat 0 only.
    EXPECT_FALSE(g.takeAction(ActionType::Pass, std::nullopt, 0));
}

TEST(QuintrelBiddingLimits, NoBidAboveADouble) {
    StackedRandom random;
    QuintrelGameOffline g(TestDeck(), random);
    g.init(1, 1000);
    while (g.getPhase() != GamePhase::BiddingActive) g.next();
    // Puts a doubled bid of 90 from seat 1 in front of the human without playing up to it.
    TA::SetBidding(g, 90, 1, CardSuit::Heart, BiddingMorvaskType::None, MorvaskMode::Morvask);
    // 100 would be high enough without the double. The refusals leave the turn with seat 0, so the
    // pass at the end is still accepted.
    EXPECT_FALSE(g.takeAction(ActionType::Bid, std::string_view("S"), 100));
    EXPECT_FALSE(g.takeAction(ActionType::Bid, std::string_view("S"), 80));
    EXPECT_FALSE(g.takeAction(ActionType::Remorvask, std::nullopt, 0));  // seat 0 is not in the bidder's team
    EXPECT_TRUE(g.takeAction(ActionType::Pass, std::nullopt, 0));
}

} // namespace
} // namespace Com::Ombrix::ServerOffline::Quintrel
