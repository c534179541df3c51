/*
 * Drives the purchase component with a scripted store and fake web services, and follows a
 * purchase from the shop through the journal to the store and back. The entry is written before
 * the store starts, the store's answer adds transaction id and receipt, the receipt goes out as a
 * buy request, and the transaction is confirmed once that request is answered with 200. Tests play
 * both far ends by hand: the store through Succeed, Fail and Deliver, the server through Answer. A
 * module load must come before Ready, since it is what initialises the store. The journal outlives
 * the component, which is what the restart tests build on.
 */
#include "core/purchase/AppPurchase.h"
#include "core/purchase/PurchaseJournal.h"

#include "webservice/core/WSManager.h"
#include "webservice/meta/shop/ShopManager.h"
#include "webservice/piggybank/PiggyBankManager.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/quest/QuestManager.h"

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/storage/StorageManager.h"
#include "core/timer/TimerManagerX.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/services/Store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Payment::AppPurchase;
using Com::Ombrix::Payment::JournalEntry;
using Com::Ombrix::Payment::PurchaseJournal;
using Com::Ombrix::Payment::PurchaseKeeper;
using Com::Ombrix::Payment::PurchaseOrder;
using Com::Ombrix::Payment::PurchaseCancelledArgs;
using Com::Ombrix::Payment::PurchaseCompletedArgs;
using Com::Ombrix::WebService::ContentType;
using Com::Ombrix::WebService::ForwardData;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::WSManager;
using Platform::PurchaseProcessing;
using Platform::StoreProduct;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;

namespace Shop = Com::Ombrix::WebService::Shop;
namespace Promotion = Com::Ombrix::WebService::Promotion;
namespace PiggyBank = Com::Ombrix::WebService::PiggyBank;
namespace Quest = Com::Ombrix::WebService::Quest;

// A store whose answers the test gives, one by one and as often as it likes.
class ScriptedStore final : public Platform::Store,
                            public Platform::StoreController,
                            public std::enable_shared_from_this<ScriptedStore> {
public:
    // Records the product ids of each initialisation and answers nothing until the test calls
    // Ready or FailInitialization. The listener is held weakly, so the store does not keep a
    // destroyed component alive.
    void Initialize(std::weak_ptr<Platform::StoreListener> listener,
                    const Platform::StoreConfiguration& configuration) override {
        _listener = std::move(listener);
        configurations.push_back(configuration.ConsumableIds);
    }
    const StoreProduct* FindProduct(const std::string& id) const override {
        const auto it = _products.find(id);
        return it == _products.end() ? nullptr : &it->second;
    }
    // The journal is copied inside the call that starts the purchase, so a test can prove that the
    // entry was written earlier. The purchase stays unanswered until the test answers it.
    void InitiatePurchase(const std::string& productId) override {
        purchases.push_back(productId);
        journalAtStart.push_back(PurchaseJournal::Entries());
    }
    // Only notes the id and forgets nothing, so a test can deliver the same purchase again to play
    // an acknowledgement that got lost.
    void ConfirmPendingPurchase(const std::string& transactionId) override { confirmed.push_back(transactionId); }

    // The last initialisation succeeds, with every product on sale but those marked unavailable.
    void Ready() {
        // Needs an earlier Initialize, because back() on an empty list is undefined. The products
        // are rebuilt from the latest ids alone, and an unavailable one can still be found but is
        // marked as not on sale.
        _products.clear();
        for (const auto& id : configurations.back()) _products[id] = {id, !unavailable.contains(id), "", ""};
        // shared_from_this works because the fixture creates the store with make_shared; on a
        // store held by no shared pointer it would throw.
        Listener().OnInitialized(shared_from_this());
    }
    void FailInitialization() { Listener().OnInitializeFailed(Platform::StoreInitializationFailure::AppUnknown); }
    // Without a transaction id, the store's next one.
    PurchaseProcessing Succeed(const std::string& id, const std::string& receipt = "", std::string transactionId = "") {
        // The counter moves only for calls that gave no id, so the first of those gets t-1 however
        // many explicit ids were used before.
        if (transactionId.empty()) transactionId = "t-" + std::to_string(++_lastTransaction);
        return Listener().ProcessPurchase({id, true, receipt, transactionId});
    }
    // Passes the product on untouched, so unlike Succeed it can deliver an empty transaction id.
    PurchaseProcessing Deliver(const StoreProduct& product) { return Listener().ProcessPurchase(product); }
    void Fail(const std::string& id, Platform::StorePurchaseFailure reason = Platform::StorePurchaseFailure::Cancelled) {
        Listener().OnPurchaseFailed({id, true, "", ""}, reason);
    }
    bool HasListener() const { return !_listener.expired(); }

    std::vector<std::vector<std::string>> configurations;
    std::vector<std::string> purchases;
    // What the journal held as each purchase started.
    std::vector<std::vector<JournalEntry>> journalAtStart;
    std::vector<std::string> confirmed;
    std::set<std::string> unavailable;

private:
    int _lastTransaction = 0;
    // The locked pointer is a temporary that ends with the return, so the reference is valid only
    // while something else owns the listener. Call it only while HasListener is true, since an
    // expired pointer locks to null.
    Platform::StoreListener& Listener() { return *_listener.lock(); }

    std::weak_ptr<Platform::StoreListener> _listener;
    std::map<std::string, StoreProduct> _products;
};

class TestWSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.2.3"; }
};

template <class Record>
Response ReplyOf(int code, const json& data) {
    // The caller's code goes into the envelope beside the data, while the 200 handed to Response
    // is the same for each reply. A load fails here through the envelope alone.
    return Response(json{{"code", code}, {"data", data}}.dump(), ContentType::Of<Record>(), 200, ForwardData());
}

// Services that answer at once with the reply the test set.
class FakeShopService final : public Shop::IShopService {
public:
    void LoadItems(WSManager::Action callback) override { callback(ReplyOf<Shop::ShopItemList>(200, packages)); }
    // Keeps the callback instead of calling it, so a test can act while a receipt is on its way.
    // The list is never cleared and the fake outlives a restart, so an index given to Answer
    // counts from the start of the test.
    void PurchaseItem(int itemId, int, const std::string& payload, WSManager::Action callback) override {
        buys.push_back({itemId, payload, std::move(callback)});
    }
    void PurchaseOfferItem(int, int, const std::string&, int, WSManager::Action) override {}
    void LoadBe2billInfo(int, int, WSManager::Action) override {}
    void LoadBe2billInfo(int, WSManager::Action) override {}

    // The buy requests sent, each answered by the test.
    struct Buy {
        int itemId;
        std::string payload;
        WSManager::Action answer;
    };
    // Starts from a failed response and overwrites its code, so one path serves both 200 and
    // refusals such as 503. The item id travels back as forward data. The callback stays in the
    // list, even when its session has ended.
    void Answer(std::size_t index, int code) {
        Response response = Response::Failed(ForwardData(buys[index].itemId));
        response.Code = static_cast<Com::Ombrix::WebService::ResponseCode>(code);
        buys[index].answer(response);
    }
    std::vector<std::string> Payloads() const {
        std::vector<std::string> payloads;
        for (const auto& buy : buys) payloads.push_back(buy.payload);
        return payloads;
    }

    json packages = json::array();
    std::vector<Buy> buys;
};

class FakePromotionService final : public Promotion::IPromotionService {
public:
    void LoadPromotionItems(int, WSManager::Action callback) override {
        callback(ReplyOf<Promotion::PromotionListData>(200, offers));
    }
    // Ignores the requested ids and returns the whole offer list, so the test has to set the
    // offers to what the server should answer before it asks for an update.
    void LoadPromotionItems(const std::vector<int>&, int, WSManager::Action callback) override {
        callback(ReplyOf<Promotion::PromotionListData>(200, offers));
    }
    void PurchaseItem(int, int, const std::string&, WSManager::Action) override {}
    void LoadBe2billInfo(int, WSManager::Action) override {}
    json offers = json::array();
};

class FakePiggyBankService final : public PiggyBank::IPiggyBankService {
public:
    void LoadPiggy(WSManager::Action callback) override { callback(ReplyOf<PiggyBank::PiggyBank>(code, piggy)); }
    void PurchaseItem(int, const std::string&, WSManager::Action) override {}
    void LoadBe2billInfo(WSManager::Action) override {}
    // Set to another value, it makes the next load fail while the piggy data stays as it was.
    int code = 200;
    json piggy;
};

// No booster is active, so every start loads the packages on offer.
class FakeQuestService final : public Quest::IQuestService {
public:
    void LoadQuestItems(WSManager::Action callback) override { callback(ReplyOf<Quest::QuestList>(200, json::array())); }
    void LoadQuestItems(const std::vector<int>&, WSManager::Action) override {}
    void LoadBoostItems(WSManager::Action callback) override { callback(ReplyOf<Quest::QuestBoostItemList>(200, boosts)); }
    void LoadBoostItems(const std::vector<int>&, WSManager::Action) override {}
    void LoadBoostTime(WSManager::Action callback) override { callback(ReplyOf<Quest::QuestBoostTime>(404, nullptr)); }
    void BuyBoostItem(int, int, const std::string&, WSManager::Action) override {}
    void LoadBe2billInfo(int, WSManager::Action) override {}
    void ClaimQuestReward(int, WSManager::Action) override {}
    void LoadStatistic(WSManager::Action) override {}
    json boosts = json::array();
};

json Package(int id, const std::string& packageId) {
    return {{"id", id},         {"credit", 1000}, {"price", 1.99}, {"currency", "EUR"},
            {"image", "p.png"}, {"link", nullptr}, {"packageId", packageId}};
}

// In these tests displayType and location decide the group of an offer: 1 on HomePage is a popup,
// 0 with Shop a shop promotion and 0 with Special the special one.
json Offer(int id, int displayType, const std::string& location, const std::string& packageId) {
    return {{"id", id},           {"rate", 10},      {"title", "t"},      {"description", "d"}, {"image", "i"},
            {"displayType", displayType}, {"location", location}, {"remainTime", 60}, {"link", nullptr},
            {"credit", 100},      {"total", 110},    {"price", 0.99},     {"packageId", packageId}};
}

