/*
 * Checks card names, ranking, point values, the seeded shuffle and the rules for what a seat may
 * play. The card tests call the deck and the static helpers directly. The trick tests first put a
 * game into a chosen position through the test access class, then ask it for the offered cards or
 * play one. The contract and the trick are set before the hand, because the hand goes to whichever
 * seat the trick leaves to act.
 */
#include "tests/offline/QuintrelTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

namespace Com::Ombrix::ServerOffline::Quintrel {
namespace {

using TA = QuintrelGameOfflineTestAccess;

// A suit runs 7, 8, 9, J, Q, K, 1, A, so the ten sits at index 6 of its suit and the ace at 7.
// Spades fill 0 to 7, hearts start at 8 and clubs end at 31.
TEST(QuintrelCards, DeckOrderAndNames) {
    const auto& cards = TestDeck().cards();
    EXPECT_EQ(cards[0].name, "7S");
    EXPECT_EQ(cards[6].name, "1S");
    EXPECT_EQ(cards[7].name, "AS");
    EXPECT_EQ(cards[8].name, "7H");
    EXPECT_EQ(cards[31].name, "AC");
    for (int i = 0; i < 32; ++i) EXPECT_EQ(cards[static_cast<std::size_t>(i)].index, i);

    EXPECT_EQ(TestDeck().getCard("1H")->rank, CardRank::Ten);
    EXPECT_EQ(TestDeck().getCard("JS")->suit, CardSuit::Spade);
    // A name is exactly one rank letter and one suit letter in upper case. The ten is written "1",
    // which is why "10H" finds nothing; unknown names and indexes outside 0 to 31 give null.
    for (const char* bad : {"10H", "H", "", "XH", "1X", "jh"}) EXPECT_EQ(TestDeck().getCard(bad), nullptr) << bad;
    EXPECT_EQ(TestDeck().getCard(32), nullptr);
    EXPECT_EQ(TestDeck().getCard(-1), nullptr);
    EXPECT_EQ(TestDeck().getCard(31)->name, "AC");
}

TEST(QuintrelCards, Letters) {
    EXPECT_EQ(CardHelper::GetValueCardSuit(CardSuit::None), "");
    EXPECT_EQ(CardHelper::GetValueCardRank(CardRank::Two), "2");
    EXPECT_EQ(CardHelper::GetValueCardRank(CardRank::Ten), "1");
    EXPECT_EQ(CardHelper::GetValueCardRank(CardRank::None), "");
    // Unlike the suit and rank helpers, which give an empty string for None, the bidding type None
    // has a letter of its own.
    EXPECT_EQ(CardHelper::GetValueBiddingMorvaskType(BiddingMorvaskType::None), "T");
    EXPECT_EQ(CardHelper::GetValueBiddingMorvaskType(BiddingMorvaskType::ToutAtout), "A");
    EXPECT_EQ(CardHelper::GetValueBiddingMorvaskType(BiddingMorvaskType::SansAtout), "N");
    EXPECT_EQ(CardHelper::getSuitOfIndex(7), CardSuit::Spade);
}

TEST(QuintrelCards, RankOrders) {
    // The expected value is the sign of a against b. 0 means neither beats the other: either the
    // same card, or two suits of which neither is trump, such as AC against 7H with spades as
    // trump.
    struct Case { const char* a; const char* b; CardSuit trump; int expected; };
    const Case cases[] = {
        {"AC", "7H", CardSuit::Spade, 0}, {"7H", "AC", CardSuit::Spade, 0}, {"AC", "7H", CardSuit::Heart, -1},
        {"7H", "AC", CardSuit::Heart, 1}, {"JH", "9H", CardSuit::Heart, 1}, {"9H", "AH", CardSuit::Heart, 1},
        {"AH", "1H", CardSuit::Heart, 1}, {"QH", "8H", CardSuit::Heart, 1}, {"9C", "JC", CardSuit::Heart, -1},
        {"1C", "KC", CardSuit::Heart, 1}, {"AC", "1C", CardSuit::None, 1},  {"7C", "7C", CardSuit::Club, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardManager::compare(*C(c.a), *C(c.b), c.trump), c.expected) << c.a << " vs " << c.b;
}

TEST(QuintrelCards, PointTables) {
    struct Case { const char* card; CardSuit trump; BiddingMorvaskType type; int points; };
    using T = BiddingMorvaskType;
    // A jack of hearts is worth 20 as trump, but JC only 2 beside it. The bidding type overrides
    // the trump suit: 9D counts 9 under ToutAtout even with clubs named.
    const Case cases[] = {
        {"JH", CardSuit::Heart, T::None, 20},     {"9H", CardSuit::Heart, T::None, 14}, {"AH", CardSuit::Heart, T::None, 11},
        {"QH", CardSuit::Heart, T::None, 3},      {"JC", CardSuit::Heart, T::None, 2},  {"9C", CardSuit::Heart, T::None, 0},
        {"AC", CardSuit::Heart, T::None, 11},     {"1C", CardSuit::Heart, T::None, 10}, {"AC", CardSuit::None, T::SansAtout, 19},
        {"JC", CardSuit::Heart, T::SansAtout, 2}, {"JC", CardSuit::None, T::ToutAtout, 14}, {"9D", CardSuit::Club, T::ToutAtout, 9},
        {"QD", CardSuit::Club, T::ToutAtout, 1},  {"1D", CardSuit::Club, T::ToutAtout, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(CardManager::getPoint(*C(c.card), c.trump, c.type), c.points) << c.card;

    // Sums one suit to catch a wrong value the table above does not list. The contracts agree over
    // the deck: 62 for trump plus three plain suits at 30 is 152, and four suits at 38 is 152 too.
    auto suitTotal = [](CardSuit suit, CardSuit trump, BiddingMorvaskType type) {
        int total = 0;
        for (const Card& card : TestDeck().cards())
            if (card.suit == suit) total += CardManager::getPoint(card, trump, type);
        return total;
    };
    EXPECT_EQ(suitTotal(CardSuit::Heart, CardSuit::Heart, T::None), 62);
    EXPECT_EQ(suitTotal(CardSuit::Club, CardSuit::Heart, T::None), 30);
    EXPECT_EQ(suitTotal(CardSuit::Club, CardSuit::None, T::SansAtout), 38);
    EXPECT_EQ(suitTotal(CardSuit::Club, CardSuit::Club, T::ToutAtout), 38);
}

TEST(QuintrelCards, ShuffleIsSeededAndAPermutation) {
    // Two separate sources with one seed, since drawing twice from the same source would continue
    // its sequence instead of repeating it.
    SeededRandomSource a(7), b(7);
    const CardDeck first = TestDeck().getRandomCards(a);
    EXPECT_EQ(first, TestDeck().getRandomCards(b));
    CardList sorted(first.begin(), first.end());
    // Sorting by index turns the permutation check into a simple count: a lost or repeated card
    // would leave some position holding the wrong index.
    std::ranges::sort(sorted, [](const Card* x, const Card* y) { return x->index < y->index; });
    for (int i = 0; i < 32; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)]->index, i);
}

// A trick in progress: the seat after the cards down holds `hand`.
struct TrickCase {
    const char* name;
    CardSuit trump;
    BiddingMorvaskType type;
    // Seat that led. The cards in `trick` belong to this seat and the ones after it, wrapping from
    // 3 to 0; an empty trick means the hand is leading.
    int leader;
    const char* trick;
    const char* hand;
    // Exact list in the order the game returns it, compared as text. It may be narrower than
    // `accepted`, because the game can suggest fewer cards than it allows.
    const char* offered;
    const char* accepted;
    const char* refused;
};
// Test names and failure messages show the case by its name.
void PrintTo(const TrickCase& c, std::ostream* os) { *os << c.name; }

class QuintrelTrickRules : public ::testing::TestWithParam<TrickCase> {};

// The order matters: init starts the game afresh, so the setters come after it, and the active
// seat is only right once the trick is in place. With leader 3 and one card down, the hand goes to
// seat 0.
QuintrelGameOffline MakePosition(StackedRandom& random, const TrickCase& c) {
    QuintrelGameOffline g(TestDeck(), random);
    g.init(0, 500);
    TA::SetContract(g, c.trump, c.type);
    TA::SetPhase(g, GamePhase::TurnPlayerActive);
    TA::SetTrick(g, c.leader, Cards(c.trick));
    TA::SetHand(g, g.getActivePlayerId(), Cards(c.hand));
    return g;
}

TEST_P(QuintrelTrickRules, OffersAndAccepts) {
    const TrickCase& c = GetParam();
    StackedRandom random;
    EXPECT_EQ(Names(MakePosition(random, c).getPlayableCards()), c.offered);
    for (const Card* card : Cards(c.accepted)) {
        // An accepted play changes the hand and the trick, so each card is tried on a fresh
        // position.
        QuintrelGameOffline g = MakePosition(random, c);
        EXPECT_TRUE(g.doPlay(card)) << card->name;
    }
    // An empty list skips the loop. "10C" is no card name, so that entry hands doPlay a null
    // pointer, which must be refused like a card not held.
    for (const Card* card : Cards(c.refused)) {
        QuintrelGameOffline g = MakePosition(random, c);
        // A copy taken before the attempt shows that a refusal leaves the hand untouched.
        const CardList before = g.getCurrentPlayerCards();
        EXPECT_FALSE(g.doPlay(card)) << card->name;
        EXPECT_EQ(g.getCurrentPlayerCards(), before);
    }
}

using T = BiddingMorvaskType;
// In PartnerWinning seat 2 leads AC, seat 3 adds 7C and seat 0 may discard, since its partner
// holds the trick. In OverTrumpAfterRuff QH is winning, so KH is offered, yet 7H is still
// accepted; in UnderTrump nothing beats JH, so 7H is offered itself.
INSTANTIATE_TEST_SUITE_P(
    Table, QuintrelTrickRules,
    ::testing::Values(
        TrickCase{"Leading", CardSuit::Heart, T::None, 0, "", "7C AD 7H", "7C AD 7H", "7C AD 7H", "8C"},
        TrickCase{"Following", CardSuit::Heart, T::None, 3, "7C", "8C AD 7S", "8C", "8C", "AD 7S"},
        TrickCase{"MustTrump", CardSuit::Heart, T::None, 3, "AC", "7H 8D", "7H", "7H", "8D"},
        TrickCase{"PartnerWinning", CardSuit::Heart, T::None, 2, "AC 7C", "7H 8D", "7H 8D", "7H 8D", ""},
        TrickCase{"PartnerWinningThird", CardSuit::Heart, T::None, 3, "7C AC 8C", "7H 8D", "7H 8D", "7H 8D", ""},
        TrickCase{"OverTrumpOffered", CardSuit::Heart, T::None, 3, "9H", "JH 7H 8D", "JH", "JH 7H", "8D"},
        TrickCase{"OverTrumpAfterRuff", CardSuit::Heart, T::None, 2, "KC QH", "KH 7H 8D", "KH", "KH 7H", "8D"},
        TrickCase{"UnderTrump", CardSuit::Heart, T::None, 2, "KC JH", "7H 8D", "7H", "7H", "8D"},
        TrickCase{"NoTrumpHeld", CardSuit::Heart, T::None, 3, "AC", "8D 7S", "8D 7S", "8D 7S", ""},
        TrickCase{"SansAtoutDiscard", CardSuit::None, T::SansAtout, 3, "AC", "7H 8D", "7H 8D", "7H 8D", ""},
        TrickCase{"ToutAtoutFollowHigher", CardSuit::Heart, T::ToutAtout, 3, "AH", "9H 7H 8D", "9H", "9H 7H", "8D"},
        TrickCase{"NotInHand", CardSuit::Heart, T::None, 0, "", "7C", "7C", "", "8C 10C"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The contract names clubs, but the led AH makes hearts the trump of this trick. 9H then beats AH,
// and JS cannot win because it is not of the led suit.
TEST(QuintrelTrickWinner, ToutAtoutLedSuitRanksAsTrump) {
    StackedRandom random;
    QuintrelGameOffline g(TestDeck(), random);
    g.init(1, 1000);
    TA::SetContract(g, CardSuit::Club, T::ToutAtout);
    TA::SetPhase(g, GamePhase::TurnPlayerActive);
    TA::SetTrick(g, 0, {});
    TA::StartRoundMemory(g);
    const char* hands[] = {"AH JC", "9H 7D", "JS 8S", "7H 8C"};
    for (int s = 0; s < 4; ++s) TA::SetHand(g, s, Cards(hands[s]));
    for (const char* card : {"AH", "9H", "JS", "7H"}) ASSERT_TRUE(TA::Play(g, C(card))) << card;
    EXPECT_EQ(g.getTrumpSuit(), CardSuit::Heart);
    EXPECT_EQ(g.getCurrentWinningTrick(), 1);
}

// Nobody follows the led 7C, so it holds against AH, QH and JH. The result is a seat and not a
// position in the trick: seat 1 played first.
TEST(QuintrelTrickWinner, SansAtoutOffSuitNeverWins) {
    StackedRandom random;
    QuintrelGameOffline g(TestDeck(), random);
    g.init(1, 1000);
    TA::SetContract(g, CardSuit::Heart, T::SansAtout);
    TA::SetPhase(g, GamePhase::TurnPlayerActive);
    TA::SetTrick(g, 1, {});
    const char* hands[] = {"JH", "7C", "AH", "QH"};  // seat 1 leads
    for (int s = 0; s < 4; ++s) TA::SetHand(g, s, Cards(hands[s]));
    for (const char* card : {"7C", "AH", "QH", "JH"}) ASSERT_TRUE(TA::Play(g, C(card))) << card;
    EXPECT_EQ(g.getTrumpSuit(), CardSuit::None);
    EXPECT_EQ(g.getCurrentWinningTrick(), 1);
}

// Seven clubs are gone and AC is the eighth, so no seat can hold another. Playing it on a diamond
// lead also shows that seat 0 has no diamonds.
TEST(QuintrelTrickRules, EighthCardOfASuitMarksEverySeatVoid) {
    StackedRandom random;
    QuintrelGameOffline g(TestDeck(), random);
    g.init(0, 500);
    TA::SetContract(g, CardSuit::Heart);
    // Must come before MarkPlayed, which takes cards out of the remaining list that this call
    // refills.
    TA::StartRoundMemory(g);
    TA::MarkPlayed(g, Cards("7C 8C 9C JC QC KC 1C"));
    TA::SetTrick(g, 3, Cards("7D"));
    TA::SetHand(g, 0, Cards("AC"));
    ASSERT_TRUE(g.doPlay(C("AC")));
    // OutSuits returns a reference to the same vector on both calls, which is what makes comparing
    // the iterator with end() valid.
    for (int s = 0; s < 4; ++s) EXPECT_NE(std::ranges::find(TA::OutSuits(g, s), CardSuit::Club), TA::OutSuits(g, s).end()) << s;
    EXPECT_NE(std::ranges::find(TA::OutSuits(g, 0), CardSuit::Diamond), TA::OutSuits(g, 0).end());
}

} // namespace
} // namespace Com::Ombrix::ServerOffline::Quintrel
