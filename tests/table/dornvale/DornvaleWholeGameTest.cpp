/*
 * Plays a whole card game against a scripted server and checks both what the player sees and what
 * the client sends back. The tests queue server messages with Send, let game time pass with
 * Advance, tap cards or buttons through the UI driver, and then wait until the fake server has
 * recorded the resulting action. The helpers for the rounds share one fixture and must run in
 * order, because each starts from the hand, scores and panels that the one before left behind. A
 * second, parameterised fixture loads the same table at several resolutions and compares
 * rectangles and pixels with the expected layout.
 */
#include "tests/table/dornvale/DornvaleTable.h"

#include "app/Scenes.h"
#include "table/dornvale/DornvaleEndGame.h"
#include "table/dornvale/DornvaleEndRound.h"
#include "table/dornvale/DornvaleReplayGameComponent.h"
#include "table/dornvale/DornvaleScorePanel.h"
#include "table/look/DornvaleGameUIConfig.h"
#include "table/dornvale/DornvalePlayer.h"
#include "table/scene/TableScene.h"
#include "ui/core/PrefabKit.h"

#include "core/timer/TimerManagerX.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "core/di/Container.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditRecords.h"
#include "webservice/game/DornvaleGameManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace World::Dornvale;
using World::EndOfGame;
using Testing::UiDriver;
using Names = std::vector<std::string>;
using Rows = std::vector<std::pair<std::string, std::string>>;
using Variant = Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Dornvale::DornvaleGameUIConfig;
using Com::Ombrix::Sound::SoundID;

// The kinds of player action the fake server tells apart: Actions and Arrived take one of them, so
// a played card and a card given away are counted separately.
constexpr int PlayAction = 1;
constexpr int MoveAction = 2;

// Dealt out of order on purpose, since the tests check that the client sorts it. In that order 1D
// comes between 9H and JD, and the twos come last.
const Names FirstHand{"2H", "KD", "3C", "7S", "9H", "JD", "QS", "AC", "4D", "5S", "6H", "8C", "1D"};
// Holds KS and 2C, which the player gives away, and 3D, which is played first. It has neither 4H
// nor 5C, so their appearance after the exchange proves that the move was applied.
const Names SecondHand{"3D", "KS", "2C", "4S", "6D", "7C", "8D", "9C", "1H", "JS", "QH", "AD", "5D"};

