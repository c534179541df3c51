/*
 * Raises game-end events over seats filled by hand and checks the panel's result rows, win or loss
 * text, rewards, blurred background and arena ladder. A test occupies seats and sets the game's
 * figures first, because the panel is filled when the event arrives; EndGame() then sends the
 * winners' ids and runs a frame. Arena tests also load items, accounts and statistics from the
 * fake service, and some change them later to see whether the panel follows. Hiding is tested
 * through direct calls, a table join and an offline replay.
 */
#include "table/panels/EndGamePanel.h"
#include "table/panels/PanelPrefabs.h"

#include "tests/table/TableArena.h"
#include "tests/table/TableScene.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "platform/engine/Animator.h"
#include "platform/engine/ScreenBlur.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/common/GameMessages.h"
#include "ui/text/AnimatedTexts.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Smartfox::Game::GameEndEventArgs;
using Com::Ombrix::Smartfox::Game::UserInfo;
using Com::Ombrix::Smartfox::Game::Common::GameEndMessage;
using Com::Ombrix::View::InGame::EndGamePanel;
using Testing::TableArenaService;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Two separate status scales that happen to share the number 3, so each has its own name.
constexpr int Started = 3;   // the arena's status
constexpr int Rewarded = 3;   // the account's status

// The end-of-game panel as a table places it, over four seats the tests fill, with the arena
// module registered.
class EndGamePanelTest : public Testing::TableScene {
protected:
    // The panel is built but not shown, so that tests can check the hidden state first. Singular
    // and plural win texts are separate keys, both with the streak put in for [STREAK].
    EndGamePanelTest() {
        Translate({{"END_GAME_WIN", "You win"},
                   {"END_GAME_DRAW", "Draw"},
                   {"END_GAME_LOSE", "You lose"},
                   {"END_GAME_MATCH_RESULT_WIN", "Winner"},
                   {"END_GAME_MATCH_RESULT_LOSE", "Loser"},
                   {"ARENA_REWARDLIST_WIN", "[STREAK] win"},
                   {"ARENA_REWARDLIST_WINS", "[STREAK] wins"}});
        game->InitPlayer(4);
        panel = Com::Ombrix::View::Prefab::BuildEndGamePanel(CanvasRect());
        loop.RunFrames(1);
    }

    // Fills a seat's record in place. The player id is what the winner list refers to, while the
    // account id, 100 higher, goes with the name into the user data. A bot gets an avatar number;
    // a person has -1.
    void Occupy(int index, int playerId, const std::string& name, bool bot = false) {
        auto& record = *game->Players[static_cast<std::size_t>(index)];
        record.HasData = true;
        record.PlayerId = playerId;
        record.Name = name;
        record.AccountId = 100 + playerId;
        record.IsNPC = bot;
        record.NPCAvatar = bot ? 5 : -1;
        record.UserInfoData = UserInfo::Parse(record.AccountId, name);
    }
    // The winners are player ids, held under "w" in an object that itself sits under "m". The
    // event is raised on the game module, so the panel reacts through its own subscription and is
    // not called directly.
    void EndGame(std::vector<int> winners) {
        auto message = Platform::Realtime::ParamObject::NewInstance();
        auto match = Platform::Realtime::ParamObject::NewInstance();
        match->PutIntArray("w", std::move(winners));
        message->PutParamObject("m", match);
        game->GameEndHandler.Raise(game.get(), GameEndEventArgs{std::make_shared<const GameEndMessage>(*message)});
        loop.RunFrames(1);
    }
    // The names of the rows shown, in display order.
    std::vector<std::string> Rows() const {
        // The panel keeps its rows between games and switches unused ones off, so inactive rows
        // have to be skipped or stale names would be listed.
        std::vector<std::string> names;
        for (const auto& row : panel->PlayerInfos)
            if (row->GetGameObject()->ActiveSelf()) names.push_back(row->_name->Text() + " " + row->_matchResult->Text());
        return names;
    }
    // Reads every step from the lowest up, whether or not it is visible.
    std::vector<std::string> Ladder() const {
        std::vector<std::string> steps;
        for (const auto& step : panel->RewardItems) steps.push_back(step->Label->Text() + ": " + step->Prize->Text());
        return steps;
    }
    bool Param(const char* name) const { return panel->GetComponent<Engine::Animator>()->GetBool(name); }
    float Alpha() const { return panel->GetComponent<Engine::Gui::CanvasGroup>()->Alpha(); }
    void ArenaTable(bool arena) { table->HasJoinedArena = arena; }

    Testing::TableArena arenas;
    EndGamePanel* panel = nullptr;
};

