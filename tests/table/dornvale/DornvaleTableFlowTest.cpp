/*
 * Drives a Dornvale table with server messages and checks what the player sees, hears and sends
 * back. A test seats the players with SitDown, sends batches of numbered messages that start a
 * round, deal, give turns and report plays, and then reads the cards, seats and notices. What a
 * message starts is read straight after Send; what an animation brings about is read after Advance
 * has let its time pass. Player ids and seats are different numbers: id 1 is the player at seat 0,
 * id 2 sits at seat 1, id 3 at seat 2 and id 0 at seat 3.
 */
#include "tests/table/dornvale/DornvaleTable.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "table/scene/TableComponents.h"
#include "table/scene/WidgetIngame.h"

#include "platform/engine/Animation.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace World::Dornvale;
using Testing::UiDriver;
using Names = std::vector<std::string>;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Dornvale::View::InGame::PLAYER_POSITION;
using Com::Ombrix::Fx::RevolutionFx;

// Holds each rank once, written as rank then suit with 1 for the ten, so sorting by rank meets no
// ties. The names are out of order, so a sorted hand in a test is the table's work and not the
// order of the deal.
const Names Thirteen{"2H", "KD", "3C", "7S", "9H", "JD", "QS", "AC", "4D", "5S", "6H", "8C", "1D"};

// The table's cards, seats and notices through a hand played round the table, its end and the
// game's end, and the same table rebuilt by a rejoin.
class DornvaleTableFlowTest : public Testing::DornvaleTable {
protected:
    // A seat without an entry counts as 0 cards, so a stack that was not built fails a comparison
    // instead of dereferencing the end iterator.
    std::size_t Group(int seat) const {
        const auto& groups = Cards()->PlayersCards();
        const auto group = groups.find(static_cast<PLAYER_POSITION>(seat));
        return group == groups.end() ? 0 : group->second.size();
    }
    std::string RemainText(int seat) const { return SeatView(seat)->RemainCardText->Text(); }
    // Looks at the effect object and not at the label: the count can already be right in
    // RemainText while this is still false, as it is between the deal and the first turn.
    bool RemainShown(int seat) const { return UiDriver::IsShown(*SeatView(seat)->RemainCardEff->GetGameObject()); }
    // The pass bubble is judged by its scale, which has to be exactly 1 on both axes. A bubble
    // still growing or shrinking therefore counts as not shown, and a test has to advance past
    // that animation first.
    bool PassShown(int seat) const {
        const auto scale = SeatView(seat)->_passWidget->GetTransform()->LocalScale();
        return scale.x == 1 && scale.y == 1;
    }
    // Positions come in the order of _selfCards, the hand's own order, so the difference of two
    // neighbours is the gap between two cards lying side by side.
    std::vector<float> HandX() const {
        std::vector<float> xs;
        for (const auto& card : Cards()->_selfCards()) xs.push_back(card->GetTransform()->LocalPosition().x);
        return xs;
    }
    bool Ringing(Com::Ombrix::Sound::SoundID id) const {
        return sound->IsAudioSourcePlaying(Com::Ombrix::Sound::SoundName(id));
    }
};

