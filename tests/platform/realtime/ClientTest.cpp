/*
 * Runs a Client against a FakeGameServer living in the same process and checks both ends: the
 * events the client hands out and the requests the server received. Events reach listeners only
 * while the client's ProcessEvents runs, so a test acts, pumps the client through WaitFor until a
 * Recorder has counted the expected event, then inspects what was kept. Login, requests and pushes
 * come first, then the ways a connection can fail or end, and last listener removal, refused
 * requests and TLS. Since counts build up over a Recorder's life, each wait names the running
 * total, not the number of new events.
 */
#include "platform/realtime/Client.h"

#include "world/server/FakeGameServer.h"
#include "world/server/TestCertificate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace Platform::Realtime;
using World::FakeGameServer;
using World::WaitFor;

// Recorder subscribes to exactly this list. An event type left out of it would count as 0 even
// when it fires, so checks that something did not happen would pass without testing anything.
constexpr ClientEventType AllTypes[] = {
    ClientEventType::Connection, ClientEventType::ConnectionLost,   ClientEventType::Login,
    ClientEventType::LoginError, ClientEventType::Logout,           ClientEventType::ModeratorMessage,
    ClientEventType::ExtensionResponse,
};

// Listens to every event type and keeps what arrives, checking it arrives on the test's thread.
struct Recorder {
    // The listeners capture this, so a Recorder must stay where it was built: a copy or a moved
    // one would leave the client writing into the old object.
    explicit Recorder(Client& client) {
        for (const auto type : AllTypes) {
            client.AddEventListener(type, [this](const ClientEvent& event) {
                // A delivery on another thread fails the test here, whichever test is running, and
                // it would also race with the unguarded push_back below.
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                events.push_back(event);
            });
        }
    }

    std::size_t Count(ClientEventType type) const {
        return static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(), [type](const ClientEvent& e) { return e.type == type; }));
    }

    // Searches from the back, so the newest event of the type wins. The pointer leads into the
    // events vector and holds only until the next event is appended. It is null when no such event
    // came, so callers first wait for a count.
    const ClientEvent* Last(ClientEventType type) const {
        const auto found =
            std::find_if(events.rbegin(), events.rend(), [type](const ClientEvent& e) { return e.type == type; });
        return found == events.rend() ? nullptr : &*found;
    }

    std::vector<ClientEventType> Types() const {
        std::vector<ClientEventType> types;
        for (const auto& event : events) types.push_back(event.type);
        return types;
    }

    // Set by the default initialiser, before the constructor body adds any listener, and therefore
    // the id of the thread that builds the Recorder.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<ClientEvent> events;
};

class ClientTest : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros need it. It waits for a first Connection and a first
    // Login, so it suits only a fixture whose recorder has seen neither yet.
    void ConnectAndLogIn(const ClientSettings& settings) {
        client->Connect(settings);
        ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::Connection) == 1; }));
        ASSERT_TRUE(recorder.Last(ClientEventType::Connection)->params.GetBool("success"));
        ASSERT_TRUE(client->Send(LoginRequest{"", "", "", nullptr}));
        ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::Login) == 1; }));
    }

    // Held through a shared_ptr so that a test can let go of the client from inside a listener. It
    // must stay above recorder, whose initialiser already dereferences it.
    std::shared_ptr<Client> client = std::make_shared<Client>();
    Recorder recorder{*client};
};

