/*
 * Tests the connection probe against a local server: a request goes to the helper's address, and
 * the outcome sets a flag and answers a callback. Replies arrive over a real socket, so tests pump
 * frames until a condition holds instead of counting frames. The helper keeps the callback of the
 * latest call only, and several tests overlap probes or pause the application to pin down who gets
 * which answer.
 */
#include "core/helpers/InternetHelper.h"

#include "core/config/BuildSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "world/server/FakeRestServer.h"
#include "tests/support/Pump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Com::Ombrix::Helper::InternetHelper;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::IsEmpty;

class InternetHelperTest : public testing::Test {
protected:
    InternetHelperTest() {
        helper = Engine::GameObject::Create("InternetHelper")->AddComponent<InternetHelper>();
        // A new component starts with the production address, so it is replaced right after
        // creation, before a probe can be sent.
        helper->Url = server.BaseUrl() + "/";
        server.Route("GET", "/", FakeRestServer::Reply{});
    }

    // The probe runs over a loopback socket, so this waits on the wall clock (boundedly), running
    // frames of no game time.
    bool PumpUntil(const std::function<bool()>& done) {
        return Testing::PumpUntil(done, [this] { loop.Step(0); });
    }

    // The callback refers to the caller's vector, which must live until no answer can arrive any
    // more.
    InternetHelper::Callback Record(std::vector<bool>& answers) {
        return [&answers](bool hasInternet) { answers.push_back(hasInternet); };
    }

    // Probes once and waits for the answer.
    bool Probe() {
        std::vector<bool> answers;
        helper->CheckAvailability(Record(answers));
        EXPECT_TRUE(PumpUntil([&] { return !answers.empty(); }));
        // If the wait times out, the vector is empty; the size check keeps front() from reading it
        // and the result is false.
        return !answers.empty() && answers.front();
    }

    // Members are constructed in this order before the constructor body, which uses both the loop
    // and the server.
    Engine::SteppedLoop loop;
    FakeRestServer server;
    InternetHelper* helper = nullptr;
};

TEST_F(InternetHelperTest, TheProductionHostWithoutItsVersionPathIsProbed) {
    const std::string base(Com::Ombrix::Config::BuildSettings::WsHostProd);
    EXPECT_EQ(InternetHelper::DefaultUrl() + "/v1", base);
    EXPECT_EQ(Engine::GameObject::Create("Other")->AddComponent<InternetHelper>()->Url, InternetHelper::DefaultUrl());
}

TEST_F(InternetHelperTest, AnyReplyOfTheHostMeansAConnection) {
    EXPECT_EQ(InternetHelper::Instance(), helper);
    EXPECT_FALSE(helper->HasInternet()) << "nothing is known before the first probe";
    // The status code doesn't matter: an error reply still proves that the host was reached.
    for (const int status : {200, 404, 500, 503}) {
        server.Route("GET", "/", FakeRestServer::Reply{status, "", "text/plain"});
        EXPECT_TRUE(Probe()) << status;
        EXPECT_TRUE(helper->HasInternet()) << status;
    }
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/") << "no fields";
}

TEST_F(InternetHelperTest, AnUnreachableHostMeansNoConnection) {
    // Sets the flag first, so that the failed probe has to clear it.
    ASSERT_TRUE(Probe());
    // A server is started only to obtain an address and then stopped, so nothing listens there.
    FakeRestServer gone;
    helper->Url = gone.BaseUrl() + "/";
    gone.Stop();

    EXPECT_FALSE(Probe());
    EXPECT_FALSE(helper->HasInternet());
}

TEST_F(InternetHelperTest, WhilePausedTheAnswerIsNoAtOnceAndTheFlagStays) {
    ASSERT_TRUE(Probe());
    Engine::Application::NotifyPause(true);

    std::vector<bool> answers;
    helper->CheckAvailability(Record(answers));
    EXPECT_THAT(answers, ElementsAre(false)) << "before any frame";
    EXPECT_TRUE(helper->HasInternet());
    // Gives a wrongly sent request time to show up; the count stays at the one from the first
    // probe.
    loop.RunFrames(5);
    EXPECT_EQ(server.RequestCount(), 1u);

    Engine::Application::NotifyPause(false);
    EXPECT_TRUE(Probe());
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(InternetHelperTest, AProbeWithoutCallbackStillSetsTheFlag) {
    helper->CheckAvailability();
    EXPECT_TRUE(PumpUntil([&] { return helper->HasInternet(); }));
}

TEST_F(InternetHelperTest, ALaterProbeTakesOverTheCallback) {
    // The first probe's host answers late; the second's is gone and fails at once.
    server.Route("GET", "/slow", FakeRestServer::Reply{200, "", "text/plain", 0.3});
    FakeRestServer gone;
    const std::string goneUrl = gone.BaseUrl() + "/";
    gone.Stop();

    std::vector<bool> first, second;
    helper->Url = server.BaseUrl() + "/slow";
    helper->CheckAvailability(Record(first));
    // Changing the address between the calls sends each probe to its own host, as the address is
    // read when a probe starts.
    helper->Url = goneUrl;
    helper->CheckAvailability(Record(second));

    // The first answer to arrive goes to the second caller, the later one to nobody.
    ASSERT_TRUE(PumpUntil([&] { return !second.empty(); }));
    // The flag was false until now, so it turning true proves that the slow reply has landed and
    // the checks below see the final state.
    ASSERT_TRUE(PumpUntil([&] { return helper->HasInternet(); }));
    EXPECT_THAT(first, IsEmpty());
    EXPECT_THAT(second, ElementsAre(false));
}

TEST_F(InternetHelperTest, ACallbackThatProbesAgainGetsTheNextAnswerToo) {
    std::vector<bool> answers;
    std::function<void(bool)> again = [&](bool hasInternet) {
        answers.push_back(hasInternet);
        // The next probe is started from inside the callback, so the helper must let go of the old
        // callback before calling it, or it would wipe out the new one. The size check stops after
        // two rounds.
        if (answers.size() == 1) helper->CheckAvailability(again);
    };
    helper->CheckAvailability(again);

    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(InternetHelperTest, AProbeAnsweredWhilePausedIsNotAnsweredAgainByOneInFlight) {
    std::vector<bool> first, second;
    helper->CheckAvailability(Record(first));
    Engine::Application::NotifyPause(true);
    // This call replaces the first callback and is answered at once because of the pause, which
    // leaves no callback for the request still under way.
    helper->CheckAvailability(Record(second));
    ASSERT_THAT(second, ElementsAre(false));

    // The probe sent before the pause still lands and sets the flag, but owes nobody an answer.
    ASSERT_TRUE(PumpUntil([&] { return helper->HasInternet(); }));
    EXPECT_THAT(first, IsEmpty());
    EXPECT_THAT(second, ElementsAre(false));
}

} // namespace
