/*
 * Drives the connection facade over loopback against a fake game server, from login and keep-alive
 * to disconnect reasons, reconnection and the pause that holds messages back. Two clocks are kept
 * apart: Pump waits for socket traffic in real time, while Advance steps game time, on which the
 * keep-alive and the retry waits run. A typical test connects, lets the server misbehave, pumps
 * until an effect shows, and then compares the ordered log, the disconnect reasons or the counters
 * of the recording module. Pumping comes before advancing wherever a wait is to be measured from
 * something the server did.
 */
#include "realtime/SmartfoxManager.h"
#include "tests/realtime/RecordingModule.h"
#include "world/server/FakeGameServer.h"

#include "core/timer/TimerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "tests/support/Pump.h"

#include <asio.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Com::Ombrix::Data::DisconnectEventArgs;
using Com::Ombrix::Data::DisconnectType;
using Com::Ombrix::Helper::TimerManager;
using Com::Ombrix::Smartfox::SmartfoxManager;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamType;
using World::FakeGameServer;
using Testing::RecordingModule;
using testing::ElementsAre;
using namespace std::chrono_literals;

constexpr double FrameSeconds = 0.02;
const std::string SessionToken = "session-token-1";

class Config final : public Com::Ombrix::Config::ISFSConfig {
public:
    // Just the port varies between tests; the zone and the version are the values the login test
    // expects to find at the server.
    explicit Config(int port) : _port(port) {}
    int Port() const override { return _port; }
    std::string Host() const override { return "127.0.0.1"; }
    std::string Zone() const override { return "Dornvale"; }
    int ClientVersion() const override { return 11; }

private:
    int _port;
};

// A loopback port on which nothing listens.
int ClosedPort() {
    asio::io_context io;
    // Port 0 lets the system choose a free port. The acceptor closes when the function returns,
    // and a connection to that port is refused from then on.
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

std::size_t CountCommands(const std::vector<FakeGameServer::Extension>& extensions, const std::string& cmd) {
    return static_cast<std::size_t>(std::count_if(extensions.begin(), extensions.end(),
                                                  [&cmd](const auto& extension) { return extension.cmd == cmd; }));
}

// The facade against a fake game server; game time moves only when a test steps it, and the
// pump waits on the loopback socket for a bounded time.
class SmartfoxManagerTest : public testing::Test {
protected:
    SmartfoxManagerTest() {
        Engine::GameObject::Create("TimerManager")->AddComponent<TimerManager>();
        Start(gameServer.Port());
    }

    // Replaces the manager of an earlier call, so a test can start over or use another port. The
    // handlers belong to the manager and are added anew, but the module is the same object, so its
    // counters and its received list run on.
    void Start(int port) {
        manager = std::make_unique<SmartfoxManager>(Config(port), [] { return SessionToken; });
        manager->InitializeModule({module});
        manager->DisconnectHandler.Add(this, &SmartfoxManagerTest::OnDisconnect);
        (void)manager->LoggedHandler.Add([this](const void*, const Base::EventArgs&) { log.push_back("logged"); });
        (void)manager->ConnectionLostHandler.Add([this](const void*, const Base::EventArgs&) { log.push_back("lost"); });
        (void)manager->ConnectionLiveHandler.Add([this](const void*, const Base::EventArgs&) { log.push_back("live"); });
    }

    void OnDisconnect(const void* sender, const DisconnectEventArgs& args) {
        // Compares with the manager now in use, so an event from one that has been replaced would
        // fail here.
        EXPECT_EQ(sender, manager.get());
        disconnects.push_back(args.Type);
    }

    // Gives true as soon as the condition holds and false when the limit passes. A call that is
    // expected to be false therefore waits for the whole limit, and shows that nothing happened in
    // that time.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = Testing::LoopbackDeadline) {
        // What has already arrived is read before `done` is asked.
        const auto step = [this] { manager->UpdateSmartfox(); };
        step();
        return Testing::PumpUntil(done, step, limit);
    }

    void Advance(double seconds) {
        // Half a frame is added before the cut to an integer, since the division can land just
        // below a whole number: 14.9 s gives 745 frames and 0.12 s gives 6.
        for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds + 0.5); ++frame) {
            loop.Step(FrameSeconds);
            // The socket is read after each frame, so messages can arrive and be answered while
            // game time passes.
            manager->UpdateSmartfox();
        }
    }

    std::size_t Logged() const { return static_cast<std::size_t>(std::count(log.begin(), log.end(), "logged")); }

    bool Connect() {
        manager->Initialize();
        // Waits for exactly one login in the log, so a test that connects again has to clear the
        // log first.
        return Pump([this] { return Logged() == 1; });
    }

    // Everything the server sent before this has been handed to the modules.
    bool Barrier() {
        // The server's messages arrive in order, so once this marker is counted the earlier ones
        // have been handled too. The marker itself adds an entry to the received list, and it
        // would not come through while the manager is paused.
        const auto before = module->received.size();
        gameServer.SendExtensionResponse("x.99", nullptr);
        return Pump([&] { return module->received.size() > before; });
    }

    // Declared first, so the loop exists before the server, the module and the manager, and is
    // destroyed after them.
    Engine::SteppedLoop loop{FrameSeconds};
    FakeGameServer gameServer;
    std::shared_ptr<RecordingModule> module = std::make_shared<RecordingModule>("x");
    std::unique_ptr<SmartfoxManager> manager;
    std::vector<std::string> log;
    std::vector<DisconnectType> disconnects;
};

