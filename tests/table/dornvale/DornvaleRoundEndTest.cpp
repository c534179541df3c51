/*
 * Brings the table to a round's end through server commands and checks what the ranking popup and
 * the score panel then show. A test sits the players down, sends a batch of commands, steps the
 * game time past the animations and reads texts, colours and visibility straight from the widgets.
 * The popup ranks by the points of the round, the score panel by the totals of the game, so the
 * test data gives the two different orders. The widget accessors go through the controller, which
 * exists once the players have sat down, so seating comes first.
 */
#include "tests/table/dornvale/DornvaleTable.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "table/dornvale/DornvaleEndRound.h"
#include "table/dornvale/DornvaleScorePanel.h"
#include "table/look/DornvaleGameUIConfig.h"
#include "table/scene/BasePlayer.h"

#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/game/DornvaleGameManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace World::Dornvale;
using Testing::UiDriver;
using Names = std::vector<std::string>;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Dornvale::DornvaleGameUIConfig;
using Com::Ombrix::Dornvale::View::InGame::DornvaleEndRound;
using Com::Ombrix::Dornvale::View::InGame::DornvaleScorePanelGame;
using Com::Ombrix::Dornvale::View::InGame::PointDetail;

// A full hand of thirteen cards, one of each rank. These tests look at points and names, so the
// hand only has to be a valid deal.
const Names Thirteen{"2H", "KD", "3C", "7S", "9H", "JD", "QS", "AC", "4D", "5S", "6H", "8C", "1D"};

// The round's ranking and the score panel at the table, from round 3 of a five-round bet on; the
// player is id 1, Dee id 0, Bea id 2 and Cid id 3.
class DornvaleRoundEndTest : public Testing::DornvaleTable {
protected:
    // Leaves the table in round 3 with the cards dealt, ready for a round end. The bet is filled
    // in after SitDown and before the game start, because the score panel takes the 5 of "3/5"
    // from it.
    void StartRoundThree() {
        SitDown(Variant::BASIC);
        auto bet = std::make_shared<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameBet>();
        bet->MaxRound = 5;
        table->BetItem = bet;
        Send({{6, GameStart(0), 0}, {7, RoundStart(3), 0}, {100, ::World::Dornvale::Deal(Thirteen, 1), 4000}});
        // Five seconds outlast the 4000 ms given to the deal, so what follows does not land in the
        // middle of it.
        Advance(5);
    }
    DornvaleEndRound* Panel() const { return controller->_endRoundPopup.Get(); }
    DornvaleScorePanelGame* Scores() const { return controller->_scorePanel.Get(); }
    // Rows count from 0 at the top of the ranking; a row is found by place here, and the player in
    // it is read from its PlayerInfoData.
    PointDetail* Row(int r) const { return Panel()->_pointDetails[static_cast<std::size_t>(r)].Get(); }
    Engine::GameObject* ClockObject() const { return Panel()->_clock->GetGameObject(); }
    // Reads the rows in the panel's own order, so one comparison checks both the sorting and the
    // totals.
    std::vector<std::pair<std::string, std::string>> ScoreRows() const {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : Scores()->_listPlayerScores)
            rows.emplace_back(row->_playerName->Text(), row->_playerTotalScore->Text());
        return rows;
    }
    // The own seat is sent without a name, so the expected name is looked up in the game instead
    // of being written out. The id must belong to a seated player.
    std::string NameOf(int id) const { return game->SearchByPlayerId(id)->Name; }
};