// One continuous hand: each step builds on the state the last one left, so inserting or removing a
// message shifts the counts after it. The player's hand goes from 13 cards to 12 with the 2H and
// to none at the round's end.
TEST_F(DornvaleTableFlowTest, AHandIsPlayedRoundTheTableAndTheRoundAndGameEnd) {
    SitDown(Variant::REVOLUTION);
    // Bea (id 2, seat 1) starts the round: she and Cid take the two extra cards of the 54.
    Send({{6, GameStart(0), 0}, {7, RoundStart(1), 0}, {100, ::World::Dornvale::Deal(Thirteen, 2), 8000}});
    // Has to be read before time passes, because the announcement is gone by the end of the eight
    // seconds that follow.
    EXPECT_TRUE(UiDriver::IsShown(*controller->_fxNormalRoundAnnounce->GetGameObject()));
    Advance(8);
    EXPECT_EQ(Group(1), 14u);
    EXPECT_EQ(Group(2), 14u);
    EXPECT_EQ(Group(3), 13u);
    for (const auto& [seat, group] : Cards()->PlayersCards()) {
        // The player's own cards are spread out as a hand, so the rule that a card lies at the
        // origin of its seat's stack holds for the other three seats.
        if (seat == PLAYER_POSITION::SELF) continue;
        for (const auto& card : group) {
            EXPECT_EQ(card->GetTransform()->Parent(), Cards()->HandPosition[static_cast<std::size_t>(seat)].Get());
            EXPECT_EQ(card->GetTransform()->LocalPosition(), (Engine::Vector3{0, 0, 0})) << "on the seat's stack";
        }
    }
    // Ranks run from 3 up to 2, with the ten (1D) between the nine and the jack and the ace just
    // under the 2.
    EXPECT_EQ(Hand(), (Names{"3C", "4D", "5S", "6H", "7S", "8C", "9H", "1D", "JD", "QS", "KD", "AC", "2H"}));
    EXPECT_TRUE(Cards()->DeskCards().empty());
    EXPECT_FALSE(RemainShown(1)) << "counted while hidden until the first turn";
    EXPECT_EQ(RemainText(1), "14");
    EXPECT_FALSE(UiDriver::IsShown(*controller->_fxNormalRoundAnnounce->GetGameObject())) << "the announcement is over";

    // Bea (id 2) opens with the 5H, Cid (id 3) passes and Dee (id 0) beats it with the 9D, which
    // brings the turn to the player. The names in the last turn are cards that may be played, and
    // the 2H tapped below is one of them.
    Send({{103, Turn(2, {1}), 0}, {104, Act(2, DornvalePlayCardAction::Play, {"5H"}), 0},
          {103, Turn(3, {0, 1}), 0}, {104, Act(3, DornvalePlayCardAction::Pass), 0},
          {103, Turn(0, {0, 1}), 0}, {104, Act(0, DornvalePlayCardAction::Play, {"9D"}), 0},
          {103, Turn(1, {0, 1}, Names{"1D", "JD", "2H"}), 15000}});
    Advance(1);
    for (int seat = 1; seat < 4; ++seat) EXPECT_TRUE(RemainShown(seat)) << seat;
    EXPECT_EQ(RemainText(1), "13") << "Bea played one";
    EXPECT_EQ(RemainText(3), "12");
    EXPECT_TRUE(PassShown(2)) << "Cid passed";
    EXPECT_FALSE(PassShown(1));
    // The pass adds no card, so four seats and three actions leave the 5H and the 9D. The last
    // play is the 9D alone, hence one card in TableLastCards.
    EXPECT_EQ(Cards()->TrickCards().size(), 2u);
    EXPECT_EQ(Cards()->TableLastCards().size(), 1u);
    EXPECT_EQ(Cards()->TrickCards()[1]->CardName(), "9D") << "Dee's face-down card shows what she played";

    // The tap runs the client's own path: the card leaves the hand locally and the choice goes to
    // the server, where Actions finds it. The server's answer is sent by hand further down, which
    // leaves a gap in which the state between the two can be checked.
    ASSERT_TRUE(TapCard("2H"));
    ASSERT_TRUE(Arrived(1, 1));
    EXPECT_EQ(Actions(1).back(), Names{"2H"});
    Advance(1);
    EXPECT_EQ(Hand().size(), 12u) << "the player's play is shown at once";
    // The lock is on while the play already shown still waits for the server's report. Without
    // telling the two apart, the report would take a second card and leave 11 instead of 12.
    EXPECT_TRUE(Cards()->lockUpdate);
    Send({{104, Act(1, DornvalePlayCardAction::Play, {"2H"}), 0}, {105, TrickEnd(1), 3000}});
    EXPECT_EQ(Hand().size(), 12u) << "the server's report of the same play shows nothing more";
    // The trick is the 5H, the 9D and the 2H. It is filed under 0, the winner's seat, although
    // TrickEnd names the winner by player id 1.
    EXPECT_EQ(Cards()->PlayersTrickCards().at(0).size(), 3u);
    Advance(1.6);
    for (const auto& card : Cards()->PlayersTrickCards().at(0))
        EXPECT_EQ(card->GetTransform()->Parent(), Cards()->WinTrickPositions[0].Get()) << "swept to the player";
    EXPECT_FALSE(PassShown(2)) << "the pass bubble leaves with the trick";
    // Includes cards such as the 3C, which the last turn's list of playable names left out: that
    // restriction does not outlive the trick.
    for (const auto& card : Cards()->_selfCards()) EXPECT_TRUE(card->ActiveCard());

    // A revolution re-sorts the hand high to low and spreads it 120 apart, the jumps taking their
    // time; the next lay-out closes it to 118.
    Send({{106, Revolution(3, true), 0}});
    EXPECT_TRUE(UiDriver::IsShown(*controller->_fxRevolution->GetGameObject()));
    EXPECT_EQ(controller->_fxRevolution->GetGameObject()->GetComponent<RevolutionFx>()->_revolutionTxt->Text(), "Revolution");
    EXPECT_FALSE(controller->_fxRerevolution->GetGameObject()->ActiveSelf());
    // The second effect's text is already set while its object is inactive, so showing it later
    // needs no further text.
    EXPECT_EQ(controller->_fxRerevolution->GetGameObject()->GetComponent<RevolutionFx>()->_revolutionTxt->Text(), "Re-Revolution");
    Advance(1.5);
    EXPECT_EQ(Hand(), (Names{"AC", "KD", "QS", "JD", "1D", "9H", "8C", "7S", "6H", "5S", "4D", "3C"}));
    std::vector<float> xs = HandX();
    // Starts at 1 because each card is compared with the one before it: twelve cards give eleven
    // gaps. The tolerance absorbs float rounding, yet is far too small to confuse 120 with the 118
    // expected after the next turn.
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 120, 0.01) << i;
    Send({{103, Turn(1, {1}, Names{"AC"}), 15000}});
    Advance(1);
    xs = HandX();
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 118, 0.01) << i;

    // The round's end brings every card back to the desk and the game points to the seats, by id.
    Send({{8, RoundEnd({3, 2, 1, 0}, {20, 10, 0, 30}), 0}});
    Advance(1.5);
    EXPECT_TRUE(Hand().empty());
    // Covers the whole pack, not just the player's hand. A card back on the desk also loses its
    // name, so no face from this round can be carried into the next deal.
    for (const auto& card : Cards()->allCards) {
        EXPECT_EQ(card->GetTransform()->Parent(), Cards()->DeskCardPosition.Get());
        EXPECT_EQ(card->CardName(), "");
    }
    // The points are listed by player id, {20, 10, 0, 30}: id 1 has 10 and shows it at seat 0, id
    // 2 has 0 at seat 1, and id 0 has 20 at seat 3. Reading the list by seat would put 20 on the
    // player's own plate.
    EXPECT_EQ(SeatView(0)->TotalScoreLabel->Text(), "10");
    EXPECT_EQ(SeatView(1)->TotalScoreLabel->Text(), "0");
    EXPECT_EQ(SeatView(3)->TotalScoreLabel->Text(), "20");
    for (int seat = 1; seat < 4; ++seat) EXPECT_FALSE(RemainShown(seat));

    Send({{10, GameEnd({1, 0, 2, 3}, GameData{120, 1000, 1010}), 0}});
    Advance(0.1);
    // At the game's end cards and seats disappear by being scaled to zero, so the check is on the
    // scale and says nothing about whether the objects are active.
    for (const auto& card : Cards()->allCards) EXPECT_EQ(card->GetTransform()->LocalScale().x, 0);
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(SeatView(seat)->GetTransform()->LocalScale().x, 0);
}