json Boost(int id, const std::string& packageId) {
    return {{"id", id}, {"packageId", packageId}, {"price", 1.99}, {"expireSecond", 3600}, {"ratio", 1.5}, {"link", ""}};
}

json Piggy(const std::string& packageId) {
    return {{"id", 3},      {"amount", 500}, {"boostAmount", 500}, {"price", 4.99}, {"boostRemainTime", 0},
            {"packageId", packageId}, {"link", ""},   {"title", "t"},      {"description", "d"}, {"image", "i"},
            {"thumbnail", "th"}};
}

// The component on its persistent object over the scripted store, with the four modules that
// announce product ids registered over services that answer at once.
class AppPurchaseTest : public ::testing::Test {
protected:
    AppPurchaseTest() {
        // The promotion module keeps its seen list in the preferences.
        std::filesystem::create_directories(_folder);
        Engine::Application::SetDataPath(_folder.string());
        Platform::Store::SetInstance(store);
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        // The fakes are bound before the Inject calls, which hand them to the modules that ask for
        // these interfaces.
        container->Bind<Shop::IShopService>().AsInstance(shopService);
        container->Bind<Promotion::IPromotionService>().AsInstance(promotionService);
        container->Bind<PiggyBank::IPiggyBankService>().AsInstance(piggyBankService);
        container->Bind<Quest::IQuestService>().AsInstance(questService);
        container->Inject(shop);
        container->Inject(promotion);
        container->Inject(quest);
        container->Inject(piggyBank);
        wsManager->InitializeModule({shop, promotion, quest, piggyBank});
        GlobalManager::SetWsManager(wsManager);

        // Made last, when the store and the four modules are in place, because the component's
        // start hook runs inside this call and it listens to their loads from then on.
        appPurchase = MakeAppPurchase();
        appPurchase->BuyCompleteHandler.Add(this, &AppPurchaseTest::OnComplete);
        appPurchase->BuyCancelHandler.Add(this, &AppPurchaseTest::OnCancel);
        // Collects the messages of the whole application, not just those of the component, so a
        // test that compares the complete list also fails when other code starts to log.
        _logToken = Engine::Application::LogMessageReceived.Add(
            [this](Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });
        _resentToken = PurchaseKeeper::ResentReceiptTaken.Add(
            [this](Base::Event<Base::EventArgs>::Sender, const Base::EventArgs&) { ++resentTaken; });
    }
    // Both events are static and outlive the fixture, so the handlers that captured this are
    // removed first. The static instances go back to null, so the next test does not meet the
    // objects of this one.
    ~AppPurchaseTest() override {
        PurchaseKeeper::ResentReceiptTaken.Remove(_resentToken);
        Engine::Application::LogMessageReceived.Remove(_logToken);
        GlobalManager::SetWsManager(nullptr);
        Platform::Store::SetInstance(nullptr);
        std::filesystem::remove_all(_folder);
    }

    // Goes straight to the component under the module name "Test", without the shop; tests about
    // buy requests use shop->PurchaseItem instead. Returns the number of the purchase, or -1 when
    // it could not start.
    int Buy(const std::string& packageId) { return appPurchase->Buy(packageId, PurchaseOrder{"Test", 1, -1, 8}); }

    // The account's sign-in: the shop starts again.
    void SignIn(int accountId) {
        // The old session ends first, and with it the replies it was waiting for. The account id
        // has to be saved before Initialize, because the shop sends the open receipts of the
        // signed-in account as it starts.
        shop->Dispose();
        Com::Ombrix::Storage::StorageManager::Save(Com::Ombrix::Storage::StorageKey::AccountId, accountId);
        shop->Initialize();
    }
    // The app killed and started again: a fresh component, the shop started for the account.
    void Restart(int accountId) {
        // The old component must be gone at once: while it lives, a new copy would destroy itself.
        // The handlers are added again because they belonged to the old component, whereas the
        // journal and the recorded buy requests are kept. The scripted store also has to be made
        // ready again before it can deliver.
        Engine::Object::DestroyImmediate(appPurchase->GetGameObject());
        appPurchase = MakeAppPurchase();
        appPurchase->BuyCompleteHandler.Add(this, &AppPurchaseTest::OnComplete);
        appPurchase->BuyCancelHandler.Add(this, &AppPurchaseTest::OnCancel);
        events.clear();
        SignIn(accountId);
    }
    // The receipts of the journal still to be sent; a closed entry only waits for the store.
    static std::vector<std::string> ToSend() {
        std::vector<std::string> open;
        for (const auto& entry : PurchaseJournal::Entries())
            if (!entry.Closed) open.push_back(entry.Receipt);
        return open;
    }
    // Builds a receipt of two layers: Payload is a string that itself holds JSON, with the order
    // under "json". The component unwraps both, so Receipt("order-1") is reported as order-1. A
    // Payload that is plain text, such as "b", is reported as it stands.
    static std::string Receipt(const std::string& order) {
        return json{{"Payload", json{{"json", order}}.dump()}}.dump();
    }

