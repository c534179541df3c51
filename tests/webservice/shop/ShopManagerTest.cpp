/*
 * Plays shop scenarios end to end: a fake REST server answers the package list and the buy
 * requests, and an in-memory store sells the packages. The fixture's handlers append a short text
 * to one shared list for each event raised by the shop or by the other three purchasing modules,
 * and the tests compare that list with the requests received and with what the store holds. A test
 * sets the server's answers first, then starts the module, acts, and waits for requests before it
 * checks. A purchase goes from the shop to the store, the store's receipt goes to the server, and
 * the server's reply decides between "purchased" and "failed".
 */
#include "webservice/meta/shop/ShopManager.h"

#include "tests/webservice/shop/StoreHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::Payment::PurchaseCancelledArgs;
using Com::Ombrix::Payment::PurchaseCompletedArgs;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Shop::IShopService;
using Com::Ombrix::WebService::Shop::PurchaseItemArgs;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

// The credit follows from the id, so Package(2, "chips.b") carries 2000 credits. The price is a
// positive number, which a package needs before it can be bought.
json Package(int id, const std::string& packageId) {
    return {{"id", id},         {"credit", id * 1000}, {"price", 1.99}, {"currency", "EUR"},
            {"image", "p.png"}, {"link", nullptr},     {"packageId", packageId}};
}

// An absent field reads as "(none)", which keeps it apart from a field that was sent with an empty
// value.
std::string Field(const FakeRestServer::Request& request, const std::string& name) {
    const auto found = request.form.find(name);
    return found == request.form.end() ? "(none)" : found->second;
}

class ShopManagerTest : public Testing::StoreHarness {
protected:
    // The list answer is set before a test can start the module. Its ids run 2, 1, so a list
    // sorted by id would differ from one kept in server order. Each module's failure gets its own
    // text, which shows who acted on a store answer.
    ShopManagerTest() {
        Answer("GET", "shop/item", 200, json::array({Package(2, "chips.b"), Package(1, "chips.a")}));
        (void)shop->LoadPackageCompleteHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("loaded"); });
        (void)shop->PurchasedItemHandler.Add(
            [this](const void*, const PurchaseItemArgs& e) { events.push_back("purchased " + std::to_string(e.ItemId)); });
        (void)shop->PaymentFailedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("failed"); });
        (void)promotion->PaymentFailedHandler.Add(
            [this](const void*, const Base::EventArgs&) { events.push_back("promotion failed"); });
        (void)piggyBank->PaymentFailedHandler.Add(
            [this](const void*, const Base::EventArgs&) { events.push_back("piggy bank failed"); });
        (void)quest->PaymentFailedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("quest failed"); });
    }

    // Returns with the packages loaded and the store ready to sell. The "loaded" of this first
    // load is cleared, so a test's expected events begin after it.
    void Start() {
        shop->Initialize();
        AwaitStore();
        events.clear();
    }

    std::vector<int> PackageIds() const {
        std::vector<int> ids;
        for (const auto& package : shop->Packages()) ids.push_back(package.Id);
        return ids;
    }

    // Texts in the order the events were raised, across all four modules.
    std::vector<std::string> events;
};

// Three loads run here, but Start clears the first announcement. The two left belong to the 404
// and to the empty array, so a failed load is announced too, and it empties the list rather than
// keeping the old packages.
TEST_F(ShopManagerTest, EveryLoadReplacesThePackagesInServerOrderAndIsAnnounced) {
    Start();
    EXPECT_THAT(PackageIds(), ElementsAre(2, 1));
    EXPECT_EQ(shop->Packages()[0].PackageId, "chips.b");

    Answer("GET", "shop/item", 404);
    // A changed VIP status is what triggers the reload. The count of 2 includes the load made by
    // Start.
    credit->VipStatusUpdate(true);
    AwaitRequests("shop/item", 2);
    EXPECT_TRUE(PackageIds().empty());

    Answer("GET", "shop/item", 200, json::array());
    credit->VipStatusUpdate(false);
    AwaitRequests("shop/item", 3);
    EXPECT_TRUE(PackageIds().empty());
    EXPECT_THAT(events, ElementsAre("loaded", "loaded"));
}