TEST_F(DornvaleTableFlowTest, TheCardToBeatStandsOpaqueOnTopOfTheTrickAndTheBeatenGoUnderItDimmed) {
    SitDown(Variant::BASIC);
    Send({{6, GameStart(0), 0}, {7, RoundStart(1), 0}, {100, ::World::Dornvale::Deal(Thirteen, 2), 8000}});
    Advance(8);
    Send({{103, Turn(2, {1}), 0}, {104, Act(2, DornvalePlayCardAction::Play, {"5H"}), 0},
          {103, Turn(3, {0, 1}), 0}, {104, Act(3, DornvalePlayCardAction::Pass), 0},
          {103, Turn(0, {0, 1}), 0}, {104, Act(0, DornvalePlayCardAction::Play, {"9D"}), 0},
          {103, Turn(1, {0, 1}, Names{"1D", "JD", "2H"}), 15000}});
    // The trick now holds the 5H, beaten, under the 9D. This second lets the cards arrive and
    // their opacity settle before either is measured.
    Advance(1);
    const auto alpha = [](const Com::Ombrix::View::InGame::CardBase::CardItem& card) {
        return card.CardButton->CanvasGroup()->Alpha();
    };
    // On top, the whole face reads as the face: no felt through it, no other card over it.
    const auto expectOnTop = [&](const std::string& name) {
        // Reads the trick afresh at each call, since the second call comes after the player's card
        // has joined it. A failed ASSERT in here leaves the lambda but not the test, so the steps
        // after the call still run.
        const auto& trick = Cards()->TrickCards();
        const auto& toBeat = *trick.back();
        ASSERT_EQ(toBeat.CardName(), name);
        EXPECT_EQ(alpha(toBeat), 1) << name;
        // Visits the cards below the last one: just the 5H on the first call, the 5H and the 9D on
        // the second. Writing i + 1 on the left avoids subtracting from an unsigned size.
        for (std::size_t i = 0; i + 1 < trick.size(); ++i) {
            SCOPED_TRACE(trick[i]->CardName());
            EXPECT_LT(alpha(*trick[i]), 1) << "a beaten card goes dim";
            // Sibling indices can be compared only under one parent, so this has to hold before
            // the drawing order below means anything.
            ASSERT_EQ(trick[i]->GetTransform()->Parent(), toBeat.GetTransform()->Parent());
            EXPECT_LT(trick[i]->GetTransform()->GetSiblingIndex(), toBeat.GetTransform()->GetSiblingIndex()) << "drawn before";
        }
        const auto face = UiDriver::ScreenRectOf(*toBeat.CardImage->GetGameObject());
        ui.Screenshot("dornvale-trick-" + name);
        // Samples a point 85% across and down the face. The three channels add up to 3 for pure
        // white, so a sum above 2.7 asks for an average over 0.9, which a dimmed or covered card
        // would pull down.
        const Engine::Color corner = ui.PixelAt(Engine::Vector2{face.x + face.width * 0.85f, face.y + face.height * 0.85f});
        EXPECT_GT(corner.r + corner.g + corner.b, 2.7f) << name << ": the face's own light colour";
    };
    expectOnTop("9D");

    ASSERT_TRUE(TapCard("2H"));
    ASSERT_TRUE(Arrived(1, 1));
    Advance(1);
    expectOnTop("2H");
}

