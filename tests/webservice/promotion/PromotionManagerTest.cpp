/*
 * Runs the promotion module against a fake REST server and a fake store, checking how a reply is
 * split into shop offers, popup offers and one special, and how time, pushes, purchases, VIP
 * changes and sign-out alter them. The fixture turns the module's events into short strings in one
 * shared vector, so a test can assert what was raised and in what order. Tests set the server's
 * reply first, then call the module, then wait for the request count to grow before reading the
 * lists. Tests that care about later events clear the vector after the first load.
 */
#include "webservice/promotion/PromotionManager.h"

#include "tests/webservice/shop/StoreHarness.h"

#include "core/storage/StorageManager.h"
#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Promotion::IPromotionService;
using Com::Ombrix::WebService::Promotion::CheckAvailableArgs;
using Com::Ombrix::WebService::Promotion::PromotionEventArgs;
using Com::Ombrix::WebService::Promotion::PromotionManager;
using Com::Ombrix::WebService::Promotion::PromotionPackage;
using Com::Ombrix::WebService::Promotion::PurchaseItemArgs;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

// The numbers go into the reply's displayType as they stand, so their values matter, not just
// their order.
enum Display { Shop = 0, Popup = 1 };

// Builds one complete offer record; the tests for bad records start from it and spoil a single
// key. The package id follows from the id, so offer 3 is sold as promo.3. The null description and
// link are valid input.
json Offer(int id, Display display, const std::string& location, long long remainTime = 60, int rate = 10) {
    return {{"id", id},
            {"rate", rate},
            {"title", "Offer " + std::to_string(id)},
            {"description", nullptr},
            {"image", "o.png"},
            {"displayType", static_cast<int>(display)},
            {"location", location},
            {"remainTime", remainTime},
            {"link", nullptr},
            {"credit", 100},
            {"total", 150},
            {"price", 2.99},
            {"packageId", "promo." + std::to_string(id)}};
}

// Keeps the list's order, so an ElementsAre on the result checks the order as well as the members.
std::vector<int> Ids(const std::vector<PromotionManager::Package>& packages) {
    std::vector<int> ids;
    for (const auto& package : packages) ids.push_back(package->Id);
    return ids;
}

// Holds the event log and counts the promotion loads a test has waited for. The handlers capture
// this fixture and append to the log as the module raises its events.
class PromotionManagerTest : public Testing::StoreHarness {
protected:
    PromotionManagerTest() {
        // Gives a load that comes before the test's own route an empty list to read.
        Route(json::array());
        (void)promotion->LoadCompleteHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("loaded"); });
        (void)promotion->UpdatePromotionHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("updated"); });
        (void)promotion->HomePackageAvailableHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("home"); });
        (void)promotion->RemainTimeUpdateHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("tick"); });
        (void)promotion->RemovePromotionHandler.Add(
            [this](const void*, const PromotionEventArgs& e) { events.push_back("removed " + std::to_string(e.Id)); });
        (void)promotion->RemovePromotionPopupHandler.Add(
            [this](const void*, const PromotionEventArgs& e) { events.push_back("popup removed " + std::to_string(e.Id)); });
        (void)promotion->RemoveSpecialHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("special removed"); });
        (void)promotion->CheckAvailableHandler.Add([this](const void*, const CheckAvailableArgs& e) {
            // Records the id that was asked about together with the verdict, so two checks of one
            // offer can be told apart.
            events.push_back("available " + std::to_string(e.ItemId) + (e.IsAvailable ? " yes" : " no"));
        });
        (void)promotion->SeenHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("seen"); });
        (void)promotion->PurchasedItemHandler.Add(
            [this](const void*, const PurchaseItemArgs& e) { events.push_back("purchased " + std::to_string(e.ItemId)); });
        (void)promotion->PaymentFailedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("failed"); });
    }

    // GET promotion answers the full list, and the listed ids with `partial`.
    void Route(json full, int partialCode = 200, json partial = json::array()) {
        // The capture by value keeps both lists and the code alive after Route returns, since the
        // server calls this later. The presence of promotionIds in the query selects the answer;
        // partialCode has no effect on a full load, which gets 200.
        server.Route("GET", "/v1/promotion", [=](const FakeRestServer::Request& request) {
            const bool isPartial = request.query.contains("promotionIds");
            return FakeRestServer::Envelope(isPartial ? partialCode : 200, isPartial ? partial : full);
        });
    }

    // Signs in with the given full list and returns once that load was requested. It may be used
    // again after Dispose, because the load count carries on.
    void Start(json full) {
        Route(std::move(full));
        promotion->Initialize();
        // The awaited number is the total since the test began: 1 for the first start, 2 for the
        // next load, and so on. A load that no Start or Await accounts for would make a later wait
        // end too early.
        AwaitRequests("promotion", ++_loads);
    }
    void Await() { AwaitRequests("promotion", ++_loads); }

    std::vector<std::string> events;

