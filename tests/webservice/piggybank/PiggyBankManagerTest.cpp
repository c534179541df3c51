/*
 * Tests the piggy bank manager from load to purchase, with a fake REST server and a fake store
 * behind it. Events are recorded as texts that also tell whether a piggy bank is held at that
 * moment, so the expected lists check both the order of events and the state the listeners see. A
 * purchase runs through the store first; then the receipt is posted, and the reply decides whether
 * the pot is handed over or kept. Tests that buy wait for the store before they call Buy.
 */
#include "webservice/piggybank/PiggyBankManager.h"

#include "tests/webservice/shop/StoreHarness.h"

#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::PiggyBank::IPiggyBankService;
using Com::Ombrix::WebService::PiggyBank::PiggyBank;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

json Piggy(int amount, int boostAmount, long long boostRemainTime) {
    return {{"id", 4},
            {"amount", amount},
            {"boostAmount", boostAmount},
            {"price", 4.99},
            {"boostRemainTime", boostRemainTime},
            {"packageId", "piggy.1"},
            {"link", ""},
            {"title", "Piggy"},
            {"description", "Break it"},
            {"image", "pig.png"},
            {"thumbnail", "pig-small.png"}};
}

class PiggyBankManagerTest : public Testing::StoreHarness {
protected:
    PiggyBankManagerTest() {
        // Equal amounts and no time left make a piggy bank without a boost. Tests that need one
        // replace this answer before they load.
        Load(200, Piggy(500, 500, 0));
        (void)piggyBank->PiggyBankLoadedHandler.Add([this](const void*, const Base::EventArgs&) { Record("loaded"); });
        (void)piggyBank->PiggyBankForceReloadedHandler.Add(
            [this](const void*, const Base::EventArgs&) { Record("force reloaded"); });
        (void)piggyBank->RemainTimeUpdateHandler.Add([this](const void*, const Base::EventArgs&) { Record("tick"); });
        (void)piggyBank->PurchasedItemHandler.Add([this](const void*, const Base::EventArgs&) { Record("purchased"); });
        (void)piggyBank->PaymentFailedHandler.Add([this](const void*, const Base::EventArgs&) { Record("failed"); });
        (void)piggyBank->DisposedHandler.Add([this](const void*, const Base::EventArgs&) { Record("disposed"); });
    }

    void Load(int code, std::optional<json> data = std::nullopt) { Answer("GET", "piggybank", code, std::move(data)); }

    // Each event with whether a piggy bank is held when it is raised.
    void Record(const std::string& event) { events.push_back(event + (piggyBank->Piggy() ? " +" : " -")); }

    void Start() {
        piggyBank->Initialize();
        AwaitRequests("piggybank", ++_loads);
    }
    // AwaitRequests takes the total of requests so far, not the new ones, so _loads has to grow by
    // one for each load. Calling this without a reload, or reloading without it, throws off the
    // waits that follow.
    void Await() { AwaitRequests("piggybank", ++_loads); }

    std::vector<std::string> events;

private:
    std::size_t _loads = 0;
};

TEST_F(PiggyBankManagerTest, ALoadHoldsTheReplyAndAFailedOneHoldsNothing) {
    Load(200, Piggy(500, 800, 30));
    Start();
    const auto piggy = piggyBank->Piggy();
    ASSERT_NE(piggy, nullptr);
    EXPECT_EQ(piggy->Id(), 4);
    EXPECT_EQ(piggy->PackageId(), "piggy.1");
    EXPECT_EQ(piggy->Thumbnail(), "pig-small.png");

    // An error code lets go of the piggy bank held before, unlike a reply that can't be read,
    // which keeps it.
    Load(404);
    piggyBank->ForceReload();
    Await();
    EXPECT_EQ(piggyBank->Piggy(), nullptr);
    EXPECT_THAT(events, ElementsAre("loaded +", "force reloaded -")) << "a forced reload raises only its own event";

    const struct {
        int amount, boostAmount;
        bool boosted;
        int reward;
    } amounts[] = {{500, 800, true, 800}, {800, 500, false, 800}, {500, 500, false, 500}};
    for (const auto& a : amounts) {
        const PiggyBank record(Piggy(a.amount, a.boostAmount, 0));
        EXPECT_EQ(record.IsBoosted(), a.boosted) << a.amount << "/" << a.boostAmount;
        EXPECT_EQ(record.Reward(), a.reward) << a.amount << "/" << a.boostAmount;
    }
}