TEST_F(DornvaleTableFlowTest, TheTablesCaptionsFollowTheirKeysInThePlayersLanguage) {
    // The table is built before the texts are parsed, so the captions have to change on labels
    // that already exist.
    SitDown(Variant::BASIC);
    const struct {
        const char* path;  // from the table's root; the caption is the first label at or under it
        const char* key;
        const char* english;
        const char* french;
    } captions[] = {
        {"GameControlButton/PassButton", "DORNVALE_INGAME_PASS", "PASS", "PASSER"},
        {"GameControlButton/PlayButton", "DORNVALE_INGAME_PLAY", "PLAY", "JOUER"},
        {"Seats/Seat1/PassBubble", "DORNVALE_INGAME_PASSED", "PASS", "PASSE"},
        {"Seats/Seat1/ScorePlate/Caption", "DORNVALE_INGAME_POINTS", "PTS", "PTS"},
        {"Seats/Seat3/TotalPlate/Caption", "DORNVALE_INGAME_TOTAL", "TOTAL", "TOTAL"},
        {"ScorePanel/RoundTitle", "DORNVALE_INGAME_ROUND", "ROUND", "MANCHE"},
        {"EndGamePanel/Title", "DORNVALE_INGAME_GAME_OVER", "GAME OVER", "FIN DE PARTIE"},
        {"EndGamePanel/ReplayGame/LeaveTableButton", "DORNVALE_INGAME_LEAVE", "LEAVE", "QUITTER"},
        {"DornvaleInGameChat/ChatRoot/QuitButton", "QUIT", "Quit", "Quitter"},
    };
    // A missing object or label comes back as a message naming the path, so a broken path fails
    // the comparison with a readable text instead of a null dereference. Returning std::string
    // also makes the comparison below one of contents and not of pointers.
    const auto caption = [this](const char* path) -> std::string {
        Engine::GameObject* object = UiDriver::Find(*controller->GetGameObject(), path);
        if (!object) return std::string("no ") + path;
        const auto* label = object->GetComponentInChildren<Engine::Gui::RichTextLabel>(true);
        return label ? label->Text() : std::string("no label at ") + path;
    };
    const auto language = Com::Ombrix::Core::GlobalManager::languageManager();
    // Both languages go through the same table one after the other, so the French pass also shows
    // that the English texts are replaced. The PTS and TOTAL rows read the same in both and cannot
    // show that change.
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        std::vector<Com::Ombrix::Language::TranslationElement> texts;
        for (const auto& c : captions) texts.push_back({c.key, std::string(french ? c.french : c.english)});
        // The texts are loaded before the language variable is set, and the captions are read only
        // after both.
        language->Parse(texts);
        language->SetLocalizeVariable("retext", french ? "fr" : "en");
        for (const auto& c : captions) EXPECT_EQ(caption(c.path), french ? c.french : c.english) << c.path;
    }
}

