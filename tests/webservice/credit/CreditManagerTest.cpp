/*
 * Drives a credit manager with pushed totals, reloads, a sign-in and a dispose, and checks its
 * balances, its VIP flag and the events it raises. Account and ruby answers come from a fake
 * server, so a test sets the route, triggers the call, then waits for the request and its reply
 * before it looks. Handlers turn the events into short strings in one shared list, which lets a
 * single comparison check order, values and the absence of extras.
 */
#include "webservice/credit/CreditManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/credit/CreditService.h"

#include "core/analytics/AnalyticsHelper.h"
#include "platform/services/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Credit::ChipLoadedArgs;
using Com::Ombrix::WebService::Credit::CreditManager;
using Com::Ombrix::WebService::Credit::CreditService;
using Com::Ombrix::WebService::Credit::ICreditService;
using Com::Ombrix::WebService::Credit::UpdateCreditEventArgs;
using Com::Ombrix::WebService::Credit::UpdateRubyArgs;
using Com::Ombrix::WebService::Credit::VipStatusUpdatedArgs;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

class CreditManagerTest : public Testing::WSHarness {
protected:
    // The bindings come before Inject so that the manager's service can be resolved, and the
    // handlers are added before any call so that no event is missed.
    CreditManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<ICreditService>().AsSingle<CreditService>();
        container->Inject(credit);
        wsManager->InitializeModule({credit});
        // The flag is the number 1 here and the boolean false in the purchase test, so both forms
        // have to be readable.
        Account(200, json{{"isVip", 1}, {"credit", 500}});
        server.Route("GET", "/v1/ruby", FakeRestServer::Envelope(200, json{{"ruby", 7}}));

        (void)credit->UpdateCreditHandler.Add([this](const void*, const UpdateCreditEventArgs& e) {
            // A total going from 400 to 450 with type 120 is recorded as "credit 450 +50 type
            // 120".
            events.push_back("credit " + std::to_string(e.Value) + " +" + std::to_string(e.Change) + " type " +
                             std::to_string(e.Type));
        });
        (void)credit->LoadCreditComplete.Add(
            [this](const void*, const ChipLoadedArgs& e) { events.push_back("loaded " + std::to_string(e.Chip)); });
        (void)credit->UpdateRubyHandler.Add(
            [this](const void*, const UpdateRubyArgs& e) { events.push_back("ruby " + std::to_string(e.Ruby)); });
        (void)credit->VipStatusUpdatedHandler.Add([this](const void*, const VipStatusUpdatedArgs& e) {
            events.push_back(std::string("vip updated ") + (e.IsVip ? "yes" : "no"));
        });
        (void)credit->VipStatusChangedHandler.Add([this](const void*, const VipStatusUpdatedArgs& e) {
            events.push_back(std::string("vip changed ") + (e.IsVip ? "yes" : "no"));
        });
    }

    void Account(int code, json data) { server.Route("GET", "/v1/credit/account", FakeRestServer::Envelope(code, std::move(data))); }

    // Waits until the server has had `count` more account requests and the replies have landed.
    void AwaitAccountRequests(std::size_t count) {
        // The request list covers the whole test, so the target is relative: after a sign-in _seen
        // is 2, and waiting for one more means waiting for three.
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/credit/account").size() >= _seen + count; }));
        // Moves on by the number asked for, not the number found, so a surplus request counts
        // towards the next wait.
        _seen += count;
        Settle();
    }

    // Start-up asks for the account twice and for the rubies separately, so both have to be
    // awaited before the state is complete.
    void SignIn() {
        wsManager->Initialize();
        AwaitAccountRequests(2);
        ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("/v1/ruby").empty(); }));
        Settle();
    }

    std::shared_ptr<CreditManager> credit = std::make_shared<CreditManager>();
    std::vector<std::string> events;

private:
    std::size_t _seen = 0;
};

TEST_F(CreditManagerTest, StartLoadsChipsRubiesAndTheVipFlag) {
    EXPECT_FALSE(credit->IsNonVip()) << "counts as VIP until the first answer";
    SignIn();
    EXPECT_EQ(credit->Chip(), 500);
    EXPECT_EQ(credit->Ruby(), 7);
    EXPECT_FALSE(credit->IsNonVip());
    // The loads are independent, so their events may land in any order.
    EXPECT_THAT(events, testing::UnorderedElementsAre("loaded 500", "ruby 7", "vip updated yes"));
}

TEST_F(CreditManagerTest, FailedStartLoadsStillTellWhatTheyCan) {
    // Gives the failed load a total to fall back on.
    credit->UpdateCredit(300, 2);
    events.clear();
    // The refused reply still carries a flag and a total of 900; seeing 300 and no VIP afterwards
    // shows that its data is ignored.
    Account(401, json{{"isVip", true}, {"credit", 900}});
    server.Route("GET", "/v1/ruby", FakeRestServer::Envelope(401));
    SignIn();
    EXPECT_EQ(credit->Chip(), 300) << "the total held before the call";
    EXPECT_EQ(credit->Ruby(), 0);
    EXPECT_TRUE(credit->IsNonVip()) << "a failed VIP load counts as no VIP";
    EXPECT_THAT(events, testing::UnorderedElementsAre("loaded 300", "ruby 0"));
}

