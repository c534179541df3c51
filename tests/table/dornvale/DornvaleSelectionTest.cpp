/*
 * Taps cards and buttons the way a player does and checks which requests reach the fake server.
 * The selection rules are a table of cases; RunCases plays those of one variant, a fresh round for
 * each, at a single table. The remaining tests cover the card exchange, the pass button and the
 * look of playable and grey cards. The server's record of requests grows for as long as the table
 * lives, so a check either compares with an earlier count or relies on nothing of that kind having
 * been sent before.
 */
#include "tests/table/dornvale/DornvaleTable.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace World::Dornvale;
using Testing::UiDriver;
using Names = std::vector<std::string>;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;

// These are the values of the request's `a` field by which Actions filters. The same numbers
// appear in the list a turn allows: {0, 1} offers pass and play, {1} play alone.
constexpr int PassAction = 0;
constexpr int PlayAction = 1;
constexpr int MoveAction = 2;

// Taps on the player's cards, and what they send: every selection rule from the hand as the
// player sees it.
class DornvaleSelectionTest : public Testing::DornvaleTable {
protected:
    // A new round: the deal, then, when `follow` names cards, Bea plays them, and the player's turn
    // comes with every card of the hand playable.
    void Deal(const Names& hand, std::optional<Names> follow) {
        // The function is named in full because this member has the same name and would hide it.
        // Counting up `round` gives the deals of one table successive round numbers, starting at
        // 1.
        Send({{7, RoundStart(++round), 0}, {100, ::World::Dornvale::Deal(hand, 1), 4000}});
        Advance(4.5);
        if (follow) {
            // Bea needs a turn of her own before her play. After it the player may pass or play;
            // without a play to follow, the branch below allows playing alone, as the leader has
            // nothing to pass on.
            Send({{103, Turn(2, {0, 1}), 0}, {104, Act(2, DornvalePlayCardAction::Play, *follow), 0},
                  {103, Turn(1, {0, 1}, hand), 15000}});
        } else {
            Send({{103, Turn(1, {1}, hand), 15000}});
        }
        // Gives the raised cards and the buttons time to take their places before the first tap.
        Advance(1);
    }
    void RunCases(Variant variant);
    int round = 0;
};

// An empty `{}` in the `follow` column means no value, so the player leads; it does not stand for
// an empty play. `sent` decides which checks run: with a value the request is compared, without
// one the play button's visibility is.
struct SelectionCase {
    const char* label;
    Variant variant;
    Names hand;
    std::optional<Names> follow;  // the play the player must follow; none: the player leads
    Names taps;                   // "PLAY" presses the play button
    std::optional<Names> sent;    // none: nothing is sent
    bool playButtonAfter;  // read when nothing is sent
};

