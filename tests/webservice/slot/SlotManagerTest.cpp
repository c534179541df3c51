/*
 * Drives the slot module through its real service against a fake REST server and checks the
 * requests it sends and the events it raises. The fixture binds the services, sets default replies
 * and records the handler calls as text in one shared list, so their relative order can be
 * compared. A test replaces a route before the call or frame that should see it, then pumps the
 * loop until the requests are answered. Time for the jackpot poll comes from a clock the tests
 * move by hand, which makes the limits of its period exact to the millisecond.
 */
#include "webservice/slot/SlotManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/slot/SlotService.h"

#include "core/timer/TimerManagerX.h"
#include "platform/base/Stopwatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Slot::BetChangedArgs;
using Com::Ombrix::WebService::Slot::ISlotService;
using Com::Ombrix::WebService::Slot::SlotManager;
using Com::Ombrix::WebService::Slot::SlotResult;
using Com::Ombrix::WebService::Slot::SlotRewardArgs;
using Com::Ombrix::WebService::Slot::SlotService;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using json = nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* JackpotPath = "/v1/slot/account/jackpot";
constexpr const char* ConfigPath = "/v1/slot/item";
constexpr const char* BuyPath = "/v1/slot/account/buy";

// Reel order matters to the expectations: the events join the reels as digits, so Spin(1, 2, 3, 0)
// is recorded as "spin 0 123".
json Spin(int first, int second, int third, int reward) {
    return {{"firstReel", first}, {"secondReel", second}, {"thirdReel", third}, {"reward", reward}};
}

// The slot module on its real service against the fake server; the poll's stopwatch reads a
// hand-set clock, so frames pass without moving it unless a test does.
class SlotManagerTest : public Testing::WSHarness {
protected:
    SlotManagerTest() {
        // The source reads the fixture's own clock through this, so it must not outlive the
        // fixture.
        Base::Stopwatch::SetDefaultSource([this] { return now; });
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        // Bound before the injection below, which takes the manager's dependencies from the
        // container.
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<ISlotService>().AsSingle<SlotService>();
        container->Inject(slot);
        wsManager->InitializeModule({slot});
        // Default replies for a normal sign-in; a test that needs other answers sets the same
        // route again.
        Jackpot(200, 1500);
        server.Route("GET", ConfigPath, FakeRestServer::Envelope(200, json{{"price", {100, 500, 1000}}, {"turn", {3, 2, 1}}}));

        (void)slot->LoadConfigHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("config"); });
        (void)slot->JackpotUpdateHandler.Add(
            [this](const void*, const int& jackpot) { events.push_back("jackpot " + std::to_string(jackpot)); });
        (void)slot->BetChangedHandler.Add(
            [this](const void*, const BetChangedArgs& e) { events.push_back("bet " + std::to_string(e.Bet)); });
        (void)slot->ReceivedRewardHandler.Add([this](const void*, const SlotRewardArgs& e) {
            events.push_back("reward " + std::to_string(e.Reward) + " " + std::to_string(e.FirstReel) +
                             std::to_string(e.SecondReel) + std::to_string(e.ThirdReel));
        });
        (void)slot->SpinHandler.Add([this](const void*, const std::optional<SlotResult>& result) {
            // An empty result becomes "spin none", which stays distinct from a real spin that won
            // nothing, such as "spin 0 123".
            events.push_back(result ? "spin " + std::to_string(result->Reward) + " " + std::to_string(result->FirstReel) +
                                          std::to_string(result->SecondReel) + std::to_string(result->ThirdReel) +
                                          (result->IsWin() ? " win" : "")
                                    : "spin none");
        });
    }
    // Without this reset, a later test's stopwatch would call into a destroyed fixture.
    ~SlotManagerTest() override { Base::Stopwatch::SetDefaultSource({}); }

    // The amount travels with a refusing code too, so a test can show that a refused amount is not
    // taken over.
    void Jackpot(int code, int jackpot) { server.Route("GET", JackpotPath, FakeRestServer::Envelope(code, jackpot)); }

    // Signs in and waits for the start's jackpot and configuration replies.
    void Start() {
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        slot->Initialize();
        ASSERT_TRUE(PumpUntil([this] { return Answered(); }));
    }

    // Counts queued requests as well as running ones. It also holds before anything was sent, so
    // trigger the requests first.
    bool Answered() { return loader->ActiveCount() + loader->WaitingCount() == 0; }

    // Real time passes, then one frame; returns how many jackpot requests that sent, once answered.
    std::size_t Advance(std::chrono::milliseconds elapsed) {
        // Requests pile up over the whole test, so the result is a difference: with 1 before and 2
        // after, Advance returns 1.
        const auto before = RequestsTo(JackpotPath).size();
        now += elapsed;
        // The frame is given 0, so the elapsed time comes from the hand-set clock alone.
        loop.Step(0);
        EXPECT_TRUE(PumpUntil([this] { return Answered(); }));
        Settle();
        return RequestsTo(JackpotPath).size() - before;
    }

    std::chrono::nanoseconds now{0};
    std::shared_ptr<SlotManager> slot = std::make_shared<SlotManager>();
    // Shared by all the handlers; tests clear it to separate one phase from the next.
    std::vector<std::string> events;
};