TEST_F(ClientTest, LogsInAndExchangesRequestsAndPushes) {
    FakeGameServer server;
    server.SetExtensionHandler([](const FakeGameServer::Extension& request) {
        auto reply = ParamObject::NewInstance();
        // A request sent without params has no "a", and GetInt then gives 0, so the handler
        // answers every request.
        reply->PutInt("echo", request.params->GetInt("a"));
        return std::vector<FakeGameServer::Extension>{{request.cmd, reply}};
    });
    client->Connect(server.Settings());
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::Connection) == 1; }));
    EXPECT_TRUE(client->IsConnected());

    auto login = ParamObject::NewInstance();
    login->PutShort("v", 11);
    login->PutUtfString("t", "token");
    ASSERT_TRUE(client->Send(LoginRequest{"", "", "", login}));
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::Login) == 1; }));
    ASSERT_EQ(server.Logins().size(), 1u);
    EXPECT_EQ(server.Logins()[0].zone, "Dornvale");  // an empty zone means the configured one
    EXPECT_TRUE(server.Logins()[0].params->Equals(*login));

    auto params = ParamObject::NewInstance();
    params->PutInt("a", 42);
    ASSERT_TRUE(client->Send(ExtensionRequest{"g.1", params}));
    ASSERT_TRUE(client->Send(ExtensionRequest{"s.0", nullptr}));
    // Both replies are awaited together, so the one to "g.1" is the last event but one, provided
    // the client delivers in order.
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::ExtensionResponse) == 2; }));
    ASSERT_EQ(server.Extensions().size(), 2u);
    EXPECT_EQ(server.Extensions()[0].cmd, "g.1");
    EXPECT_TRUE(server.Extensions()[0].params->Equals(*params));
    // Null params reach the server as an empty object, not as a null pointer.
    EXPECT_EQ(server.Extensions()[1].params->Size(), 0u);
    // This reference points into the recorder's vector, so it must not be used once the client is
    // pumped again below.
    const auto& reply = recorder.events[recorder.events.size() - 2].params;
    EXPECT_EQ(reply.GetString("cmd"), "g.1");
    EXPECT_EQ(reply.Get<ParamObjectPtr>("params")->GetInt("echo"), 42);

    auto push = ParamObject::NewInstance();
    push->PutIntArray("c", {1, 2});
    server.SendExtensionResponse("t.7", push);
    server.SendExtensionResponse("t.9", nullptr);
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::ExtensionResponse) == 4; }));
    EXPECT_TRUE(recorder.events[recorder.events.size() - 2].params.Get<ParamObjectPtr>("params")->Equals(*push));
    // A push without params shows up as an event that lacks the "params" key altogether, so a
    // listener has to look for the key before reading it.
    EXPECT_FALSE(recorder.events.back().params.ContainsKey("params"));

    // Nothing in the test asks for keep-alives; the client sends them by itself while WaitFor
    // keeps it going.
    EXPECT_TRUE(WaitFor(*client, [&] { return server.KeepAlives() >= 2; }));
    EXPECT_EQ(recorder.Count(ClientEventType::ConnectionLost), 0u);
}

TEST_F(ClientTest, LoginErrorCarriesTheServersCodeAndMessage) {
    FakeGameServer server;
    server.SetLoginAnswer({.success = false, .errorCode = 28, .errorMessage = "1"});
    client->Connect(server.Settings());
    // Waits for the state instead of the event, which is enough here because Send needs only an
    // open connection.
    ASSERT_TRUE(WaitFor(*client, [&] { return client->IsConnected(); }));
    ASSERT_TRUE(client->Send(LoginRequest{"user", "secret", "Other", nullptr}));
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::LoginError) == 1; }));
    const auto& error = recorder.Last(ClientEventType::LoginError)->params;
    EXPECT_EQ(error.Get<std::int16_t>("errorCode"), 28);
    EXPECT_EQ(error.GetString("errorMessage"), "1");
    // A zone named in the request takes the place of the configured one; only an empty zone falls
    // back to it.
    EXPECT_EQ(server.Logins().at(0).zone, "Other");
    EXPECT_EQ(server.Logins().at(0).password, "secret");
    EXPECT_EQ(recorder.Count(ClientEventType::Login), 0u);
}

