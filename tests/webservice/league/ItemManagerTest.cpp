/*
 * Runs the item shop manager against a fake REST server and checks what it asks for, holds and
 * raises. The fixture routes an item list and a remaining time, and turns the manager's events
 * into short texts in one vector, so a test can compare content and order together. A test
 * replaces a route before the load that is to see it, loads or lets game time pass in 0.1 s steps,
 * and then counts requests and reads events. A good item list is followed by a request for the
 * time, and that answer starts, restarts or stops the countdown.
 */
#include "webservice/league/item/ItemManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/league/item/ItemService.h"

#include "core/timer/TimerManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Item::BuyItemArgs;
using Com::Ombrix::WebService::Item::IItemService;
using Com::Ombrix::WebService::Item::ItemManager;
using Com::Ombrix::WebService::Item::ItemService;
using Com::Ombrix::WebService::Item::RemainTimeUpdatedArgs;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

// The description is null and there is no name, so one item covers both ways a text can be
// missing. Ruby is ten times the id: item 3 costs 30.
json ShopItem(int id, bool hasBought = false) {
    return json{{"id", id}, {"description", nullptr}, {"image", "item/" + std::to_string(id) + ".png"}, {"ruby", id * 10},
                {"hasBought", hasBought}};
}

class ItemManagerTest : public Testing::WSHarness {
protected:
    ItemManagerTest() {
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IItemService>().AsSingle<ItemService>();
        container->Inject(shop);
        wsManager->InitializeModule({shop});

        // Id 7 is listed twice so that a purchase has two entries to mark. Only item 3 arrives as
        // bought.
        server.Route("GET", "/v1/item",
                     FakeRestServer::Envelope(200, json::array({ShopItem(7), ShopItem(3, true), ShopItem(7)})));
        // 60 s outlasts the few seconds these tests wait, so the countdown reaches 0 only where a
        // test sets a shorter time.
        Time(200, 60);

        (void)shop->LoadItemsHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("loaded"); });
        (void)shop->UpdateRemainTimeHandler.Add([this](const void*, const RemainTimeUpdatedArgs& e) {
            events.push_back("remain " + std::to_string(static_cast<int>(e.TimeSpan.TotalSeconds())));
        });
        (void)shop->BuyItemHandler.Add(
            [this](const void*, const BuyItemArgs& e) { events.push_back("bought " + std::to_string(e.ItemId)); });
    }

    void Time(int code, int remainTime) {
        server.Route("GET", "/v1/item/time", FakeRestServer::Envelope(code, json{{"remainTime", remainTime}}));
    }

    // Loads the shop and waits for the window's time to have answered.
    void Load() {
        // Counted before the load because a test may load more than once. The time is asked for
        // only after a good item list, so a new request here also means that the list has been
        // answered.
        const auto asked = RequestsTo("/v1/item/time").size();
        shop->LoadItems();
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/item/time").size() > asked; }));
        Settle();
    }

    // Game time passes in steps of 0.1 s; returns how many item loads it sent.
    std::size_t Wait(double seconds) {
        const auto before = RequestsTo("/v1/item").size();
        // Ten additions of 0.1 give slightly less than 1.0, so without the 1e-9 Wait(1.0) would
        // take an eleventh step and could catch one more tick.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            loop.Step(0.1);
            EXPECT_TRUE(Idle()) << "a reload did not end";
        }
        Settle();
        return RequestsTo("/v1/item").size() - before;
    }

    std::shared_ptr<ItemManager> shop = std::make_shared<ItemManager>();
    std::vector<std::string> events;
};

TEST_F(ItemManagerTest, LoadGivesACopyOfTheItems) {
    EXPECT_FALSE(shop->Items()) << "none before the first load";
    shop->Initialize();
    ASSERT_TRUE(PumpUntil([this] { return shop->Items().has_value(); }));
    auto items = *shop->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Description, "") << "null reads as empty";
    EXPECT_EQ(items[0].Name, "") << "absent reads as empty";
    EXPECT_EQ(items[1].Ruby, 30);
    EXPECT_TRUE(items[1].HasBought);
    // Emptying the returned list must leave the manager's own list at three items.
    items.clear();
    EXPECT_EQ(shop->Items()->size(), 3u);
    EXPECT_EQ(events.front(), "loaded");
}

