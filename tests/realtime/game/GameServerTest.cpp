/*
 * Runs a SmartfoxManager holding a card-game module and a table module against a fake server on a
 * loopback socket. A test pushes extension messages such as `t.5` or `g.5` from the server side,
 * then pumps the manager until a condition on the modules or the login and loss counters holds.
 * Pumping reads the socket in real time, while Advance also steps game time, so a test chooses
 * which of the two clocks moves. The tests follow a game from the seating of its players, through
 * the replay after a reconnect, to a loss of connection during offline play.
 */
#include "tests/realtime/game/GameFixture.h"
#include "tests/realtime/game/TestGameManager.h"
#include "world/server/FakeGameServer.h"

#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "realtime/SmartfoxManager.h"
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

using Com::Ombrix::Smartfox::SmartfoxManager;
using Com::Ombrix::Smartfox::Table::TableStatus;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using World::FakeGameServer;
using testing::ElementsAre;
using namespace std::chrono_literals;

// The loop is built with this step and Advance divides by it, so both must use the same value for
// a number of seconds to come out right.
constexpr double FrameSeconds = 0.02;

ParamObjectPtr Join() {
    auto join = ParamObject::NewInstance();
    join->PutBool("pb", true);
    join->PutBool("aj", false);
    join->PutBool("at", false);
    join->PutInt("si", 0);
    join->PutInt("bi", 1);
    return join;
}

ParamObjectPtr OwnSeat(int id) {
    auto seat = ParamObject::NewInstance();
    seat->PutByte("p", static_cast<std::uint8_t>(id));
    return seat;
}

ParamObjectPtr Batch(std::vector<std::int32_t> times, std::vector<std::string> commands) {
    auto batch = ParamObject::NewInstance();
    batch->PutIntArray("t", std::move(times));
    std::vector<ParamObjectPtr> data;
    // One empty parameter object is made for each command, keeping the three arrays the same
    // length. This has to run before `commands` is moved into the batch, as its size is read here.
    for (std::size_t i = 0; i < commands.size(); ++i) data.push_back(ParamObject::NewInstance());
    batch->PutUtfStringArray("c", std::move(commands));
    batch->PutParamObjectArray("d", std::move(data));
    return batch;
}

bool Sent(const FakeGameServer& server, const std::string& cmd) {
    const auto extensions = server.Extensions();
    return std::any_of(extensions.begin(), extensions.end(), [&cmd](const auto& e) { return e.cmd == cmd; });
}

// The card-game and table modules behind a facade logged in to a fake game server; game time
// moves only when a test steps it, and pumping waits on the loopback socket for a bounded time.
class GameServerTest : public testing::Test {
protected:
    GameServerTest() {
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        manager->InitializeModule({game, table});
        Com::Ombrix::Core::GlobalManager::SetSfManager(manager);
        (void)manager->LoggedHandler.Add([this](const void*, const Base::EventArgs&) { ++logins; });
        (void)manager->ConnectionLostHandler.Add([this](const void*, const Base::EventArgs&) { ++losses; });
    }
    // The global pointer outlives the fixture, so it is cleared before the members it refers to
    // go.
    ~GameServerTest() override { Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr); }

    // Gives the last answer of `done`, so a caller can also expect false and use `limit` as the
    // time in which nothing may happen.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = Testing::LoopbackDeadline) {
        // What has already arrived is read before `done` is asked.
        const auto step = [this] { manager->UpdateSmartfox(); };
        step();
        return Testing::PumpUntil(done, step, limit);
    }

    // Adding 0.5 before the cast rounds to the nearest frame, since a quotient just under a whole
    // number would lose one: 7 seconds at 0.02 give 350 frames. The socket is read after each
    // frame, so messages and timers interleave as in a running game.
    void Advance(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds + 0.5); ++frame) {
            loop.Step(FrameSeconds);
            manager->UpdateSmartfox();
        }
    }

    bool Connect() {
        manager->Initialize();
        // Counting from the present value lets the wait end on a new login and not on an earlier
        // one.
        const int before = logins;
        return Pump([&] { return logins > before; });
    }

    Engine::SteppedLoop loop{FrameSeconds};
    // Declared ahead of `manager`, whose configuration asks for the port, and so destroyed after
    // it.
    FakeGameServer gameServer;
    std::shared_ptr<Testing::TestGameManager> game = std::make_shared<Testing::TestGameManager>();
    std::shared_ptr<Com::Ombrix::Dornvale::DornvaleTableManager> table =
        std::make_shared<Com::Ombrix::Dornvale::DornvaleTableManager>();
    std::shared_ptr<SmartfoxManager> manager = std::make_shared<SmartfoxManager>(
        Testing::GameSfsConfig(gameServer.Port()), [] { return std::string("token"); });
    int logins = 0;
    int losses = 0;
};