TEST_F(PiggyBankManagerTest, TheBoostIsCountedDownEachSecondUntilItRunsOut) {
    Load(200, Piggy(500, 800, 2));
    Start();
    events.clear();
    Second();
    Second();
    EXPECT_EQ(piggyBank->Piggy()->BoostRemainTime(), 0);
    // Two seconds have used up the time. The third tick is still raised, finds nothing left and
    // ends the timer, so the fourth second adds no event.
    Second();
    Second();
    EXPECT_THAT(events, ElementsAre("tick +", "tick +", "tick +")) << "the tick that finds no time stops the timer";
    EXPECT_TRUE(piggyBank->Piggy()->IsBoosted()) << "the screens read the time, not the flag";

    events.clear();
    Load(200, Piggy(500, 800, 5));
    piggyBank->Reload();
    Await();
    Second();
    EXPECT_EQ(piggyBank->Piggy()->BoostRemainTime(), 4) << "a load starts the countdown again";
    piggyBank->Disabled();
    Second();
    // Switching off raises "loaded" with nothing held, which is how listeners learn that the piggy
    // bank is gone.
    EXPECT_THAT(events, ElementsAre("loaded +", "tick +", "loaded -")) << "switched off, nothing more is counted";
}

TEST_F(PiggyBankManagerTest, ABoughtPiggyBankIsHandedOverAndThenGone) {
    Load(200, Piggy(500, 800, 60));
    Start();
    AwaitStore();
    events.clear();
    server.Route("POST", "/v1/piggybank/buy", FakeRestServer::Envelope(400));
    piggyBank->Buy();
    AwaitRequests("piggybank/buy", 1);
    // The store has taken the payment, but the server refused the receipt, so the pot stays and
    // can be bought again.
    EXPECT_THAT(events, ElementsAre("failed +")) << "a refused receipt keeps the pot";
    events.clear();
    server.Route("POST", "/v1/piggybank/buy", FakeRestServer::Envelope(200, "ok"));
    piggyBank->Buy();
    AwaitRequests("piggybank/buy", 2);
    // The purchase is announced while the pot is still held, then the pot is dropped and "loaded"
    // tells of it.
    EXPECT_THAT(events, ElementsAre("purchased +", "loaded -"));
    const auto sent = RequestsTo("/v1/piggybank/buy");
    EXPECT_EQ(sent[0].form.find("payload")->second, Order(1, "piggy.1"));
    EXPECT_EQ(sent[0].form.find("store")->second, "1");

    events.clear();
    piggyBank->Buy();
    Settle();
    EXPECT_TRUE(events.empty()) << "nothing to buy";
    // Two purchases from three calls: the last one found no piggy bank and never reached the
    // store.
    EXPECT_THAT(store->Purchases(), ElementsAre("piggy.1", "piggy.1"));
}

// The consumed pot is reported with the chips it held: the boosted amount while boosted.
TEST_F(PiggyBankManagerTest, ABoughtPiggyBankIsReportedWithTheChipsItHeld) {
    // The second pot has time left on its boost, but 300 is below 700, so it is reported with the
    // plain amount.
    const struct {
        int amount, boostAmount, chips;
    } cases[] = {{500, 800, 800}, {700, 300, 700}};
    server.Route("POST", "/v1/piggybank/buy", FakeRestServer::Envelope(200, "ok"));
    Start();
    std::size_t buys = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        Load(200, Piggy(c.amount, c.boostAmount, 60));
        piggyBank->Reload();
        Await();
        AwaitStore();
        // Both cases send an event of the same name, so the search starts behind those already
        // sent. An index is kept, not an iterator, because the list may grow during the purchase.
        const auto from = static_cast<std::ptrdiff_t>(analytics->Events().size());
        piggyBank->Buy();
        AwaitRequests("piggybank/buy", ++buys);
        const auto& sent = analytics->Events();
        const auto consumed = std::find_if(sent.begin() + from, sent.end(),
                                           [](const Platform::AnalyticsEvent& e) { return e.Name == "pgybnk_consume_4"; });
        ASSERT_NE(consumed, sent.end());
        EXPECT_EQ(consumed->Parameters,
                  (std::vector<Platform::AnalyticsParameter>{{Platform::AnalyticsParameters::Value, double(c.chips)}}));
    }

    (void)TakeAnalytics();
    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Cancelled);
    Load(200, Piggy(500, 800, 60));
    piggyBank->Reload();
    Await();
    AwaitStore();
    piggyBank->Buy();
    // The vector still holds earlier events, and its last one is "loaded +" from the reload, so
    // the wait can only end with the failure of this purchase.
    ASSERT_TRUE(PumpUntil([this] { return !events.empty() && events.back() == "failed +"; }));
    Settle();
    EXPECT_TRUE(TakeAnalytics().empty()) << "a cancel consumes nothing";
}