    // Its start hook runs on the next frame.
    Engine::Ref<AppPurchase> MakeAppPurchase() {
        // The Ref turns null when the component destroys itself during the step, as a second copy
        // does, so a caller must be ready for a null result.
        const Engine::Ref<AppPurchase> made = Engine::GameObject::Create("AppPurchase")->AddComponent<AppPurchase>();
        loop.Step(0);
        return made;
    }

    // The shop announces these products and the store is initialised with them.
    void StoreReady(const std::vector<std::string>& packageIds) {
        // Item ids follow the position in the list from 1, so shop->PurchaseItem(1) buys the first
        // package. The fake service answers inside Initialize, so the store has its configuration
        // by the time Ready is called.
        shopService->packages = json::array();
        for (std::size_t i = 0; i < packageIds.size(); ++i)
            shopService->packages.push_back(Package(static_cast<int>(i) + 1, packageIds[i]));
        shop->Initialize();
        store->Ready();
    }

    void OnComplete(const void* sender, const PurchaseCompletedArgs& e) {
        EXPECT_EQ(sender, appPurchase.Get());
        // The number is the one Buy gave out in this run. It is 0 when the purchase is known only
        // from the journal, as after a restart or after its cancel was reported.
        events.push_back("complete " + std::to_string(e.TransactionId()) + " " + e.Payload());
    }
    void OnCancel(const void*, const PurchaseCancelledArgs& e) { events.push_back("cancel " + std::to_string(e.TransactionId())); }

    // Declared first, the loop exists before the constructor creates any game object and is
    // destroyed after the members below.
    Engine::SteppedLoop loop;
    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    std::shared_ptr<Com::Ombrix::Core::Container> container = std::make_shared<Com::Ombrix::Core::Container>();
    std::shared_ptr<WSManager> wsManager = std::make_shared<WSManager>(std::make_shared<TestWSConfig>());
    std::shared_ptr<FakeShopService> shopService = std::make_shared<FakeShopService>();
    std::shared_ptr<FakePromotionService> promotionService = std::make_shared<FakePromotionService>();
    std::shared_ptr<FakePiggyBankService> piggyBankService = std::make_shared<FakePiggyBankService>();
    std::shared_ptr<FakeQuestService> questService = std::make_shared<FakeQuestService>();
    std::shared_ptr<Shop::ShopManager> shop = std::make_shared<Shop::ShopManager>();
    std::shared_ptr<Promotion::PromotionManager> promotion = std::make_shared<Promotion::PromotionManager>();
    std::shared_ptr<PiggyBank::PiggyBankManager> piggyBank = std::make_shared<PiggyBank::PiggyBankManager>();
    std::shared_ptr<Quest::QuestManager> quest = std::make_shared<Quest::QuestManager>();
    Engine::Ref<AppPurchase> appPurchase;
    std::vector<std::string> events;
    std::vector<std::string> logged;
    // Receipts sent again from the journal and taken.
    int resentTaken = 0;

private:
    // Process id and test name keep the folders of test processes running side by side apart. The
    // destructor removes the folder with its contents.
    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("dornvale-purchase-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Base::EventToken _logToken;
    Base::EventToken _resentToken;
};

TEST_F(AppPurchaseTest, EveryLoadRegistersTheNewProductIdsOnceAndInitialisesTheStoreAgain) {
    shopService->packages = json::array({Package(1, "chips.a"), Package(2, "chips.b"), Package(3, "")});
    shop->Initialize();
    questService->boosts = json::array({Boost(4, "boost.a"), Boost(5, "chips.a"), Boost(6, ""), Boost(7, "boost.b")});
    quest->Initialize();
    promotionService->offers = json::array({Offer(10, 1, "HomePage", "promo.popup"), Offer(11, 0, "Shop", "chips.b"),
                                            Offer(12, 0, "Special", "promo.special"),
                                            Offer(13, 0, "Shop", "promo.shop")});
    promotion->Initialize();
    piggyBankService->piggy = Piggy("piggy");
    piggyBank->Initialize();
    // The failed reload brings no new id but still initialises the store, which is why withPiggy
    // is expected twice in a row.
    piggyBankService->code = 500;
    piggyBank->ForceReload();
    promotionService->offers = json::array({Offer(14, 0, "Shop", "promo.late")});
    promotion->UpdatePromotion({14});

    using Ids = std::vector<std::string>;
    const Ids shopIds{"chips.a", "chips.b"};
    const Ids boostIds{"chips.a", "chips.b", "boost.a", "boost.b"};
    // Offer 11 adds nothing, since its chips.b was already announced by the shop. promo.shop
    // stands before promo.popup although the reply lists the popup first.
    const Ids promotionIds{"chips.a", "chips.b", "boost.a", "boost.b", "promo.shop", "promo.popup", "promo.special"};
    Ids withPiggy = promotionIds;
    withPiggy.push_back("piggy");
    Ids withLate = withPiggy;
    withLate.push_back("promo.late");
    EXPECT_THAT(store->configurations, ElementsAre(shopIds, boostIds, promotionIds, withPiggy, withPiggy, withLate))
        << "boosters in list order; shop promotions, then popup offers, then the special; a failed load "
           "reinitialises as well";
}

TEST_F(AppPurchaseTest, BuyNumbersEveryCallAndFailsWithALogUntilTheProductCanBeBought) {
    // The shop has not loaded yet, so there is no store to ask. The call still takes number 1.
    EXPECT_EQ(Buy("chips.a"), -1);
    store->unavailable.insert("chips.off");
    StoreReady({"chips.a", "chips.off"});
    const struct {
        std::string packageId;
        std::string log;
    } failures[] = {
        {"", "-!!!!!!-> packageId is null"},
        {"chips.unknown", "-!!!!!!-> App Purchase Product Not Found"},
        {"chips.off", "-!!!!!!-> App Purchase Product Not Found"},
    };
    for (const auto& failure : failures) EXPECT_EQ(Buy(failure.packageId), -1) << failure.packageId;
    // One message from the call without a store and one from each of the three refused packages.
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0], "-!!!!!!-> Can't resolve _storeController");
    for (std::size_t i = 0; i < std::size(failures); ++i) EXPECT_EQ(logged[i + 1], failures[i].log);
    EXPECT_TRUE(store->purchases.empty());

    // Number 1 went to the call without a store and 2 to 4 to the refused packages, so the first
    // purchase that starts is 5.
    EXPECT_EQ(Buy("chips.a"), 5) << "each failed call used up a number";
    EXPECT_THAT(store->purchases, ElementsAre("chips.a"));
    EXPECT_TRUE(events.empty());
}