TEST_F(ClientTest, ModeratorMessagesCountOnlyWhileLoggedIn) {
    FakeGameServer server;
    client->Connect(server.Settings());
    ASSERT_TRUE(WaitFor(*client, [&] { return client->IsConnected(); }));
    // Frames arrive in order, so the push behind it shows the moderator message was read.
    server.SendModeratorMessage("ban");
    server.SendExtensionResponse("x.1", nullptr);
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::ExtensionResponse) == 1; }));
    // The client dropped the message for want of a login, while the extension response sent after
    // it was delivered even so.
    EXPECT_EQ(recorder.Count(ClientEventType::ModeratorMessage), 0u);

    ASSERT_TRUE(client->Send(LoginRequest{}));
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::Login) == 1; }));
    server.SendModeratorMessage("kick");
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::ModeratorMessage) == 1; }));
    EXPECT_EQ(recorder.Last(ClientEventType::ModeratorMessage)->params.GetString("message"), "kick");

    server.SendLogout();
    // Sent behind the logout, so the client has left the logged-in state when it reads this. The
    // total stays at 1, from "kick", and "x.2" again marks the point where everything before it
    // was read.
    server.SendModeratorMessage("maintenance");
    server.SendExtensionResponse("x.2", nullptr);
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::ExtensionResponse) == 2; }));
    EXPECT_EQ(recorder.Count(ClientEventType::Logout), 1u);
    EXPECT_EQ(recorder.Count(ClientEventType::ModeratorMessage), 1u);
}

TEST_F(ClientTest, EveryFaultOfAnOpenConnectionEndsAsOneLoss) {
    // Each fault is applied after login and paired with the reason it must be reported under. In
    // "garbage" the header announces three bytes, but after the kind 0xEE only two are left, too
    // few for the four-byte entry count. In "oversized" the announced length is 1048577, one more
    // than 1 << 20.
    const struct {
        const char* name;
        std::function<void(FakeGameServer&)> fault;
        const char* reason;
    } cases[] = {
        {"dropped", [](FakeGameServer& s) { s.DropConnections(); }, DisconnectionReason::Closed},
        {"stalled", [](FakeGameServer& s) { s.SetStalled(true); }, DisconnectionReason::Idle},
        {"garbage", [](FakeGameServer& s) { s.SendRaw({0, 0, 0, 3, 0xEE, 1, 2}); }, DisconnectionReason::Invalid},
        {"oversized", [](FakeGameServer& s) { s.SendFrameHeader((1 << 20) + 1); }, DisconnectionReason::Invalid},
        {"truncated", [](FakeGameServer& s) { s.SendTruncatedFrameAndClose(); }, DisconnectionReason::Closed},
        {"client's message",
         [](FakeGameServer& s) { s.SendMessage(Message{MessageKind::KeepAlive, ParamObject::NewInstance()}); },
         DisconnectionReason::Invalid},
    };
    for (const auto& c : cases) {
        FakeGameServer server;
        auto faulty = std::make_shared<Client>();
        Recorder events(*faulty);
        auto settings = server.Settings();
        // Only the stalled case shortens the idle timeout, so silence does not get in ahead of the
        // other faults. The string_view makes this a comparison of text; two plain char pointers
        // would be compared by address.
        if (std::string_view(c.reason) == DisconnectionReason::Idle) settings.idleTimeout = 1;
        faulty->Connect(settings);
        ASSERT_TRUE(WaitFor(*faulty, [&] { return events.Count(ClientEventType::Connection) == 1; })) << c.name;
        ASSERT_TRUE(faulty->Send(LoginRequest{}));
        ASSERT_TRUE(WaitFor(*faulty, [&] { return events.Count(ClientEventType::Login) == 1; })) << c.name;

        c.fault(server);
        ASSERT_TRUE(WaitFor(*faulty, [&] { return events.Count(ClientEventType::ConnectionLost) == 1; })) << c.name;
        EXPECT_EQ(events.Last(ClientEventType::ConnectionLost)->params.GetString("reason"), c.reason) << c.name;
        EXPECT_FALSE(faulty->IsConnected()) << c.name;
        EXPECT_FALSE(faulty->Send(ExtensionRequest{"g.1", nullptr})) << c.name;
        // Disconnecting after the loss must not queue a second one. ProcessEvents runs once more
        // so that a duplicate would reach the recorder before the count is checked.
        faulty->Disconnect();
        faulty->ProcessEvents();
        EXPECT_EQ(events.Count(ClientEventType::ConnectionLost), 1u) << c.name;
    }
}