// A two-round game of the revolution variant on the table scene the client loads when a table is
// joined, played by taps on the player's cards; the player is id 1, Dee id 0, Bea id 2, Cid id 3.
class DornvaleWholeGameTest : public Testing::DornvaleTable {
protected:
    // Everything here has to be ready before OpenTable loads the scene. Objects not marked with
    // DontDestroyOnLoad would be destroyed by that load, and the scenes must be registered before
    // one can be loaded by name.
    DornvaleWholeGameTest() {
        // The fixture's systems stand for the client's, which outlive the scene load.
        Engine::Object::DontDestroyOnLoad(sound->GetGameObject());
        Engine::Object::DontDestroyOnLoad(Com::Ombrix::Helper::TimerManager::Instance()->GetGameObject());
        Engine::GameObject* timers = Engine::GameObject::Create("TimerManagerX");
        timers->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        Engine::Object::DontDestroyOnLoad(timers);
        // The player signed in as in the client: the own seat takes the profile's name.
        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        // The binding has to come before Inject, which hands the account manager its service; only
        // then can ReloadProfile fetch the profile whose name the final standings show.
        container->Bind<Com::Ombrix::WebService::Account::IAccountService>().AsInstance(
            std::make_shared<Testing::FakeAccountService>());
        container->Inject(account);
        wsManager->InitializeModule({credit, account});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        account->ReloadProfile();
        // 2000 credits are more than the 500 that SitDownForTwoRounds sets as the price of
        // joining.
        credit->UpdateCredit(2000, Com::Ombrix::WebService::Credit::CreditEarnType::Reload);
        (void)sfManager->ConnectionLostHandler.Add([this](const void*, const Base::EventArgs&) { ++losses; });
        Dornvale::App::RegisterScenes();
    }
    // The global manager would otherwise still refer to this test's web service manager when the
    // next fixture is built.
    ~DornvaleWholeGameTest() override { Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr); }

    // Loads the table by its scene name instead of building one by hand, so the tests run on the
    // real layout. A failed load gives null, and Current is not asked for a game in that case.
    DornvaleGame* OpenTable() override {
        if (!Engine::SceneManager::LoadScene("HD_InGame")) return nullptr;
        return DornvaleGame::Current();
    }

    // The number of rounds is set on the bet as well as on the table after sitting down. It
    // decides the "1/2" and "2/2" counters and makes round 2 announce itself as the final one.
    void SitDownForTwoRounds() {
        SitDown(Variant::REVOLUTION);
        auto bet = std::make_shared<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameBet>();
        bet->MaxRound = 2;
        table->BetItem = bet;
        table->Round = 2;
        table->CreditForJoin = 500;
    }

    // The deal of round 1 and its first trick, which the player takes with the 2 of hearts.
    void PlayFirstTrick() {
        // Each entry holds a message number, its payload and a duration in milliseconds: the 8000
        // of the deal is what Advance(8) waits out below. The deal's second argument, 2, is also
        // the id of the player whose turn comes first.
        Send({{6, GameStart(0), 0}, {7, RoundStart(1), 0}, {100, ::World::Dornvale::Deal(FirstHand, 2), 8000}});
        EXPECT_TRUE(UiDriver::IsShown(*controller->_fxNormalRoundAnnounce->GetGameObject()));
        EXPECT_FALSE(controller->_fxFinalRoundAnnounce->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(UiDriver::IsShown(*Scores()->GetGameObject()));
        EXPECT_EQ(Scores()->_round->Text(), "1/2");
        Advance(8);
        // Thirteen cards from the lowest to the highest, with the three at the left and the two at
        // the right. The revolution later turns this same order round.
        EXPECT_EQ(Hand(), (Names{"3C", "4D", "5S", "6H", "7S", "8C", "9H", "1D", "JD", "QS", "KD", "AC", "2H"}));
        // Bea plays 5H, Cid passes and Dee plays 9D before the turn reaches the player. That last
        // turn names three cards, and the 2H tapped below is one of them.
        Send({{103, Turn(2, {1}), 0}, {104, Act(2, DornvalePlayCardAction::Play, {"5H"}), 0},
              {103, Turn(3, {0, 1}), 0}, {104, Act(3, DornvalePlayCardAction::Pass), 0},
              {103, Turn(0, {0, 1}), 0}, {104, Act(0, DornvalePlayCardAction::Play, {"9D"}), 0},
              {103, Turn(1, {0, 1}, Names{"1D", "JD", "2H"}), 15000}});
        Advance(1);
        ASSERT_TRUE(TapCard("2H"));
        // The wait must succeed before back() is called, since back() on an empty list is
        // undefined. ASSERT macros return from the function they stand in, which is why the steps
        // that use them are void.
        ASSERT_TRUE(Arrived(PlayAction, 1));
        EXPECT_EQ(Actions(PlayAction).back(), Names{"2H"});
        Advance(0.5);
        // The tap only sends a request; the server's own message of the play and the end of the
        // trick follow here. One card less than the thirteen dealt leaves twelve.
        Send({{104, Act(1, DornvalePlayCardAction::Play, {"2H"}), 0}, {105, TrickEnd(1), 3000}});
        Advance(1.6);
        EXPECT_EQ(Hand().size(), 12u);
    }

    // Round 1's end: Bea second, Dee third; the ring runs a second short of the server's 5 s.
    void EndFirstRound() {
        // Both lists are indexed by player id: the first holds the points of this round, the
        // second the totals so far. After one round they are equal, so id 1 leads with 40, then id
        // 2 with 30, id 0 with 10 and id 3 with 0.
        Send({{8, RoundEnd({10, 40, 30, 0}, {10, 40, 30, 0}), 5000}});
        Advance(0.1);
        // The round ends with twelve cards still in the hand, and they must be cleared away
        // without having been played.
        EXPECT_TRUE(Hand().empty());
        EXPECT_EQ(Panel()->_clock->Label->Text(), "4");
        Advance(0.6);
        ASSERT_TRUE(UiDriver::IsShown(*Panel()->GetGameObject()));
        ExpectRanking({1, 2, 0, 3});
        EXPECT_EQ(ScoreRows(), (Rows{{NameOf(1), "40"}, {"Bea", "30"}, {"Dee", "10"}, {"Cid", "0"}}));
        // The waits add up from the end of the round: 0.1 + 0.6 + 3.1 = 3.8 s, when the ring still
        // has something left, then 4.2 s, when it must be empty. The last 0.8 s completes the
        // server's 5 s, so the next round starts on time.
        Advance(3.1);
        EXPECT_GT(Panel()->_clock->Circle->FillAmount(), 0.0f);
        Advance(0.4);
        EXPECT_EQ(Panel()->_clock->Circle->FillAmount(), 0.0f) << "empty after 4 s";
        Advance(0.8);
    }

    // The final round: the player gives two cards to Bea and gets two back, plays one, and Dee
    // wins the game.
    void PlayLastRound() {
        // Expects the ranking of round 1 to be still on show, because one of the checks below is
        // that this round's start removes it.
        Send({{7, RoundStart(2), 0}, {100, ::World::Dornvale::Deal(SecondHand, 1), 4000}});
        EXPECT_TRUE(UiDriver::IsShown(*controller->_fxFinalRoundAnnounce->GetGameObject()));
        EXPECT_EQ(controller->_finalRoundAnnounceText->Text(), "ANNOUNCEMENT_ROUND_FINAL");
        EXPECT_EQ(Scores()->_round->Text(), "2/2");
        Advance(0.6);
        EXPECT_FALSE(UiDriver::IsShown(*Panel()->GetGameObject())) << "the next round takes the ranking away";
        Advance(4);
        // The exchange names the two cards to give. Nothing is checked after the first tap: the
        // request is awaited once both cards have been chosen.
        Send({{101, Exchange({1}, {"KS", "2C"}, 2), 10000}});
        Advance(1);
        // Counted beforehand because the number differs between tests: one play so far in the
        // plain game, two after the rejoin. The wait below asks for exactly one more.
        const std::size_t plays = Actions(PlayAction).size();
        ASSERT_TRUE(TapCard("KS"));
        ASSERT_TRUE(TapCard("2C"));
        ASSERT_TRUE(Arrived(MoveAction, 1));
        // The order in which the two cards are sent is not part of what is tested, so either order
        // passes.
        EXPECT_THAT(Actions(MoveAction).back(), testing::UnorderedElementsAre("KS", "2C"));
        Advance(1);
        // The two cards received arrive together with the player's turn, which allows 3D alone.
        Send({{102, Move({"4H", "5C"}, std::nullopt, 2), 0}, {103, Turn(1, {1}, Names{"3D"}), 15000}});
        Advance(1);
        EXPECT_THAT(Hand(), testing::IsSupersetOf({"4H", "5C"}));
        EXPECT_THAT(Hand(), testing::Not(testing::Contains("KS")));
        ASSERT_TRUE(TapCard("3D"));
        ASSERT_TRUE(Arrived(PlayAction, plays + 1));
        EXPECT_EQ(Actions(PlayAction).back(), Names{"3D"});
        Advance(0.5);
        // The totals continue from round 1: 10 + 110 = 120, 40 + 40 = 80, 30 + 50 = 80 and 0 + 20
        // = 20. The player and Bea therefore end level, while their points in this round differ.
        Send({{104, Act(1, DornvalePlayCardAction::Play, {"3D"}), 0}, {8, RoundEnd({110, 40, 50, 20}, {120, 80, 80, 20}), 5000}});
        Advance(0.7);
        // These numbers keep two orders apart. The panel ranks by the points of the round, so
        // Bea's 50 comes before the player's 40; the score rows go by the totals, where both have
        // 80 and the player is listed first.
        ExpectRanking({0, 2, 1, 3});
        EXPECT_EQ(ScoreRows(), (Rows{{"Dee", "120"}, {NameOf(1), "80"}, {"Bea", "80"}, {"Cid", "20"}}));
        // Waits out the 5000 ms of the round's end before the server announces the end of the
        // game.
        Advance(5);
        Send({{10, EndOfGame({120, 80, 80, 20}), 0}});
        Advance(0.7);
    }

    // Equal totals share a place and the next place is skipped: 120, 80, 80, 20 give first,
    // second, second and fourth, with no third.
    void ExpectFinalStandings() {
        ASSERT_TRUE(UiDriver::IsShown(*EndPanel()->GetGameObject()));
        EXPECT_FALSE(UiDriver::IsShown(*Scores()->GetGameObject())) << "the game's end takes the scores away";
        const std::vector<int> ids{0, 1, 2, 3};
        const Names standings{"1ST", "2ND", "2ND", "4TH_RANKING"};
        for (std::size_t r = 0; r < 4; ++r) {
            auto* row = EndPanel()->_pointDetails[r].Get();
            ASSERT_NE(row->PlayerInfoData(), nullptr) << r;
            EXPECT_EQ(row->PlayerInfoData()->PlayerId, ids[r]) << r;
            EXPECT_EQ(row->_standingTxt->Text(), standings[r]) << r;
        }
        EXPECT_EQ(EndPanel()->_pointDetails[1]->_nameTxt->Text(), "Zoe") << "the player's own row";
        // The sound follows the shared place, so the player hears the one for second although
        // another player has the same total.
        EXPECT_TRUE(Playing(SoundID::SecondWinPlayer)) << "the player shares the second place";
    }

    // Takes player ids from the best to the worst. The rank labels run straight from first to
    // fourth by row, so unlike the final standings this check has no shared places.
    void ExpectRanking(const std::vector<int>& ids) {
        const Names ranks{"1ST", "2ND", "3RD", "4TH_RANKING"};
        for (std::size_t r = 0; r < 4; ++r) {
            auto* row = Panel()->_pointDetails[r].Get();
            ASSERT_NE(row->PlayerInfoData, nullptr) << r;
            EXPECT_EQ(row->PlayerInfoData->PlayerId, ids[r]) << r;
            EXPECT_EQ(row->_rankTxt->Text(), ranks[r]) << r;
        }
    }

    // The panels are read from the controller at each call instead of being kept, so a helper
    // works with whatever the controller holds at that moment.
    Com::Ombrix::Dornvale::View::InGame::DornvaleEndRound* Panel() const { return controller->_endRoundPopup.Get(); }
    Com::Ombrix::Dornvale::View::InGame::DornvaleEndGame* EndPanel() const { return controller->_endGamePopup.Get(); }
    Com::Ombrix::Dornvale::View::InGame::DornvaleScorePanelGame* Scores() const { return controller->_scorePanel.Get(); }
    // Returns name and total in the order shown on the panel, which lets one comparison check the
    // sorting and the figures together.
    Rows ScoreRows() const {
        Rows rows;
        for (const auto& row : Scores()->_listPlayerScores)
            rows.emplace_back(row->_playerName->Text(), row->_playerTotalScore->Text());
        return rows;
    }
    std::string NameOf(int id) const { return game->SearchByPlayerId(id)->Name; }
    bool Playing(SoundID id) const { return sound->IsAudioSourcePlaying(Com::Ombrix::Sound::SoundName(id)); }
    // The name must belong to an object under the end panel. The result of the tap is kept from
    // before the wait, which gives the client time to react to the press.
    bool TapEndButton(const char* name) {
        const bool hit = ui.Tap(*UiDriver::Find(*EndPanel()->GetGameObject(), name));
        Advance(0.6);
        return hit;
    }
    // Picks the commands that begin with "t." in the order they were sent; rfind with position 0
    // matches only at the start. Other traffic is left out, so the last entry is the latest table
    // command.
    Names TableCommands() const {
        Names sent;
        for (const auto& e : gameServer.Extensions())
            if (e.cmd.rfind("t.", 0) == 0) sent.push_back(e.cmd);
        return sent;
    }
    // Keeps the client running until at least this many table commands have been sent, and gives
    // false if that does not happen. Callers count first and then ask for one more.
    bool Sent(std::size_t count) {
        return Pump([&] { return TableCommands().size() >= count; });
    }
    // Allows 0.05 on each channel, about 13 steps of 255, so that small differences in drawing do
    // not count. Transparency is not compared.
    static void ExpectColour(const Engine::Color& pixel, const Engine::Color& colour) {
        EXPECT_NEAR(pixel.r, colour.r, 0.05f);
        EXPECT_NEAR(pixel.g, colour.g, 0.05f);
        EXPECT_NEAR(pixel.b, colour.b, 0.05f);
    }

    // These managers are created before the constructor's body runs, which registers them with the
    // web service manager and fills them.
    std::shared_ptr<Com::Ombrix::WebService::Credit::CreditManager> credit =
        std::make_shared<Com::Ombrix::WebService::Credit::CreditManager>();
    std::shared_ptr<Com::Ombrix::WebService::Account::AccountManager> account =
        std::make_shared<Com::Ombrix::WebService::Account::AccountManager>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> wsManager =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<Testing::DornvaleWSConfig>());
    // Counts the lost connections reported to the handler added in the constructor; the rejoin
    // test waits for the first one.
    int losses = 0;
};