private:
    // Promotion loads waited for so far, full and partial alike.
    std::size_t _loads = 0;
};

// Rates decide the special. Offer 4 takes the place with rate 5, offer 5 beats it with 9, offer 6
// only equals 9 and goes to the shop, and so does 7 with 3. Offer 1 comes twice but is listed
// once.
TEST_F(PromotionManagerTest, AReplySortsItsOffersIntoTheShopThePopupsAndOneSpecial) {
    Start(json::array({Offer(1, Popup, "HomePage"), Offer(2, Popup, "Lobby"), Offer(3, Shop, "HomePage"),
                       Offer(4, Popup, "Special", 60, 5), Offer(5, Shop, "Special", 60, 9),
                       Offer(6, Shop, "Special", 60, 9), Offer(7, Shop, "Special", 60, 3), Offer(1, Popup, "HomePage")}));
    EXPECT_THAT(Ids(promotion->PopupPromotions()), ElementsAre(1, 2));
    EXPECT_THAT(Ids(promotion->Promotions()), ElementsAre(3, 6, 7))
        << "a shop offer for the home page stays in the shop; specials that lose go to the shop";
    ASSERT_NE(promotion->SpecialPromotion(), nullptr);
    // Offer 4 ends up in neither list: a beaten special is discarded when it is typed as a popup,
    // whereas a losing newcomer typed for the shop is listed there.
    EXPECT_EQ(promotion->SpecialPromotion()->Id, 5) << "the higher rate replaced the popup-typed special, which left silently";
    EXPECT_TRUE(promotion->HasPromotion());
    EXPECT_THAT(events, ElementsAre("home", "home", "loaded")) << "a home-page offer is announced each time it comes";

    // The check takes the location alone, so Special is no popup place even though offer 4 had the
    // popup display type.
    EXPECT_FALSE(PromotionManager::IsPopupPromotion("Special"));
    EXPECT_TRUE(PromotionManager::IsPopupPromotion("HomePage"));
}

// A partial reply is merged into what is held: a known shop offer keeps its old record, a new one
// is appended, and the special is exchanged for the record that came.
TEST_F(PromotionManagerTest, APartialUpdateAddsNewOffersKeepsHeldOnesAndReplacesTheSpecial) {
    Start(json::array({Offer(3, Shop, "Shop", 10), Offer(5, Shop, "Special", 100, 9)}));
    // Offer 99 is not held, so a trim would remove it from the stored list. It is saved after the
    // start because the full load there does trim.
    StorageManager::Save(StorageKey::SeenPromotion, "99");
    Second();
    Second();
    // Keeps the handle itself and not just the id, so that the later comparison shows the very
    // same record is still listed.
    const auto held = promotion->Promotions()[0];
    EXPECT_EQ(held->RemainTime, 8);
    EXPECT_EQ(promotion->SpecialPromotion()->RemainTime, 98);

    events.clear();
    // The full list is empty and the partial one is not, which shows which answer was used. Offer
    // 3 comes with 50 seconds against the 8 it has left, and offer 5 with rate 1 against its
    // former 9.
    Route(json::array(), 200,
          json::array({Offer(3, Shop, "Shop", 50), Offer(5, Shop, "Special", 70, 1), Offer(9, Shop, "Shop")}));
    promotion->UpdatePromotion({3, 5, 9});
    Await();
    EXPECT_THAT(Ids(promotion->Promotions()), ElementsAre(3, 9));
    EXPECT_EQ(promotion->Promotions()[0], held) << "the held record and its counted time stay";
    EXPECT_EQ(held->RemainTime, 8);
    EXPECT_EQ(promotion->SpecialPromotion()->RemainTime, 70) << "the same special is replaced, whatever its rate";
    EXPECT_THAT(events, ElementsAre("updated"));
    EXPECT_EQ(StorageManager::Load(StorageKey::SeenPromotion, ""), "99") << "only full loads trim the seen list";

    const auto sent = RequestsTo("/v1/promotion");
    // The first request is the full load of the start, the second the update. The refused update
    // further down has not been sent yet.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].query.find("promotionIds")->second, "3,5,9");
    EXPECT_EQ(sent[1].query.find("store")->second, "1");

    // The log is not cleared before this, so the single "updated" expected below is still the one
    // from the accepted update.
    Route(json::array(), 404);
    promotion->UpdatePromotion({3});
    Await();
    EXPECT_THAT(events, ElementsAre("updated")) << "a refused update changes nothing";
}