// A server that stops taking what the client writes must not make the client hold it all.
TEST_F(ClientTest, WritesBackingUpPastTheBoundEndAsALoss) {
    FakeGameServer server;
    auto settings = server.Settings();
    // The bound is 262144 bytes.
    settings.maxQueuedBytes = 256 * 1024;
    settings.idleTimeout = 60;  // the loss must come from the bound, not from the silence
    ConnectAndLogIn(settings);
    server.SetDeaf(true);
    ASSERT_TRUE(client->Send(ExtensionRequest{"g.1", nullptr}));  // the last message the server reads

    auto bulky = ParamObject::NewInstance();
    // 60000 values of four bytes make about 240000 bytes, so one waiting message fits under the
    // bound and two do not. The 200 rounds of the loop could offer some 48 MB, and it ends early
    // once the client gives up.
    bulky->PutIntArray("n", std::vector<std::int32_t>(60000, 7));
    // Far more than the sockets' buffers take, so that the frames must wait in the client.
    for (int i = 0; i < 200 && client->IsConnected(); ++i) client->Send(ExtensionRequest{"g.2", bulky});
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::ConnectionLost) == 1; },
                        std::chrono::seconds(30)));
    EXPECT_EQ(recorder.Last(ClientEventType::ConnectionLost)->params.GetString("reason"), DisconnectionReason::Closed);
    EXPECT_FALSE(client->IsConnected());
}

TEST_F(ClientTest, AFailedOrHangingConnectReportsNoSuccess) {
    // The server is destroyed when the lambda returns, while its settings are returned by value,
    // so they name a port that it no longer listens on.
    auto settingsOfAClosedPort = [] {
        FakeGameServer gone;
        return gone.Settings();
    };
    FakeGameServer stalled;
    stalled.SetStalled(true);
    auto hanging = stalled.Settings();
    hanging.connectTimeout = 0.2;

    for (const auto& settings : {settingsOfAClosedPort(), hanging}) {
        auto attempt = std::make_shared<Client>();
        Recorder events(*attempt);
        attempt->Connect(settings);
        ASSERT_TRUE(WaitFor(*attempt, [&] { return events.Count(ClientEventType::Connection) == 1; }))
            << settings.host << ":" << settings.port;
        // The default of true makes a missing "success" key fail the check just as a wrong value
        // would.
        EXPECT_FALSE(events.Last(ClientEventType::Connection)->params.GetBool("success", true));
        EXPECT_FALSE(attempt->IsConnected());
        // A connection that never opened cannot be lost, so no ConnectionLost may follow the
        // failed Connection.
        EXPECT_EQ(events.events.size(), 1u);
    }
}

TEST_F(ClientTest, NoEventReachesAListenerOutsideProcessEvents) {
    FakeGameServer server;
    client->Connect(server.Settings());
    // Takes the place of WaitFor, which would pump the client. This loop only sleeps and looks at
    // the state, so anything a listener receives in the meantime came from outside ProcessEvents.
    const auto polled = [](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };
    ASSERT_TRUE(polled([&] { return client->IsConnected(); }));
    server.SendExtensionResponse("t.1", nullptr);
    server.DropConnections();
    ASSERT_TRUE(polled([&] { return !client->IsConnected(); }));
    EXPECT_TRUE(recorder.events.empty());

    // One call hands over all that was queued, in the order it happened. The push is still
    // delivered although the connection had ended by then.
    client->ProcessEvents();
    EXPECT_EQ(recorder.Types(), (std::vector{ClientEventType::Connection, ClientEventType::ExtensionResponse,
                                             ClientEventType::ConnectionLost}));
}