TEST_F(DornvaleTableFlowTest, ARejoinPlacesTheCardsAtOnceAndSoundsTheRevolutionWithoutItsEffect) {
    SitDown(Variant::REVOLUTION);
    auto rejoin = ParamObject::NewInstance();
    rejoin->PutIntArray("gp", {0, 10, 20, 30});
    rejoin->PutParamObjectArray("b", {Batch({{6, GameStart(0), 0},
                                             {7, RoundStart(2), 800},
                                             {100, ::World::Dornvale::Deal(Thirteen, 1), 900},
                                             {103, Turn(1, {1}), 0},
                                             {106, Revolution(1, true), 0},
                                             {103, Turn(1, {1}, Names{"2H", "AC"}), 12000}})});
    // Taken before the response goes out, so the wait below counts only what this rejoin adds. It
    // also waits for Reconnect to clear, which marks the end of the replay.
    const std::size_t before = handled;
    gameServer.SendExtensionResponse("g.0", rejoin);
    ASSERT_TRUE(Pump([&] { return handled >= before + 3 && !game->Reconnect; }));
    // A single frame is too short for a card to travel, so the full hand in its revolution order,
    // with no tween left, shows that the cards were placed and not moved.
    loop.RunFrames(1);
    EXPECT_EQ(Hand(), (Names{"2H", "AC", "KD", "QS", "JD", "1D", "9H", "8C", "7S", "6H", "5S", "4D", "3C"}));
    for (const auto& card : Cards()->allCards) EXPECT_FALSE(card->HasTween()) << card->CardName() << " still moves";
    // The player's share is 14 of the 54 but the server holds 13 names: one card stays on the desk.
    EXPECT_EQ(Group(1) + Group(2) + Group(3), 40u);
    EXPECT_EQ(Cards()->DeskCards().size(), 1u);
    EXPECT_FALSE(controller->_fxRevolution->GetGameObject()->ActiveSelf()) << "no effect while replaying";
    EXPECT_TRUE(Ringing(Com::Ombrix::Sound::SoundID::Revolution)) << "but its sound";
    EXPECT_TRUE(RemainShown(1));
    // Bea's count is her dealt share, 14, because the player with id 1 starts here and the two
    // extra cards go to the player and to her.
    EXPECT_EQ(RemainText(1), "14");

    // The game goes on from there as usual.
    ASSERT_TRUE(TapCard("AC"));
    // AC is among the names of the replayed turn, so the tap also shows that the rejoined table
    // took over the playable cards and can still send.
    ASSERT_TRUE(Arrived(1, 1));
    EXPECT_EQ(Actions(1).back(), Names{"AC"});
}

TEST_F(DornvaleTableFlowTest, TheLastRoundOfTheBetIsAnnouncedAsTheFinalOne) {
    SitDown(Variant::BASIC);
    // With this table's bet round 2 still gets the normal announcement and round 3 the final one,
    // so the pair checks both sides of the boundary.
    Send({{7, RoundStart(2), 0}, {100, ::World::Dornvale::Deal(Thirteen, 1), 4000}});
    EXPECT_TRUE(UiDriver::IsShown(*controller->_fxNormalRoundAnnounce->GetGameObject()));
    EXPECT_FALSE(controller->_fxFinalRoundAnnounce->GetGameObject()->ActiveSelf());
    Advance(5);
    Send({{7, RoundStart(3), 0}, {100, ::World::Dornvale::Deal(Thirteen, 1), 4000}});
    EXPECT_TRUE(UiDriver::IsShown(*controller->_fxFinalRoundAnnounce->GetGameObject()));
    // No text was loaded for this key in the test, so the label shows the key itself.
    EXPECT_EQ(controller->_finalRoundAnnounceText->Text(), "ANNOUNCEMENT_ROUND_FINAL");
}

TEST_F(DornvaleTableFlowTest, ThePlayersOwnSeatCountsTheHandDealtEveryRound) {
    SitDown(Variant::BASIC);
    // The second pass matters most: the count has to come back to 13 after a round's end has
    // emptied the hand, not stay at its old value or add up to 26.
    for (int round : {1, 2}) {
        SCOPED_TRACE("round " + std::to_string(round));
        Send({{7, RoundStart(round), 0}, {100, ::Testing::Dornvale::Deal(Thirteen, 1), 4000}});
        Advance(5);
        Send({{103, Turn(1, {1}), 15000}});
        Advance(1);
        ASSERT_EQ(Hand().size(), 13u);
        EXPECT_TRUE(RemainShown(0));
        EXPECT_EQ(RemainText(0), "13");
        Send({{8, RoundEnd({3, 2, 1, 0}, {20, 10, 0, 30}), 0}});
        Advance(1.5);
    }
}