TEST_F(DornvaleRoundEndTest, TheRoundsRankingOrdersByRoundPointsWithTiesInPlayerIdOrder) {
    StartRoundThree();
    // Both point lists are indexed by player id, while `ids` is indexed by row. In the first case
    // row 1 expects id 2, so its texts are roundPoints[2] = 2 and gamePoints[2] = 20.
    struct Case {
        std::vector<std::int32_t> roundPoints;
        std::vector<std::int32_t> gamePoints;
        std::vector<int> ids;  // row by row
    };
    // In the second case ids 0, 1 and 3 tie on 2 round points and stand in id order. Bea, id 2,
    // has 0 and comes last although her game total of 40 beats the 12 and 22 above her: game
    // totals have no say in this order. The third case is a tie of all four.
    const Case cases[] = {
        {{3, 1, 2, 0}, {30, 10, 20, 0}, {0, 2, 1, 3}},
        {{2, 2, 0, 2}, {12, 22, 40, 52}, {0, 1, 3, 2}},
        {{0, 0, 0, 0}, {5, 6, 7, 8}, {0, 1, 2, 3}},
    };
    const Names ranks{"1ST", "2ND", "3RD", "4TH_RANKING"};
    const auto* config = DornvaleGameUIConfig::Instance();
    ASSERT_NE(config, nullptr);
    const Engine::Color colours[] = {config->FIRST_PLACE_COLOR, config->SECOND_PLACE_COLOR, config->THIRD_PLACE_COLOR,
                                     config->FOURTH_PLACE_COLOR};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.roundPoints));
        Send({{8, RoundEnd(c.roundPoints, c.gamePoints), 5000}});
        Advance(0.6);
        ASSERT_TRUE(UiDriver::IsShown(*Panel()->GetGameObject()));
        for (int r = 0; r < 4; ++r) {
            PointDetail* row = Row(r);
            const int id = c.ids[static_cast<std::size_t>(r)];
            ASSERT_NE(row->PlayerInfoData, nullptr) << r;
            EXPECT_EQ(row->PlayerInfoData->PlayerId, id) << r;
            EXPECT_EQ(row->_rankTxt->Text(), ranks[static_cast<std::size_t>(r)]);
            EXPECT_EQ(row->_roundPointTxt->Text(), std::to_string(c.roundPoints[static_cast<std::size_t>(id)]));
            EXPECT_EQ(row->_totalPointTxt->Text(), std::to_string(c.gamePoints[static_cast<std::size_t>(id)]));
            EXPECT_EQ(row->_background->Color(), colours[r]) << "the colour follows the row, also on a tie";
            // The icon goes by row as well: with three players on 2 points, row 0 alone carries
            // it.
            EXPECT_EQ(row->_firstPlaceIcon->ActiveSelf(), r == 0) << r;
            EXPECT_EQ(row->_selfBackground->GetGameObject()->ActiveSelf(), id == 1) << "the player's own row";
            if (id != 1) {
                EXPECT_EQ(row->Name->Text(), NameOf(id));
            }
        }
        // The next round takes the panel away.
        Send({{7, RoundStart(4), 0}, {100, ::World::Dornvale::Deal(Thirteen, 1), 4000}});
        Advance(0.6);
        EXPECT_FALSE(UiDriver::IsShown(*Panel()->GetGameObject()));
        // With the 0.6 s above this makes 5.1 s, past the 4000 ms deal, so the next case's round
        // end finds the cards dealt.
        Advance(4.5);
    }
}