TEST_F(AppPurchaseTest, EachAnswerIsReportedOnceAndNoPurchaseIsConsumedBeforeItsReceiptIsTaken) {
    StoreReady({"chips.a", "chips.b"});
    const std::string receipt = json{{"Payload", json{{"json", "order-1"}}.dump()}}.dump();
    ASSERT_EQ(Buy("chips.a"), 1) << "the first purchase of a run";
    // Pending leaves the purchase with the store: its receipt is in the journal, but nobody has
    // taken it yet.
    EXPECT_EQ(store->Succeed("chips.a", receipt, "t-a"), PurchaseProcessing::Pending);
    EXPECT_EQ(store->Succeed("chips.a", receipt, "t-a"), PurchaseProcessing::Pending) << "a duplicate waits as well";
    // Number 1 has had its answer, so no purchase of chips.a is waiting and this failure produces
    // no cancel event.
    store->Fail("chips.a");

    ASSERT_EQ(Buy("chips.b"), 2);
    store->Fail("chips.b");
    // The cancel removed the entry of chips.b, so this success has nothing to attach to. It is not
    // reported, and it must not be consumed either.
    EXPECT_EQ(store->Succeed("chips.b"), PurchaseProcessing::Pending) << "no entry holds it: it stays with the store";
    EXPECT_THAT(events, ElementsAre("complete 1 order-1", "cancel 2"));
    EXPECT_TRUE(store->confirmed.empty());
    const auto journal = PurchaseJournal::Entries();
    ASSERT_EQ(journal.size(), 1u) << "the cancelled purchase charged nothing";
    EXPECT_EQ(journal[0].StoreTransactionId, "t-a");
    EXPECT_EQ(journal[0].Receipt, "order-1");
}

// Answers are matched by product. Numbers 1 and 4 wait for chips.a and 3 for chips.b, while 2 was
// used up by the empty id. The chips.b answer therefore takes 3, the first chips.a answer takes 1,
// and the failure gets the remaining 4.
TEST_F(AppPurchaseTest, AnAnswerKeepsTheNumberOfThePurchaseItBelongsTo) {
    StoreReady({"chips.a", "chips.b"});
    ASSERT_EQ(Buy("chips.a"), 1);
    ASSERT_EQ(Buy(""), -1);
    ASSERT_EQ(Buy("chips.b"), 3);
    ASSERT_EQ(Buy("chips.a"), 4);
    store->Succeed("chips.b", json{{"Payload", "b"}}.dump());
    store->Succeed("chips.a", json{{"Payload", "a1"}}.dump());
    store->Fail("chips.a");
    EXPECT_THAT(events, ElementsAre("complete 3 b", "complete 1 a1", "cancel 4"))
        << "answers of one product come back in the order their purchases started";
}

TEST_F(AppPurchaseTest, AStoreAnswerThatNoJournalEntryHoldsIsNeitherReportedNorConsumed) {
    StoreReady({"chips.a", "chips.b"});
    EXPECT_EQ(store->Succeed("chips.a", json{{"Payload", "redelivered"}}.dump()), PurchaseProcessing::Pending);
    EXPECT_TRUE(events.empty());
    EXPECT_THAT(logged, ElementsAre("------> AppPurchase: no journal entry holds the purchase t-1 of chips.a; it stays unfinished"));

    ASSERT_EQ(Buy("chips.a"), 1);
    // An entry is open, but for chips.a. Taking it for this answer would credit the wrong product
    // and leave the real answer without an entry.
    EXPECT_EQ(store->Succeed("chips.b"), PurchaseProcessing::Pending);
    EXPECT_TRUE(events.empty()) << "number 1 waits for the answer of its own product";
    store->Succeed("chips.a");
    // The receipt was empty, so the text ends with the blank that stands before the payload.
    EXPECT_THAT(events, ElementsAre("complete 1 "));
    EXPECT_EQ(store->Succeed("chips.a", "", "t-x"), PurchaseProcessing::Pending) << "a second answer without a purchase";
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(store->confirmed.empty());
}

