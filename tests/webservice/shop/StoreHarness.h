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

#include "core/global/GlobalManager.h"
#include "core/purchase/AppPurchase.h"
#include "core/timer/TimerManagerX.h"
#include "platform/base/Stopwatch.h"
#include "platform/services/Store.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

// The purchasing modules and the credit module over the fake server, the store component over the
// in-memory store, and the stopwatch timers on a clock the test moves.
class StoreHarness : public WSHarness {
protected:
    StoreHarness() {
        namespace WS = Com::Ombrix::WebService;
        Base::Stopwatch::SetDefaultSource([this] { return now; });
        Platform::Store::SetInstance(store);
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        container->Bind<WS::WSManager>().AsInstance(wsManager);
        container->Bind<WS::Credit::ICreditService>().AsSingle<WS::Credit::CreditService>();
        container->Bind<WS::Shop::IShopService>().AsSingle<WS::Shop::ShopService>();
        container->Bind<WS::Promotion::IPromotionService>().AsSingle<WS::Promotion::PromotionService>();
        container->Bind<WS::PiggyBank::IPiggyBankService>().AsSingle<WS::PiggyBank::PiggyBankService>();
        container->Inject(credit);
        container->Inject(shop);
        container->Inject(promotion);
        container->Inject(piggyBank);
        wsManager->InitializeModule({credit, shop, promotion, piggyBank});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        appPurchase = Engine::GameObject::Create("AppPurchase")->AddComponent<Com::Ombrix::Payment::AppPurchase>();
        loop.Step(0);
    }
    ~StoreHarness() override {
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        Platform::Store::SetInstance(nullptr);
        Base::Stopwatch::SetDefaultSource({});
    }

    void Answer(const std::string& method, const std::string& path, int code,
                std::optional<nlohmann::json> data = std::nullopt) {
        server.Route(method, "/v1/" + path, FakeRestServer::Envelope(code, std::move(data)));
    }

    // Until the store has taken its latest product list.
    void AwaitStore() {
        ASSERT_TRUE(PumpUntil([this] { return !store->Configurations().empty() && store->Completions().PendingCount() == 0; }));
    }
    // Until the server has had `count` requests to the path (under "/v1/") and their replies have landed.
    void AwaitRequests(const std::string& path, std::size_t count) {
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/" + path).size() >= count; }));
        Settle();
    }

    // One stopwatch period passes, then a frame.
    void Second() {
        now += std::chrono::milliseconds(1001);
        loop.Step(0);
    }

    // The order text of the in-memory store's receipt for a purchase.
    static std::string Order(int order, const std::string& productId) {
        return nlohmann::json{{"orderId", "order-" + std::to_string(order)}, {"productId", productId}}.dump();
    }

    std::chrono::nanoseconds now{0};
    std::shared_ptr<Platform::InMemoryStore> store = std::make_shared<Platform::InMemoryStore>();
    std::shared_ptr<Com::Ombrix::WebService::Credit::CreditManager> credit =
        std::make_shared<Com::Ombrix::WebService::Credit::CreditManager>();
    std::shared_ptr<Com::Ombrix::WebService::Shop::ShopManager> shop =
        std::make_shared<Com::Ombrix::WebService::Shop::ShopManager>();
    std::shared_ptr<Com::Ombrix::WebService::Promotion::PromotionManager> promotion =
        std::make_shared<Com::Ombrix::WebService::Promotion::PromotionManager>();
    std::shared_ptr<Com::Ombrix::WebService::PiggyBank::PiggyBankManager> piggyBank =
        std::make_shared<Com::Ombrix::WebService::PiggyBank::PiggyBankManager>();
    Engine::Ref<Com::Ombrix::Payment::AppPurchase> appPurchase;
};

} // namespace Testing
