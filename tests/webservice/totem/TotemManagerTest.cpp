/*
 * Runs the reward manager on its real services against a fake REST server, with game time stepped
 * by hand. The fixture wires the totem and auth managers into one container and logs the totem's
 * load and claim events as strings. A test routes a reply, triggers the request, pumps until the
 * event shows up in the log and then reads the manager's state. Reloads raise no call from the
 * test: time passes and the requests sent are counted.
 */
#include "webservice/totem/TotemManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/auth/AuthManager.h"
#include "webservice/auth/AuthService.h"
#include "webservice/totem/TotemService.h"

#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"
#include "core/timer/TimerManagerX.h"
#include "core/utils/HashUtils.h"
#include "platform/base/Base64.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Utils::HashUtils;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Auth::AuthManager;
using Com::Ombrix::WebService::Auth::AuthService;
using Com::Ombrix::WebService::Auth::IAuthService;
using Com::Ombrix::WebService::Totem::ITotemService;
using Com::Ombrix::WebService::Totem::TotemManager;
using Com::Ombrix::WebService::Totem::TotemService;
using World::FakeRestServer;
using json = nlohmann::json;

// Leaves isSpecial out of the data when no flag is given, which differs from sending false: the
// first test uses the missing key to check how the manager reads it.
json Reward(int value, long long remainTime, std::optional<bool> special = std::nullopt) {
    json data{{"value", value}, {"remainTime", remainTime}};
    if (special) data["isSpecial"] = *special;
    return data;
}

class TotemManagerTest : public Testing::WSHarness {
protected:
    TotemManagerTest() {
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<ITotemService>().AsSingle<TotemService>();
        container->Bind<IAuthService>().AsSingle<AuthService>();
        container->Inject(totem);
        container->Inject(auth);
        wsManager->InitializeModule({auth, totem});
        GlobalManager::SetWsManager(wsManager);
        (void)totem->RewardLoaded.Add([this](const void*, const Base::EventArgs&) { events.push_back("loaded"); });
        (void)totem->RewardClaimedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("claimed"); });
    }
    // The manager is registered globally, so the pointer is cleared to keep a later test from
    // reaching this fixture's manager.
    ~TotemManagerTest() override { GlobalManager::SetWsManager(nullptr); }

    void Load(FakeRestServer::Reply reply) {
        server.Route("GET", "/v1/totem", std::move(reply));
        totem->Initialize();
        AwaitLoads(1);
    }

    // The target is a running total, so a load that arrived earlier, for instance during Wait,
    // still counts: after one awaited load, AwaitLoads(1) needs two in the log. The ASSERT leaves
    // only this helper, and the calling test carries on after a failure.
    void AwaitLoads(std::size_t more) {
        const std::size_t target = _loads + more;
        ASSERT_TRUE(PumpUntil([&] { return std::count(events.begin(), events.end(), "loaded") >= static_cast<long>(target); }));
        _loads = target;
    }

    // Game time passes in steps of 0.1 s; returns how many reward loads it sent.
    std::size_t Wait(double seconds) {
        const auto before = RequestsTo("/v1/totem").size();
        // Ten additions of 0.1 come to slightly less than 1.0 in floating point, so a plain t <
        // seconds would take an eleventh step for Wait(1.0). The margin stops it at ten.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) loop.Step(0.1);
        Settle();
        return RequestsTo("/v1/totem").size() - before;
    }

    std::shared_ptr<TotemManager> totem = std::make_shared<TotemManager>();
    std::shared_ptr<AuthManager> auth = std::make_shared<AuthManager>();
    std::vector<std::string> events;

private:
    std::size_t _loads = 0;
};