TEST_F(GameServerTest, TheServersTableAndGameMessagesReachTheSeatsAndTheReplay) {
    ASSERT_TRUE(Connect());
    gameServer.SendExtensionResponse("t.5", Join());
    gameServer.SendExtensionResponse("t.43", OwnSeat(3));
    gameServer.SendExtensionResponse("g.5", Batch({0, 1500}, {"7", "100"}));
    ASSERT_TRUE(Pump([&] { return game->handled.size() == 2; }));
    ASSERT_EQ(game->Players.size(), 4u);
    EXPECT_EQ(game->MyPlayer()->PlayerId, 3);
    // With the player in seat 3 of four, the next place in the list wraps round to seat 0.
    EXPECT_EQ(game->Players[1]->PlayerId, 0);
    EXPECT_EQ(game->WaitingTime, 1500);

    game->RejoinGame();
    ASSERT_TRUE(Pump([&] { return Sent(gameServer, "g.0"); }));
}

TEST_F(GameServerTest, AfterTheServersReconnectTheRejoinReplaysTheRunningGame) {
    gameServer.SetExtensionHandler([](const FakeGameServer::Extension& request) {
        std::vector<FakeGameServer::Extension> replies;
        if (request.cmd != "t.29") return replies;
        auto rejoin = ParamObject::NewInstance();
        rejoin->PutParamObjectArray("b", {Batch({800, 900, 15000}, {"7", "100", "103"})});
        replies.push_back({"t.5", Join()});
        replies.push_back({"g.0", rejoin});
        return replies;
    });
    ASSERT_TRUE(Connect());
    // The server's `t.28` has to make the client send `t.29`, which the handler above answers with
    // the join followed by the rejoin data.
    gameServer.SendExtensionResponse("t.28", nullptr);
    // No frame is stepped here, so commands stamped 800, 900 and 15000 must all be handled without
    // their times being waited out.
    ASSERT_TRUE(Pump([&] { return game->handled.size() == 3; }));
    EXPECT_EQ(game->Commands(), (std::vector<int>{7, 100, 103}));
    for (const auto& h : game->handled) EXPECT_TRUE(h.reconnect);
    EXPECT_FALSE(game->Reconnect);
    EXPECT_EQ(table->Status(), TableStatus::Playing);
}

TEST_F(GameServerTest, NoReconnectionIsTriedWhileTheTableIsPlayedOffline) {
    ASSERT_TRUE(Connect());
    gameServer.DropConnections();
    ASSERT_TRUE(Pump([&] { return logins == 2; })) << "online, a loss reconnects";
    EXPECT_EQ(gameServer.Connections(), 2u);

    game->HandlerEnterOfflineMode();
    gameServer.DropConnections();
    // The loss is still reported offline; what must be missing is the login after it.
    ASSERT_TRUE(Pump([&] { return losses == 2; }));
    Advance(7);
    // An attempt would have logged in again within this bounded wait on the loopback socket.
    EXPECT_FALSE(Pump([&] { return logins > 2 || gameServer.Connections() > 2; }, 500ms)) << "no attempt while offline";
}

} // namespace