TEST_F(SlotManagerTest, StartAsksTheJackpotAtOnceThenPollsItEveryFiveSeconds) {
    EXPECT_TRUE(slot->Prices().empty());
    Start();
    // The two replies may arrive in either order.
    EXPECT_THAT(events, UnorderedElementsAre("jackpot 1500", "config"));
    EXPECT_EQ(RequestsTo(JackpotPath).size(), 1u);
    EXPECT_EQ(RequestsTo(ConfigPath).size(), 1u);
    EXPECT_THAT(slot->Prices(), ElementsAre(100, 500, 1000));
    EXPECT_EQ(slot->Jackpot(), 1500);

    events.clear();
    Jackpot(200, 1700);
    // The poll needs more than 5000 ms since it last fired. 5000 sends nothing and one more makes
    // 5001, which sends one request; then 4999 falls short and 2 more reach 5001 again.
    EXPECT_EQ(Advance(5000ms), 0u) << "exactly the period is not more than it";
    EXPECT_EQ(Advance(1ms), 1u);
    EXPECT_EQ(slot->Jackpot(), 1700);
    EXPECT_EQ(Advance(4999ms), 0u) << "the period counts from the last firing";
    EXPECT_EQ(Advance(2ms), 1u);
    // The second reply carries the same amount and is still announced, so listeners hear of each
    // accepted reply and not just of changes.
    EXPECT_THAT(events, ElementsAre("jackpot 1700", "jackpot 1700"));
    EXPECT_EQ(RequestsTo(ConfigPath).size(), 1u) << "the configuration is loaded once per sign-in";
}

TEST_F(SlotManagerTest, RefusedOrUnreadableLoadsKeepWhatIsHeld) {
    Start();
    events.clear();
    slot->Dispose();

    // 9999 and the single price 1 differ from the held values, so any use of the refused data
    // would show.
    Jackpot(404, 9999);
    server.Route("GET", ConfigPath, FakeRestServer::Envelope(404, json{{"price", {1}}, {"turn", {1}}}));
    Start();
    EXPECT_EQ(Advance(5001ms), 1u) << "a refused poll goes on polling";
    EXPECT_EQ(slot->Jackpot(), 1500);
    EXPECT_THAT(slot->Prices(), ElementsAre(100, 500, 1000));
    EXPECT_TRUE(events.empty());

    slot->Dispose();
    // This reply has an accepted code but no "turn" key. The jackpot route still refuses, so the
    // event list must stay empty here too.
    server.Route("GET", ConfigPath, FakeRestServer::Envelope(200, json{{"price", {1, 2}}}));
    Start();
    EXPECT_TRUE(ServiceErrorShown()) << "a configuration without its turns is unreadable";
    EXPECT_THAT(slot->Prices(), ElementsAre(100, 500, 1000));
    EXPECT_TRUE(events.empty());
}