TEST_F(ShopManagerTest, ABoughtPackageHandsItsReceiptOverAndARefusedReceiptFailsThePurchase) {
    Start();
    Answer("POST", "shop/item/2/buy", 400);
    shop->PurchaseItem(2);
    AwaitRequests("shop/item/2/buy", 1);
    EXPECT_THAT(events, ElementsAre("failed")) << "never reported as bought";
    EXPECT_THAT(store->Pending(), ElementsAre("chips.b")) << "refused: kept to be sent at the next starts";
    EXPECT_TRUE(store->Consumed().empty());

    const auto sent = RequestsTo("/v1/shop/item/2/buy");
    ASSERT_EQ(sent.size(), 1u);
    // Compared as text: the first order for package 2 is
    // {"orderId":"order-1","productId":"chips.b"}.
    EXPECT_EQ(Field(sent[0], "payload"), Order(1, "chips.b"));
    EXPECT_EQ(Field(sent[0], "store"), "1");
    EXPECT_EQ(Field(sent[0], "toAccountId"), "(none)");
}

// Both purchases take the same package, so an account left over from the gift would show up in the
// second request. The events do not tell the two apart; only the form fields do.
TEST_F(ShopManagerTest, AGiftNamesItsAccountOnlyInItsOwnRequest) {
    Start();
    Answer("POST", "shop/item/1/buy", 200, "ok");
    shop->PurchaseOfferItem(1, 77);
    AwaitRequests("shop/item/1/buy", 1);
    shop->PurchaseItem(1);
    AwaitRequests("shop/item/1/buy", 2);
    const auto sent = RequestsTo("/v1/shop/item/1/buy");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Field(sent[0], "toAccountId"), "77");
    EXPECT_EQ(Field(sent[1], "toAccountId"), "(none)");
    EXPECT_EQ(Field(sent[1], "payload"), Order(2, "chips.a"));
    EXPECT_THAT(events, ElementsAre("purchased 1", "purchased 1"));
}

// Answers from the store component reach all four modules, and each has to compare the purchase
// number with its own. Number 7 belongs to no module here, and number 1 belonged to the cancelled
// purchase.
TEST_F(ShopManagerTest, OnlyTheModuleHoldingTheNumberActsOnAStoreAnswer) {
    Start();
    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Cancelled);
    shop->PurchaseItem(2);
    ASSERT_TRUE(PumpUntil([this] { return !events.empty(); }));
    // The wait above ends at the first event. Settling gives a wrong second one the time to
    // arrive.
    Settle();
    EXPECT_THAT(events, ElementsAre("failed")) << "the other purchasing modules hold other numbers";
    EXPECT_TRUE(RequestsTo("/v1/shop/item/2/buy").empty());

    events.clear();
    appPurchase->BuyCompleteHandler.Raise(appPurchase.Get(), PurchaseCompletedArgs(7, "someone else's"));
    appPurchase->BuyCancelHandler.Raise(appPurchase.Get(), PurchaseCancelledArgs(7));
    appPurchase->BuyCompleteHandler.Raise(appPurchase.Get(), PurchaseCompletedArgs(1, "late"));
    Settle();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(RequestsTo("/v1/shop/item/2/buy").empty()) << "its purchase already ended";
}

// Number 0 matches every module while none has bought anything. A completion with it must send no
// buy request, while a cancel with it is reported by all four.
TEST_F(ShopManagerTest, AnAnswerBeforeAnyPurchaseOfTheRunBuysNothingButFailsEveryModule) {
    Answer("GET", "promotion", 200, json::array());
    Answer("GET", "piggybank", 404);
    Answer("GET", "quest/boost/time", 404);
    Answer("GET", "quest/boost", 200, json::array());
    Answer("GET", "quest/game", 200, json::array());
    Start();
    promotion->Initialize();
    piggyBank->Initialize();
    quest->Initialize();
    AwaitRequests("piggybank", 1);
    AwaitRequests("quest/boost", 1);
    AwaitRequests("quest/game", 1);
    // Not cleared again between the two answers, so the final list also shows that the completion
    // raised no event.
    events.clear();
    appPurchase->BuyCompleteHandler.Raise(appPurchase.Get(), PurchaseCompletedArgs(0, "redelivered"));
    Settle();
    for (const auto& request : server.Requests()) EXPECT_EQ(request.method, "GET") << "no buy request: " << request.path;
    appPurchase->BuyCancelHandler.Raise(appPurchase.Get(), PurchaseCancelledArgs(0));
    // Checked without pumping, since the handlers run inside Raise. The order is that in which the
    // modules were started.
    EXPECT_THAT(events, ElementsAre("failed", "promotion failed", "piggy bank failed", "quest failed"));
}