TEST_F(ItemManagerTest, CountdownRunsToZeroThenReloadsTheShop) {
    // Two seconds give the ticks "remain 1" and "remain 0". Stopping at 2.5 s keeps the checks
    // half a second away from a tick, so each Wait(1.0) below spans exactly one reload.
    Time(200, 2);
    Load();
    EXPECT_EQ(shop->RemainTime(), 2);
    EXPECT_EQ(Wait(2.5), 0u);
    EXPECT_THAT(events, ElementsAre("loaded", "remain 1", "remain 0"));

    // While the server answers 0 the shop is asked again every second.
    Time(200, 0);
    EXPECT_EQ(Wait(1.0), 1u);
    EXPECT_EQ(Wait(1.0), 1u);

    // A new window counts down again.
    Time(200, 5);
    // The reload of this second is still due from the 0 before it. Its answer of 5 starts the new
    // countdown, which is why one load is expected here and none in the next two seconds.
    EXPECT_EQ(Wait(1.0), 1u);
    ASSERT_TRUE(PumpUntil([this] { return shop->RemainTime() == 5; }));
    events.clear();
    EXPECT_EQ(Wait(2), 0u);
    EXPECT_THAT(events, ElementsAre("remain 4", "remain 3"));
}

TEST_F(ItemManagerTest, ShopWithoutAWindowNeitherCountsNorReloads) {
    struct Case {
        int code;
        int remainTime;
        int expected;
    };
    // No window (404), and a window that has already ended (0): nothing starts the countdown.
    for (const Case& c : {Case{404, 30, -1}, Case{200, 0, 0}}) {
        SCOPED_TRACE(c.code);
        Time(c.code, c.remainTime);
        Load();
        EXPECT_EQ(shop->RemainTime(), c.expected);
        events.clear();
        EXPECT_EQ(Wait(3), 0u);
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(ItemManagerTest, NoWindowStopsARunningCountdown) {
    Load();
    // The countdown has ticked once from 60, so the 404 meets a running timer and not one that
    // never started.
    Wait(1.5);
    Time(404, 0);
    Load();
    EXPECT_EQ(shop->RemainTime(), -1);
    events.clear();
    EXPECT_EQ(Wait(3), 0u);
    EXPECT_TRUE(events.empty());

    // A failed time request changes nothing.
    Time(401, 9);
    Load();
    EXPECT_EQ(shop->RemainTime(), -1);
}

TEST_F(ItemManagerTest, PurchaseMarksEveryItemOfTheBoughtId) {
    Load();
    server.Route("POST", "/v1/item/7", FakeRestServer::Envelope(200, 7));
    shop->Buy(7);
    // back() needs a non-empty vector. Load has already recorded "loaded", so events must not be
    // cleared before this wait.
    ASSERT_TRUE(PumpUntil([this] { return events.back() == "bought 7"; }));
    Settle();
    EXPECT_EQ(std::count(events.begin(), events.end(), "bought 7"), 1);
    const auto items = *shop->Items();
    EXPECT_TRUE(items[0].HasBought);
    EXPECT_TRUE(items[2].HasBought);
    const auto buys = RequestsTo("/v1/item/7");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].method, "POST");
}

TEST_F(ItemManagerTest, RefusedPurchaseChangesNothing) {
    Load();
    server.Route("POST", "/v1/item/3", FakeRestServer::Envelope(666, 3));
    events.clear();
    shop->Buy(3);
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("/v1/item/3").empty(); }));
    Settle();
    // Item 3 was delivered as bought, so the missing event shows the refusal, and the first item,
    // id 7, shows that no other entry was marked.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE((*shop->Items())[0].HasBought);
}

TEST_F(ItemManagerTest, FailedOrEmptyLoads) {
    Load();
    // A failed load keeps the list and asks for no time.
    server.Route("GET", "/v1/item", FakeRestServer::Envelope(401));
    const auto times = RequestsTo("/v1/item/time").size();
    events.clear();
    shop->LoadItems();
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("/v1/item").size() == 2; }));
    Settle();
    EXPECT_EQ(shop->Items()->size(), 3u);
    EXPECT_EQ(RequestsTo("/v1/item/time").size(), times);
    EXPECT_TRUE(events.empty());

    // A null list is no list.
    server.Route("GET", "/v1/item", FakeRestServer::Envelope(200, json(nullptr)));
    // Load can be used here because a null list still counts as an answered load: the time is
    // asked for and "loaded" is raised, while Items() turns empty.
    Load();
    EXPECT_FALSE(shop->Items());
    EXPECT_THAT(events, ElementsAre("loaded"));
}

TEST_F(ItemManagerTest, DisposeStopsTheCountdownAndKeepsTheItems) {
    Load();
    Wait(1.5);
    shop->Dispose();
    EXPECT_EQ(shop->RemainTime(), 0);
    events.clear();
    EXPECT_EQ(Wait(3), 0u) << "a stopped countdown does not reload at 0";
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(shop->Items()->size(), 3u);
}

} // namespace