TEST_F(PiggyBankManagerTest, TheWebPaymentOfThePiggyBankIsReadFromItsPath) {
    // The service is called directly, without the manager, to check the request it sends and the
    // payment data it reads from the reply.
    const auto service = container->Build<IPiggyBankService>();
    const auto call =
        LoadPayment("piggybank/be2bill", [&](WSManager::Action done) { service->LoadBe2billInfo(std::move(done)); });
    ASSERT_TRUE(call.info);
    EXPECT_EQ(call.info->Identifier(), "SHOP");
    EXPECT_EQ(call.request.method, "GET");
    EXPECT_EQ(call.request.target, "/v1/piggybank/be2bill?appId=9&version=1.2.3");
}

TEST_F(PiggyBankManagerTest, ACancelledPurchaseKeepsThePiggyBank) {
    Start();
    AwaitStore();
    events.clear();
    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Cancelled);
    piggyBank->Buy();
    ASSERT_TRUE(PumpUntil([this] { return !events.empty(); }));
    Settle();
    EXPECT_THAT(events, ElementsAre("failed +"));
    EXPECT_TRUE(RequestsTo("/v1/piggybank/buy").empty());
}

TEST_F(PiggyBankManagerTest, APiggyBankWithoutAnIdIsNeverChargedFor) {
    auto piggy = Piggy(500, 800, 0);
    // A missing id reads as -1 instead of making the reply unreadable, so the piggy bank is held
    // and Buy itself has to stop. It does so before the store is asked and logs one entry.
    piggy.erase("id");
    Load(200, piggy);
    Start();
    AwaitStore();
    ASSERT_NE(piggyBank->Piggy(), nullptr);
    EXPECT_EQ(piggyBank->Piggy()->Id(), -1);
    piggyBank->Buy();
    Settle();
    EXPECT_TRUE(store->Purchases().empty()) << "no receipt could be handed over for it";
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(PiggyBankManagerTest, AnUnreadableReplyRaisesNothing) {
    Start();
    CloseMessage();
    events.clear();
    auto piggy = Piggy(500, 800, 0);
    // A null title makes the whole reply unreadable. The new record has to be read completely
    // before the held one is replaced.
    piggy["title"] = nullptr;
    Load(200, piggy);
    piggyBank->Reload();
    Await();
    EXPECT_TRUE(ServiceErrorShown());
    EXPECT_TRUE(events.empty());
    EXPECT_NE(piggyBank->Piggy(), nullptr) << "the held piggy bank stays";

    for (const char* key : {"amount", "packageId", "boostRemainTime"}) {
        auto missing = Piggy(1, 1, 0);
        missing.erase(key);
        EXPECT_THROW((void)PiggyBank(missing), Base::RecordError) << key;
    }
    auto numbered = Piggy(1, 1, 0);
    // A number is accepted as package id and kept as text.
    numbered["packageId"] = 77;
    EXPECT_EQ(PiggyBank(numbered).PackageId(), "77");
}

TEST_F(PiggyBankManagerTest, DisposeStopsListeningAndLetsGoOfThePiggyBank) {
    Load(200, Piggy(500, 800, 60));
    Start();
    AwaitStore();
    // Dispose follows at once, without pumping, so the store's answer arrives when the manager no
    // longer listens. The payment then stays pending: no receipt is posted and nothing is
    // consumed.
    piggyBank->Buy();
    piggyBank->Dispose();
    EXPECT_EQ(piggyBank->Piggy(), nullptr);
    ASSERT_TRUE(PumpUntil([this] { return !store->Pending().empty(); }));
    // The boost had 60 s left, so a timer that was still running would add a tick here.
    Second();
    Settle();
    EXPECT_TRUE(RequestsTo("/v1/piggybank/buy").empty());
    EXPECT_TRUE(store->Consumed().empty()) << "paid: kept for the next sign-in";
    EXPECT_THAT(events, ElementsAre("loaded +", "disposed -"));
}

} // namespace
