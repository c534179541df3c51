/*
 * Builds the scene that the shop popup tests share: a popup canvas, a REST client on a fake
 * server, and in-memory ads, analytics, store and attribution. The constructor sets up the common
 * part, PurchaseModules() adds the purchasing modules and the store, and Begin() comes after that.
 * The loader runs as a task of the executor, so replies are handled as frames are stepped, by
 * PumpUntil(), Settle() or a run of game time. Much of the scene is put into global slots, which
 * the destructor empties again for the next test.
 */
#pragma once

#include "screens/shop/ShopPrefabs.h"

#include "core/ads/MozooAdapter.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/task/TaskExecutor.h"
#include "core/task/TaskList.h"
#include "platform/base/Table.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "tests/support/Pump.h"
#include "world/server/FakeRestServer.h"
#include "tests/ui/popup/PopupScene.h"
#include "webservice/core/WSManager.h"
#include "webservice/http/Loader.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditService.h"
#include "webservice/meta/shop/ShopManager.h"
#include "webservice/meta/shop/ShopService.h"
#include "webservice/piggybank/PiggyBankManager.h"
#include "webservice/piggybank/PiggyBankService.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/promotion/PromotionService.h"
#include "webservice/quest/QuestManager.h"
#include "webservice/quest/QuestService.h"
#include "core/purchase/AppPurchase.h"
#include "core/timer/TimerManagerX.h"
#include "platform/base/Stopwatch.h"
#include "platform/services/Attribution.h"
#include "platform/services/Store.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

using World::FakeRestServer;

// The host is passed in because the fake server's address is known at run time; the fixture
// appends /v1, the prefix that Answer() and RequestsTo() add too.
class ShopWSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    explicit ShopWSConfig(std::string host) : _host(std::move(host)) {}
    int AppId() const override { return 9; }
    std::string Host() const override { return _host; }
    std::string AppVersion() const override { return "1.0.0"; }

private:
    std::string _host;
};