TEST_F(SlotManagerTest, EverySpinReplyReachesTheSpinListenersAndOnlyANonZeroRewardIsAnnounced) {
    // The lists are compared in order: a reward is told before its spin. A refusing code gives an
    // empty result even when it carries a winning spin, as the last row does.
    const struct {
        FakeRestServer::Reply reply;
        std::vector<std::string> events;
    } cases[] = {
        {FakeRestServer::Envelope(200, Spin(1, 2, 3, 0)), {"spin 0 123"}},
        {FakeRestServer::Envelope(200, Spin(4, 4, 4, 250)), {"reward 250 444", "spin 250 444 win"}},
        {FakeRestServer::Envelope(666), {"spin none"}},
        {FakeRestServer::Envelope(404, Spin(4, 4, 4, 250)), {"spin none"}},
    };
    // Buy needs a chosen price. The "bet 100" this raises is wiped by the clear at the top of the
    // loop.
    slot->SetPrice(100);
    for (const auto& c : cases) {
        events.clear();
        server.Route("POST", BuyPath, c.reply);
        slot->Buy();
        // The spin line is the last one a reply raises, so waiting for it also covers the reward.
        ASSERT_TRUE(PumpUntil([this] { return !events.empty() && events.back().starts_with("spin"); })) << c.reply.body;
        EXPECT_EQ(events, c.events) << c.reply.body;
    }
}

TEST_F(SlotManagerTest, SpinsSendTheSelectedPriceAndEveryPriceChoiceIsTold) {
    server.Route("POST", BuyPath, FakeRestServer::Envelope(200, Spin(1, 2, 3, 0)));
    // Answered at once with an empty result, without a request or a frame in between.
    slot->Buy();
    EXPECT_EQ(events, std::vector<std::string>{"spin none"}) << "before any choice there is no price to bet";
    slot->SetPrice(-1);
    slot->Buy();
    slot->SetPrice(500);
    slot->SetPrice(500);
    slot->Buy();
    // The count shows that the request went out, and Answered that no other one is still pending.
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo(BuyPath).size() == 1 && Answered(); }));
    EXPECT_EQ(slot->Price(), 500);
    EXPECT_EQ(std::count(events.begin(), events.end(), "bet 500"), 2) << "a repeated price is told again";

    std::vector<std::string> bodies;
    for (const auto& request : RequestsTo(BuyPath)) bodies.push_back(request.body);
    // One body for three calls to Buy: neither the call without a choice nor the one after -1
    // reached the server.
    EXPECT_THAT(bodies, UnorderedElementsAre("isRefund=true&price=500&appId=9&version=1.2.3"))
        << "a price not loaded bets nothing";
}

TEST_F(SlotManagerTest, TheTableSwitchStopsThePollAndARepeatedStartKeepsItsPeriod) {
    Start();
    EXPECT_EQ(Advance(3000ms), 0u);
    slot->SetActiveSlot(true);
    EXPECT_EQ(RequestsTo(JackpotPath).size(), 1u) << "starting a running poll sends nothing";
    // 3000 and 2001 make 5001 ms since the start. Had the repeated start reset the period, 2001 ms
    // would send nothing.
    EXPECT_EQ(Advance(2001ms), 1u) << "nor restarts its period";

    slot->SetActiveSlot(false);
    // Twelve periods pass in one frame while the poll is stopped. They are not caught up later:
    // the new period counts from the moment the poll is switched on again.
    EXPECT_EQ(Advance(60000ms), 0u);
    slot->SetActiveSlot(true);
    EXPECT_EQ(Advance(5000ms), 0u) << "leaving the table polls only a period later";
    EXPECT_EQ(Advance(1ms), 1u);
}

TEST_F(SlotManagerTest, DisposeStopsThePollUntilTheNextStart) {
    Start();
    slot->SetPrice(1000);
    slot->Dispose();
    EXPECT_EQ(Advance(60000ms), 0u);
    // Price, jackpot and price list all outlive the disconnect; Dispose ends the polling but
    // clears none of them.
    EXPECT_EQ(slot->Price(), 1000);
    EXPECT_EQ(slot->Jackpot(), 1500);
    EXPECT_THAT(slot->Prices(), ElementsAre(100, 500, 1000));

    Start();
    // One request from each start; the 60 seconds in between added none.
    EXPECT_EQ(RequestsTo(JackpotPath).size(), 2u) << "the next start asks at once";
    EXPECT_EQ(Advance(5001ms), 1u);
}

} // namespace