TEST_F(EndGamePanelTest, ListsTheWinnersFirstThenTheOthersFromTheLastSeat) {
    Occupy(0, 0, "Me");
    Occupy(1, 1, "Bartholomew");
    Occupy(2, 2, "RoboticusMax", true);
    Occupy(3, 3, "Cid");
    // Winners come in seat order, 1 then 3, and the rest from the last seat back, 2 then 0.
    // "Bartholomew" keeps its first 8 letters before the dots, while the 12 letters of the bot's
    // name stay.
    EndGame({1, 3});
    EXPECT_THAT(Rows(), ElementsAre("Bartholo... Winner", "Cid Winner", "RoboticusMax Loser", "Me Loser"))
        << "a person's long name is cut, a bot's shown whole";
    EXPECT_TRUE(panel->PlayerInfos[0]->_light->ActiveSelf());
    EXPECT_FALSE(panel->PlayerInfos[2]->_light->ActiveSelf());
    EXPECT_EQ(panel->PlayerInfos[1]->_ribbon->GetSprite(), panel->PlayerInfos[1]->_winSprite);
    EXPECT_EQ(panel->PlayerInfos[3]->_ribbon->GetSprite(), panel->PlayerInfos[3]->_loseSprite);
    EXPECT_EQ(panel->PlayerInfos[3]->_background->Color(), panel->PlayerInfos[3]->_loseColor);

    // A seat left empty is not listed, and the row it had goes.
    game->Players[2]->Reset();
    // With seat 2 empty and seat 0 winning, the others follow as 3 then 1. That makes three rows,
    // so the fourth from the previous game must be switched off.
    EndGame({0});
    EXPECT_THAT(Rows(), ElementsAre("Me Winner", "Cid Loser", "Bartholo... Loser"));
    EXPECT_FALSE(panel->PlayerInfos[3]->GetGameObject()->ActiveSelf());
}

TEST_F(EndGamePanelTest, APlayersNameShowsItsTagsAsWritten) {
    Occupy(0, 0, "Me");
    Occupy(1, 1, Testing::ShortTaggedNames[0]);
    Occupy(2, 2, Testing::ShortTaggedNames[1]);
    // Both tagged players win, so their rows stand in seat order and row i matches name i; as
    // losers they would be listed in reverse.
    EndGame({1, 2});
    for (std::size_t i = 0; i < std::size(Testing::ShortTaggedNames); ++i)
        EXPECT_TRUE(Testing::ShownAsWritten(*panel->PlayerInfos[i]->_name, Testing::ShortTaggedNames[i])) << i;
}

TEST_F(EndGamePanelTest, StatesWinDrawOrLoss) {
    // A draw is stated only to a player who is also marked as a winner; a loser reads "You lose"
    // with or without the draw flag. The animator still receives both flags unchanged.
    const struct {
        bool winner, draw;
        const char* shown;
    } cases[] = {{true, false, "You win"}, {true, true, "Draw"}, {false, true, "You lose"}, {false, false, "You lose"}};
    Occupy(0, 0, "Me");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.winner ? "winner" : "loser") + (c.draw ? ", draw" : ""));
        game->IsWinner = c.winner;
        game->SetIsDraw(c.draw);
        EndGame(c.winner ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(panel->GameStatus->Text(), c.shown);
        EXPECT_EQ(Param("IsWinner"), c.winner);
        EXPECT_EQ(Param("IsDraw"), c.draw);
    }
}

TEST_F(EndGamePanelTest, ShowsOverABlurredStillAndHidesOnTheNextTable) {
    EXPECT_EQ(Alpha(), 0) << "hidden from the start";
    EXPECT_TRUE(Param("IsHide"));
    Occupy(0, 0, "Me");
    Occupy(1, 1, "Bea");
    // These have to be set before the game ends, as the labels take them when the panel shows. The
    // change is written with its sign and a space: 10 as "+ 10" and -300 as "- 300".
    game->NewElo = 1210;
    game->EloChanged = 10;
    game->OldChip = 5000;
    game->ChipReward = -300;
    EndGame({1});
    EXPECT_EQ(Alpha(), 1);
    EXPECT_TRUE(panel->GetComponent<Engine::Gui::CanvasGroup>()->BlocksRaycasts());
    EXPECT_TRUE(panel->Background->ActiveSelf());
    EXPECT_TRUE(Param("IsEndGame"));
    EXPECT_FALSE(Param("IsHide"));
    EXPECT_EQ(panel->GetComponent<Engine::Animator>()->GetInteger("WinnerCount"), 1);
    EXPECT_THAT(panel->EloReward->Label()->Text(), testing::StartsWith("1210 "));
    EXPECT_THAT(panel->EloReward->Label()->Text(), testing::HasSubstr("+ 10"));
    EXPECT_THAT(panel->ChipReward->Label()->Text(), testing::HasSubstr("- 300"));
    EXPECT_TRUE(arenas.arena->GetArenaCCUTimer.IsRunning()) << "the arena figures are polled while it shows";

    auto* still = panel->BluredBackground->GetGameObject()->GetComponent<Engine::Gui::RawImage>();
    // The two runs fall on either side of the half second, at about 0.4 and 0.6 s, so a still
    // taken too early fails as well as one taken too late.
    Run(0.4);
    EXPECT_EQ(still->GetTexture(), nullptr);
    Run(0.2);
    EXPECT_NE(still->GetTexture(), nullptr) << "the still is taken half a second after showing";

    table->TableJoinHandler.Raise(table.get());
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(panel->Background->ActiveSelf());
    // The still has to be let go in both places, the image that draws it and the component that
    // took it.
    EXPECT_EQ(still->GetTexture(), nullptr);
    EXPECT_EQ(panel->BluredBackground->Texture(), nullptr);
    EXPECT_FALSE(arenas.arena->GetArenaCCUTimer.IsRunning());

    // The panel is shown again first, otherwise the hidden state would be left over from the join.
    EndGame({1});
    game->ReplayOfflineHandler.Raise(game.get());
    EXPECT_EQ(Alpha(), 0) << "an offline replay hides it too";
}

