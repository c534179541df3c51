/*
 * Wires the purchasing modules to replaceable services and gives tests the helpers to drive them.
 * The constructor installs process-wide instances, binds the services, injects the managers and
 * creates the store component last; the destructor takes the process-wide parts away again. A test
 * usually sets a reply with Answer, acts on a manager, then pumps the loop through one of the
 * Await helpers before it looks at requests, events or reports. The modules are injected but not
 * started here, so each test chooses which ones to initialise and when.
 */
#pragma once

#include "tests/webservice/WSHarness.h"

#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditService.h"
#include "webservice/meta/shop/ShopManager.h"
#include "webservice/meta/shop/ShopService.h"
#include "webservice/piggybank/PiggyBankManager.h"
#include "webservice/piggybank/PiggyBankService.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/promotion/PromotionService.h"
#include "webservice/purchase/Be2billPaymentInfo.h"
#include "webservice/quest/QuestManager.h"
#include "webservice/quest/QuestService.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/purchase/AppPurchase.h"
#include "core/timer/TimerManagerX.h"
#include "platform/base/Stopwatch.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/Store.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

using World::FakeRestServer;

// The four purchasing modules and the credit module over the fake server, the store component over
// the in-memory store, the stopwatch timers on a clock the test moves, and analytics ready over
// in-memory services that record what was reported.
class StoreHarness : public WSHarness {
protected:
    // The order matters: the platform instances stand before the components that use them, and the
    // services are bound before the managers are injected.
    StoreHarness() {
        namespace WS = Com::Ombrix::WebService;
        // The source reads the member at each call, so changing it moves every stopwatch that uses
        // the default source.
        Base::Stopwatch::SetDefaultSource([this] { return now; });
        Platform::Store::SetInstance(store);
        Platform::Analytics::SetInstance(analytics);
        Platform::Attribution::SetInstance(attribution);
        Com::Ombrix::Helper::AnalyticsHelper::Instance().isAnalyticsReady = true;
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        // Binds the fixture's own manager, so the services send through the same object that the
        // tests and the global manager hold.
        container->Bind<WS::WSManager>().AsInstance(wsManager);
        container->Bind<WS::Credit::ICreditService>().AsSingle<WS::Credit::CreditService>();
        container->Bind<WS::Shop::IShopService>().AsSingle<WS::Shop::ShopService>();
        container->Bind<WS::Promotion::IPromotionService>().AsSingle<WS::Promotion::PromotionService>();
        container->Bind<WS::PiggyBank::IPiggyBankService>().AsSingle<WS::PiggyBank::PiggyBankService>();
        container->Bind<WS::Quest::IQuestService>().AsSingle<WS::Quest::QuestService>();
        container->Inject(credit);
        container->Inject(shop);
        container->Inject(promotion);
        container->Inject(quest);
        container->Inject(piggyBank);
        wsManager->InitializeModule({credit, shop, promotion, quest, piggyBank});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        appPurchase = Engine::GameObject::Create("AppPurchase")->AddComponent<Com::Ombrix::Payment::AppPurchase>();
        // Runs one frame so that the new components are set up before a test begins.
        loop.Step(0);
    }
    // These settings outlive a single test, so each is reset for the next one. The body runs
    // before the members are destroyed, so the clock source, which captures this object, is
    // removed while its clock still exists.
    ~StoreHarness() override {
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        Com::Ombrix::Helper::AnalyticsHelper::Instance().isAnalyticsReady = false;
        Platform::Attribution::SetInstance(nullptr);
        Platform::Analytics::SetInstance(nullptr);
        Platform::Store::SetInstance(nullptr);
        Base::Stopwatch::SetDefaultSource({});
    }

    // Takes the path without its prefix: "shop/item/2/buy" is routed as "/v1/shop/item/2/buy".
    // Calling it again for the same method and path changes the reply for later requests, which is
    // how tests turn a refusal into a success.
    void Answer(const std::string& method, const std::string& path, int code,
                std::optional<nlohmann::json> data = std::nullopt) {
        server.Route(method, "/v1/" + path, FakeRestServer::Envelope(code, std::move(data)));
    }

    // Until the store has taken its latest product list.
    void AwaitStore() {
        // Before the first list arrives there is no configuration and nothing is pending, so the
        // pending count alone could end the wait too early.
        ASSERT_TRUE(PumpUntil([this] { return !store->Configurations().empty() && store->Completions().PendingCount() == 0; }));
    }
    // Until the server has had `count` requests to the path (under "/v1/") and their replies have landed.
    void AwaitRequests(const std::string& path, std::size_t count) {
        // The count covers the whole test, not the time since the last call, so a second wait on
        // the same path has to ask for 2. ASSERT_TRUE works only in functions returning void,
        // which these helpers therefore are.
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/" + path).size() >= count; }));
        Settle();
    }

    // One stopwatch period passes, then a frame.
    void Second() {
        // The clock moves before the frame, so timers checked in that frame already see the new
        // time. The step itself is given no time.
        now += std::chrono::milliseconds(1001);
        loop.Step(0);
    }

