/*
 * Follows paid purchases across restarts for the shop, promotion and piggy bank modules. The buy
 * request is made to fail, NextStart() rebuilds the store component and restarts the modules, and
 * the tests compare what the server received, what the store still holds as pending and which
 * events the modules raised. The fake server and the in-memory store live through a restart, so
 * request counts and consumed products add up over a test, while the events list is emptied at
 * each NextStart().
 */
#include "tests/screens/shop/ShopScene.h"

#include "core/config/GameConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using json = nlohmann::json;

// The marker "(none)" keeps a field that was not sent apart from one sent empty.
std::string Field(const FakeRestServer::Request& request, const std::string& name) {
    const auto found = request.form.find(name);
    return found == request.form.end() ? "(none)" : found->second;
}

// The purchase modules on the store stand-in: a paid purchase whose buy request is lost stays in
// the journal and with the store, and the next start sends its receipt once.
class PurchaseRecoveryTest : public ShopScene {
protected:
    PurchaseRecoveryTest() {
        Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(
            std::make_shared<Com::Ombrix::Config::GameConfig::BaseFeaturesConfig>());
        PurchaseModules();
        // The loads are answered before Start() sends them. The product ids and the ids 1 and 4
        // must agree with the table in Modules().
        Answer("GET", "shop/item", 200,
               json::array({{{"id", 1}, {"credit", 1000}, {"price", 1.99}, {"currency", "EUR"}, {"image", "p.png"},
                             {"link", nullptr}, {"packageId", "chips.1"}}}));
        Answer("GET", "promotion", 200,
               json::array({{{"id", 4}, {"rate", 100}, {"title", "Offer"}, {"description", "More"}, {"image", ""},
                             {"displayType", 0}, {"location", "Shop"}, {"remainTime", 600}, {"link", nullptr},
                             {"credit", 1000}, {"total", 2000}, {"price", 2.99}, {"packageId", "promo.4"}}}));
        Answer("GET", "piggybank", 200,
               {{"id", 9}, {"amount", 500}, {"boostAmount", 500}, {"price", 4.99}, {"boostRemainTime", 0},
                {"packageId", "piggy.9"}, {"link", ""}, {"title", "Piggy"}, {"description", "Break it"},
                {"image", "pig.png"}, {"thumbnail", "pig-small.png"}});
        (void)shop->PaymentFailedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("shop failed"); });
        (void)shop->PurchasedItemHandler.Add([this](const void*, const Com::Ombrix::WebService::Shop::PurchaseItemArgs&) {
            // The event texts are a module name plus "failed" or "purchased"; the loop test builds
            // its expectation from Module::name, so both spellings must stay equal.
            events.push_back("shop purchased");
        });
        (void)promotion->PaymentFailedHandler.Add(
            [this](const void*, const Base::EventArgs&) { events.push_back("promotion failed"); });
        (void)promotion->PurchasedItemHandler.Add(
            [this](const void*, const Com::Ombrix::WebService::Promotion::PurchaseItemArgs&) {
                events.push_back("promotion purchased");
            });
        (void)piggyBank->PaymentFailedHandler.Add(
            [this](const void*, const Base::EventArgs&) { events.push_back("piggy bank failed"); });
        (void)piggyBank->PurchasedItemHandler.Add(
            [this](const void*, const Base::EventArgs&) { events.push_back("piggy bank purchased"); });
        Begin();
        Start();
    }
    ~PurchaseRecoveryTest() override { Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(nullptr); }

    void Start() {
        shop->Initialize();
        promotion->Initialize();
        piggyBank->Initialize();
        // A kept receipt is sent at the sign-in, alongside the loads: when its answer comes last, it
        // takes the bought offer or pot off the loaded list.
        ASSERT_TRUE(PumpUntil([this] {
            // If promotion 4 is resent and accepted after the list arrived, HasPromotion() turns
            // false again; the recorded event ends the wait in its place.
            const auto bought = [this](const char* event) { return std::find(events.begin(), events.end(), event) != events.end(); };
            return !shop->Packages().empty() && (promotion->HasPromotion() || bought("promotion purchased")) &&
                   (piggyBank->Piggy() != nullptr || bought("piggy bank purchased"));
        }));
        ASSERT_TRUE(AwaitStore());
        Settle();
    }
    // The player's restart: a fresh store component, the modules started again.
    void NextStart() {
        // The old component goes, with a frame to take effect, before the modules are disposed and
        // a new one is created; the store object itself stays and keeps its pending purchases.
        Engine::Object::Destroy(appPurchase->GetGameObject());
        loop.Step(0);
        shop->Dispose();
        promotion->Dispose();
        piggyBank->Dispose();
        appPurchase = Engine::GameObject::Create("AppPurchase")->AddComponent<Com::Ombrix::Payment::AppPurchase>();
        loop.Step(0);
        // Cleared before Start(), which reads the list: an old "promotion purchased" would end its
        // wait too soon.
        events.clear();
        Start();
    }

    struct Module {
        std::string name;
        std::string buyPath;
        std::string product;
        // Takes the fixture as an argument because Modules() is static and has no instance to
        // capture.
        std::function<void(PurchaseRecoveryTest&)> buy;
    };
    static std::vector<Module> Modules() {
        return {{"shop", "shop/item/1/buy", "chips.1", [](PurchaseRecoveryTest& t) { t.shop->PurchaseItem(1); }},
                {"promotion", "promotion/4/buy", "promo.4", [](PurchaseRecoveryTest& t) { t.promotion->PurchaseItem(4); }},
                {"piggy bank", "piggybank/buy", "piggy.9", [](PurchaseRecoveryTest& t) { t.piggyBank->Buy(); }}};
    }

    std::vector<std::string> events;
};