TEST_F(TotemManagerTest, LoadSetsTheRewardAndReloadsWhenTheWaitRunsOut) {
    EXPECT_EQ(totem->Reward(), 0) << "0, not -1, before the first answer";
    Load(FakeRestServer::Envelope(200, Reward(300, 2, true)));
    EXPECT_EQ(totem->Reward(), 300);
    EXPECT_TRUE(totem->IsSpecial());

    server.Route("GET", "/v1/totem", FakeRestServer::Envelope(200, Reward(500, 0)));
    // With a wait of 2, the firings at about 1 s and 2 s only count down, so 2.5 s pass without a
    // request. The firing at about 3 s falls in the next second and fetches the reply routed
    // above.
    EXPECT_EQ(Wait(2.5), 0u) << "two seconds are counted down first";
    EXPECT_EQ(Wait(1.0), 1u) << "then the third firing reloads";
    AwaitLoads(0);
    EXPECT_EQ(totem->Reward(), 500);
    EXPECT_FALSE(totem->IsSpecial()) << "absent means not special";
    EXPECT_EQ(Wait(1.2), 1u) << "a wait of 0 reloads at the next firing";
}

TEST_F(TotemManagerTest, FailedLoadMarksTheRewardUnavailableAndStopsReloading) {
    Load(FakeRestServer::Envelope(200, Reward(300, 0, true)));
    server.Route("GET", "/v1/totem", FakeRestServer::Envelope(401));
    EXPECT_EQ(Wait(1.2), 1u);
    AwaitLoads(1);
    EXPECT_EQ(totem->Reward(), -1);
    EXPECT_FALSE(totem->IsSpecial());
    EXPECT_EQ(Wait(5), 0u);
    EXPECT_THAT(events, testing::ElementsAre("loaded", "loaded"));
}

TEST_F(TotemManagerTest, ClaimsCarryAFreshProofOfTheSessionToken) {
    server.Route("POST", "/v1/auth/login", FakeRestServer::Envelope(200, json{{"token", "session-7"}, {"rememberMe", "r"}, {"accountId", 7}}));
    auth->EmailAuth("device", "a@b.c", "pw", 1);
    ASSERT_TRUE(PumpUntil([this] { return auth->Token() == "session-7"; }));
    Load(FakeRestServer::Envelope(200, Reward(300, 60)));

    server.Route("PUT", "/v1/totem/receive", FakeRestServer::Envelope(200, Reward(0, 60, true)));
    totem->ClaimReward();
    totem->ClaimReward();
    ASSERT_TRUE(PumpUntil([this] { return std::count(events.begin(), events.end(), "claimed") == 2; }));
    EXPECT_EQ(totem->Reward(), 0) << "unavailable until the countdown reloads it";
    EXPECT_TRUE(totem->IsSpecial());

    const auto claims = RequestsTo("/v1/totem/receive");
    ASSERT_EQ(claims.size(), 2u);
    std::vector<std::string> challenges;
    // Redoes the proof from what was sent: the challenge decodes to the random bytes, and Generate
    // with those bytes and the session token must give the same hash. A hash made from another
    // token would not match.
    for (const auto& claim : claims) {
        const std::string challenge = claim.query.find("challenge")->second;
        const std::string hash = claim.query.find("hash")->second;
        const auto random = Base::Base64Decode(challenge).value();
        std::string expectedChallenge, expectedHash;
        HashUtils::Generate("session-7", random, expectedChallenge, expectedHash);
        EXPECT_EQ(hash, expectedHash);
        challenges.push_back(challenge);
    }
    EXPECT_NE(challenges[0], challenges[1]);
}

TEST_F(TotemManagerTest, RefusedClaimChangesNothingAndDisposeMarksUnavailable) {
    Load(FakeRestServer::Envelope(200, Reward(300, 60)));
    // The refusal carries a readable reward of 0, so a manager that ignored the code would show 0
    // instead of 300. No event marks a refusal, hence the wait for the request itself.
    server.Route("PUT", "/v1/totem/receive", FakeRestServer::Envelope(400, Reward(0, 60)));
    totem->ClaimReward();
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("/v1/totem/receive").empty(); }));
    Settle();
    EXPECT_EQ(totem->Reward(), 300);
    EXPECT_THAT(events, testing::ElementsAre("loaded"));

    totem->Dispose();
    EXPECT_EQ(totem->Reward(), -1);
}

} // namespace