TEST_F(DornvaleRoundEndTest, TheRingRunsASecondShortOfTheServersWaitAndTheClockLeavesWithIt) {
    StartRoundThree();
    Send({{8, RoundEnd({3, 1, 2, 0}, {30, 10, 20, 0}), 5000}});
    EXPECT_TRUE(ClockObject()->ActiveSelf());
    // The checks fall at 0.1, 3.8, 4.2, 4.8 and 5.1 s after the round end. That brackets the
    // ring's end at 4 s and the clock's leaving at 5 s, with a margin of at least 0.1 s for the
    // frame steps.
    Advance(0.1);
    EXPECT_EQ(Panel()->_clock->Label->Text(), "4") << "5000 ms give a 4 s ring";
    Advance(3.7);
    EXPECT_GT(Panel()->_clock->Circle->FillAmount(), 0.0f);
    Advance(0.4);
    EXPECT_EQ(Panel()->_clock->Circle->FillAmount(), 0.0f) << "empty after 4 s";
    EXPECT_TRUE(ClockObject()->ActiveSelf()) << "the empty ring stays a second";
    Advance(0.6);
    EXPECT_TRUE(ClockObject()->ActiveSelf());
    Advance(0.3);
    EXPECT_FALSE(ClockObject()->ActiveSelf()) << "gone after 5 s";

    // A wait under a second runs no countdown: the clock shows stopped.
    Send({{7, RoundStart(4), 0}, {100, ::World::Dornvale::Deal(Thirteen, 1), 4000}});
    Advance(5);
    Send({{8, RoundEnd({0, 1, 2, 3}, {30, 11, 22, 3}), 800}});
    // Two seconds are well past the 800 ms, so a countdown, had one been started, would be over
    // and its clock gone. Instead the clock is still active, reads 0 and has no running timer.
    Advance(2);
    EXPECT_TRUE(ClockObject()->ActiveSelf());
    EXPECT_EQ(Panel()->_clock->Label->Text(), "0");
    EXPECT_FALSE(Panel()->ClockTimer()->IsRunning());
}

TEST_F(DornvaleRoundEndTest, TheScorePanelKeepsTheRoundAndTheGameTotalsHighestFirst) {
    StartRoundThree();
    ASSERT_TRUE(UiDriver::IsShown(*Scores()->GetGameObject())) << "shown from the round's start";
    EXPECT_EQ(Scores()->_round->Text(), "3/5");
    // Before the first round end the panel has rows already, with zero totals, even though play
    // starts at round 3 here.
    for (const auto& [name, total] : ScoreRows()) EXPECT_EQ(total, "0") << name;

    Send({{8, RoundEnd({3, 1, 2, 0}, {10, 40, 40, 0}), 5000}});
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // By round points Dee would lead with 3; the game totals put her third with 10. The player and
    // Bea tie on 40, and id 1 stands before id 2.
    EXPECT_EQ(ScoreRows(), (Rows{{NameOf(1), "40"}, {"Bea", "40"}, {"Dee", "10"}, {"Cid", "0"}}));
    Advance(5);

    Send({{7, RoundStart(4), 0}, {100, ::World::Dornvale::Deal(Thirteen, 1), 4000}});
    // Read without stepping the time: the text changes as the round start is handled, not after an
    // animation.
    EXPECT_EQ(Scores()->_round->Text(), "4/5");
    Advance(5);
    Send({{10, GameEnd({1, 0, 2, 3}, GameData{120, 1000, 1010}), 0}});
    Advance(0.1);
    EXPECT_FALSE(UiDriver::IsShown(*Scores()->GetGameObject())) << "the game's end takes it away";
}

TEST_F(DornvaleRoundEndTest, TwoPlayersOfOneNameBothKeepARowOnTheScorePanel) {
    SitDown(Variant::BASIC);
    // Cid takes Bea's name before the game starts, so ids 2 and 3 share it from the first deal.
    // They also tie on 30 points below, which leaves nothing in the texts to tell the two rows
    // apart; rows kept by name would come to three instead of four.
    game->SearchByPlayerId(3)->Name = "Bea";
    Send({{6, GameStart(0), 0}, {7, RoundStart(1), 0}, {100, ::World::Dornvale::Deal(Thirteen, 1), 4000}});
    Advance(5);
    Send({{8, RoundEnd({0, 1, 2, 3}, {0, 10, 30, 30}), 5000}});
    using Rows = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(ScoreRows(), (Rows{{"Bea", "30"}, {"Bea", "30"}, {NameOf(1), "10"}, {"Dee", "0"}}));
}