    // The order text of the in-memory store's receipt for a purchase.
    static std::string Order(int order, const std::string& productId) {
        // The JSON library writes object keys in sorted order, so the text is stable and can be
        // compared directly: Order(2, "chips.a") gives
        // {"orderId":"order-2","productId":"chips.a"}.
        return nlohmann::json{{"orderId", "order-" + std::to_string(order)}, {"productId", productId}}.dump();
    }

    // The names of the analytics and of the attribution events sent since the last call, in order.
    std::vector<std::string> TakeAnalytics() { return Names(analytics->Events(), _analyticsTaken); }
    // Has its own position, so taking the analytics names leaves these untouched.
    std::vector<std::string> TakeAttributions() { return Names(attribution->Events(), _attributionsTaken); }

    // Runs one web-payment call, its path (under "/v1/") answering a form, and gives the form it read
    // (none when nothing could be read) and the request the server received.
    struct PaymentCall {
        std::optional<Com::Ombrix::WebService::Be2bill::Be2billPaymentInfo> info;
        FakeRestServer::Request request;
    };
    // The call receives a completion action that it must pass on to the service. A timeout is
    // recorded with EXPECT_TRUE, because ASSERT_TRUE cannot be used in a function that returns a
    // value.
    PaymentCall LoadPayment(const std::string& path,
                            const std::function<void(Com::Ombrix::WebService::WSManager::Action)>& call) {
        // The client identifier and the amount are JSON numbers while the other fields are
        // strings, so reading the form covers both kinds.
        Answer("GET", path, 200,
               nlohmann::json{{"identifier", "SHOP"}, {"operationType", "payment"}, {"clientIdent", 1042},
                              {"description", "Chips"}, {"orderId", "o-77"}, {"amount", 499}, {"version", "2.0"},
                              {"hash", "ab12"}, {"extradata", ""}});
        PaymentCall result;
        bool answered = false;
        call([&](const Com::Ombrix::WebService::Response& response) {
            answered = true;
            // A null pointer means the response holds no such form, and the result then stays
            // empty. The form is copied because the response is only lent to the callback.
            if (const auto* info = response.DataAs<Com::Ombrix::WebService::Be2bill::Be2billPaymentInfo>())
                result.info = *info;
        });
        EXPECT_TRUE(PumpUntil([&] { return answered; })) << path;
        const auto sent = RequestsTo("/v1/" + path);
        // The last request belongs to this call even when the same path was loaded earlier in the
        // test. The path is matched without its query, which stays visible in the request's
        // target.
        if (!sent.empty()) result.request = sent.back();
        return result;
    }

    // Starts at zero and stands still until a test moves it, so no timer runs out through real
    // waiting.
    std::chrono::nanoseconds now{0};
    // Shared with the platform's store instance, so tests read pending and consumed purchases from
    // the very object that sells. It also outlasts a replaced store component.
    std::shared_ptr<Platform::InMemoryStore> store = std::make_shared<Platform::InMemoryStore>();
    std::shared_ptr<Com::Ombrix::WebService::Credit::CreditManager> credit =
        std::make_shared<Com::Ombrix::WebService::Credit::CreditManager>();
    std::shared_ptr<Com::Ombrix::WebService::Shop::ShopManager> shop =
        std::make_shared<Com::Ombrix::WebService::Shop::ShopManager>();
    std::shared_ptr<Com::Ombrix::WebService::Promotion::PromotionManager> promotion =
        std::make_shared<Com::Ombrix::WebService::Promotion::PromotionManager>();
    std::shared_ptr<Com::Ombrix::WebService::PiggyBank::PiggyBankManager> piggyBank =
        std::make_shared<Com::Ombrix::WebService::PiggyBank::PiggyBankManager>();
    std::shared_ptr<Com::Ombrix::WebService::Quest::QuestManager> quest =
        std::make_shared<Com::Ombrix::WebService::Quest::QuestManager>();
    std::shared_ptr<Platform::InMemoryAnalytics> analytics = std::make_shared<Platform::InMemoryAnalytics>();
    std::shared_ptr<Platform::InMemoryAttribution> attribution = std::make_shared<Platform::InMemoryAttribution>();
    // A test may destroy this component and assign a new one to imitate a restart.
    Engine::Ref<Com::Ombrix::Payment::AppPurchase> appPurchase;

private:
    // Returns the names from the stored position onward and moves that position to the end. With 2
    // names taken and 4 events recorded, it returns the third and fourth and stores 4. This relies
    // on the recorded lists only growing. It is a template because the two services record
    // different event types, both with a Name.
    template <class Event>
    static std::vector<std::string> Names(const std::vector<Event>& events, std::size_t& taken) {
        std::vector<std::string> names;
        for (std::size_t i = taken; i < events.size(); ++i) names.push_back(events[i].Name);
        taken = events.size();
        return names;
    }

    // Index of the first event not yet handed out; zero means that none has been.
    std::size_t _analyticsTaken = 0;
    std::size_t _attributionsTaken = 0;
};

} // namespace Testing