// When leading, a play goes out by itself once no further card can join it. From 3H 7D 7S KS a tap
// on 7D waits, since 7S could still come, and shows the play button; tapping 7S completes the pair
// and sends it. A joker in the hand, written 0H, counts as a card that can join, but four cards
// are the limit: with four sevens and a joker the fourth seven sends the play.
const std::vector<SelectionCase>& Cases() {
    // When following, the size of the play to beat decides. Against 5H 5D a hand with just two
    // sevens plays both on one tap, while with three sevens the player picks two. A card of
    // another rank drops the earlier selection: 3H, 7D, 7S sends 7D and 7S. Two cards against a
    // triple send nothing and bring up no button.
    static const std::vector<SelectionCase> cases = {
        {"a single of its rank leads at once", Variant::BASIC, {"3H", "7D", "9S", "KS"}, {}, {"7D"}, Names{"7D"}, false},
        {"a pair leads on its second tap", Variant::BASIC, {"3H", "7D", "7S", "KS"}, {}, {"7D", "7S"},
         Names{"7D", "7S"}, false},
        {"the first of a pair shows the play button", Variant::BASIC, {"3H", "7D", "7S", "KS"}, {}, {"7D"},
         std::nullopt, true},
        {"the play button plays part of a group", Variant::BASIC, {"3H", "7D", "7S", "KS"}, {}, {"7S", "PLAY"},
         Names{"7S"}, false},
        {"a second tap deselects", Variant::BASIC, {"3H", "7D", "7S", "KS"}, {}, {"7D", "7D"}, std::nullopt, false},
        {"following a pair with exactly two plays both on one tap", Variant::BASIC, {"3H", "7D", "7S", "KS"},
         Names{"5H", "5D"}, {"7S"}, Names{"7D", "7S"}, false},
        {"following a pair with three plays the two tapped", Variant::BASIC, {"7H", "7D", "7S", "KS"},
         Names{"5H", "5D"}, {"7S", "7H"}, Names{"7S", "7H"}, false},
        {"following a single plays the tapped card", Variant::REVOLUTION, {"3H", "7D", "7S", "0H"}, Names{"5H"},
         {"7S"}, Names{"7S"}, false},
        {"another rank starts the selection over", Variant::BASIC, {"3H", "3D", "7D", "7S"}, {}, {"3H", "7D", "7S"},
         Names{"7D", "7S"}, false},
        {"with a joker in the hand another rank starts over too", Variant::REVOLUTION, {"3H", "3D", "7D", "0H"}, {},
         {"3H", "7D", "0H"}, Names{"7D", "0H"}, false},
        {"a seven then the joker lead together", Variant::REVOLUTION, {"3H", "7D", "0H", "KS"}, {}, {"7D", "0H"},
         Names{"7D", "0H"}, false},
        {"the joker alone first shows the play button", Variant::REVOLUTION, {"3H", "7D", "0H", "KS"}, {}, {"0H"},
         std::nullopt, true},
        {"with a joker, a triple is followed on the third tap", Variant::REVOLUTION, {"7D", "7S", "0H", "KS", "9S"},
         Names{"5H", "5D", "5S"}, {"7D", "7S", "0H"}, Names{"7D", "7S", "0H"}, false},
        {"the fourth card completes the play", Variant::EQUALZING, {"7H", "7C", "7D", "7S", "0H", "KS"}, {},
         {"7H", "7D", "7S", "7C"}, Names{"7H", "7D", "7S", "7C"}, false},
        {"two cards never answer a triple", Variant::REVOLUTION, {"7D", "0H"}, Names{"5H", "5D", "5S"}, {"7D", "0H"},
         std::nullopt, false},
    };
    return cases;
}

// Each case of the variant is a round of its own at one table.
void DornvaleSelectionTest::RunCases(Variant variant) {
    // Once for the whole run: SitDown signs in and waits for the first login, so it cannot serve a
    // second round.
    SitDown(variant);
    for (const auto& c : Cases()) {
        if (c.variant != variant) continue;
        SCOPED_TRACE(c.label);
        Deal(c.hand, c.follow);
        // Compared without order, because the client arranges the hand its own way. A failure here
        // ends the run, as taps on a wrong hand would tell nothing.
        ASSERT_THAT(Hand(), testing::UnorderedElementsAreArray(c.hand));
        // Plays of earlier cases are still in the server's record, so this case is measured by
        // what is added to this count.
        const std::size_t before = Actions(PlayAction).size();
        for (const auto& tap : c.taps) {
            if (tap == "PLAY") {
                ASSERT_TRUE(ui.Tap(*Control()->PlayButton()->GetGameObject()));
                Advance(0.1);
            } else {
                ASSERT_TRUE(TapCard(tap)) << tap;
            }
        }
        if (c.sent) {
            // The order of the cards is compared too: the taps 7S, 7H have to arrive as 7S, 7H.
            // The button is not looked at once a play has gone out.
            ASSERT_TRUE(Arrived(PlayAction, before + 1));
            EXPECT_EQ(Actions(PlayAction).back(), *c.sent);
            continue;
        }
        // A request that should not come cannot be waited for, so the connection gets a short
        // fixed time in which a wrong one would turn up.
        SettleSends();
        EXPECT_EQ(Actions(PlayAction).size(), before) << "nothing reaches the server";
        EXPECT_EQ(UiDriver::IsShown(*Control()->PlayButton()->GetGameObject()), c.playButtonAfter);
    }
}