TEST_F(DornvaleRoundEndTest, APlayersNameShowsItsTagsAsWrittenInTheRankingAndOnTheScorePanel) {
    SitDown(Variant::BASIC);
    const int ids[] = {2, 3};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        auto& seat = *game->SearchByPlayerId(ids[i]);
        // The name is held in the seat and, when present, in its user info. Both are changed, so a
        // view shows the tagged name whichever of them it reads.
        seat.Name = Testing::ShortTaggedNames[i];
        if (seat.UserInfoData) seat.UserInfoData->Name = seat.Name;
    }
    Send({{6, GameStart(0), 0}, {7, RoundStart(1), 0}, {100, ::Testing::Dornvale::Deal(Thirteen, 1), 4000}});
    Advance(5);
    Send({{8, RoundEnd({0, 1, 2, 3}, {0, 10, 30, 40}), 5000}});
    Advance(0.6);
    ASSERT_TRUE(UiDriver::IsShown(*Panel()->GetGameObject()));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        const std::string& name = Testing::ShortTaggedNames[i];
        // The ranking row is found by player id, since its text is the very thing under test.
        for (int r = 0; r < 4; ++r)
            if (Row(r)->PlayerInfoData && Row(r)->PlayerInfoData->PlayerId == ids[i]) {
                EXPECT_TRUE(Testing::ShownAsWritten(*Row(r)->Name, name)) << "the ranking's row of " << name;
            }
        const auto& scores = Scores()->_listPlayerScores;
        // The score panel's rows are searched by what they display: one of them has to show the
        // name with its tags intact.
        EXPECT_TRUE(std::any_of(scores.begin(), scores.end(), [&](const auto& row) {
            return static_cast<bool>(Testing::ShownAsWritten(*row->_playerName, name));
        })) << "the score panel's row of " << name;
    }
}

TEST_F(DornvaleRoundEndTest, TheEndOfRoundPanelIsDrawnWithItsRowsInPlaceColours) {
    StartRoundThree();
    Send({{8, RoundEnd({3, 1, 2, 0}, {30, 10, 20, 0}), 5000}});
    Advance(0.7);
    const std::string path = ui.Screenshot("dornvale-end-of-round");
    EXPECT_FALSE(path.empty());
    const auto* config = DornvaleGameUIConfig::Instance();
    const Engine::Color colours[] = {config->FIRST_PLACE_COLOR, config->SECOND_PLACE_COLOR, config->THIRD_PLACE_COLOR,
                                     config->FOURTH_PLACE_COLOR};
    for (int r = 0; r < 4; ++r) {
        // A spot of the row between its name and its points shows the place colour.
        const auto rect = UiDriver::ScreenRectOf(*Row(r)->GetGameObject());
        // The sample lies 62% along the row and 4 pixels below its top edge, and a tolerance of
        // 0.05 per channel absorbs small drawing differences.
        const Engine::Color pixel = ui.PixelAt(Engine::Vector2{rect.x + rect.width * 0.62f, rect.y + 4});
        EXPECT_NEAR(pixel.r, colours[r].r, 0.05f) << r;
        EXPECT_NEAR(pixel.g, colours[r].g, 0.05f) << r;
        EXPECT_NEAR(pixel.b, colours[r].b, 0.05f) << r;
        // The rank text is drawn: some of its box is dark.
        const auto text = UiDriver::ScreenRectOf(*Row(r)->_rankTxt->GetGameObject());
        // A pixel counts as dark when its three channels add up to less than 0.6, an average below
        // 0.2. More than ten of them are asked for, so a few stray pixels do not pass for text.
        int dark = 0;
        for (int x = static_cast<int>(text.x); x < static_cast<int>(text.x + text.width); ++x)
            for (int y = static_cast<int>(text.y); y < static_cast<int>(text.y + text.height); ++y)
                if (const auto p = ui.PixelAt(x, y); p.r + p.g + p.b < 0.6f) ++dark;
        EXPECT_GT(dark, 10) << "rank text of row " << r;
    }
}

} // namespace