// The gain is the new total minus the held one, cut off at zero: 400 after 1000 gives 0, then 450
// after 400 gives 50. The total itself does go down.
TEST_F(CreditManagerTest, PushedTotalsReportTheirGainNeverALoss) {
    credit->UpdateCredit(1000, 2);  // the whole total: nothing was held before
    credit->UpdateCredit(400, 3);
    credit->UpdateCredit(450, 120);  // a gift
    credit->UpdateCredit(450, 120);  // a gift of nothing still counts
    credit->UpdateCredit(460, 77);   // an unknown reason passes through
    EXPECT_EQ(credit->Chip(), 460);
    EXPECT_THAT(events, ElementsAre("credit 1000 +1000 type 2", "credit 400 +0 type 3", "credit 450 +50 type 120",
                                    "credit 450 +0 type 120", "credit 460 +10 type 77"));
    // Gives a stray request time to arrive before its absence is checked.
    Settle();
    EXPECT_TRUE(RequestsTo("/v1/credit/account").empty()) << "only purchases reload the VIP flag";
}

// The analytics events the pushes send, by name; a plain reload sends none.
TEST_F(CreditManagerTest, ShopAndGiftTotalsAreReportedWithTheirGain) {
    auto analytics = std::make_shared<Platform::InMemoryAnalytics>();
    // The analytics instance and the ready flag are shared by the whole process, so both are put
    // back at the end of the test.
    Platform::Analytics::SetInstance(analytics);
    auto& catalogue = Com::Ombrix::Helper::AnalyticsHelper::Instance();
    catalogue.isAnalyticsReady = true;

    credit->UpdateCredit(100, 120);
    credit->UpdateCredit(100, 120);  // a gift of nothing is still reported
    credit->UpdateCredit(300, 11);
    credit->UpdateCredit(250, 3);
    credit->ReloadCredit();
    // One request comes from the purchase of type 11, which reloads the VIP flag, and one from
    // ReloadCredit.
    AwaitAccountRequests(2);
    std::vector<std::string> names;
    for (const auto& event : analytics->Events())
        if (event.Name.rfind("friend_", 0) == 0 || event.Name.rfind("shop_", 0) == 0) names.push_back(event.Name);
    // Two gifts and one purchase; the drop to 250 with type 3 and the reload add no name.
    EXPECT_THAT(names, ElementsAre("friend_receive", "friend_receive", "shop_receive_chip"));

    catalogue.isAnalyticsReady = false;
    Platform::Analytics::SetInstance(nullptr);
}

TEST_F(CreditManagerTest, APurchaseReloadsTheVipFlagWithoutAChangeEvent) {
    credit->UpdateCredit(2000, 11);
    EXPECT_THAT(events, ElementsAre("credit 2000 +2000 type 11")) << "the total is told at once";
    AwaitAccountRequests(1);
    EXPECT_THAT(events, ElementsAre("credit 2000 +2000 type 11", "vip updated yes"));

    events.clear();
    Account(200, json{{"isVip", false}, {"credit", 2500}});
    credit->UpdateCredit(2500, 25);
    AwaitAccountRequests(1);
    // The gain of 500 is counted from 2000, so the total of 500 in the first purchase's reply was
    // not taken over.
    EXPECT_THAT(events, ElementsAre("credit 2500 +500 type 25", "vip updated no"));
    EXPECT_TRUE(credit->IsNonVip());
    EXPECT_EQ(credit->Chip(), 2500) << "the reply's total is not applied";
}

TEST_F(CreditManagerTest, ReloadFeedsTheTotalAsAPlainReload) {
    credit->ReloadCredit();
    AwaitAccountRequests(1);
    // Nothing was held, so the whole 500 is gain; type -1 marks a total that came from a reload.
    EXPECT_THAT(events, ElementsAre("credit 500 +500 type -1"));

    Account(500, json{{"isVip", true}, {"credit", 900}});
    CloseMessage();
    credit->ReloadCredit();
    AwaitAccountRequests(1);
    EXPECT_EQ(credit->Chip(), 500) << "a failed reload changes nothing";
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(CreditManagerTest, PushedVipFlagRaisesChangedThenUpdated) {
    credit->VipStatusUpdate(false);
    EXPECT_TRUE(credit->IsNonVip());
    credit->VipStatusUpdate(true);
    EXPECT_FALSE(credit->IsNonVip());
    EXPECT_THAT(events, ElementsAre("vip changed no", "vip updated no", "vip changed yes", "vip updated yes"));
}

TEST_F(CreditManagerTest, DisposeZeroesTheBalancesButKeepsTheVipFlag) {
    SignIn();
    // The sign-in left the flag at VIP, so it is switched here to make a kept flag differ from the
    // initial one.
    credit->VipStatusUpdate(false);
    credit->Dispose();
    EXPECT_EQ(credit->Chip(), 0);
    EXPECT_EQ(credit->Ruby(), 0);
    EXPECT_TRUE(credit->IsNonVip());
    events.clear();
    credit->UpdateCredit(800, 2);
    // The gain is counted from zero again, not from the 500 held before Dispose.
    EXPECT_THAT(events, ElementsAre("credit 800 +800 type 2"));
}

// The missing flag rejects the whole reply, so even its readable total of 900 is not applied.
TEST_F(CreditManagerTest, AReplyMissingAKeyIsUnreadable) {
    Account(200, json{{"credit", 900}});
    credit->ReloadCredit();
    AwaitAccountRequests(1);
    EXPECT_TRUE(ServiceErrorShown());
    EXPECT_EQ(credit->Chip(), 0);
    EXPECT_TRUE(events.empty());
}

} // namespace