TEST_F(DornvaleWholeGameTest, AGameIsPlayedFromTheDealToTheStandingsAndThePlayerReplaysAndLeaves) {
    SitDownForTwoRounds();
    PlayFirstTrick();
    // Comes after the 2H has been played, so the hand that gets turned round has twelve cards and
    // begins with AC.
    Send({{106, Revolution(3, true), 0}});
    EXPECT_TRUE(UiDriver::IsShown(*controller->_fxRevolution->GetGameObject()));
    EXPECT_TRUE(Playing(SoundID::Revolution));
    Advance(1.5);
    EXPECT_EQ(Hand(), (Names{"AC", "KD", "QS", "JD", "1D", "9H", "8C", "7S", "6H", "5S", "4D", "3C"}));
    EndFirstRound();
    PlayLastRound();
    ExpectFinalStandings();
    Advance(0.5);
    const std::string path = ui.Screenshot("dornvale-whole-game-end");
    EXPECT_FALSE(path.empty());
    // The sample lies six pixels in from the button's corner, where the plain button colour is
    // expected instead of its label.
    const auto replay = UiDriver::ScreenRectOf(*UiDriver::Find(*EndPanel()->GetGameObject(), "ReplayButton"));
    ExpectColour(ui.PixelAt(Engine::Vector2{replay.x + 6, replay.y + 6}), Com::Ombrix::View::Kit::ButtonColor);

    // Replay and leave are judged by the commands that follow this count: "t.9" must be the first
    // new one and "t.7" the second.
    const std::size_t before = TableCommands().size();
    ASSERT_TRUE(TapEndButton("ReplayButton"));
    ASSERT_TRUE(Sent(before + 1));
    EXPECT_EQ(TableCommands().back(), "t.9");
    ASSERT_TRUE(TapEndButton("LeaveTableButton"));
    ASSERT_TRUE(Sent(before + 2));
    EXPECT_EQ(TableCommands().back(), "t.7");
}

