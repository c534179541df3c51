#include "tests/realtime/game/DornvaleGameTestSupport.h"
#include "tests/realtime/game/GameFixture.h"
#include "world/server/FakeGameServer.h"

#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "tests/support/Pump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace World::Dornvale;
using Com::Ombrix::Smartfox::SmartfoxManager;
using Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager;
using Com::Ombrix::Smartfox::Table::TableStatus;
using World::FakeGameServer;
using testing::ElementsAre;
using namespace std::chrono_literals;

constexpr auto Pass = DornvalePlayCardAction::Pass;
constexpr auto Play = DornvalePlayCardAction::Play;
constexpr double FrameSeconds = 0.02;

ParamObjectPtr Seat(int id, const std::string& name = "") {
    auto seat = ParamObject::NewInstance();
    seat->PutByte("p", static_cast<std::uint8_t>(id));
    if (!name.empty()) {
        seat->PutUtfString("n", name);
        seat->PutInt("na", 3);
    }
    return seat;
}

ParamObjectPtr Join() {
    auto join = ParamObject::NewInstance();
    join->PutBool("pb", true);
    join->PutBool("aj", false);
    join->PutBool("at", false);
    join->PutInt("si", 0);
    join->PutInt("bi", 1);
    return join;
}

// The server's side of one game at which the player sits at id 1 (bots at 2, 3 and 0): its answer
// to each take-action the player may send, as a batch of what follows that action.
std::vector<FakeGameServer::Extension> Answer(const FakeGameServer::Extension& request) {
    if (request.cmd != "g.1" || !request.params) return {};
    const int action = request.params->GetByte("a");
    const Cards cards = request.params->ContainsKey("c") ? request.params->GetUtfStringArray("c") : Cards{};
    if (action == 1 && cards == Cards{"3H"}) {
        // The trick goes round; the player's next turn is a short one.
        return {{"g.5", Batch({{104, Act(1, Play, {"3H"}), 500},
                               {103, Turn(2, {0, 1}), 500},
                               {104, Act(2, Play, {"5H"}), 500},
                               {103, Turn(3, {0, 1}), 500},
                               {104, Act(3, Pass), 500},
                               {103, Turn(0, {0, 1}), 500},
                               {104, Act(0, Pass), 500},
                               {103, Turn(1, {0, 1}, Cards{"7D", "QS", "2C"}), 2000}})}};
    }
    if (action == 2) {
        // The exchange is answered with the card the player receives, and the play goes on.
        return {{"g.5", Batch({{102, Move({"6D"}, std::nullopt, 3), 500},
                               {103, Turn(2, {1}), 500},
                               {104, Act(2, Play, {"JS"}), 500},
                               {103, Turn(1, {0, 1}, Cards{"KD"}), 15000}})}};
    }
    if (action == 1 && cards == Cards{"KD"}) {
        return {{"g.5", Batch({{104, Act(1, Play, {"KD"}), 500},
                               {106, Revolution(3, true), 500},
                               {8, RoundEnd({0, 40, 20, 10}, {10, 40, 50, 30}), 3000},
                               {10, GameEnd({1}, GameData{400, 1000, 1015}), 0}})}};
    }
    return {};
}