TEST_F(EndGamePanelTest, TheArenaLadderShowsTwoStepsPassedAndTheLiveJackpotOnTop) {
    // Five prizes make five wins the top step. The account's 777 and the live 900 differ from each
    // other and from the listed 50, so the expected text tells which source a step used.
    arenas.service->items = {TableArenaService::Item(9, 100, "10,20,30,40,50", Started)};
    arenas.service->accounts = {TableArenaService::Account(9, 0, 1, 777)};
    arenas.service->statistics = {TableArenaService::Statistic(9, 900)};
    arenas.Load();
    ArenaTable(true);
    Occupy(0, 0, "Me");
    // The ladder starts one step below the streak: 4 wins give steps 3 to 7. From the fifth step
    // up it shows the live 900 while the jackpot is one win away, and the account's 777 once it is
    // reached. Steps below one win have a prize of 0. The timer runs only in the middle case.
    const struct {
        int streak;
        std::vector<std::string> ladder;
        bool timer, jackpot;
    } cases[] = {
        {0, {"-1 win: 0", "0 win: 0", "1 win: 10", "2 wins: 20", "3 wins: 30"}, false, false},
        {4, {"3 wins: 30", "4 wins: 40", "5 wins: 900", "6 wins: 900", "7 wins: 900"}, true, false},
        {5, {"4 wins: 40", "5 wins: 777", "6 wins: 777", "7 wins: 777", "8 wins: 777"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("streak " + std::to_string(c.streak));
        // Hiding first makes each case a fresh showing, with no timer left from the case before.
        panel->Hide();
        game->ArenaStreak = c.streak;
        EndGame({0});
        EXPECT_THAT(Ladder(), ElementsAreArray(c.ladder));
        EXPECT_EQ(panel->IsJackpotTimerRunning(), c.timer);
        EXPECT_EQ(Param("IsJackpot"), c.jackpot);
        EXPECT_TRUE(Param("IsArenaGame"));
    }

    // One win below the jackpot the top step follows the live figure every 3 s.
    panel->Hide();
    game->ArenaStreak = 4;
    EndGame({0});
    arenas.service->statistics = {TableArenaService::Statistic(9, 1500)};
    arenas.arena->ReloadStatistic();
    // 2.8 s is short of the 3 s period and 3.2 s is past it, so the reloaded figure must wait for
    // the tick. Item 2 is the five-win step of this ladder.
    Run(2.8);
    EXPECT_EQ(panel->RewardItems[2]->Prize->Text(), "900");
    Run(0.4);
    EXPECT_EQ(panel->RewardItems[2]->Prize->Text(), "1500");
    panel->Hide();
    EXPECT_FALSE(panel->IsJackpotTimerRunning()) << "stopped on hiding";
}

TEST_F(EndGamePanelTest, AnAccountRewardedOrGoneMarksThePlayerEliminated) {
    arenas.service->items = {TableArenaService::Item(9, 100, "10,20,30", Started)};
    arenas.service->accounts = {TableArenaService::Account(9, 1, 1)};
    arenas.Load();
    EXPECT_FALSE(Param("IsEliminated")) << "still playing";

    arenas.service->accounts = {TableArenaService::Account(9, 2, Rewarded, 20)};
    // No game ends in this test; loading the accounts is enough to update the flag and the ladder.
    // A streak of 2 puts the steps at 1 to 5, and from the third, the top of a three-prize list,
    // they show 0.
    arenas.arena->LoadArenaAccounts(nullptr, std::nullopt);
    EXPECT_TRUE(Param("IsEliminated"));
    EXPECT_THAT(Ladder(), ElementsAre("1 win: 10", "2 wins: 20", "3 wins: 0", "4 wins: 0", "5 wins: 0"));

    panel->Hide();
    // Without an account the ladder is laid out as for a streak of 0, so item 2 is the one-win
    // step with its prize of 10.
    arenas.service->accounts = nlohmann::json::array();
    arenas.arena->LoadArenaAccounts(nullptr, std::nullopt);
    EXPECT_TRUE(Param("IsEliminated"));
    EXPECT_EQ(panel->RewardItems[2]->Prize->Text(), "10") << "the ladder from the start";
}

} // namespace