TEST_F(AppPurchaseTest, AnAnswerWithoutAStoreTransactionIdStaysWithTheStore) {
    StoreReady({"chips.a"});
    ASSERT_EQ(Buy("chips.a"), 1);
    // Deliver is needed here because Succeed would fill in an id. Without one the store could not
    // be told later which purchase to finish, so the entry stays open and nothing is reported.
    EXPECT_EQ(store->Deliver({"chips.a", true, json{{"Payload", "p"}}.dump(), ""}), PurchaseProcessing::Pending);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(PurchaseJournal::Entries().size(), 1u);
}

TEST_F(AppPurchaseTest, AFailedInitialisationIsLoggedAndTheEarlierStoreStaysInUse) {
    StoreReady({"chips.a"});
    store->FailInitialization();
    EXPECT_THAT(logged, ElementsAre("-!!!!!!-> OnInitializeFailed AppUnknown"));
    EXPECT_EQ(Buy("chips.a"), 1);
}

TEST_F(AppPurchaseTest, OneComponentLivesAndNothingReachesItOnceDestroyed) {
    const Engine::Ref<AppPurchase> second = MakeAppPurchase();
    EXPECT_EQ(second.Get(), nullptr) << "a second copy destroys itself";
    EXPECT_EQ(AppPurchase::Instance(), appPurchase.Get());

    StoreReady({"chips.a"});
    ASSERT_EQ(store->configurations.size(), 1u) << "only the first copy listens to the loads";
    ASSERT_EQ(Buy("chips.a"), 1);
    Engine::Object::DestroyImmediate(appPurchase->GetGameObject());
    EXPECT_EQ(AppPurchase::Instance(), nullptr);
    EXPECT_FALSE(store->HasListener()) << "the store drops answers for it";
    // All four modules load once more after the destruction, so a single subscription left behind
    // would show up as a second configuration.
    shop->Initialize();
    quest->Initialize();
    piggyBankService->piggy = Piggy("piggy");
    piggyBank->Initialize();
    promotion->Initialize();
    EXPECT_EQ(store->configurations.size(), 1u) << "it stopped listening to the loads";
}

TEST_F(AppPurchaseTest, EveryPurchaseIsInTheJournalBeforeTheStoreStartsIt) {
    // Saved before the purchase, because the entry records the account that is signed in when the
    // purchase starts.
    Com::Ombrix::Storage::StorageManager::Save(Com::Ombrix::Storage::StorageKey::AccountId, 8);
    StoreReady({"chips.a"});
    ASSERT_TRUE(shop->PurchaseItem(1));
    ASSERT_EQ(store->journalAtStart.size(), 1u);
    ASSERT_EQ(store->journalAtStart[0].size(), 1u);
    // Taken from the snapshot made inside InitiatePurchase. Its Id finds the same entry again
    // after the answer has filled it in.
    const JournalEntry written = store->journalAtStart[0][0];
    EXPECT_EQ(written.Module, "Shop");
    EXPECT_EQ(written.ItemId, 1);
    EXPECT_EQ(written.AccountId, 8);
    EXPECT_EQ(written.ProductId, "chips.a");
    EXPECT_TRUE(written.StoreTransactionId.empty());
    EXPECT_TRUE(written.Receipt.empty());

    store->Succeed("chips.a", Receipt("order-1"), "t-1");
    const auto answered = PurchaseJournal::Find(written.Id);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->StoreTransactionId, "t-1");
    EXPECT_EQ(answered->Receipt, "order-1");
    EXPECT_THAT(shopService->Payloads(), ElementsAre("order-1"));
    EXPECT_TRUE(store->confirmed.empty()) << "told only once the receipt is taken";
    shopService->Answer(0, 200);
    EXPECT_THAT(store->confirmed, ElementsAre("t-1"));
    // A closed entry may stay in the journal until the store delivers the purchase again, so the
    // check is for receipts still to be sent and not for an empty journal.
    EXPECT_THAT(ToSend(), IsEmpty());
}