TEST_F(SmartfoxManagerTest, LogsInWithVersionAndTokenThenKeepsAliveEveryFifteenSeconds) {
    ASSERT_TRUE(Connect());
    const auto logins = gameServer.Logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].userName, "");
    EXPECT_EQ(logins[0].password, "");
    EXPECT_EQ(logins[0].zone, "Dornvale");
    const auto& params = *logins[0].params;
    EXPECT_THAT(params.GetKeys(), ElementsAre("v", "t"));
    // The stored types are checked apart from the values, because the server receives a typed
    // object: 11 sent as an int would be a different message.
    EXPECT_EQ(params.TypeOf("v"), ParamType::Short);
    EXPECT_EQ(params.GetShort("v"), 11);
    EXPECT_EQ(params.TypeOf("t"), ParamType::UtfString);
    EXPECT_EQ(params.GetUtfString("t"), SessionToken);

    // The first keep-alive follows the login without any game time passing, and the interval
    // measured below starts from there.
    ASSERT_TRUE(Pump([this] { return CountCommands(gameServer.Extensions(), "s.0") == 1; }));
    EXPECT_EQ(gameServer.Extensions()[0].params->Size(), 0u);

    // Together with the 0.12 s further down this makes 15.02 s: the first stretch ends just short
    // of the interval, the second one frame beyond it.
    Advance(14.9);
    // What the client sends arrives in order: a keep-alive sent by now would come before this.
    ASSERT_TRUE(module->Send(1));
    ASSERT_TRUE(Pump([this] { return CountCommands(gameServer.Extensions(), "x.1") == 1; }));
    EXPECT_EQ(CountCommands(gameServer.Extensions(), "s.0"), 1u);

    Advance(0.12);
    EXPECT_TRUE(Pump([this] { return CountCommands(gameServer.Extensions(), "s.0") == 2; }));
    EXPECT_THAT(log, ElementsAre("logged"));
}

TEST_F(SmartfoxManagerTest, AlreadyLoggedInIsAnsweredByThreeReLoginsThenKickOut) {
    gameServer.SetLoginAnswer({false, SmartfoxManager::ALREADY_LOGIN_ERROR_CODE, ""});
    manager->Initialize();
    ASSERT_TRUE(Pump([this] { return !disconnects.empty(); }));
    // The first login and three repeats make four. The refusal of the fourth is what turns into
    // the kick-out.
    EXPECT_EQ(gameServer.Logins().size(), 4u);
    EXPECT_THAT(disconnects, ElementsAre(DisconnectType::KickOut));
    EXPECT_EQ(gameServer.Connections(), 1u) << "the re-logins use the same connection";
}