TEST_F(PurchaseRecoveryTest, EachModuleKeepsAPaidPurchaseUntilItsBuyRequestIsTakenAndSendsItOnce) {
    // One fixture serves the whole loop; the counts below still start at zero for each module
    // because the buy paths differ.
    for (const Module& m : Modules()) {
        SCOPED_TRACE(m.name);
        events.clear();
        Answer("POST", m.buyPath, 503);
        m.buy(*this);
        // The server logs a request before the client has handled the reply, so the wait is for
        // the event as well as the count.
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("POST", m.buyPath).size() == 1 && !events.empty(); }));
        EXPECT_THAT(events, ElementsAre(m.name + " failed")) << "a lost request is never reported as bought";
        EXPECT_THAT(store->Pending(), ElementsAre(m.product)) << "paid, and not finished with the store";

        // Changed before the restart, since the kept receipt goes out during Start().
        Answer("POST", m.buyPath, 200, "ok");
        NextStart();
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("POST", m.buyPath).size() == 2 && !events.empty(); }));
        Settle();
        EXPECT_THAT(events, ElementsAre(m.name + " purchased"));
        const auto sent = RequestsTo("POST", m.buyPath);
        EXPECT_EQ(Field(sent[1], "payload"), Field(sent[0], "payload")) << "the same receipt";
        EXPECT_TRUE(store->Pending().empty());
        // Consumed() still lists the products of earlier rounds, hence a count of this product and
        // not a size.
        EXPECT_EQ(std::count(store->Consumed().begin(), store->Consumed().end(), m.product), 1);

        NextStart();
        Settle();
        EXPECT_EQ(RequestsTo("POST", m.buyPath).size(), 2u) << "nothing is sent twice once taken";
    }
}

TEST_F(PurchaseRecoveryTest, TwoModulesPurchasesLostInOneRunAreBothSentOnTheNextStart) {
    Answer("POST", "shop/item/1/buy", 503);
    Answer("POST", "promotion/4/buy", 503);
    shop->PurchaseItem(1);
    // The shop's failure is in before the promotion purchase begins, so the second wait can expect
    // exactly two events.
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("POST", "shop/item/1/buy").size() == 1 && !events.empty(); }));
    promotion->PurchaseItem(4);
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("POST", "promotion/4/buy").size() == 1 && events.size() == 2; }));
    EXPECT_THAT(store->Pending(), UnorderedElementsAre("chips.1", "promo.4"));

    Answer("POST", "shop/item/1/buy", 200, "ok");
    Answer("POST", "promotion/4/buy", 200, "ok");
    NextStart();
    ASSERT_TRUE(PumpUntil([this] { return events.size() == 2; }));
    Settle();
    EXPECT_THAT(events, UnorderedElementsAre("shop purchased", "promotion purchased"));
    EXPECT_EQ(RequestsTo("POST", "shop/item/1/buy").size(), 2u);
    EXPECT_EQ(RequestsTo("POST", "promotion/4/buy").size(), 2u);
    EXPECT_TRUE(store->Pending().empty()) << "neither is finished before its receipt was taken";
    EXPECT_THAT(store->Consumed(), UnorderedElementsAre("chips.1", "promo.4"));
}

TEST_F(PurchaseRecoveryTest, ARefusedReceiptIsSentAtTwoMoreStartsThenGivenUpAndFinishedWithTheStore) {
    // A 400 stands for a refused receipt, where the tests above use 503 for a lost request.
    Answer("POST", "promotion/4/buy", 400);
    promotion->PurchaseItem(4);
    ASSERT_TRUE(PumpUntil([this] { return !events.empty(); }));
    EXPECT_THAT(events, ElementsAre("promotion failed"));
    EXPECT_THAT(store->Pending(), ElementsAre("promo.4")) << "refused: kept for two more starts";
    // The count includes the purchase itself: 1 request there, then 2 after the first restart and
    // 3 after the second.
    for (std::size_t sent = 2; sent <= 3; ++sent) {
        NextStart();
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("POST", "promotion/4/buy").size() == sent && !events.empty(); }));
        Settle();
        EXPECT_THAT(events, ElementsAre("promotion failed"));
    }
    // Two starts, so that a receipt dropped at one and picked up again at the next would show as a
    // fourth request.
    for (int start = 0; start < 2; ++start) {
        NextStart();
        Settle();
        EXPECT_EQ(RequestsTo("POST", "promotion/4/buy").size(), 3u) << "given up";
        EXPECT_TRUE(store->Pending().empty()) << "and finished with the store";
    }
}

} // namespace