TEST_F(DornvaleSelectionTest, TapsAtABasicTableSendThePlayTheRulesMake) { RunCases(Variant::BASIC); }
TEST_F(DornvaleSelectionTest, TapsAtARevolutionTableFollowTheJokerRules) { RunCases(Variant::REVOLUTION); }
TEST_F(DornvaleSelectionTest, TapsAtAnEqualizingTableCompleteOnTheFourthCard) { RunCases(Variant::EQUALZING); }

TEST_F(DornvaleSelectionTest, TheExchangeSendsTheTappedCardsOnceTheCountIsReached) {
    SitDown(Variant::BASIC);
    Send({{7, RoundStart(2), 0}, {100, ::World::Dornvale::Deal({"3H", "7D", "KS", "2C"}, 1), 4000}});
    Advance(4.5);
    // The player is asked for 2 cards, with KS and 2C as the ones that can be given.
    Send({{101, Exchange({1}, {"KS", "2C"}, 2), 10000}});
    Advance(1);
    EXPECT_EQ(CardNamed("KS")->GetTransform()->LocalPosition().y, 0) << "the cards to give stand raised";
    EXPECT_EQ(CardNamed("3H")->GetTransform()->LocalPosition().y, -60);

    ASSERT_TRUE(TapCard("KS"));
    EXPECT_TRUE(CardNamed("KS")->Selected());
    ASSERT_TRUE(TapCard("KS"));
    EXPECT_FALSE(CardNamed("KS")->Selected()) << "a second tap takes it back";
    EXPECT_THAT(Cards()->SelectedCards(), testing::IsEmpty());
    ASSERT_TRUE(TapCard("2C"));
    // One card of two is selected; a request sent too early would show up within this wait.
    SettleSends();
    EXPECT_TRUE(Actions(MoveAction).empty());
    ASSERT_TRUE(TapCard("KS"));
    ASSERT_TRUE(Arrived(MoveAction, 1));
    // The cards go in the order of the taps. KS was tapped first but taken back, so 2C leads.
    EXPECT_EQ(Actions(MoveAction).front(), (Names{"2C", "KS"}));
    EXPECT_THAT(Hand(), testing::UnorderedElementsAre("3H", "7D")) << "the given cards leave the hand";
    ASSERT_EQ(Cards()->SwapCards().size(), 2u);
    EXPECT_EQ(Cards()->SwapCards()[0]->CardName(), "") << "face down on their way to Bea";
}

TEST_F(DornvaleSelectionTest, PassIsOfferedOnlyWhenAllowedAndPressingItTwiceSendsOnePass) {
    SitDown(Variant::BASIC);
    // Bea's single 5H gives the player something to pass on.
    Deal({"3H", "7D", "9S", "KS"}, Names{"5H"});
    GameControlButton* control = Control();
    EXPECT_TRUE(UiDriver::IsShown(*control->PassButton()->GetGameObject()));
    EXPECT_FALSE(UiDriver::IsShown(*control->PlayButton()->GetGameObject())) << "play waits for a selection";

    ASSERT_TRUE(ui.Tap(*control->PassButton()->GetGameObject()));
    ASSERT_FALSE(ui.Tap(*control->PassButton()->GetGameObject())) << "the pass button is gone at once";
    // The hidden button takes no second tap, so the handler is called directly to prove that it,
    // too, ignores a repeat.
    control->HandleClickPass();
    ASSERT_TRUE(Arrived(PassAction, 1));
    // The first pass has arrived; this wait leaves room for a second one to appear before the
    // count is read.
    SettleSends();
    EXPECT_EQ(Actions(PassAction).size(), 1u);
    EXPECT_FALSE(control->PassButton()->IsEnable());

    // Another player's turn hides both buttons; leading offers no pass.
    Send({{104, Act(1, DornvalePlayCardAction::Pass), 0}, {103, Turn(3, {0, 1}), 15000}});
    EXPECT_FALSE(UiDriver::IsShown(*control->PassButton()->GetGameObject()));
    // The player has won the trick and leads. With pass not allowed and no card selected there is
    // nothing to press, so the whole control stays hidden.
    Send({{105, TrickEnd(1), 0}, {103, Turn(1, {1}, Names{"3H", "7D", "9S", "KS"}), 15000}});
    Advance(0.6);
    EXPECT_FALSE(UiDriver::IsShown(*control->PassButton()->GetGameObject()));
    EXPECT_FALSE(UiDriver::IsShown(*control->GetGameObject()));
}