TEST_F(DornvaleTableFlowTest, ARoundTextThatDoesNotFitTheRoundIsShownAsItStandsAndTheBatchGoesOn) {
    auto language = Com::Ombrix::Core::GlobalManager::languageManager();
    // The announcement has a value for {0} but none for {1}. The first text therefore cannot be
    // filled in and stays raw, while the second one fits and becomes "Final round 3". Both are
    // loaded before the table is built.
    language->Parse({{"ANNOUNCEMENT_ROUND_NORMAL", std::string("Round {0} of {1}")},
                     {"ANNOUNCEMENT_ROUND_FINAL", std::string("Final round {0}")}});
    SitDown(Variant::BASIC);
    Send({{7, RoundStart(2), 0}, {100, ::Testing::Dornvale::Deal(Thirteen, 1), 4000}});
    EXPECT_EQ(controller->_normalRoundAnnounceText->Text(), "Round {0} of {1}");
    // The deal follows the round start in one batch, so an error escaping from the text would have
    // left the hand empty.
    EXPECT_EQ(Hand().size(), 13u) << "the deal after it in the same batch was handled";
    Advance(5);
    Send({{7, RoundStart(3), 0}, {100, ::Testing::Dornvale::Deal(Thirteen, 1), 4000}});
    EXPECT_EQ(controller->_finalRoundAnnounceText->Text(), "Final round 3");
}

TEST_F(DornvaleTableFlowTest, AnExchangeNoticeShowsUntilTheNextExchangeMessage) {
    SitDown(Variant::BASIC);
    Send({{7, RoundStart(2), 0}, {100, ::World::Dornvale::Deal(Thirteen, 1), 4000}});
    Advance(5);
    const std::size_t before = handled;
    // The move names the 7H and player 2 as the other side. The card joins the player's hand and
    // Bea's stack drops by one to 12.
    gameServer.SendExtensionResponse("g.5", Batch({{102, Move({"7H"}, std::nullopt, 2), 0}, {103, Turn(2, {1}), 0}}));
    ASSERT_TRUE(Pump([&] { return handled > before; }));
    EXPECT_TRUE(controller->IsShowSwapNoti());
    EXPECT_THAT(Hand(), testing::Contains("7H")) << "received from Bea's stack";
    EXPECT_EQ(Group(1), 12u);
    // The flag is already set above, but the notice itself needs this time to appear. The same
    // wait is used below for it to go.
    Advance(0.6);
    EXPECT_TRUE(UiDriver::IsShown(*controller->_swapNoti->GetGameObject()));
    EXPECT_EQ(controller->_swapNoti->Notification->Text(), "DORNVALE_INGAME_SWAP_RECEIVER");
    gameServer.SendExtensionResponse("g.5", Batch({{102, Move({"9S"}, std::nullopt, 3), 0}, {103, Turn(2, {1}), 0}}));
    // Two responses have been handled since the count was taken, hence the extra 1; without it the
    // first one would satisfy the wait at once.
    ASSERT_TRUE(Pump([&] { return handled > before + 1; }));
    EXPECT_FALSE(controller->IsShowSwapNoti()) << "the next message only closes it";
    Advance(0.6);
    EXPECT_FALSE(UiDriver::IsShown(*controller->_swapNoti->GetGameObject()));
}

TEST_F(DornvaleTableFlowTest, TheExchangeNoticeShowsTheOtherPlayersNameAsWritten) {
    Com::Ombrix::Core::GlobalManager::languageManager()->Parse(
        {{"DORNVALE_INGAME_SWAP_RECEIVER", "<b>[NamePlayer]</b> gave you [NumCard]: [NameCard]"}});
    SitDown(Variant::BASIC);
    // The name has to be in place before the exchange message arrives, since the notice puts it in
    // for [NamePlayer].
    game->SearchByPlayerId(2)->Name = Testing::TaggedName;
    Send({{7, RoundStart(2), 0}, {100, ::Testing::Dornvale::Deal(Thirteen, 1), 4000}});
    Advance(5);
    const std::size_t before = handled;
    gameServer.SendExtensionResponse("g.5", Batch({{102, Move({"7H"}, std::nullopt, 2), 0}, {103, Turn(2, {1}), 0}}));
    ASSERT_TRUE(Pump([&] { return handled > before; }));
    Advance(0.6);
    const auto& notice = *controller->_swapNoti->Notification;
    EXPECT_TRUE(Testing::ShownAsWritten(notice, Testing::TaggedName));
    // The qualified call picks TextGraphic's own DrawnText, which gives the laid-out characters
    // with their styles and not the source string.
    const auto drawn = notice.Engine::Gui::TextGraphic::DrawnText();
    ASSERT_FALSE(drawn.characterInfo.empty());
    // The text opens with a bold tag around the name, so the first character drawn belongs to the
    // name. Bold there, together with the name shown as written, means tags work in the notice's
    // text but not in the name put into it.
    EXPECT_TRUE(drawn.characterInfo.front().bold) << "the notice's own tags still work";
}

