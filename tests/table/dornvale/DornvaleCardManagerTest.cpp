/*
 * Tests the card manager's model of the player's hand: sorting, adding and removing cards,
 * checking melds and sharing out a deal. The hand is kept in three forms, a list, an index by card
 * name and groups by rank, and most changes must reach all three. A shared check compares them
 * after such changes. Cards are named by rank and suit in two characters, with "1" for the ten and
 * "0" for a joker. The table's variant and the revolution flag decide the sort order, so a test
 * sets them before sorting.
 */
#include "tests/table/dornvale/DornvaleHand.h"

#include <gmock/gmock.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Names = std::vector<std::string>;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;

class DornvaleCardManagerTest : public Testing::DornvaleHand {
protected:
    // Every card of the hand once in the hand list, the name index and its rank group.
    void ExpectHandModelHolds() {
        // Equal sizes together with a lookup of every card rule out strays: if the index held a
        // card that the hand lacks, either the counts would differ or a hand card would be
        // missing.
        const auto& self = manager->_selfCards();
        EXPECT_EQ(manager->MyCardsDic().size(), self.size());
        std::size_t grouped = 0;
        for (const auto& [rank, group] : manager->MeldDic()) grouped += group.size();
        EXPECT_EQ(grouped, self.size());
        for (const auto& card : self) {
            // A failed ASSERT leaves this helper only; the calling test goes on.
            ASSERT_TRUE(card);
            const std::string& name = card->CardName();
            const auto indexed = manager->MyCardsDic().find(name);
            ASSERT_NE(indexed, manager->MyCardsDic().end()) << name;
            // Compares the objects and not just the names, so a second card item with the same
            // name would be noticed.
            EXPECT_EQ(indexed->second.Get(), card.Get()) << name;
            // The group's key is the first character of the name. A rank without a group makes
            // at() throw, which also fails the test.
            const auto& group = manager->MeldDic().at(name.substr(0, 1));
            EXPECT_EQ(std::count(group.begin(), group.end(), card), 1) << name;
        }
    }
};

// An empty variant means that no table has been joined; sorting then follows the basic order.
struct SortCase {
    const char* label;
    std::optional<Variant> variant;
    bool revolution;
    Names hand;
    Names sorted;
};