TEST_F(DornvaleWholeGameTest, TheEndOfARoundIsDrawnWithTheRankingInPlaceColours) {
    SitDownForTwoRounds();
    PlayFirstTrick();
    // Sends the same result as EndFirstRound but stops 0.7 s later, while the ranking is still on
    // the screen and can be photographed.
    Send({{8, RoundEnd({10, 40, 30, 0}, {10, 40, 30, 0}), 5000}});
    Advance(0.7);
    const std::string path = ui.Screenshot("dornvale-whole-game-round-end");
    EXPECT_FALSE(path.empty());
    const auto* config = DornvaleGameUIConfig::Instance();
    ASSERT_NE(config, nullptr);
    // The order matches the rows: index 0 is the colour of the first place, index 3 that of the
    // fourth.
    const Engine::Color colours[] = {config->FIRST_PLACE_COLOR, config->SECOND_PLACE_COLOR, config->THIRD_PLACE_COLOR,
                                     config->FOURTH_PLACE_COLOR};
    for (std::size_t r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const auto rect = UiDriver::ScreenRectOf(*Panel()->_pointDetails[r]->GetGameObject());
        // Samples each row at 62 percent of its width and four pixels above its lower edge. The
        // point has to show the row's background, so a change in the row's layout may call for
        // another point.
        ExpectColour(ui.PixelAt(Engine::Vector2{rect.x + rect.width * 0.62f, rect.y + 4}), colours[r]);
    }
}