TEST_F(SmartfoxManagerTest, GenericLoginErrorGivesTheReasonOfItsMessage) {
    // The text "abc" is no number and gives the general reason, while "1" and "7" each select a
    // reason of their own.
    const struct {
        std::string message;
        DisconnectType expected;
    } cases[] = {
        {"abc", DisconnectType::Forbidden},
        {"1", DisconnectType::ClientVersionUnsupport},
        {"7", DisconnectType::WebSocketError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Without this the pump below would end at once on the reason left by the previous case.
        disconnects.clear();
        gameServer.SetLoginAnswer({false, SmartfoxManager::GENERIC_LOGIN_ERROR_CODE, c.message});
        manager->Initialize();
        ASSERT_TRUE(Pump([this] { return !disconnects.empty(); }));
        EXPECT_THAT(disconnects, ElementsAre(c.expected));
        // One manager serves all the cases, so each attempt is ended before the next Initialize.
        manager->Dispose();
    }
    EXPECT_EQ(Logged(), 0u);
}

TEST_F(SmartfoxManagerTest, OtherLoginErrorsLeaveTheConnectionWithoutLogin) {
    // Under the generic code the text "7" would give WebSocketError. With this other code the text
    // must not be read as a reason at all.
    gameServer.SetLoginAnswer({false, 12, "7"});
    manager->Initialize();
    ASSERT_TRUE(Pump([this] { return gameServer.Logins().size() == 1; }));
    // The marker shows that the connection still carries messages although the login failed, and
    // it gives a wrong event time to appear before the checks for absence.
    ASSERT_TRUE(Barrier());
    EXPECT_TRUE(disconnects.empty());
    EXPECT_EQ(Logged(), 0u);
}

TEST_F(SmartfoxManagerTest, AModeratorReasonDecidesWhetherALossIsRecovered) {
    // An empty list stands for a loss that is recovered by a new connection. Otherwise the list
    // holds the one reason that is reported, and no reconnection may follow.
    const struct {
        std::string message;
        std::vector<DisconnectType> disconnects;
    } cases[] = {
        {"unknown", {}},
        {"something else", {}},
        {"kick", {DisconnectType::KickOut}},
        {"ban", {DisconnectType::Ban}},
        {"maintenance", {DisconnectType::Maintenance}},
        {"delete", {DisconnectType::Delete}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        log.clear();
        disconnects.clear();
        // Each case gets a new manager, so that a reason remembered from the case before cannot
        // decide this one.
        Start(gameServer.Port());
        ASSERT_TRUE(Connect());
        // The server counts connections over all the cases, so each is measured against the count
        // at its own start.
        const auto connections = gameServer.Connections();
        gameServer.SendModeratorMessage(c.message);
        // The client must have read the moderator's message before the connection drops, because
        // that message decides what the loss means.
        ASSERT_TRUE(Barrier());
        gameServer.DropConnections();
        if (c.disconnects.empty()) {
            // The second login comes from the automatic reconnection. The log then shows its
            // order: the loss, the connection being live again, and after that the login.
            ASSERT_TRUE(Pump([this] { return Logged() == 2; }));
            EXPECT_EQ(gameServer.Connections(), connections + 1);
            EXPECT_THAT(log, ElementsAre("logged", "lost", "live", "logged"));
        } else {
            ASSERT_TRUE(Pump([this] { return !disconnects.empty(); }));
            // Long enough for the two-second retry or the three-second replacement of the tests
            // below to fire, had a reconnection been started.
            Advance(4);
            EXPECT_EQ(gameServer.Connections(), connections) << "no reconnection";
            EXPECT_THAT(log, ElementsAre("logged"));
        }
        EXPECT_EQ(disconnects, c.disconnects);
    }
}

TEST_F(SmartfoxManagerTest, AReasonLeftPendingMakesTheNextConnectionALiveOne) {
    ASSERT_TRUE(Connect());
    gameServer.SendModeratorMessage("kick");
    ASSERT_TRUE(Barrier());
    gameServer.DropConnections();
    ASSERT_TRUE(Pump([this] { return !disconnects.empty(); }));
    manager->Dispose();

    log.clear();
    manager->Initialize();
    ASSERT_TRUE(Pump([this] { return Logged() == 1; }));
    // An ordinary first connection logs just "logged". The "live" before it shows that what the
    // kick left behind outlasts Dispose and makes the next connection count as a recovered one.
    EXPECT_THAT(log, ElementsAre("live", "logged"));
}

// A refused attempt is tried again at once; refused again, the attempts space out (2 s, then 4 s),
// so that a game server that is down is not stormed.
TEST_F(SmartfoxManagerTest, ARefusedConnectionIsRetriedAtOnceThenAfterAGrowingWait) {
    Start(ClosedPort());
    manager->Initialize();
    // Each attempt initializes the modules once, so this counter stands for the number of
    // attempts.
    ASSERT_TRUE(Pump([this] { return module->initialized == 2; })) << "without any game time passing";
    EXPECT_EQ(module->disposed, 1) << "every attempt disposes the modules first";
    // Each refusal arrives by the socket: read without any game time passing.
    const auto drain = [this] { (void)Pump([] { return false; }, std::chrono::milliseconds(200)); };
    // Each wait is bracketed by 0.2 s on both sides: for 2 the attempt must be absent at 1.8 s and
    // present at 2.2 s, for 4 absent at 3.8 s and present at 4.2 s.
    for (const int wait : {2, 4}) {
        SCOPED_TRACE(wait);
        const int attempts = module->initialized;
        // The refusal of the last attempt has to be read before game time moves, so that the wait
        // is measured from it.
        drain();
        EXPECT_EQ(module->initialized, attempts) << "the refusal is not answered at once";
        Advance(wait - 0.2);
        EXPECT_EQ(module->initialized, attempts);
        Advance(0.4);
        EXPECT_EQ(module->initialized, attempts + 1);
    }
    // No connection was ever made, so there is neither a loss to report nor a recovery.
    EXPECT_TRUE(log.empty());
}

TEST_F(SmartfoxManagerTest, AnAttemptThatHangsIsReplacedAfterThreeSeconds) {
    ASSERT_TRUE(Connect());
    // A stalled server still accepts and counts a connection but lets no login through, so the
    // attempt neither fails nor succeeds.
    gameServer.SetStalled(true);
    gameServer.DropConnections();
    ASSERT_TRUE(Pump([this] { return module->initialized == 2; }));
    ASSERT_TRUE(Pump([this] { return gameServer.Connections() == 2; }));

    // The steps of 2.9 s and 0.2 s lie on either side of the three-second limit.
    Advance(2.9);
    EXPECT_EQ(module->initialized, 2);
    Advance(0.2);
    EXPECT_EQ(module->initialized, 3);
    EXPECT_TRUE(Pump([this] { return gameServer.Connections() == 3; }));

    gameServer.SetStalled(false);
    // The third attempt was begun against the stalled server; this gives it time to reach its own
    // limit and be replaced by one that is answered.
    Advance(3);
    EXPECT_TRUE(Pump([this] { return Logged() == 2; }));
}

TEST_F(SmartfoxManagerTest, MessagesQueuedDuringASceneLoadWaitThroughALossAndLoginForTheLoadsEnd) {
    ASSERT_TRUE(Connect());
    manager->Pause();  // a scene load
    gameServer.SendExtensionResponse("x.1", nullptr);
    gameServer.SendExtensionResponse("x.2", nullptr);
    // The broken frame follows two whole ones, so x.1 and x.2 must be kept even though the
    // connection ends in the middle of the next message.
    gameServer.SendTruncatedFrameAndClose();
    ASSERT_TRUE(Pump([this] { return Logged() == 2; }));
    // The new login does not end the load: its scene is not there yet to take them.
    EXPECT_FALSE(Pump([this] { return !module->received.empty(); }, 300ms));
    manager->Unpause();
    ASSERT_TRUE(Pump([this] { return module->received.size() == 2; }));
    EXPECT_EQ(module->received[0].command, 1);
    EXPECT_EQ(module->received[1].command, 2);
    EXPECT_THAT(log, ElementsAre("logged", "lost", "live", "logged"));
}

TEST_F(SmartfoxManagerTest, AHandlerThatPausesStopsTheDrainUntilUnpaused) {
    ASSERT_TRUE(Connect());
    module->onMessage = [this](int command, const ParamObject&) {
        // Pausing on the first command alone lets x.2 pass after Unpause without pausing the
        // manager again.
        if (command == 1) manager->Pause();
    };
    gameServer.SendExtensionResponse("x.1", nullptr);
    gameServer.SendExtensionResponse("x.2", nullptr);
    ASSERT_TRUE(Pump([this] { return !module->received.empty(); }));
    // x.2 reaches the client within the window and must stay queued through every frame of it.
    EXPECT_FALSE(Pump([this] { return module->received.size() > 1; }, 500ms));
    manager->Unpause();
    EXPECT_TRUE(Pump([this] { return module->received.size() == 2; }));
}

TEST_F(SmartfoxManagerTest, RequestsWhileDisconnectedAreDropped) {
    // A request made without a connection is refused, not kept for later, so x.3 must not turn up
    // after the login.
    EXPECT_FALSE(module->Send(3));
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(module->Send(4));
    // Requests arrive in order, so when x.4 is there, an x.3 held back until the login would have
    // been seen as well.
    ASSERT_TRUE(Pump([this] { return CountCommands(gameServer.Extensions(), "x.4") == 1; }));
    EXPECT_EQ(CountCommands(gameServer.Extensions(), "x.3"), 0u);
    manager->Dispose();
    // The second call checks that disposing a manager twice does no harm.
    manager->Dispose();
    EXPECT_FALSE(module->Send(5));
}

TEST_F(SmartfoxManagerTest, RecoversFromTwentyKillsInARowWithoutLosingQueuedMessages) {
    ASSERT_TRUE(Connect());
    for (int kill = 1; kill <= 20; ++kill) {
        SCOPED_TRACE(kill);
        // Pausing before the message is sent keeps it in the queue, so it has to survive the loss
        // instead of being delivered ahead of it.
        manager->Pause();
        gameServer.SendExtensionResponse("x." + std::to_string(kill), nullptr);
        gameServer.SendTruncatedFrameAndClose();
        // The login before the loop counts too, so round 1 waits for 2 logins and round 20 for 21.
        ASSERT_TRUE(Pump([&] { return Logged() == static_cast<std::size_t>(kill) + 1; }));
        manager->Unpause();
        // One message is sent in each round with the round's number as its command. An equal count
        // means that none was lost or delivered twice, and the last entry must be this round's.
        ASSERT_TRUE(Pump([&] { return module->received.size() == static_cast<std::size_t>(kill); }));
        EXPECT_EQ(module->received.back().command, kill);
    }
    EXPECT_EQ(gameServer.Logins().size(), 21u);
    for (const auto& login : gameServer.Logins()) EXPECT_EQ(login.params->GetUtfString("t"), SessionToken);
}

TEST(SmartfoxManagerSettingsTest, TheProductionPortSpeaksVerifiedTls) {
    const struct {
        int port;
        bool tls;
    } cases[] = {{443, true}, {9933, false}};
    for (const auto& c : cases) {
        // The settings are computed from the config alone, so this needs neither a server nor a
        // loop. The port decides about TLS: 443 turns it on, 9933 leaves it off.
        const auto settings = SmartfoxManager::ConnectionSettings(Config(c.port));
        EXPECT_EQ(settings.port, c.port);
        EXPECT_EQ(settings.useTls, c.tls);
        EXPECT_TRUE(settings.extraCaFile.empty()) << "only the system's certificates are trusted";
        EXPECT_EQ(settings.host, "127.0.0.1");
        EXPECT_EQ(settings.zone, "Dornvale");
        EXPECT_FALSE(settings.useTunnelling);
        EXPECT_EQ(settings.httpPort, 80);
    }
}

} // namespace