TEST_F(DornvaleCardManagerTest, SortsTheHandByTheOrderOfTheTableAndTheRevolution) {
    // The basic order runs from 3 up to the king, then ace, 2 and the jokers. A revolution turns
    // the ranks round only on a REVOLUTION table, giving 2, king, 3, but leaves the jokers last.
    // Inside a rank the suits stay H, C, D, S either way, so 3H comes before 3C in both orders.
    const std::vector<SortCase> cases = {
        {"basic", Variant::BASIC, false, {"2S", "KD", "3C", "0H", "3H"}, {"3H", "3C", "KD", "2S", "0H"}},
        {"basic ignores a revolution", Variant::BASIC, true, {"2S", "KD", "3C", "0H", "3H"},
         {"3H", "3C", "KD", "2S", "0H"}},
        {"revolution table in a revolution", Variant::REVOLUTION, true, {"2S", "KD", "3C", "0H", "3H"},
         {"2S", "KD", "3H", "3C", "0H"}},
        {"revolution table without one", Variant::REVOLUTION, false, {"2S", "KD", "3C", "0H", "3H"},
         {"3H", "3C", "KD", "2S", "0H"}},
        {"equalizing never reverses", Variant::EQUALZING, true, {"2S", "KD", "3C", "0H", "3H"},
         {"3H", "3C", "KD", "2S", "0H"}},
        {"no joined table", std::nullopt, true, {"2S", "KD", "3C", "0H", "3H"}, {"3H", "3C", "KD", "2S", "0H"}},
        {"the ten between nine and jack", Variant::BASIC, false, {"JD", "1S", "9H"}, {"9H", "1S", "JD"}},
        {"the ten reversed", Variant::REVOLUTION, true, {"9H", "JD", "1S"}, {"JD", "1S", "9H"}},
        {"suits inside a rank", Variant::BASIC, false, {"7S", "7D", "7C", "7H"}, {"7H", "7C", "7D", "7S"}},
        {"both jokers last", Variant::REVOLUTION, true, {"0S", "3D", "0C", "AH"}, {"AH", "3D", "0C", "0S"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Empties the hand left by the case before. RemoveCard is given a copy, so the list it
        // walks does not shrink while cards leave the hand.
        manager->RemoveCard(DornvaleCardManager::CardList(manager->_selfCards()));
        SetVariant(c.variant);
        game->IsRevolution = c.revolution;
        Hold(c.hand);
        manager->SortGroup();
        EXPECT_THAT(Hand(), ElementsAreArray(c.sorted));
        ExpectHandModelHolds();
    }
}

TEST_F(DornvaleCardManagerTest, AnEndedRevolutionSortsByTheBasicOrderAgain) {
    SetVariant(Variant::REVOLUTION);
    Hold({"3C", "2S", "KD"});
    game->IsRevolution = true;
    manager->SortGroup();
    EXPECT_THAT(Hand(), ElementsAre("2S", "KD", "3C"));
    // The flag is read anew on each sort, so clearing it and sorting again is enough to bring the
    // basic order back.
    game->IsRevolution = false;
    manager->SortGroup();
    EXPECT_THAT(Hand(), ElementsAre("3C", "KD", "2S"));
}

TEST_F(DornvaleCardManagerTest, SortingAfterAPlayKeepsTheRestOfTheHand) {
    SetVariant(Variant::BASIC);
    Hold({"KD", "3C", "KS", "3H", "9D"});
    // KD, KS and 9D are left in the order they were held, and the sort must work on these three
    // without bringing the played cards back.
    manager->RemoveCard(Names{"3C", "3H"});
    manager->SortGroup();
    EXPECT_THAT(Hand(), ElementsAre("9D", "KD", "KS"));
    ExpectHandModelHolds();
}

TEST_F(DornvaleCardManagerTest, ValidatesMelds) {
    struct Case {
        std::optional<Names> names;
        bool valid;
    };
    // A meld has one to four cards, and those that are not jokers share one rank. Jokers count
    // towards the size, so four sevens pass but four sevens and a joker do not. Jokers alone are
    // valid; an empty list and an absent one are not.
    const std::vector<Case> cases = {
        {Names{"7H", "0S", "7D"}, true},
        {Names{"7H", "8H"}, false},
        {Names{"7H", "7D", "7C", "7S", "0H"}, false},
        {Names{"7H", "7D", "7C", "7S"}, true},
        {Names{"QS"}, true},
        {Names{"0H"}, true},
        {Names{"0H", "0S"}, true},
        {Names{"0H", "8S", "8D"}, true},
        {Names{"0H", "8S", "9D"}, false},
        {Names{}, false},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.names));
        EXPECT_EQ(DornvaleCardManager::ValidateMeld(c.names), c.valid);
    }
}