// Time is taken off first and the offer dropped if nothing is left: offer 1 goes from 1 to 0 and
// is removed, offer 4 goes from 3 to 2 and stays. Offers that arrive with zero or negative time
// are held until the first second passes.
TEST_F(PromotionManagerTest, EachSecondCountsShopOffersDownAndDropsThoseWhoseTimeRanOut) {
    Start(json::array({Offer(1, Shop, "Shop", 1), Offer(2, Shop, "Shop", 0), Offer(3, Shop, "Shop", -5),
                       Offer(4, Shop, "Shop", 3), Offer(5, Popup, "Lobby", 1), Offer(6, Shop, "Special", 1)}));
    events.clear();
    Second();
    // Removals are reported from the end of the list to its front, and the tick comes once, after
    // them. A tick handler therefore sees the list already reduced.
    EXPECT_THAT(events, ElementsAre("removed 3", "removed 2", "removed 1", "tick"));
    EXPECT_THAT(Ids(promotion->Promotions()), ElementsAre(4));
    EXPECT_EQ(promotion->Promotions()[0]->RemainTime, 2);
    EXPECT_EQ(promotion->PopupPromotions()[0]->RemainTime, 1) << "popup offers are not counted";

    // The special goes from 1 to 0 in the first second and to -1 in this one; it has no floor and
    // no removal.
    Second();
    ASSERT_NE(promotion->SpecialPromotion(), nullptr) << "the special is never dropped for time";
    EXPECT_EQ(promotion->SpecialPromotion()->RemainTime, -1);
}

// Offer 7 is held both in the shop and among the popups, which shows the search order. Id 42
// matches nothing and raises nothing.
TEST_F(PromotionManagerTest, RemovalLooksInTheShopThenThePopupsThenAtTheSpecial) {
    Start(json::array({Offer(1, Shop, "Shop"), Offer(7, Shop, "Shop"), Offer(2, Popup, "Lobby"),
                       Offer(7, Popup, "Lobby"), Offer(3, Shop, "Special")}));
    events.clear();
    promotion->RemovePromotion(std::vector<int>{2, 3, 1, 42, 7});
    // Dropping the special raises two events, its own and then the popup one with its id. The ids
    // are handled in the order given.
    EXPECT_THAT(events, ElementsAre("popup removed 2", "special removed", "popup removed 3", "removed 1", "removed 7"));
    EXPECT_EQ(promotion->SpecialPromotion(), nullptr);
    EXPECT_TRUE(promotion->Promotions().empty());
    EXPECT_THAT(Ids(promotion->PopupPromotions()), ElementsAre(7)) << "the first match only";
    // Popup offer 7 is still held here, so the answer depends on the shop list and the special and
    // not on popups.
    EXPECT_FALSE(promotion->HasPromotion());
}