TEST_F(AppPurchaseTest, TwoPurchasesOfOnePackAreMatchedAndFinishedByTheirOwnTransactionIds) {
    StoreReady({"chips.a"});
    ASSERT_TRUE(shop->PurchaseItem(1));
    ASSERT_TRUE(shop->PurchaseItem(1));
    store->Succeed("chips.a", Receipt("order-1"), "t-1");
    store->Succeed("chips.a", Receipt("order-2"), "t-2");
    EXPECT_THAT(events, ElementsAre("complete 1 order-1", "complete 2 order-2"));
    EXPECT_THAT(shopService->Payloads(), ElementsAre("order-1", "order-2")) << "both receipts are sent";

    // Answered in reverse: index 1 is the request for order-2, so only t-2 may be confirmed while
    // order-1 stays open.
    shopService->Answer(1, 200);
    EXPECT_THAT(store->confirmed, ElementsAre("t-2")) << "the second purchase finishes only itself";
    store->Ready();
    // The entry is recognised by t-1 and its first request is still unanswered, so the delivery
    // causes no third request and no confirmation.
    EXPECT_EQ(store->Succeed("chips.a", Receipt("order-1"), "t-1"), PurchaseProcessing::Pending)
        << "delivered again with its receipt still on its way";
    EXPECT_EQ(shopService->buys.size(), 2u);
    shopService->Answer(0, 200);
    EXPECT_THAT(store->confirmed, ElementsAre("t-2", "t-1"));
    EXPECT_EQ(resentTaken, 0) << "both were sent as the player bought them";
    EXPECT_THAT(ToSend(), IsEmpty());
}

TEST_F(AppPurchaseTest, APurchaseChargedBeforeAKillIsSentAtEachStartUntilTakenAndNeverConsumedUnsent) {
    SignIn(8);
    StoreReady({"chips.a"});
    ASSERT_TRUE(shop->PurchaseItem(1));

    // Killed before the store's answer came; the store delivers the purchase at the next start.
    Restart(8);
    store->Ready();
    // The entry written before the kill had no transaction id yet. The delivery fills it in and is
    // reported as number 0, and the shop sends the receipt from there.
    EXPECT_EQ(store->Succeed("chips.a", Receipt("order-9"), "t-9"), PurchaseProcessing::Pending);
    EXPECT_THAT(events, ElementsAre("complete 0 order-9"));
    EXPECT_THAT(shopService->Payloads(), ElementsAre("order-9"));
    // A refusal leaves the entry open with its receipt, so it can be sent again at the next start,
    // and the store is not told to finish.
    shopService->Answer(0, 503);
    EXPECT_TRUE(store->confirmed.empty());

    Restart(8);
    // The receipt is in the journal by now, so the sign-in sends it before the store is even
    // ready. The delivery that follows finds that request under way and adds no other.
    EXPECT_THAT(shopService->Payloads(), ElementsAre("order-9", "order-9")) << "sent again at the sign-in";
    store->Ready();
    EXPECT_EQ(store->Succeed("chips.a", Receipt("order-9"), "t-9"), PurchaseProcessing::Pending);
    EXPECT_EQ(shopService->buys.size(), 2u) << "its receipt is on its way already";
    shopService->Answer(1, 200);
    EXPECT_THAT(store->confirmed, ElementsAre("t-9"));
    EXPECT_THAT(ToSend(), IsEmpty());
}

TEST_F(AppPurchaseTest, TwoPurchasesOfOnePackChargedBeforeAKillTakeAnEntryEach) {
    SignIn(8);
    StoreReady({"chips.a"});
    ASSERT_TRUE(shop->PurchaseItem(1));
    ASSERT_TRUE(shop->PurchaseItem(1));

    // Two open entries without a transaction id now wait for chips.a. Each answer has to claim one
    // that is still free; if t-2 landed on the entry of t-1, a receipt would be lost.
    Restart(8);
    store->Ready();
    store->Succeed("chips.a", Receipt("order-1"), "t-1");
    store->Succeed("chips.a", Receipt("order-2"), "t-2");
    EXPECT_THAT(events, ElementsAre("complete 0 order-1", "complete 0 order-2"));
    EXPECT_THAT(shopService->Payloads(), ElementsAre("order-1", "order-2"));
    // A set, because the order of the entries does not matter. Two different ids in it show that
    // neither answer overwrote the other.
    std::set<std::string> journalled;
    for (const auto& entry : PurchaseJournal::Entries()) journalled.insert(entry.StoreTransactionId);
    EXPECT_THAT(journalled, ElementsAre("t-1", "t-2"));

    shopService->Answer(1, 200);
    shopService->Answer(0, 200);
    EXPECT_THAT(store->confirmed, ElementsAre("t-2", "t-1"));
    // Each receipt was sent just once, yet both count as sent again, because they were bought
    // before the restart.
    EXPECT_EQ(resentTaken, 2);
    EXPECT_THAT(ToSend(), IsEmpty());
}

TEST_F(AppPurchaseTest, AReceiptIsSentOnlyWhileItsOwnAccountIsSignedIn) {
    SignIn(8);
    StoreReady({"chips.a"});
    ASSERT_TRUE(shop->PurchaseItem(1));
    store->Succeed("chips.a", Receipt("order-1"), "t-1");
    // Refused, so the receipt stays open and is due at the next sign-in of account 8.
    shopService->Answer(0, 600);

    // Account 9 signs in twice, first in the same run and then after a restart. Neither may send
    // the receipt, as the request would go out in the session of an account that did not buy the
    // pack.
    SignIn(9);
    EXPECT_EQ(shopService->buys.size(), 1u);
    Restart(9);
    store->Ready();
    EXPECT_EQ(store->Succeed("chips.a", Receipt("order-1"), "t-1"), PurchaseProcessing::Pending);
    EXPECT_EQ(shopService->buys.size(), 1u) << "delivered again under another account: not sent";

    // Back under its own account, the receipt goes out during the sign-in without a new delivery.
    // The store is ready at this point, so the 200 can be followed by the confirmation at once.
    SignIn(8);
    EXPECT_THAT(shopService->Payloads(), ElementsAre("order-1", "order-1"));
    shopService->Answer(1, 200);
    EXPECT_THAT(store->confirmed, ElementsAre("t-1"));
}