TEST_F(ShopManagerTest, AVipChangeWhileBuyingReloadsThePackagesAndKeepsThePurchase) {
    Start();
    Answer("POST", "shop/item/2/buy", 200, "ok");
    shop->PurchaseItem(2);
    // Set after the purchase has begun, so the reload removes package 2 while its receipt is still
    // on its way.
    Answer("GET", "shop/item", 200, json::array({Package(5, "chips.vip")}));
    credit->VipStatusUpdate(true);
    AwaitRequests("shop/item/2/buy", 1);
    AwaitRequests("shop/item", 2);
    EXPECT_THAT(PackageIds(), ElementsAre(5));
    // The list reply and the buy reply are independent, so either may land first.
    EXPECT_THAT(events, testing::UnorderedElementsAre("loaded", "purchased 2"));
    EXPECT_EQ(Field(RequestsTo("/v1/shop/item/2/buy")[0], "payload"), Order(1, "chips.b"));
    EXPECT_THAT(TakeAnalytics(), ElementsAre("shop_select_item_b", "checkout_started"))
        << "a package no longer on sale reports no completion";
}

// With no package found, the selection is reported without a suffix, as "shop_select_item" instead
// of "shop_select_item_b", and with a price of -1.
TEST_F(ShopManagerTest, APackageNotOnSaleStartsNoPurchase) {
    Start();
    shop->PurchaseItem(99);
    Settle();
    EXPECT_THAT(logged, ElementsAre("-!!!!!!-> packageId is null"));
    EXPECT_TRUE(store->Purchases().empty());
    EXPECT_TRUE(events.empty()) << "no event follows a purchase that did not start";
    EXPECT_THAT(TakeAnalytics(), ElementsAre("shop_select_item", "checkout_started")) << "the selection is still reported";
    ASSERT_EQ(attribution->Events().size(), 1u);
    EXPECT_EQ(attribution->Events()[0].Values.front(), (std::pair<std::string, std::string>("af_price", "-1")));
}

// Each Take call returns only what was reported since the one before, so every expectation covers
// a single step. Selection and checkout are reported inside the purchase call itself, before any
// pumping; completion waits for the server's acceptance.
TEST_F(ShopManagerTest, APurchaseReportsItsSelectionAndItsAnsweredBuyAGiftAlsoItsOffer) {
    Start();
    Answer("POST", "shop/item/2/buy", 400);
    Answer("POST", "shop/item/1/buy", 200, "ok");
    shop->PurchaseItem(2);
    EXPECT_THAT(TakeAnalytics(), ElementsAre("shop_select_item_b", "checkout_started"));
    EXPECT_THAT(TakeAttributions(), ElementsAre("af_initiated_checkout"));
    AwaitRequests("shop/item/2/buy", 1);
    EXPECT_THAT(TakeAnalytics(), testing::IsEmpty()) << "a refused receipt completes nothing";
    EXPECT_THAT(TakeAttributions(), testing::IsEmpty());

    shop->PurchaseOfferItem(1, 77);
    AwaitRequests("shop/item/1/buy", 1);
    EXPECT_THAT(TakeAnalytics(), ElementsAre("shop_select_item_a", "checkout_started", "chat_offer_complete_1",
                                             "shop_complete_a"));

    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Cancelled);
    shop->PurchaseItem(1);
    // By now the list holds "failed" and "purchased 1" from the earlier steps. Waiting for a
    // non-empty list would end at once, so the last entry is checked instead.
    ASSERT_TRUE(PumpUntil([this] { return !events.empty() && events.back() == "failed"; }));
    Settle();
    EXPECT_THAT(TakeAnalytics(), ElementsAre("shop_select_item_a", "checkout_started")) << "a cancel completes nothing";
}

// The in-memory store object lives through the restart and carries the unfinished purchase across
// it. A receipt leaves the pending list only once the server has accepted it.
TEST_F(ShopManagerTest, ALostBuyRequestKeepsThePurchaseWithTheStoreAndTheNextStartSendsItOnce) {
    Start();
    Answer("POST", "shop/item/1/buy", 503);
    shop->PurchaseOfferItem(1, 77);
    AwaitRequests("shop/item/1/buy", 1);
    EXPECT_THAT(events, ElementsAre("failed"));
    EXPECT_THAT(store->Pending(), ElementsAre("chips.a")) << "paid, and not finished with the store";
    EXPECT_TRUE(store->Consumed().empty());
    // Another list load initialises the store again, which delivers the purchase again: it waits.
    credit->VipStatusUpdate(true);
    AwaitRequests("shop/item", 2);
    AwaitStore();
    EXPECT_EQ(RequestsTo("/v1/shop/item/1/buy").size(), 1u);

    // The next start: a fresh store component; the module starts again.
    Engine::Object::Destroy(appPurchase->GetGameObject());
    loop.Step(0);
    // The same shop object is disposed and initialised again, after the old store component is
    // gone and before the new one delivers anything.
    shop->Dispose();
    appPurchase = Engine::GameObject::Create("AppPurchase")->AddComponent<Com::Ombrix::Payment::AppPurchase>();
    loop.Step(0);
    events.clear();
    Answer("POST", "shop/item/1/buy", 200, "ok");
    shop->Initialize();
    // Counts run over the whole test: the first request is the one answered 503, the second is the
    // one sent again.
    AwaitRequests("shop/item/1/buy", 2);
    // The kept receipt is sent at the start, beside the list load: the two replies land in either order.
    EXPECT_THAT(events, testing::UnorderedElementsAre("loaded", "purchased 1"));
    EXPECT_THAT(store->Consumed(), ElementsAre("chips.a"));
    EXPECT_TRUE(store->Pending().empty());
    const auto sent = RequestsTo("/v1/shop/item/1/buy");
    EXPECT_EQ(Field(sent[1], "payload"), Field(sent[0], "payload"));
    EXPECT_EQ(Field(sent[1], "toAccountId"), "77") << "the gift keeps its account";

    shop->Initialize();
    // The fourth list load: one from Start, one from the VIP change and one from each of the two
    // later calls to Initialize.
    AwaitRequests("shop/item", 4);
    AwaitStore();
    EXPECT_EQ(RequestsTo("/v1/shop/item/1/buy").size(), 2u) << "nothing is sent twice once taken";
}