// The popup canvas with the shop popups built from their prefabs, stand-ins for the popups they open
// (the message and the loading popup), the REST client on a fake server, the ads
// adapter over the in-memory ads network and analytics recorded. A test adds its REST modules with
// Modules() before Begin().
class ShopScene : public PopupScene {
protected:
    // `shopPrefab` stands in the canvas for the product chip shop, as a scene may choose.
    explicit ShopScene(const std::string& shopPrefab = "ShopPopup") {
        std::filesystem::create_directories(_folder);
        Engine::Application::SetDataPath(_folder.string());
        Platform::Analytics::SetInstance(analytics);
        Com::Ombrix::Helper::AnalyticsHelper::Instance().isAnalyticsReady = true;
        Platform::Ads::SetInstance(sdk);

        Com::Ombrix::View::Popup::RegisterShopPrefabs();
        // The entry ShopPopup alone is replaced by shopPrefab; the other names are built as they
        // are.
        for (const std::string& name : Com::Ombrix::View::Popup::ShopPopupPrefabs())
            Engine::Object::Instantiate(Engine::Prefabs::Get(name == "ShopPopup" ? shopPrefab : name),
                                        popupCanvas->GetTransform());
        using Com::Ombrix::View::PopupName;
        for (const PopupName name : {PopupName::Message, PopupName::Loading})
            AddPopup(name)->HasShadow = false;

        auto* systems = Engine::GameObject::Create("Systems");
        auto* executor = systems->AddComponent<Com::Ombrix::Core::TaskExecutor>();
        executor->Execute(tasks);
        // The loader's work runs as a task on this executor, so a request advances when the loop
        // is stepped; waiting without frames would see no reply handled.
        tasks->Add(loader->Process().Share());
        container->Bind<Com::Ombrix::WebService::Loader>().AsInstance(loader);
        container->Bind<Com::Ombrix::WebService::WSManager>().AsInstance(ws);
        // Injected after both bindings, since the container can hand out the loader only once it
        // is bound.
        container->Inject(ws);

        auto* adsObject = Engine::GameObject::Create("AdsAdapter");
        adapter = adsObject->AddComponent<Com::Ombrix::Ads::MozooAdapter>();
        adapter->SetAppKey("RJK-3B51C07E6A29");
        Com::Ombrix::Core::GlobalManager::SetAds(adapter);
    }
    ~ShopScene() override {
        // The clock source captures this fixture, so it must not outlive it. appPurchase is set by
        // PurchaseModules(), which is also where the source is installed.
        if (appPurchase) Base::Stopwatch::SetDefaultSource({});
        (void)PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; });
        // Reached with no call active or waiting, unless the wait ran out; the scene is torn down
        // while the loader and the modules still exist.
        Engine::Loop::Reset();
        // An empty list takes the modules out of the manager before the global pointers are
        // cleared.
        ws->InitializeModule({});
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        Com::Ombrix::Core::GlobalManager::SetAds({});
        Platform::Ads::SetInstance(nullptr);
        Platform::Analytics::SetInstance(nullptr);
        Platform::Store::SetInstance(nullptr);
        Platform::Attribution::SetInstance(nullptr);
        std::filesystem::remove_all(_folder);
    }

    // The modules, registered and injected; their services are bound by the test first.
    void Modules(const std::vector<std::shared_ptr<Com::Ombrix::WebService::IWSModule>>& modules) {
        // Injection resolves the service interfaces from the container, so a service bound after
        // this call would be missed.
        ws->InitializeModule(modules);
        for (const auto& module : modules) container->Inject(module);
        Com::Ombrix::Core::GlobalManager::SetWsManager(ws);
    }

    // The purchasing modules and the credit module, with the store component over the in-memory
    // store and the stopwatch timers on a clock that Second() moves. Before Begin().
    void PurchaseModules() {
        namespace WS = Com::Ombrix::WebService;
        // The stopwatch reads the now member in place of the real clock, so timers stand still
        // until a test calls Second().
        Base::Stopwatch::SetDefaultSource([this] { return now; });
        Platform::Store::SetInstance(store);
        Platform::Attribution::SetInstance(attribution);
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        container->Bind<WS::Credit::ICreditService>().AsSingle<WS::Credit::CreditService>();
        container->Bind<WS::Shop::IShopService>().AsSingle<WS::Shop::ShopService>();
        container->Bind<WS::Promotion::IPromotionService>().AsSingle<WS::Promotion::PromotionService>();
        container->Bind<WS::PiggyBank::IPiggyBankService>().AsSingle<WS::PiggyBank::PiggyBankService>();
        container->Bind<WS::Quest::IQuestService>().AsSingle<WS::Quest::QuestService>();
        // After the five service bindings, because Modules() injects at once; the store component
        // follows, when store and modules are in place.
        Modules({credit, shop, promotion, quest, piggyBank});
        appPurchase = Engine::GameObject::Create("AppPurchase")->AddComponent<Com::Ombrix::Payment::AppPurchase>();
    }
    // Until the store has taken its latest product list.
    bool AwaitStore() {
        // The first condition is needed because nothing is pending either before a product list
        // has been handed over.
        return PumpUntil([this] { return !store->Configurations().empty() && store->Completions().PendingCount() == 0; });
    }
    // One stopwatch period passes, then a frame.
    void Second() {
        // 1001 ms is a little more than one second. Just this clock moves; the frame after it
        // carries no game time.
        now += std::chrono::milliseconds(1001);
        loop.Step(0);
    }

    // With data left out the envelope carries a code alone. A JSON null passed as data is treated
    // the same way.
    void Answer(const std::string& method, const std::string& path, int code, nlohmann::json data = nullptr) {
        server.Route(method, "/v1/" + path,
                     data.is_null() ? FakeRestServer::Envelope(code) : FakeRestServer::Envelope(code, std::move(data)));
    }
    // Compares the path in full and leaves the query aside; the results keep the order of
    // server.Requests().
    std::vector<FakeRestServer::Request> RequestsTo(const std::string& method, const std::string& path) const {
        std::vector<FakeRestServer::Request> found;
        for (auto& request : server.Requests())
            if (request.method == method && request.path == "/v1/" + path) found.push_back(std::move(request));
        return found;
    }

    // Frames of no game time until `done` holds, waiting on the loopback socket for a bounded time.
    bool PumpUntil(const std::function<bool()>& done) {
        // Qualified, because the unqualified name would find this member function, which hides the
        // free one.
        return Testing::PumpUntil(done, [this] { loop.Step(0); });
    }
    // Lets every call under way end, then a few frames more, all of no game time: game time stepped
    // next never runs out a reply's attempt while the reply is still on the wire.
    void Settle() {
        (void)PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; });
        // The loader can be idle for a moment before a reply's follow-up call starts. Thirty
        // frames with 1 ms of sleep give at least 30 ms of real time for that.
        for (int i = 0; i < 30; ++i) {
            loop.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int AnalyticsCount(const std::string& name) const {
        const auto& events = analytics->Events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.Name == name; }));
    }
    // Null both when the popup is not found and when its data is not a Table.
    const Base::Table* DataOf(Com::Ombrix::View::PopupName name) {
        const auto* popup = Popups().RetrieveModule(name);
        return popup ? std::any_cast<Base::Table>(&popup->Data()) : nullptr;
    }
    template <class T> T* PopupOf() { return popupCanvas->GetComponentInChildren<T>(true); }

    // Declared before ws, whose initialiser asks it for its address; members are built in the
    // order of declaration.
    FakeRestServer server;
    std::shared_ptr<Platform::InMemoryAnalytics> analytics = std::make_shared<Platform::InMemoryAnalytics>();
    std::shared_ptr<Platform::InMemoryAds> sdk = std::make_shared<Platform::InMemoryAds>();
    std::shared_ptr<Com::Ombrix::Core::TaskList> tasks = std::make_shared<Com::Ombrix::Core::TaskList>();
    std::shared_ptr<Com::Ombrix::Core::Container> container = std::make_shared<Com::Ombrix::Core::Container>();
    std::shared_ptr<Com::Ombrix::WebService::Loader> loader = std::make_shared<Com::Ombrix::WebService::Loader>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> ws =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<ShopWSConfig>(server.BaseUrl() + "/v1"));
    Com::Ombrix::Ads::MozooAdapter* adapter = nullptr;

    std::chrono::nanoseconds now{0};
    std::shared_ptr<Platform::InMemoryStore> store = std::make_shared<Platform::InMemoryStore>();
    std::shared_ptr<Platform::InMemoryAttribution> attribution = std::make_shared<Platform::InMemoryAttribution>();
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
    Engine::Ref<Com::Ombrix::Payment::AppPurchase> appPurchase;

private:
    // Process id and test name keep parallel test processes out of each other's folders.
    // current_test_info() is null outside a running test, so the fixture has to be built by one.
    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("dornvale-shop-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

} // namespace Testing