TEST_F(DornvaleCardManagerTest, SplitsADealBetweenTheSeats) {
    struct Case {
        std::optional<Variant> variant;
        int beginPos;
        std::vector<int> cards;
    };
    // Each seat gets 13 cards. With 54 cards the two left over go to the start seat and the one
    // after it, wrapping round: start 3 gives the extras to seats 3 and 0. Start 7 folds to 3, and
    // so does -1.
    const std::vector<Case> cases = {
        {Variant::BASIC, 2, {13, 13, 13, 13}},
        {Variant::REVOLUTION, 3, {14, 13, 13, 14}},
        {Variant::EQUALZING, 0, {14, 14, 13, 13}},
        {Variant::REVOLUTION, 1, {13, 14, 14, 13}},
        {std::nullopt, 1, {13, 13, 13, 13}},
        // A start seat the table lacks folds onto the seats instead of reading past them.
        {Variant::REVOLUTION, 7, {14, 13, 13, 14}},
        {Variant::REVOLUTION, -1, {14, 13, 13, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beginPos);
        SetVariant(c.variant);
        // The deck size given is not what decides: the table's variant is.
        EXPECT_THAT(manager->GetNumCardDealPlayer(52, c.beginPos), ElementsAreArray(c.cards));
        // The static count takes the variant directly: 52 for BASIC or no variant, 54 for the
        // other two.
        EXPECT_EQ(DornvaleCardManager::GetNumCardDeal(table->DornvaleVariant),
                  c.variant && *c.variant != Variant::BASIC ? 54 : 52);
    }
}

TEST_F(DornvaleCardManagerTest, AddingAndRemovingKeepsTheHandListIndexAndGroupsTogether) {
    Hold({"9H", "9D", "QS"});
    CardItem* nine = manager->FindCardItemInGroup(manager->_selfCards(), "9H");
    ASSERT_NE(nine, nullptr);
    // The nine is in the hand already, so adding it again by item or by name, to the hand or to
    // its rank group, must not make a duplicate.
    manager->AddCard(nine);
    manager->AddCard("9H");
    manager->_addMeld("9H");
    manager->_addMeld(nine);
    EXPECT_THAT(Hand(), ElementsAre("9H", "9D", "QS"));
    ExpectHandModelHolds();

    manager->RemoveCard(Names{"9H", "9D"});
    EXPECT_THAT(Hand(), ElementsAre("QS"));
    EXPECT_THAT(manager->MeldDic().at("9"), IsEmpty()) << "an emptied rank group stays";
    ExpectHandModelHolds();

    // Names not in the hand change nothing.
    manager->RemoveCard("9H");
    manager->AddCard("AH");
    manager->_removeMeld(Names{"KC"});
    EXPECT_THAT(Hand(), ElementsAre("QS"));
    ExpectHandModelHolds();
}

TEST_F(DornvaleCardManagerTest, RankGroupsAloneChangeWithoutTheHand) {
    Hold({"5H", "5S"});
    // This pair of calls touches the rank groups alone, so the three forms of the hand disagree
    // until the card is put back. It returns at the end of its group, which is why 5S now comes
    // first, while the hand's order has not moved.
    manager->_removeMeld(Names{"5H"});
    EXPECT_THAT(NamesOf(manager->MeldDic().at("5")), ElementsAre("5S"));
    EXPECT_THAT(Hand(), ElementsAre("5H", "5S"));
    manager->_addMeld(Names{"5H"});
    EXPECT_THAT(NamesOf(manager->MeldDic().at("5")), ElementsAre("5S", "5H"));
    ExpectHandModelHolds();
}

TEST_F(DornvaleCardManagerTest, AJokerIsFoundInTheHandNotInTheGroups) {
    SetVariant(Variant::REVOLUTION);
    Hold({"0H", "0S", "4C"});
    EXPECT_TRUE(manager->HaveAnyJoker());
    manager->RemoveCard(Names{"0H", "0S"});
    // The emptied joker group still exists, otherwise at() would throw. A check that merely looked
    // for the group would therefore still report a joker.
    EXPECT_THAT(manager->MeldDic().at("0"), IsEmpty());
    EXPECT_FALSE(manager->HaveAnyJoker());

    // The hand now really holds a joker next to the 4C, yet the answer is no, because the variant
    // is asked as well as the cards.
    Hold({"0D"});
    SetVariant(Variant::BASIC);
    EXPECT_FALSE(manager->HaveAnyJoker()) << "a basic deck has no jokers";
}

TEST_F(DornvaleCardManagerTest, ReadsRanksSuitsAndSeeds) {
    EXPECT_EQ(DornvaleCardManager::GetRank("1S"), "1");
    EXPECT_EQ(DornvaleCardManager::GetSuit("1S"), "S");
    // Names too short for a rank or a suit give an empty string and are not read past their end.
    EXPECT_EQ(DornvaleCardManager::GetRank(""), "");
    EXPECT_EQ(DornvaleCardManager::GetSuit(""), "");
    EXPECT_EQ(DornvaleCardManager::GetSuit("Q"), "");
    // The seed rank comes from a card that is not a joker, here the king; a list of jokers alone
    // has none.
    EXPECT_EQ(DornvaleCardManager::GetSeedRank(Names{"0H", "0S", "KD"}), "K");
    EXPECT_EQ(DornvaleCardManager::GetSeedRank(Names{"0H", "0S"}), "");
    EXPECT_FALSE(DornvaleCardManager::GetCardnames(nullptr));
    // A null list and an empty list both give no value, which differs from giving an empty list of
    // names.
    const DornvaleCardManager::CardList none;
    EXPECT_FALSE(DornvaleCardManager::GetCardnames(&none));
    Hold({"AS", "2H"});
    EXPECT_THAT(DornvaleCardManager::GetCardnames(&manager->_selfCards()).value(), ElementsAre("AS", "2H"));
}

} // namespace