TEST_F(AppPurchaseTest, AReceiptTakenBeforeTheStoreIsReadyIsFinishedWhenTheStoreDeliversItAgain) {
    SignIn(8);
    StoreReady({"chips.a"});
    ASSERT_TRUE(shop->PurchaseItem(1));
    store->Succeed("chips.a", Receipt("order-1"), "t-1");
    shopService->Answer(0, 500);

    Restart(8);
    // The sign-in inside Restart sent the receipt again, and this answers it. The restarted
    // component has no store to confirm to yet, so the journal has to remember that the receipt
    // was taken.
    shopService->Answer(1, 200);
    EXPECT_TRUE(store->confirmed.empty()) << "no store yet";
    store->Ready();
    // Complete lets the store finish the purchase through the return value, without a separate
    // confirmation. The closed entry has then done its work and leaves the journal, with no event
    // and no further request.
    EXPECT_EQ(store->Succeed("chips.a", Receipt("order-1"), "t-1"), PurchaseProcessing::Complete);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(shopService->buys.size(), 2u);
    EXPECT_TRUE(PurchaseJournal::Entries().empty());
}

TEST_F(AppPurchaseTest, OnlyAFailureThatChargedNothingLetsItsEntryGo) {
    using Platform::StorePurchaseFailure;
    StoreReady({"chips.a"});
    const struct {
        StorePurchaseFailure reason;
        bool kept;
    } cases[] = {{StorePurchaseFailure::Cancelled, false},
                 {StorePurchaseFailure::Declined, false},
                 {StorePurchaseFailure::ProductUnavailable, false},
                 {StorePurchaseFailure::Duplicate, true},
                 {StorePurchaseFailure::Unknown, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        // A kept entry of the case before would spoil the count, so the journal is emptied for
        // each case. The purchase numbers are not reset and run from 1 to 5.
        PurchaseJournal::Save({});
        events.clear();
        const int number = Buy("chips.a");
        store->Fail("chips.a", c.reason);
        EXPECT_THAT(events, ElementsAre("cancel " + std::to_string(number)));
        EXPECT_EQ(PurchaseJournal::Entries().size(), c.kept ? 1u : 0u);
    }
    // The journal still holds the entry of the last case, Unknown. Its cancel was already reported
    // under 5, so the late success matches the entry but comes as number 0.
    EXPECT_EQ(store->Succeed("chips.a", Receipt("order-5"), "t-5"), PurchaseProcessing::Pending);
    EXPECT_THAT(events, ElementsAre("cancel 5", "complete 0 order-5")) << "charged after all: reported for its module";
}

TEST_F(AppPurchaseTest, AReceiptWhoseRequestDiedWithItsSessionIsSentAgainAtTheNextSignIn) {
    SignIn(8);
    StoreReady({"chips.a"});
    ASSERT_TRUE(shop->PurchaseItem(1));
    store->Succeed("chips.a", Receipt("order-1"), "t-1");
    ASSERT_EQ(shopService->buys.size(), 1u);

    // Signed out with the request unanswered: its reply is never handed over.
    SignIn(8);
    EXPECT_THAT(shopService->Payloads(), ElementsAre("order-1", "order-1"));
    EXPECT_EQ(resentTaken, 0);
    shopService->Answer(1, 200);
    EXPECT_THAT(store->confirmed, ElementsAre("t-1"));
    EXPECT_EQ(resentTaken, 1) << "the chip total is asked for: its push may have found no game connection";
    EXPECT_THAT(ToSend(), IsEmpty());
}

TEST_F(AppPurchaseTest, AnAcknowledgementTheStoreNeverHeardIsGivenWhenItDeliversThePurchaseAgain) {
    SignIn(8);
    StoreReady({"chips.a"});
    ASSERT_TRUE(shop->PurchaseItem(1));
    store->Succeed("chips.a", Receipt("order-1"), "t-1");
    // The 200 closes the entry and confirms t-1, but the entry stays in the journal. Without it
    // the next delivery would look like an unknown purchase and remain pending.
    shopService->Answer(0, 200);
    EXPECT_THAT(store->confirmed, ElementsAre("t-1"));

    // Killed before the acknowledgement reached the store.
    Restart(8);
    store->Ready();
    // The entry is found by t-1 and is already closed, so the delivery is answered with Complete
    // and nothing is reported. The entry is dropped with this answer.
    EXPECT_EQ(store->Succeed("chips.a", Receipt("order-1"), "t-1"), PurchaseProcessing::Complete);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(shopService->buys.size(), 1u) << "a taken receipt is not sent again";
    EXPECT_TRUE(PurchaseJournal::Entries().empty());
}

} // namespace