// The seen ids live in memory and in storage as one text joined by semicolons. Marking an offer
// adds to both, and a full load reduces both to ids that are in the shop.
TEST_F(PromotionManagerTest, TheSeenListIsStoredAndTrimmedToTheCurrentShopOffers) {
    Start(json::array({Offer(12, Shop, "Shop"), Offer(31, Shop, "Shop"), Offer(40, Shop, "Shop"), Offer(15, Popup, "Lobby")}));
    EXPECT_FALSE(StorageManager::HasKey(StorageKey::SeenPromotion)) << "nothing stored, nothing written";
    // Offers 12, 31 and 40 count; popup offer 15 does not.
    EXPECT_EQ(promotion->GetUnseenShopPromotion(), 3);

    events.clear();
    // Four calls give three events, because the second 12 is already known and is neither stored
    // nor reported. The popup id 15 is accepted here and goes at the next full load.
    for (const int id : {12, 31, 15, 12}) promotion->SeenShopPromotion(id);
    EXPECT_THAT(events, ElementsAre("seen", "seen", "seen"));
    EXPECT_EQ(StorageManager::Load(StorageKey::SeenPromotion, ""), "12;31;15");
    // Offer 40 is the one shop offer not yet marked.
    EXPECT_EQ(promotion->GetUnseenShopPromotion(), 1);

    // Overwrites the stored text behind the module's back, with an empty piece and another order,
    // to see what the trim writes.
    StorageManager::Save(StorageKey::SeenPromotion, "12;;15;31");
    promotion->ReloadPromotion();
    Await();
    EXPECT_EQ(StorageManager::Load(StorageKey::SeenPromotion, ""), "12;31")
        << "a popup offer's id and an empty piece go";
    // Had 15 still been known in memory, this call would have changed nothing, as the repeated 12
    // did.
    promotion->SeenShopPromotion(15);
    EXPECT_EQ(StorageManager::Load(StorageKey::SeenPromotion, ""), "12;31;15") << "15 left the list in memory too";

    // A new sign-in reads the stored list back.
    StorageManager::Save(StorageKey::SeenPromotion, "40");
    promotion->Dispose();
    Start(json::array({Offer(12, Shop, "Shop"), Offer(40, Shop, "Shop")}));
    // Offer 40 is read back as seen and 12 is not, which leaves one. Ids carried over from before
    // the Dispose and added to the stored one would make it 0.
    EXPECT_EQ(promotion->GetUnseenShopPromotion(), 1);
}

// The shown mark sits on the record and is not stored by offer id, so it is lost when a full load
// builds new records.
TEST_F(PromotionManagerTest, HomePagePopupsAreMarkedShownOncePerRecord) {
    Start(json::array({Offer(1, Popup, "HomePage"), Offer(2, Popup, "Lobby"), Offer(3, Popup, "HomePage")}));
    // Reads the list anew at each call, since a reload replaces the records.
    auto shown = [this] {
        std::vector<bool> flags;
        for (const auto& package : promotion->PopupPromotions()) flags.push_back(package->HasShowed);
        return flags;
    };
    EXPECT_THAT(shown(), ElementsAre(false, false, false));
    promotion->ShowPromotionPopup();
    EXPECT_THAT(shown(), ElementsAre(true, false, true));
    promotion->ReloadPromotion();
    Await();
    EXPECT_THAT(shown(), ElementsAre(false, false, false)) << "reloaded offers are fresh records";
}

// The verdict comes from the reply code and not from the offers in it: the first answer lists
// offer 6 and not 5, yet 5 is reported as available.
TEST_F(PromotionManagerTest, AnAvailabilityCheckTellsWhetherTheServerAnswered200) {
    Start(json::array({Offer(5, Shop, "Shop")}));
    events.clear();
    Route(json::array({Offer(5, Shop, "Shop")}), 200, json::array({Offer(6, Shop, "Shop")}));
    promotion->CheckAvailable(5);
    Await();
    Route(json::array(), 404);
    promotion->CheckAvailable(5);
    Await();
    EXPECT_THAT(events, ElementsAre("available 5 yes", "available 5 no"));
    EXPECT_THAT(Ids(promotion->Promotions()), ElementsAre(5)) << "the answer is not merged";
    // Index 0 is the full load of the start, so index 1 is the first check.
    EXPECT_EQ(RequestsTo("/v1/promotion")[1].query.find("promotionIds")->second, "5");
}

