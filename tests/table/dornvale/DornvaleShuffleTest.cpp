/*
 * Calls the card manager's two shuffles directly and follows the cards by stepping the game time
 * to chosen moments. Positions are local to the desk, where the card at index i rests at x 0 and
 * at a height given by Slot. A copy of the card list is taken before each shuffle, so a card can
 * still be found by its old index afterwards.
 */
#include "tests/table/dornvale/DornvaleTable.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"
#include "webservice/game/GameRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using CardRef = Com::Ombrix::Dornvale::View::InGame::DornvaleCardManager::CardRef;

// The two deck shuffles, which the table never starts, played on the 52 cards of a basic table
// lying on the desk. No controller tells the screen's size, so the cards fan out as on a tablet.
class DornvaleShuffleTest : public Testing::DornvaleTable {
protected:
    Engine::Vector3 At(const CardRef& card) const { return card->GetTransform()->LocalPosition(); }
    // A card without an animator and one whose animator is disabled both read "off"; otherwise the
    // name of the state playing on layer 0 is returned.
    std::string State(const CardRef& card) const {
        auto* animator = dynamic_cast<DornvaleCardItem*>(card.Get())->_animator.Get();
        if (!animator || !animator->Enabled()) return "off";
        return animator->GetCurrentAnimatorStateInfo(0).name;
    }
    // Neighbours in the pile lie half a unit apart, so card 51 rests at 25.5.
    static float Slot(int index) { return 0.5f * static_cast<float>(index); }
};

TEST_F(DornvaleShuffleTest, TheNewShuffleFansTheOddCardsOutAndBackWhileEachCardPlaysItsTwoStates) {
    SitDown(Variant::BASIC);
    const std::vector<CardRef> pool = Cards()->allCards;
    Cards()->NewShuffleCards(0);

    Advance(0.36);
    for (int index : {0, 1, 50, 51}) {
        SCOPED_TRACE(index);
        const auto& card = pool[static_cast<std::size_t>(index)];
        EXPECT_EQ(card->GetTransform()->Parent(), Cards()->DeskCardPosition.Get());
        // Cards at odd indices have moved 300 to the left by now, while the even ones stay in the
        // pile; heights do not change.
        EXPECT_FLOAT_EQ(At(card).x, index % 2 == 1 ? -300.0f : 0.0f);
        EXPECT_FLOAT_EQ(At(card).y, Slot(index));
    }
    // Card i's shuffle comes 0.2 + 0.04 i s in: the last cards are still getting ready.
    EXPECT_EQ(State(pool[51]), "ShuffleReadyLeft");
    EXPECT_EQ(State(pool[50]), "ShuffleReadyRight");

    // By the formula above card 50 shuffles from 2.20 s and card 51 from 2.24 s, so at 2.3 s both
    // have just begun.
    Advance(1.94);  // 2.3 s in
    EXPECT_EQ(State(pool[51]), "ShuffleLeft");
    EXPECT_EQ(State(pool[50]), "ShuffleRight");
    Advance(0.5);
    for (int index = 0; index < 52; ++index) {
        SCOPED_TRACE(index);
        const auto& card = pool[static_cast<std::size_t>(index)];
        EXPECT_FLOAT_EQ(At(card).x, 0.0f);
        EXPECT_FLOAT_EQ(At(card).y, Slot(index));
        EXPECT_EQ(State(card), "off") << "a shuffle's clip puts the animator to rest";
    }
}

TEST_F(DornvaleShuffleTest, AtASpecialTableTheShuffleStatesAreTheSpecialOnes) {
    SitDown(Variant::BASIC);
    // Set before the shuffle is called; the same moment as in the test above then shows the states
    // ending in _S.
    table->Type = Com::Ombrix::WebService::Game::GameBetType::Premium;
    const std::vector<CardRef> pool = Cards()->allCards;
    Cards()->NewShuffleCards(0);
    Advance(0.36);
    EXPECT_EQ(State(pool[51]), "ShuffleReadyLeft_S");
    EXPECT_EQ(State(pool[50]), "ShuffleReadyRight_S");
}

TEST_F(DornvaleShuffleTest, TheSwapShuffleWaitsItsDelayAndTradesEachCardOfTheLowerHalfWithOneOfTheUpper) {
    SitDown(Variant::BASIC);
    const std::vector<CardRef> pool = Cards()->allCards;
    Cards()->ShuffleCards(1.0f);
    // The list trades its halves at the call itself, before the delay has run; only the movement
    // waits.
    for (int index = 0; index < 26; ++index) {
        EXPECT_EQ(Cards()->allCards[static_cast<std::size_t>(index)], pool[static_cast<std::size_t>(index + 26)]);
        EXPECT_EQ(Cards()->allCards[static_cast<std::size_t>(index + 26)], pool[static_cast<std::size_t>(index)]);
    }

    // Still 0.1 s short of the delay, so the cards lie at their old heights.
    Advance(0.9);
    for (int index : {0, 25, 26, 51}) EXPECT_FLOAT_EQ(At(pool[static_cast<std::size_t>(index)]).y, Slot(index)) << index;
    // The lower card steps aside, towards its own width, while the upper one slides down.
    Advance(0.14);
    // Index 3 trades with 29, which is 3 + 26. At 1.04 s both are under way.
    EXPECT_GT(At(pool[3]).x, 10.0f);
    EXPECT_LE(At(pool[3]).x, pool[3]->WidthCard());
    EXPECT_LT(At(pool[29]).y, Slot(29));
    // At 1.64 s the trade is over: card 3 lies at 14.5 and card 29 at 1.5, both back at x 0.
    Advance(0.6);
    for (int index = 0; index < 26; ++index) {
        SCOPED_TRACE(index);
        const auto& lower = pool[static_cast<std::size_t>(index)];
        const auto& upper = pool[static_cast<std::size_t>(index + 26)];
        EXPECT_FLOAT_EQ(At(lower).x, 0.0f);
        EXPECT_FLOAT_EQ(At(lower).y, Slot(index + 26));
        EXPECT_FLOAT_EQ(At(upper).x, 0.0f);
        EXPECT_FLOAT_EQ(At(upper).y, Slot(index));
    }
}

} // namespace