TEST_F(ClientTest, DisconnectReportsAManualLossAndAllowsANewConnection) {
    FakeGameServer server;
    ConnectAndLogIn(server.Settings());
    client->Disconnect();
    // The state changes at once inside Disconnect, while the event waits for the next
    // ProcessEvents like any other.
    EXPECT_FALSE(client->IsConnected());
    EXPECT_FALSE(client->Send(ExtensionRequest{"g.1", nullptr}));
    client->ProcessEvents();
    ASSERT_EQ(recorder.Count(ClientEventType::ConnectionLost), 1u);
    EXPECT_EQ(recorder.Last(ClientEventType::ConnectionLost)->params.GetString("reason"), "manual");

    client->Connect(server.Settings());
    // The recorder still holds the first Connection event, so the second connection brings the
    // count to 2. The listeners survived the disconnect and need not be added again.
    ASSERT_TRUE(WaitFor(*client, [&] { return recorder.Count(ClientEventType::Connection) == 2; }));
    EXPECT_TRUE(client->IsConnected());
    EXPECT_EQ(server.Connections(), 2u);
}

// The game drops its client from inside a listener when a connection ends for good.
TEST_F(ClientTest, AListenerMayRemoveListenersAndDropTheClient) {
    FakeGameServer server;
    ConnectAndLogIn(server.Settings());
    int laterCalls = 0;
    // This listener is among those it removes and still uses its captured pointer afterwards, so
    // the client has to keep the running callback alive until it returns. The reset gives up the
    // test's only owning pointer while ProcessEvents is still on the stack.
    client->AddEventListener(ClientEventType::ConnectionLost, [this](const ClientEvent&) {
        client->RemoveAllEventListeners();
        client->Disconnect();
        client.reset();
    });
    // Added after the listener that clears them all, so it must be skipped even though its event
    // is already being dispatched.
    client->AddEventListener(ClientEventType::ConnectionLost, [&laterCalls](const ClientEvent&) { ++laterCalls; });
    std::weak_ptr<Client> watched = client;
    // A second shared_ptr would keep the client alive and watched could not expire. The raw
    // pointer is used only after the loop has seen that client is still set.
    Client* raw = client.get();
    server.DropConnections();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client && std::chrono::steady_clock::now() < deadline) {
        raw->ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(laterCalls, 0);
}

TEST_F(ClientTest, RefusesRequestsItCannotSend) {
    EXPECT_FALSE(client->Send(LoginRequest{}));
    FakeGameServer server;
    ConnectAndLogIn(server.Settings());
    auto broken = ParamObject::NewInstance();
    // A null nested object cannot be encoded, so Send reports false. The connection stays usable,
    // as the next request shows, and the server receives that one alone.
    broken->PutParamObject("n", nullptr);
    EXPECT_FALSE(client->Send(ExtensionRequest{"g.1", broken}));
    EXPECT_TRUE(client->Send(ExtensionRequest{"g.1", nullptr}));
    ASSERT_TRUE(WaitFor(*client, [&] { return server.Extensions().size() == 1; }));
}

TEST_F(ClientTest, TlsNeedsTheServersCertificateToBeTrusted) {
    FakeGameServer server(World::TestCertificate::Make());
    ConnectAndLogIn(server.Settings());
    ASSERT_TRUE(client->Send(ExtensionRequest{"g.1", nullptr}));
    ASSERT_TRUE(WaitFor(*client, [&] { return server.Extensions().size() == 1; }));

    auto untrusting = std::make_shared<Client>();
    Recorder events(*untrusting);
    auto settings = server.Settings();
    // The same server that just accepted a login is now refused: without this CA file the client
    // cannot verify its certificate, and the attempt ends as a Connection event without success.
    settings.extraCaFile.clear();
    untrusting->Connect(settings);
    ASSERT_TRUE(WaitFor(*untrusting, [&] { return events.Count(ClientEventType::Connection) == 1; }));
    EXPECT_FALSE(events.Last(ClientEventType::Connection)->params.GetBool("success", true));
}

} // namespace