// A purchase runs from the start analytics through the store's order to the server's receipt
// check. Only an accepted receipt leads to the purchase event, the removal and the completion
// analytics.
TEST_F(PromotionManagerTest, ABoughtOfferIsHandedOverReportedAndDropped) {
    Start(json::array({Offer(3, Shop, "Shop"), Offer(4, Popup, "HomePage")}));
    // The store has to know the offers' product ids before one can be bought.
    AwaitStore();
    events.clear();
    server.Route("POST", "/v1/promotion/3/buy", FakeRestServer::Envelope(665));
    promotion->PurchaseItem(3);
    EXPECT_THAT(TakeAnalytics(), ElementsAre("promotion_checkout_start_3"));
    AwaitRequests("promotion/3/buy", 1);
    EXPECT_THAT(events, ElementsAre("failed")) << "a refused receipt buys nothing and keeps the offer";
    EXPECT_THAT(TakeAnalytics(), testing::IsEmpty());
    events.clear();
    server.Route("POST", "/v1/promotion/3/buy", FakeRestServer::Envelope(200, "ok"));
    // The same offer can be bought again because the refusal left it in the list.
    promotion->PurchaseItem(3);
    EXPECT_THAT(TakeAnalytics(), ElementsAre("promotion_checkout_start_3"));
    AwaitRequests("promotion/3/buy", 2);
    // The purchase is reported before the offer is dropped, so a handler of the first event can
    // still find the offer.
    EXPECT_THAT(events, ElementsAre("purchased 3", "removed 3"));
    EXPECT_THAT(TakeAnalytics(), ElementsAre("promotion_checkout_complete_3"));
    EXPECT_THAT(TakeAttributions(), ElementsAre("af_purchase"));
    const auto sent = RequestsTo("/v1/promotion/3/buy");
    // Looks at the first, refused request: it already carried the store's order for promo.3.
    EXPECT_EQ(sent[0].form.find("payload")->second, Order(1, "promo.3"));
    EXPECT_EQ(sent[0].form.find("store")->second, "1");

    events.clear();
    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Cancelled);
    promotion->PurchaseItem(4);
    // A cancel is recognised by its event, not by a request. The Settle after it gives a second
    // event time to show up, so the match below means exactly one failure.
    ASSERT_TRUE(PumpUntil([this] { return !events.empty(); }));
    Settle();
    EXPECT_THAT(events, ElementsAre("failed"));
    EXPECT_THAT(Ids(promotion->PopupPromotions()), ElementsAre(4));
    EXPECT_THAT(TakeAnalytics(), ElementsAre("promotion_checkout_start_4")) << "a cancel completes nothing";
}

// When the id is unknown, the special stands in. The receipt still goes to the path of the
// requested id 42, while the store product and the completion analytics belong to offer 5.
TEST_F(PromotionManagerTest, AnOfferNoLongerHeldIsLookedForInTheSpecial) {
    Start(json::array({Offer(5, Shop, "Special")}));
    AwaitStore();
    server.Route("POST", "/v1/promotion/42/buy", FakeRestServer::Envelope(200, "ok"));
    promotion->PurchaseItem(42);
    AwaitRequests("promotion/42/buy", 1);
    EXPECT_THAT(store->Purchases(), ElementsAre("promo.5"));
    EXPECT_THAT(TakeAnalytics(), ElementsAre("promotion_checkout_start_42", "promotion_checkout_complete_5"));

    // Takes away the special as well, so the next purchase has nothing to fall back on. The log is
    // cleared afterwards because the removal raises events of its own.
    promotion->RemovePromotion(5);
    events.clear();
    promotion->PurchaseItem(42);
    Settle();
    EXPECT_THAT(logged, ElementsAre("-!!!!!!-> packageId is null"));
    // Not even the failure event is raised, so a caller waiting for an outcome gets none, although
    // the start was already sent to analytics.
    EXPECT_TRUE(events.empty());
    EXPECT_THAT(TakeAnalytics(), ElementsAre("promotion_checkout_start_42"));
}