TEST_F(DornvaleWholeGameTest, AGameDroppedMidHandIsReplayedOnTheRejoinAndFinishes) {
    SitDownForTwoRounds();
    PlayFirstTrick();

    gameServer.DropConnections();
    // The loss must have been noticed before the wait for the new login begins.
    ASSERT_TRUE(Pump([&] { return losses == 1; }));
    // The retry runs on the client's timers; nothing is on its way while the line is down.
    ASSERT_TRUE(Pump([&] {
        // Steps the loop inside the condition so that the retry timer can run out. The first login
        // was made on sitting down, so a count of two means the client has come back.
        loop.Step(0);
        return logins == 2;
    }));

    // Cid's revolution came while the player was away.
    auto rejoin = ParamObject::NewInstance();
    rejoin->PutIntArray("gp", {0, 0, 0, 0});
    // The batch tells the whole round again from its start, including the player's own 2H, so the
    // hand is rebuilt from the deal. Only the last turn is still open: it has 12000 ms left and
    // names AC.
    rejoin->PutParamObjectArray(
        "b", {Batch({{6, GameStart(0), 0},
                     {7, RoundStart(1), 800},
                     {100, ::World::Dornvale::Deal(FirstHand, 2), 900},
                     {103, Turn(2, {1}), 0},
                     {104, Act(2, DornvalePlayCardAction::Play, {"5H"}), 0},
                     {103, Turn(3, {0, 1}), 0},
                     {104, Act(3, DornvalePlayCardAction::Pass), 0},
                     {103, Turn(0, {0, 1}), 0},
                     {104, Act(0, DornvalePlayCardAction::Play, {"9D"}), 0},
                     {103, Turn(1, {0, 1}), 0},
                     {104, Act(1, DornvalePlayCardAction::Play, {"2H"}), 0},
                     {105, TrickEnd(1), 0},
                     {106, Revolution(3, true), 0},
                     {103, Turn(1, {1}, Names{"AC"}), 12000}})});
    // Silences what is left from before the drop, so that the revolution sound heard later can
    // only come from the replay.
    sound->StopAllFx();
    // Read before the answer is sent, otherwise messages handled at once would be missed. The wait
    // also needs the game to have left its reconnect state, since taps are to count as live play
    // again.
    const std::size_t before = handled;
    gameServer.SendExtensionResponse("g.0", rejoin);
    ASSERT_TRUE(Pump([&] { return handled >= before + 3 && !game->Reconnect; }));
    // One frame is enough because replayed cards must jump to their places. A longer wait would
    // let moving cards arrive and hide the difference.
    loop.RunFrames(1);
    EXPECT_EQ(Hand(), (Names{"AC", "KD", "QS", "JD", "1D", "9H", "8C", "7S", "6H", "5S", "4D", "3C"}));
    for (const auto& card : Cards()->allCards) EXPECT_FALSE(card->HasTween()) << card->CardName() << " still moves";
    EXPECT_FALSE(controller->_fxRevolution->GetGameObject()->ActiveSelf()) << "no effect while replaying";
    EXPECT_TRUE(Playing(SoundID::Revolution)) << "but its sound";

    ASSERT_TRUE(TapCard("AC"));
    // Two plays in all: the 2H tapped before the drop and the AC tapped now. The 2H in the
    // replayed batch must not be sent a second time.
    ASSERT_TRUE(Arrived(PlayAction, 2));
    EXPECT_EQ(Actions(PlayAction).back(), Names{"AC"});
    Advance(0.5);
    // From here the game takes the same course as the uninterrupted one, with the same scores and
    // standings.
    EndFirstRound();
    PlayLastRound();
    ExpectFinalStandings();
}

// The client's table on screens of other shapes than the one it is laid out on.
struct ScreenShape {
    // Becomes part of the test's name and of the screenshot files, so it has to be unique and made
    // of letters, digits or underscores.
    const char* name;
    int width;
    int height;

    // GoogleTest finds this function by the argument's type and prints 800x600 for a parameter
    // instead of its raw bytes.
    friend void PrintTo(const ScreenShape& shape, std::ostream* os) { *os << shape.width << "x" << shape.height; }
};

class DornvaleTableOnScreenTest : public DornvaleWholeGameTest, public testing::WithParamInterface<ScreenShape> {
protected:
    // Runs after the base constructor but before a test sits down, so the table scene is loaded at
    // this resolution and laid out for it.
    DornvaleTableOnScreenTest() { Engine::Screen::SetResolution(GetParam().width, GetParam().height, false); }