// The Dornvale card-game module and the table module behind a facade logged in to a fake game
// server that plays its side of one scripted game. Game time moves only when the test steps it;
// pumping waits on the loopback socket for a bounded time.
class DornvaleGameServerTest : public testing::Test {
protected:
    DornvaleGameServerTest() {
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        manager->InitializeModule({game, table});
        Com::Ombrix::Core::GlobalManager::SetSfManager(manager);
        (void)manager->LoggedHandler.Add([this](const void*, const Base::EventArgs&) { ++logins; });
        RecordEvents(*game, events);
        gameServer.SetExtensionHandler(Answer);
    }
    ~DornvaleGameServerTest() override { Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr); }

    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = Testing::LoopbackDeadline) {
        // What has already arrived is read before `done` is asked.
        const auto step = [this] { manager->UpdateSmartfox(); };
        step();
        return Testing::PumpUntil(done, step, limit);
    }

    // Steps game time frame by frame until `done`, at most `limit` seconds of it.
    bool AdvanceUntil(const std::function<bool()>& done, double limit) {
        for (int frame = 0; frame < static_cast<int>(limit / FrameSeconds); ++frame) {
            if (done()) return true;
            loop.Step(FrameSeconds);
            manager->UpdateSmartfox();
        }
        return done();
    }

    void Advance(double seconds) { AdvanceUntil([] { return false; }, seconds); }

    bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    std::vector<FakeGameServer::Extension> TakeActions() const {
        std::vector<FakeGameServer::Extension> actions;
        for (const auto& e : gameServer.Extensions())
            if (e.cmd == "g.1") actions.push_back(e);
        return actions;
    }

    Cards Hand() const { return game->SelfPlayer()->Cards; }

    Engine::SteppedLoop loop{FrameSeconds};
    FakeGameServer gameServer;
    std::shared_ptr<DornvaleGameManager> game = std::make_shared<DornvaleGameManager>();
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<SmartfoxManager> manager = std::make_shared<SmartfoxManager>(
        Testing::GameSfsConfig(gameServer.Port()), [] { return std::string("token"); });
    int logins = 0;
    std::vector<std::string> events;
};

