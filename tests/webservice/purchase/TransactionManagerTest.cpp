/*
 * Runs the transaction module with its real service against the fake server and checks that the
 * purchase count from the statistics reply ends up as an analytics user property. The fixture
 * installs an in-memory analytics service and marks the shared helper as ready, and undoes both
 * afterwards. A test routes a reply, starts a load, waits for it and reads the property back.
 */
#include "webservice/purchase/TransactionManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/purchase/TransactionService.h"

#include "core/analytics/AnalyticsHelper.h"
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using Com::Ombrix::Helper::AnalyticsHelper;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Transaction::ITransactionService;
using Com::Ombrix::WebService::Transaction::TransactionManager;
using Com::Ombrix::WebService::Transaction::TransactionService;
using World::FakeRestServer;
using json = nlohmann::json;

constexpr const char* StatsPath = "/v1/credit/transaction/stats";

// The module on its real service, with an analytics service that is ready and knows the player.
class TransactionManagerTest : public Testing::WSHarness {
protected:
    // The bindings come before Inject, which fills the module from the container. The helper is a
    // process-wide instance, so its ready flag and player id are set here and not on a member.
    TransactionManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<ITransactionService>().AsSingle<TransactionService>();
        container->Inject(transaction);
        Platform::Analytics::SetInstance(analytics);
        AnalyticsHelper::Instance().isAnalyticsReady = true;
        AnalyticsHelper::Instance().UserProperty.SetId(7);
    }
    // Puts the shared helper and the analytics instance back, so later tests do not see a ready
    // service or a known player.
    ~TransactionManagerTest() override {
        AnalyticsHelper::Instance().UserProperty.SetId(-1);
        AnalyticsHelper::Instance().isAnalyticsReady = false;
        Platform::Analytics::SetInstance(nullptr);
    }

    void Stats(FakeRestServer::Reply reply) { server.Route("GET", StatsPath, std::move(reply)); }

    // Waits until the server has had one more statistics request and its reply has landed.
    void AwaitLoad() {
        // The target is taken when the wait begins, so this must be called right after the load
        // starts, before any frame lets the request reach the server. Otherwise it would wait for
        // one more request that never comes.
        const auto target = RequestsTo(StatsPath).size() + 1;
        ASSERT_TRUE(PumpUntil([&] {
            return RequestsTo(StatsPath).size() >= target && loader->ActiveCount() + loader->WaitingCount() == 0;
        }));
    }

    // Gives nullopt if the property was never set, which differs from a property set to empty
    // text.
    std::optional<std::string> PurchasePerGame() const {
        const auto& properties = analytics->UserProperties();
        const auto found = properties.find("purchase_per_game");
        return found == properties.end() ? std::nullopt : std::optional(found->second);
    }

    std::shared_ptr<Platform::InMemoryAnalytics> analytics = std::make_shared<Platform::InMemoryAnalytics>();
    std::shared_ptr<TransactionManager> transaction = std::make_shared<TransactionManager>();
};

TEST_F(TransactionManagerTest, EachStartHandsThePurchaseCountToAnalytics) {
    Stats(FakeRestServer::Envelope(200, json{{"count", 4}, {"spend", 12.5}}));
    transaction->Initialize();
    AwaitLoad();
    EXPECT_EQ(PurchasePerGame(), "4");
    EXPECT_EQ(RequestsTo(StatsPath)[0].target, std::string(StatsPath) + "?appId=9&version=1.2.3");

    // Starting again after a Dispose has to load anew; the new count 5 replaces the 4.
    transaction->Dispose();
    Stats(FakeRestServer::Envelope(200, json{{"count", 5}, {"spend", 20}}));
    transaction->Initialize();
    AwaitLoad();
    EXPECT_EQ(PurchasePerGame(), "5");
}

TEST_F(TransactionManagerTest, ARefusedOrUnreadableReplyLeavesThePropertyAsItWas) {
    // Sets a known value first, so that there is something to be left unchanged.
    Stats(FakeRestServer::Envelope(200, json{{"count", 4}, {"spend", 0}}));
    transaction->LoadAnalytics();
    AwaitLoad();

    // The refused reply still carries a count of 9, so a remaining 4 shows that the body was not
    // used.
    Stats(FakeRestServer::Envelope(404, json{{"count", 9}, {"spend", 0}}));
    transaction->LoadAnalytics();
    AwaitLoad();
    EXPECT_EQ(PurchasePerGame(), "4");

    // The spend is missing, which makes the whole record unreadable: the count beside it is not
    // used either, and the service error is shown.
    Stats(FakeRestServer::Envelope(200, json{{"count", 9}}));
    transaction->LoadAnalytics();
    AwaitLoad();
    EXPECT_TRUE(ServiceErrorShown());
    EXPECT_EQ(PurchasePerGame(), "4");
}

} // namespace