TEST_F(DornvaleTableFlowTest, ASeatTakesItsTitleOnceWithTheCrownOnlyForTheTop) {
    using Title = Com::Ombrix::Smartfox::Game::Dornvale::DornvalePlayerRewardTitle;
    SitDown(Variant::BASIC);
    Send({{7, RoundStart(1), 0}, {100, ::World::Dornvale::Deal(Thirteen, 2), 4000}});
    Advance(5);
    // Bea empties her hand first and is the top; the trick end's list would make her last.
    Send({{103, Turn(2, {1}), 0},
          {104, Act(2, DornvalePlayCardAction::Play, {"5H"}, static_cast<int>(Title::DORNVALE), true), 0},
          {103, Turn(3, {0, 1}), 15000}});
    auto* bea = SeatView(1);
    // The clip's name tells the two kinds of title apart: "Dornvale" for the top one here and
    // "Normal" for Cid's below. It is checked before Advance, while the clip has just begun.
    EXPECT_TRUE(bea->Title->GetGameObject()->GetComponent<Engine::Animation>()->IsPlaying("Dornvale"));
    Advance(1);
    EXPECT_TRUE(UiDriver::IsShown(*bea->Title->GetGameObject()));
    EXPECT_EQ(bea->Title->Title(), Title::DORNVALE);
    EXPECT_TRUE(bea->Title->_crownObj->ActiveSelf());

    auto trickEnd = TrickEnd(2);
    // Entries are by player id: ids 0 and 1 have -1 for no title, id 2 is Bea and id 3 is Cid.
    // Bea's entry contradicts the title she already has, so it tests that the first one stays.
    trickEnd->PutIntArray("r", {-1, -1, static_cast<int>(Title::ASSHOLE), static_cast<int>(Title::VICE_ASSHOLE)});
    Send({{105, trickEnd, 0}, {103, Turn(3, {1}), 15000}});
    auto* cid = SeatView(2);
    EXPECT_TRUE(cid->Title->GetGameObject()->GetComponent<Engine::Animation>()->IsPlaying("Normal"));
    EXPECT_EQ(bea->Title->Title(), Title::DORNVALE) << "a second title in the round is ignored";
    EXPECT_EQ(cid->Title->Title(), Title::VICE_ASSHOLE) << "Cid's entry, by his player id 3";
    EXPECT_FALSE(cid->Title->_crownObj->ActiveSelf());
    EXPECT_FALSE(UiDriver::IsShown(*SeatView(3)->Title->GetGameObject())) << "Dee's entry is -1";
}