TEST_F(DornvaleSelectionTest, ATurnRaisesThePlayableCardsAndGreysTheOthers) {
    SitDown(Variant::BASIC);
    Send({{7, RoundStart(1), 0},
          {100, ::World::Dornvale::Deal({"3H", "5C", "7D", "9S", "JH", "QD", "KS", "AC", "2H", "4S", "6D", "8C", "1H"}, 1),
           4000}});
    Advance(4.5);
    // The playable cards are those the turn lists. 1H ranks above the 9H on the table but is
    // missing from the list, and it is expected grey below: the client follows the list and does
    // not work it out from the ranks.
    Send({{103, Turn(2, {0, 1}), 0}, {104, Act(2, DornvalePlayCardAction::Play, {"9H"}), 0},
          {103, Turn(1, {0, 1}, Names{"JH", "QD", "KS", "AC", "2H"}), 15000}});
    Advance(1);
    // Here the order matters: the hand is sorted by rank with 1 between 9 and J, and with A and 2
    // at the high end.
    EXPECT_EQ(Hand(), (Names{"3H", "4S", "5C", "6D", "7D", "8C", "9S", "1H", "JH", "QD", "KS", "AC", "2H"}));
    const std::string path = ui.Screenshot("dornvale-hand-playable");
    ASSERT_FALSE(path.empty());
    // The share of a card's pixels drawn near white: most of a white card, none of a grey one.
    auto white = [this](const std::string& name) {
        // Two pixels are left off at each edge to keep the border and what lies behind the card
        // out of the count. A box too small to hold a pixel gives 0 instead of a division by zero.
        const auto box = UiDriver::ScreenRectOf(*CardNamed(name)->GetGameObject());
        int bright = 0;
        int all = 0;
        for (int y = int(box.y) + 2; y < int(box.YMax()) - 2; ++y)
            for (int x = int(box.x) + 2; x < int(box.XMax()) - 2; ++x, ++all) {
                const auto c = ui.PixelAt(x, y);
                bright += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
            }
        return all ? static_cast<float>(bright) / static_cast<float>(all) : 0.0f;
    };
    auto top = [](DornvaleCardItem* card) { return UiDriver::ScreenRectOf(*card->GetGameObject()).y; };
    for (const char* playable : {"JH", "QD", "KS", "AC", "2H"}) {
        EXPECT_GT(white(playable), 0.5f) << playable << " is drawn white";
        // 3H is grey and serves as the height of a card at rest; a raised card only has to differ
        // from it.
        EXPECT_NE(top(CardNamed(playable)), top(CardNamed("3H"))) << playable << " stands raised";
        EXPECT_TRUE(CardNamed(playable)->ActiveCard());
    }
    for (const char* other : {"3H", "4S", "9S", "1H"}) {
        EXPECT_EQ(white(other), 0.0f) << other << " is greyed";
        EXPECT_FALSE(CardNamed(other)->ActiveCard());
        EXPECT_EQ(top(CardNamed(other)), top(CardNamed("3H")));
    }
    // A grey card takes no tap: nothing is selected or sent.
    ASSERT_FALSE(ui.Tap(*CardNamed("3H")->CardImage->GetGameObject()) && !Cards()->SelectedCards().empty());
    SettleSends();
    EXPECT_TRUE(Actions(PlayAction).empty());
}

} // namespace