TEST_F(DornvaleGameServerTest, AWholeGameIsPlayedThroughTheModule) {
    manager->Initialize();
    ASSERT_TRUE(Pump([&] { return logins == 1; }));
    gameServer.SendExtensionResponse("t.5", Join());
    gameServer.SendExtensionResponse("t.43", Seat(1));
    for (int bot : {2, 3, 0}) gameServer.SendExtensionResponse("t.43", Seat(bot, "Bot" + std::to_string(bot)));

    // Round 1: the game starts, the hand is dealt and the player leads.
    gameServer.SendExtensionResponse("g.5", Batch({{6, GameStart(10), 500},
                                                   {7, RoundStart(1), 1000},
                                                   {100, Deal({"3H", "7D", "QS", "2C"}, 1), 3000},
                                                   {103, Turn(1, {1}), 15000}}));
    ASSERT_TRUE(Pump([&] { return Saw("game start"); }));
    EXPECT_FALSE(game->CanPlay()) << "the turn waits behind the replay's pauses";
    ASSERT_TRUE(AdvanceUntil([&] { return game->CanPlay(); }, 6));
    EXPECT_EQ(table->Status(), TableStatus::Playing);
    EXPECT_EQ(game->RankPenalty, 10);
    EXPECT_EQ(game->CurrentRound, 1);
    EXPECT_THAT(Hand(), ElementsAre("3H", "7D", "QS", "2C"));
    EXPECT_EQ(game->GetFirstGroupIndex(), 0) << "the player starts";
    EXPECT_TRUE(game->IsSelfStartTrick());

    game->PlayCard("9C", false);
    EXPECT_FALSE(Saw("play 1 9C")) << "not in the hand: refused";
    game->PlayCard("3H", false);
    EXPECT_THAT(Hand(), ElementsAre("7D", "QS", "2C"));

    // The trick goes round and comes back to the player for two seconds, which run out.
    ASSERT_TRUE(Pump([&] { return Saw("action 1"); }));
    ASSERT_TRUE(AdvanceUntil([&] { return game->IsSelfActive() && game->CanPlay(); }, 6));
    EXPECT_THAT(game->PlayableActions(), ElementsAre(Pass, Play));
    EXPECT_FALSE(game->CanPlayCard(std::vector<std::string>{"3H"}));
    EXPECT_TRUE(game->CanPlayCard(std::vector<std::string>{"QS"}));
    Advance(2.5);
    EXPECT_FALSE(game->CanPlay());
    game->Pass();
    EXPECT_FALSE(Saw("my pass")) << "the window has closed";

    // The server passes for the player and ends the round; round 2 opens with the exchange.
    events.clear();
    gameServer.SendExtensionResponse("g.5", Batch({{104, Act(1, Pass), 500},
                                                   {105, TrickEnd(2), 1000},
                                                   {104, Act(2, Play, {"AH"}, 0, true), 500},
                                                   {8, RoundEnd({0, 10, 30, 20}, {0, 10, 30, 20}, {4, 3, 0, 1}), 3000},
                                                   {7, RoundStart(2), 1000},
                                                   {100, Deal({"4S", "8H", "KD", "AC"}, 2), 3000},
                                                   {101, Exchange({0, 1}, {"AC"}, 3), 10000}}));
    ASSERT_TRUE(Pump([&] { return Saw("action 1"); }));
    EXPECT_TRUE(Saw("deactive")) << "the player's own action was reported";
    ASSERT_TRUE(AdvanceUntil([&] { return game->CanPlay(); }, 12));
    EXPECT_EQ(game->CurrentRound, 2);
    EXPECT_EQ(game->TrickWinner, nullptr) << "cleared by the round start";
    EXPECT_EQ(game->ReceiveCardPlayerId(), 3);
    EXPECT_THAT(Hand(), ElementsAre("4S", "8H", "KD", "AC"));
    EXPECT_THAT(events, testing::IsSupersetOf({"trick 2", "play 2 AH first", "round end", "round start",
                                               "deal 4S,8H,KD,AC", "exchange AC"}));

    game->SwapCard({"4S"});
    EXPECT_FALSE(Saw("self move")) << "not offered: refused";
    game->SwapCard({"AC"});
    EXPECT_TRUE(Saw("self move"));
    EXPECT_THAT(Hand(), ElementsAre("4S", "8H", "KD"));

    // The player receives a card, and plays the one card offered.
    ASSERT_TRUE(Pump([&] { return Saw("move 6D to -1"); }));
    EXPECT_THAT(Hand(), ElementsAre("4S", "8H", "KD", "6D"));
    ASSERT_TRUE(AdvanceUntil([&] { return game->IsSelfActive() && game->CanPlay(); }, 6));
    EXPECT_TRUE(Saw("phase normal"));
    events.clear();
    game->PlayCard("8H", false);
    EXPECT_FALSE(Saw("play 1 8H")) << "not among the playable cards: refused";
    game->PlayCard("KD", false);
    EXPECT_TRUE(Saw("play 1 KD"));

    // The last trick, a revolution, the round end and the game end.
    ASSERT_TRUE(Pump([&] { return Saw("action 1"); }));
    ASSERT_TRUE(AdvanceUntil([&] { return game->IsGameEnded; }, 6));
    EXPECT_THAT(Hand(), ElementsAre("4S", "8H", "6D"));
    EXPECT_TRUE(game->IsRevolution);
    EXPECT_TRUE(game->GameEnded);
    EXPECT_TRUE(game->IsWinner);
    EXPECT_EQ(game->ChipReward, 400);
    EXPECT_EQ(game->NewElo, 1015);
    EXPECT_EQ(game->EloChanged, 15);
    EXPECT_EQ(table->Status(), TableStatus::NotPlaying);
    EXPECT_EQ(events.back(), "dornvale game end");

    // Exactly the three accepted actions reached the server.
    const auto actions = TakeActions();
    ASSERT_EQ(actions.size(), 3u);
    const struct {
        int action;
        Cards cards;
    } expected[] = {{1, {"3H"}}, {2, {"AC"}}, {1, {"KD"}}};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i].params->GetByte("a"), expected[i].action);
        EXPECT_EQ(actions[i].params->GetUtfStringArray("c"), expected[i].cards);
    }
}

} // namespace