TEST_F(DornvaleTableFlowTest, AFirstFinisherWhoEndsLastIsMarkedOnTheSeatWhichPulsesAndThenKeepsTheTitle) {
    using Title = Com::Ombrix::Smartfox::Game::Dornvale::DornvalePlayerRewardTitle;
    SitDown(Variant::BASIC);
    Send({{7, RoundStart(1), 0}, {100, ::Testing::Dornvale::Deal(Thirteen, 2), 4000}});
    Advance(5);
    // There is one mark for the whole table. It is hidden until needed and then moved under the
    // seat concerned, which is why its parent is checked below.
    Engine::Animation* mark = controller->_fxFirstEndAsshole.Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->GetGameObject()->ActiveSelf());

    // Cid (id 3, seat 2) is the first to take a low title, and it is the bottom one.
    Send({{103, Turn(3, {1}), 0},
          {104, Act(3, DornvalePlayCardAction::Play, {"5H"}, static_cast<int>(Title::ASSHOLE)), 0},
          {103, Turn(0, {0, 1}), 15000}});
    auto* cid = SeatView(2);
    EXPECT_EQ(controller->AssholePlayer(), cid);
    EXPECT_EQ(mark->GetTransform()->Parent(), cid->GetTransform());
    EXPECT_TRUE(UiDriver::IsShown(*mark->GetGameObject()));
    EXPECT_TRUE(Ringing(Com::Ombrix::Sound::SoundID::Noob));
    // Together with the check after 0.6 seconds this pins the pulse to a moment inside the mark's
    // clip and not to the message itself.
    EXPECT_FALSE(cid->_fxScale->IsPlaying());
    Advance(0.6);
    EXPECT_TRUE(cid->_fxScale->IsPlaying()) << "the mark's clip pulses the seat half a second in";
    for (int seat : {0, 1, 3}) EXPECT_FALSE(SeatView(seat)->_fxScale->IsPlaying()) << seat;
    EXPECT_TRUE(UiDriver::IsShown(*mark->GetGameObject()));
    Advance(1);
    EXPECT_FALSE(mark->GetGameObject()->ActiveSelf()) << "the mark ends with its clip";
    EXPECT_EQ(cid->Title->Title(), Title::ASSHOLE);
    EXPECT_TRUE(UiDriver::IsShown(*cid->Title->GetGameObject())) << "the seat's own plate keeps the title";

    Send({{7, RoundStart(2), 0}, {100, ::Testing::Dornvale::Deal(Thirteen, 2), 4000}});
    EXPECT_FALSE(mark->GetGameObject()->ActiveSelf());
    // A new round forgets the marked seat, so a later round can mark a different one.
    EXPECT_EQ(controller->AssholePlayer(), nullptr);
}

TEST_F(DornvaleTableFlowTest, TheHighestCardAndMustPassNoticesShowOnThePlayersOwnTurnOnly) {
    Com::Ombrix::Core::GlobalManager::languageManager()->Parse(
        {{"DORNVALE_GAME_WARNING_HIGHEST_CARD", "Play your highest card"},
         {"DORNVALE_INGAME_MUST_PASS", "No card can beat the table: pass"}});
    SitDown(Variant::BASIC);
    Send({{7, RoundStart(1), 0}, {100, ::Testing::Dornvale::Deal(Thirteen, 2), 4000}});
    Advance(5);
    auto* highest = controller->_baseGameNoti.Get();
    auto* mustPass = controller->_subNoti.Get();
    const auto alpha = [](Com::Ombrix::View::NotificationGame* notice) { return notice->CanvasGroup()->Alpha(); };
    // Action 0 is pass and 1 is play. The flag selects the first notice and pass as the sole
    // action the second, but both depend on the turn being that of player 1; shown is null where
    // neither may appear.
    const struct {
        const char* name;
        int player;
        std::vector<std::int32_t> actions;
        bool flag;
        Com::Ombrix::View::NotificationGame* shown;
    } cases[] = {
        {"another player's turn with the flag", 2, {1}, true, nullptr},
        {"the player's turn with the flag", 1, {0, 1}, true, highest},
        {"another player's turn with pass alone", 3, {0}, false, nullptr},
        {"the player's turn with pass alone", 1, {0}, false, mustPass},
        {"the player's turn with play and pass", 1, {0, 1}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Send({{103, Turn(c.player, c.actions, std::nullopt, c.flag), 15000}});
        // The steps trace a half-second fade, a two-second hold and another half-second fade: at
        // 0.26 s the notice is partly in, at 0.52 and 2.42 s full, at 2.62 s on its way out and at
        // 3.12 s gone.
        Advance(0.26);
        for (auto* notice : {highest, mustPass}) {
            if (notice != c.shown) {
                EXPECT_EQ(alpha(notice), 0);
                continue;
            }
            EXPECT_GT(alpha(notice), 0) << "fading in";
            EXPECT_LT(alpha(notice), 1);
            Advance(0.26);
            EXPECT_EQ(alpha(notice), 1);
            Advance(1.9);
            EXPECT_EQ(alpha(notice), 1) << "held two seconds";
            Advance(0.2);
            EXPECT_LT(alpha(notice), 1) << "fading out";
            Advance(0.5);
            EXPECT_EQ(alpha(notice), 0);
        }
        // Leaves a gap so that the next case starts with both notices at zero and cannot pick up
        // the tail of this one.
        Advance(0.5);
    }
    EXPECT_EQ(highest->Notification->Text(), "Play your highest card");
    EXPECT_EQ(mustPass->Notification->Text(), "No card can beat the table: pass") << "the widget's own caption";
}

} // namespace