// Calls the service directly, without the manager, and checks the request that the offer id 8
// leads to.
TEST_F(PromotionManagerTest, TheWebPaymentOfAnOfferIsReadFromItsPath) {
    const auto service = container->Build<IPromotionService>();
    const auto call = LoadPayment("promotion/8/be2bill",
                                  [&](WSManager::Action done) { service->LoadBe2billInfo(8, std::move(done)); });
    // Stops the test if no record was read, since the next line dereferences it.
    ASSERT_TRUE(call.info);
    EXPECT_EQ(call.info->ClientIdent(), "1042");
    EXPECT_EQ(call.request.method, "GET");
    EXPECT_EQ(call.request.target, "/v1/promotion/8/be2bill?appId=9&version=1.2.3");
}

TEST_F(PromotionManagerTest, AVipChangeOrADisposeDropsEveryOfferTheSpecialWithItsEvents) {
    Start(json::array({Offer(1, Shop, "Shop"), Offer(2, Popup, "Lobby"), Offer(3, Shop, "Special")}));
    events.clear();
    // Routed before the VIP change, because that change drops the offers and starts a reload by
    // itself.
    Route(json::array({Offer(8, Shop, "Shop")}));
    credit->VipStatusUpdate(true);
    // Checked before waiting, so the drop happens inside the call and not when the reload lands.
    // Shop offer 1 and popup offer 2 go without an event.
    EXPECT_THAT(events, ElementsAre("special removed", "popup removed 3"));
    EXPECT_TRUE(promotion->Promotions().empty());
    EXPECT_TRUE(promotion->PopupPromotions().empty());
    Await();
    EXPECT_THAT(Ids(promotion->Promotions()), ElementsAre(8));

    // Brings a special back, so that Dispose has one to report.
    Route(json::array({Offer(3, Shop, "Special")}));
    promotion->ReloadPromotion();
    Await();
    events.clear();
    promotion->Dispose();
    EXPECT_THAT(events, ElementsAre("special removed", "popup removed 3"));
    EXPECT_TRUE(promotion->Promotions().empty());
    Second();
    credit->VipStatusUpdate(false);
    Settle();
    EXPECT_THAT(events, ElementsAre("special removed", "popup removed 3")) << "no countdown, no reload";
    // The three requests are the start, the reload after the VIP change and the explicit one. The
    // second VIP change, after Dispose, adds none.
    EXPECT_EQ(RequestsTo("/v1/promotion").size(), 3u);
}

// A number is accepted as a package id and kept as its digits, and null is read as empty text for
// the title and the description. Other mismatches make the whole record unreadable.
TEST_F(PromotionManagerTest, OfferRecordsAcceptOnlyTheKindsTheirKeysAllow) {
    // Changes one key of a valid offer, so a failure can be traced to that key.
    auto with = [](const char* key, json value) {
        auto offer = Offer(1, Shop, "Shop");
        offer[key] = std::move(value);
        return offer;
    };
    const PromotionPackage numbered(with("packageId", 123));
    EXPECT_EQ(numbered.PackageId, "123");
    const PromotionPackage blank(with("title", nullptr));
    EXPECT_EQ(blank.Title, "");
    EXPECT_EQ(blank.Description, "");

    const json unreadable[] = {with("packageId", nullptr), with("link", 5), with("remainTime", 1.5),
                               with("price", "2.99"), [] {
                                   // A missing key needs its own builder, since the helper above
                                   // can replace a value but not remove it.
                                   auto offer = Offer(1, Shop, "Shop");
                                   offer.erase("rate");
                                   return offer;
                               }()};
    // Without the cast to void, the expression would be parsed as the declaration of a variable
    // named offer, and nothing would be read from the JSON.
    for (const auto& offer : unreadable) EXPECT_THROW((void)PromotionPackage(offer), Base::RecordError) << offer.dump();
}

} // namespace