    float Width() const { return static_cast<float>(GetParam().width); }
    float Height() const { return static_cast<float>(GetParam().height); }
    // A missing path is reported as a failure, and the controller's own object is returned so that
    // callers still get a valid reference and the test can go on.
    Engine::GameObject& Part(const std::string& path) const {
        Engine::GameObject* object = UiDriver::Find(*controller->GetGameObject(), path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : *controller->GetGameObject();
    }
    Engine::Gui::Rect RectOf(const std::string& path) const { return UiDriver::ScreenRectOf(Part(path)); }
    // Inside on all four sides, with half a pixel allowed for rounding.
    bool OnScreen(const Engine::Gui::Rect& r) const {
        return r.x >= -0.5f && r.y >= -0.5f && r.XMax() <= Width() + 0.5f && r.YMax() <= Height() + 0.5f;
    }
    // Wholly beyond at least one edge. This is not the opposite of OnScreen: a rectangle cut by an
    // edge satisfies neither, so a panel stuck halfway fails both checks.
    bool OffScreen(const Engine::Gui::Rect& r) const {
        return r.XMax() <= 0.5f || r.x >= Width() - 0.5f || r.YMax() <= 0.5f || r.y >= Height() - 0.5f;
    }
    // A point given as a fraction of the screen plus units of the reference screen, which the
    // table scales up or down until the whole reference just fits.
    Engine::Vector2 At(Engine::Vector2 fraction, Engine::Vector2 units) const {
        // The smaller ratio wins. At 1920 by 1080 they are 2.4 and 1.8, so the scale is 1.8, and
        // fraction (0.5, 0) with units (-320, 160) gives 960 - 576 = 384 and 288.
        const float scale = std::min(Width() / 800, Height() / 600);
        return {fraction.x * Width() + units.x * scale, fraction.y * Height() + units.y * scale};
    }
    void ExpectCentredAt(const std::string& path, Engine::Vector2 expected) const {
        const Engine::Vector2 centre = RectOf(path).Center();
        EXPECT_NEAR(centre.x, expected.x, 1.0f) << path;
        EXPECT_NEAR(centre.y, expected.y, 1.0f) << path;
    }
    // The 0.6 s let a panel finish sliding before its rectangle or pixels are read.
    void TapAndSettle(const std::string& path) {
        ASSERT_TRUE(ui.Tap(Part(path))) << path;
        Advance(0.6);
    }
    // Whether the screen at that point shows the felt, drawn afresh.
    bool FeltAt(Engine::Vector2 point) {
        (void)ui.CaptureScreen();
        // The new picture has to be drawn first, or the pixel could date from before a panel
        // moved.
        const Engine::Color pixel = ui.PixelAt(point);
        const Engine::Color felt = Com::Ombrix::View::TableScene::FELT_COLOR;
        return std::abs(pixel.r - felt.r) < 0.05f && std::abs(pixel.g - felt.g) < 0.05f && std::abs(pixel.b - felt.b) < 0.05f;
    }
};

TEST_P(DornvaleTableOnScreenTest, TheTableFillsTheScreenWithSeatsHandAndButtonsAtTheirEdges) {
    SitDownForTwoRounds();
    Send({{6, GameStart(0), 0}, {7, RoundStart(1), 0}, {100, ::World::Dornvale::Deal(FirstHand, 2), 8000}});
    Advance(8);
    // Each seat's picture keeps its distance from its own edge: the player's at the bottom, then
    // the right, the top and the left.
    const struct {
        // Each place is looked up by its path under the controller; edge is a fraction of the
        // screen and offset is in reference units, the two arguments that At expects. Y grows
        // upwards, so offsets from the top are negative.
        const char* path;
        Engine::Vector2 edge;
        Engine::Vector2 offset;
    } places[] = {
        {"Seats/Seat0/Avatar", {0.5f, 0}, {-320, 160}},
        {"Seats/Seat1/Avatar", {1, 0.5f}, {-100, 90}},
        {"Seats/Seat2/Avatar", {0.5f, 1}, {0, -70}},
        {"Seats/Seat3/Avatar", {0, 0.5f}, {100, 90}},
        {"Cards/Hand0", {0.5f, 0}, {70, 135}},
        {"GameControlButton", {0.5f, 0}, {70, 190}},
        {"TopRight/ExitButton", {1, 1}, {-60, -30}},
        {"TopRight/ChatButton", {1, 1}, {-140, -30}},
        {"ScorePanel", {0, 1}, {100, -65}},
    };
    for (const auto& place : places) {
        ExpectCentredAt(place.path, At(place.edge, place.offset));
        EXPECT_TRUE(OnScreen(RectOf(place.path))) << place.path;
    }
    // The player's cards lie along the bottom, inside the screen.
    for (const auto& card : Cards()->_selfCards()) {
        const Engine::Gui::Rect face = UiDriver::ScreenRectOf(*card->CardImage->GetGameObject());
        EXPECT_TRUE(OnScreen(face)) << card->CardName();
        // Being on the screen is not enough: the lower edge of each card must also lie in the
        // bottom third.
        EXPECT_LT(face.y, Height() / 3) << card->CardName();
    }

    // The picture is taken before the slot machine opens, and the corner and exit button samples
    // below refer to that state.
    const std::string path = ui.Screenshot(std::string("dornvale-table-") + GetParam().name);
    EXPECT_FALSE(path.empty());
    // The felt reaches every corner of the screen, with nothing of the table beyond it.
    for (const Engine::Vector2 corner : {At({0, 0}, {3, 3}), At({1, 0}, {-3, 3}), At({0, 1}, {3, -3}), At({1, 1}, {-3, -3})}) {
        // The corners are sampled three units inside the screen; the trace names the point, since
        // the same check runs four times.
        SCOPED_TRACE(testing::Message() << corner.x << "," << corner.y);
        ExpectColour(ui.PixelAt(corner), Com::Ombrix::View::TableScene::FELT_COLOR);
    }
    // Sampled 20 pixels above the button's centre. The red channel has to differ from the felt by
    // more than 0.2, which shows that something is drawn there.
    const Engine::Color exitPixel = ui.PixelAt(RectOf("TopRight/ExitButton").Center() + Engine::Vector2{0, 20});
    EXPECT_GT(std::abs(exitPixel.r - Com::Ombrix::View::TableScene::FELT_COLOR.r), 0.2f) << "the exit button is drawn";

    // The slot machine opened in the game covers the score panel in the same corner.
    ASSERT_TRUE(UiDriver::IsShown(*Scores()->GetGameObject()));
    // This point must belong to the score panel and to the opened machine alike, otherwise its
    // colour would say nothing about which of them is in front.
    const Engine::Vector2 inBoth = At({0, 1}, {40, -60});
    ASSERT_TRUE(RectOf("ScorePanel").Contains(inBoth));
    ASSERT_TRUE(ui.Tap(Part("InGameSlot/Panel/SlotButton")));
    Advance(0.6);
    (void)ui.CaptureScreen();
    const Engine::Color machine = ui.PixelAt(inBoth);
    // Red must clearly exceed green. A neutral dark pixel has nearly equal channels and would
    // fail.
    EXPECT_GT(machine.r, machine.g + 0.1f) << "the machine's purple, not the panel's dark";
}

TEST_P(DornvaleTableOnScreenTest, TheChatAndTheSlotMachineWaitClosedUntilThePlayerOpensThem) {
    SitDownForTwoRounds();
    // Points inside the open chat panel and the open slot machine's frame, clear of the seats, the
    // deck and the player's hand on every shape (the player's seat comes under the panel on a wide one).
    const Engine::Vector2 inChat = At({0, 0.5f}, {250, 90});
    // Given relative to the top left corner, so it stays within the machine's frame as the table
    // scales.
    const Engine::Vector2 inSlot = At({0, 1}, {10, -100});
    // Closed from the start: nothing of either in sight but the slot machine's tab.
    EXPECT_TRUE(FeltAt(inChat));
    // Pixels and rectangles are both checked: the felt shows that nothing is drawn at the point,
    // the rectangles that the panels wait outside the screen.
    EXPECT_TRUE(FeltAt(inSlot));
    EXPECT_TRUE(OffScreen(RectOf("DornvaleInGameChat/ChatRoot")));
    EXPECT_TRUE(OffScreen(RectOf("InGameSlot/Panel")));
    EXPECT_TRUE(OffScreen(RectOf("InGameSlot/Rewards")));
    EXPECT_TRUE(OnScreen(RectOf("InGameSlot/Panel/SlotButton")));
    // The invitation box may wait either way, beyond the edge or hidden.
    EXPECT_TRUE(OffScreen(RectOf("DornvaleIngameInviteFriend/Background")) ||
                !UiDriver::IsShown(Part("DornvaleIngameInviteFriend/Background")));

    TapAndSettle("TopRight/ChatButton");
    EXPECT_TRUE(OnScreen(RectOf("DornvaleInGameChat/ChatRoot")));
    EXPECT_TRUE(UiDriver::IsShown(Part("DornvaleInGameChat/ChatRoot/CloseButton")));
    EXPECT_FALSE(ui.Screenshot(std::string("dornvale-table-chat-") + GetParam().name).empty());
    EXPECT_GT(ui.PixelAt(inChat).r, 0.8f) << "the light panel is drawn";
    // Closing must bring the felt back at the very point that was light a moment ago.
    TapAndSettle("DornvaleInGameChat/ChatRoot/CloseButton");
    EXPECT_TRUE(OffScreen(RectOf("DornvaleInGameChat/ChatRoot")));
    EXPECT_TRUE(FeltAt(inChat));
    // The chat button opens it again and closes it as well.
    TapAndSettle("TopRight/ChatButton");
    EXPECT_TRUE(OnScreen(RectOf("DornvaleInGameChat/ChatRoot")));
    // The same button is pressed twice in a row to show that it toggles, independently of the
    // panel's own close button.
    TapAndSettle("TopRight/ChatButton");
    EXPECT_TRUE(OffScreen(RectOf("DornvaleInGameChat/ChatRoot")));

    TapAndSettle("InGameSlot/Panel/SlotButton");
    EXPECT_TRUE(OnScreen(RectOf("InGameSlot/Panel")));
    EXPECT_TRUE(OffScreen(RectOf("InGameSlot/Rewards"))) << "the pay table waits for its own button";
    EXPECT_FALSE(ui.Screenshot(std::string("dornvale-table-slot-") + GetParam().name).empty());
    const Engine::Color frame = ui.PixelAt(inSlot);
    EXPECT_GT(frame.b, frame.g) << "the machine's purple frame is drawn";
    // The tab closes the machine as well, and it has to stay within reach afterwards or the
    // machine could not be opened again.
    TapAndSettle("InGameSlot/Panel/SlotButton");
    EXPECT_TRUE(OffScreen(RectOf("InGameSlot/Panel")));
    EXPECT_TRUE(FeltAt(inSlot));
    EXPECT_TRUE(OnScreen(RectOf("InGameSlot/Panel/SlotButton")));
}

TEST_P(DornvaleTableOnScreenTest, EachSeatShowsItsNameAndFiguresEachInItsOwnBoxOnTheScreen) {
    SitDownForTwoRounds();
    // Seated again while the table is shown, Cid under a name longer than a seat shows.
    gameServer.SendExtensionResponse("t.43", Seat(2, "Bea", 42));
    // This name has eleven letters, more than a seat shows, and tests the shortening checked at
    // the end.
    gameServer.SendExtensionResponse("t.43", Seat(3, "Maximiliana", 43));
    gameServer.SendExtensionResponse("t.43", Seat(0, "Dee", 44));
    // Views are numbered from the player's own seat, not by id: the player with id 3 appears in
    // view 2. The wait covers the three other seats, whose names arrive with these answers.
    ASSERT_TRUE(Pump([&] { return !SeatView(1)->Name->Text().empty() && !SeatView(2)->Name->Text().empty() &&
                                  !SeatView(3)->Name->Text().empty(); }));
    Send({{6, GameStart(0), 0}, {7, RoundStart(1), 0}, {100, ::World::Dornvale::Deal(FirstHand, 2), 8000}});
    Advance(8);
    // Eight parts of a seat that must not cover one another; comparing each with those after it
    // makes 28 pairs per seat.
    const char* parts[] = {"Name", "ScorePlate", "TotalPlate", "RemainCard", "Clock/Count", "Title", "PassBubble",
                           "SendSurpriseButton"};
    for (int i = 0; i < 4; ++i) {
        const std::string seat = "Seats/Seat" + std::to_string(i) + "/";
        SCOPED_TRACE(seat);
        for (std::size_t a = 0; a < std::size(parts); ++a)
            for (std::size_t b = a + 1; b < std::size(parts); ++b) {
                const Engine::Gui::Rect first = RectOf(seat + parts[a]);
                const Engine::Gui::Rect second = RectOf(seat + parts[b]);
                // Two boxes are apart if one ends before the other begins in either direction.
                // Touching edges are allowed.
                const bool apart = first.XMax() <= second.x || second.XMax() <= first.x || first.YMax() <= second.y ||
                                   second.YMax() <= first.y;
                EXPECT_TRUE(apart) << parts[a] << " and " << parts[b];
            }
        for (const char* part : parts) {
            const Engine::Gui::Rect box = RectOf(seat + part);
            EXPECT_TRUE(OnScreen(box)) << part << " at " << box.x << "," << box.y << " " << box.width << "x" << box.height;
        }
        // Each text on one line inside its box.
        auto* view = SeatView(i);
        for (Engine::Gui::RichTextLabel* label :
             {view->Name.Get(), view->ScoreLabel.Get(), view->TotalScoreLabel.Get(), view->RemainCardText.Get()}) {
            ASSERT_NE(label, nullptr);
            const Engine::Gui::Rect box = UiDriver::ScreenRectOf(*label->GetGameObject());
            // The width of 10000 keeps the text from wrapping, so the result is its size on one
            // line, which must then fit the label's real box.
            const Engine::Vector2 text = label->GetPreferredValues(label->Text(), 10000);
            EXPECT_LE(text.x, box.width + 0.5f) << label->Text();
            EXPECT_LE(text.y, box.height + 0.5f) << label->Text();
        }
        if (i > 0) {
            EXPECT_FALSE(UiDriver::TextOf(*view->Name->GetGameObject()).value_or("").empty());
        }
        // A label without visible text yields "?" here and fails, so a missing figure cannot pass
        // for a zero.
        EXPECT_EQ(UiDriver::TextOf(*view->ScoreLabel->GetGameObject()).value_or("?"), "0");
        EXPECT_EQ(UiDriver::TextOf(*view->TotalScoreLabel->GetGameObject()).value_or("?"), "0");
        if (i > 0) {
            // The expression must match the whole text, so 13 and 14 are the accepted counts. The
            // player's own seat is left out.
            EXPECT_THAT(UiDriver::TextOf(*view->RemainCardText->GetGameObject()).value_or(""), testing::MatchesRegex("1[34]"));
        }
    }
    // Seven letters and three dots remain of the eleven letters.
    EXPECT_EQ(SeatView(2)->Name->Text(), "Maximil...");
    const std::string path = ui.Screenshot(std::string("dornvale-table-seats-") + GetParam().name);
    EXPECT_FALSE(path.empty());
}

// Runs each of the table tests once per shape. The function at the end uses the shape's name as
// the suffix in place of a running number.
INSTANTIATE_TEST_SUITE_P(Screens, DornvaleTableOnScreenTest,
                         testing::Values(ScreenShape{"reference", 800, 600}, ScreenShape{"wide", 1920, 1080},
                                         ScreenShape{"tall", 1024, 768}),
                         [](const testing::TestParamInfo<ScreenShape>& shape) { return std::string(shape.param.name); });

} // namespace