// The package is in the list, unlike an unknown id, but a price of -1 marks it as not yet priced
// and the store is never asked.
TEST_F(ShopManagerTest, APackageWhosePriceHasNotLoadedStartsNoPurchase) {
    json unpriced = Package(3, "chips.c");
    unpriced["price"] = -1;
    Answer("GET", "shop/item", 200, json::array({unpriced}));
    Start();
    shop->PurchaseItem(3);
    Settle();
    EXPECT_TRUE(store->Purchases().empty());
    EXPECT_TRUE(events.empty());
}

// Calls the service directly, without the shop module. The account comes first in the query, and
// appId and version follow in both forms of the call.
TEST_F(ShopManagerTest, TheWebPaymentOfAPackageNamesTheReceivingAccountOnlyWhenGiven) {
    const auto service = container->Build<IShopService>();
    const auto gift = LoadPayment("shop/item/3/be2bill",
                                  [&](WSManager::Action done) { service->LoadBe2billInfo(3, 77, std::move(done)); });
    ASSERT_TRUE(gift.info);
    EXPECT_EQ(gift.info->OrderId(), "o-77");
    // The form carries the amount as the number 499, and it is read as text.
    EXPECT_EQ(gift.info->Amount(), "499");
    EXPECT_EQ(gift.request.method, "GET");
    EXPECT_EQ(gift.request.target, "/v1/shop/item/3/be2bill?toAccountId=77&appId=9&version=1.2.3");

    const auto own = LoadPayment("shop/item/3/be2bill",
                                 [&](WSManager::Action done) { service->LoadBe2billInfo(3, std::move(done)); });
    ASSERT_TRUE(own.info);
    EXPECT_EQ(own.info->Hash(), "ab12");
    EXPECT_EQ(own.request.target, "/v1/shop/item/3/be2bill?appId=9&version=1.2.3");
}

// The purchase is begun before Dispose and completes after it, so the receipt finds no listener
// and stays pending until the next start.
TEST_F(ShopManagerTest, DisposeEmptiesThePackagesAndStopsListening) {
    Start();
    shop->PurchaseItem(2);
    shop->Dispose();
    EXPECT_TRUE(PackageIds().empty());
    // The store must have finished the purchase first; otherwise the checks for silence below
    // would pass before there was anything to react to.
    ASSERT_TRUE(PumpUntil([this] { return !store->Pending().empty(); }));
    credit->VipStatusUpdate(true);
    Settle();
    EXPECT_TRUE(RequestsTo("/v1/shop/item/2/buy").empty());
    EXPECT_EQ(RequestsTo("/v1/shop/item").size(), 1u);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(store->Consumed().empty()) << "paid: kept for the next sign-in";

    Answer("POST", "shop/item/2/buy", 200, "ok");
    shop->Initialize();
    shop->Initialize();
    // One load before Dispose and one for each Initialize make three. Package 1 has to be back in
    // the list before it can be bought below.
    AwaitRequests("shop/item", 3);
    AwaitRequests("shop/item/2/buy", 1);
    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Declined);
    shop->PurchaseItem(1);
    // Four events are due: two loads, the kept purchase and the declined one. Settling afterwards
    // would reveal a fifth from a doubled listener.
    ASSERT_TRUE(PumpUntil([this] { return events.size() >= 4; }));
    Settle();
    EXPECT_THAT(events, testing::UnorderedElementsAre("loaded", "loaded", "purchased 2", "failed"))
        << "a second start listens once and sends the kept receipt once";
    EXPECT_EQ(RequestsTo("/v1/shop/item/2/buy").size(), 1u);
}

} // namespace
