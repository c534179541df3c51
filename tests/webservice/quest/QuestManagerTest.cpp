/*
 * Runs the quest module against the fake server and store: quest lists, countdowns, booster
 * packages, reward claims and purchases. The fixture logs events by name and keeps the countdown
 * values in two lists of their own. Time moves by hand, so a test waits for replies without using
 * up any seconds and then calls Tick to count down. Event and request counts are totals, so the
 * numbers in the waits grow through a test unless it clears the log or subtracts an earlier count.
 */
#include "webservice/quest/QuestManager.h"

#include "tests/webservice/shop/StoreHarness.h"

#include "core/storage/StorageManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Payment::PurchaseCancelledArgs;
using Com::Ombrix::Payment::PurchaseCompletedArgs;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Quest::ClaimRewardArgs;
using Com::Ombrix::WebService::Quest::IQuestService;
using Com::Ombrix::WebService::Quest::Quest;
using Com::Ombrix::WebService::Quest::QuestBoostItem;
using Com::Ombrix::WebService::Quest::RemainTimeUpdateArgs;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;
using namespace std::chrono_literals;

// In these tests type 0 is a normal quest and type 1 a special one; other numbers stand for
// unknown types. The reward follows from the id, so quest 2 pays 200.
json QuestJson(int id, int displayType, long long remainTime, bool hasRewarded = false) {
    return json{{"id", id},
                {"displayType", displayType},
                {"requiredGame", 5},
                {"game", 2},
                {"reward", 100 * id},
                {"remainTime", remainTime},
                {"hasRewarded", hasRewarded},
                {"title", "Quest " + std::to_string(id)}};
}

json Boost(int id, const std::string& packageId) {
    return json{{"id", id}, {"packageId", packageId}, {"price", 1.99}, {"expireSecond", 3600}, {"ratio", 1.5}, {"link", ""}};
}

// Works for quests and booster packages alike and keeps their order, so the matchers check the
// order too.
template <class T>
std::vector<int> Ids(const std::vector<T>& records) {
    std::vector<int> ids;
    for (const auto& record : records) ids.push_back(record.Id);
    return ids;
}

// The quest module over the fake server, beside the other purchasing modules and the store
// component; its stopwatch timers on a hand-set clock: frames that wait for replies pass no timer
// time, and Tick passes one second per frame.
class QuestManagerTest : public Testing::StoreHarness {
protected:
    // Subscribes to the module's events before any test starts it, so nothing raised during
    // sign-in is missed.
    QuestManagerTest() {
        Record(quest->QuestLoadedHandler, "loaded");
        Record(quest->QuestEnabledHandler, "enabled");
        Record(quest->QuestDisabledHandler, "disabled");
        Record(quest->RemainTimeUpdateHandler, "boost time");
        Record(quest->BoostItemLoadedHandler, "boosts loaded");
        Record(quest->QuestBoostItemEnabledHandler, "boosts enabled");
        Record(quest->QuestBoostItemDisabledHandler, "boosts disabled");
        Record(quest->PurchasedItemHandler, "purchased");
        Record(quest->PaymentFailedHandler, "payment failed");
        (void)quest->NormalQuestRemainTimeUpdatedHandler.Add(
            [this](const void*, const RemainTimeUpdateArgs& e) { normalTimes.push_back(e.RemainTime); });
        (void)quest->SpecialQuestRemainTimeUpdatedHandler.Add(
            [this](const void*, const RemainTimeUpdateArgs& e) { specialTimes.push_back(e.RemainTime); });
        (void)quest->ClaimRewardHandler.Add(
            [this](const void*, const ClaimRewardArgs& e) { events.push_back("claimed " + std::to_string(e.ItemId)); });

        // By default no booster is active, which makes the module fetch the packages at sign-in;
        // Start depends on that.
        BoostTime(FakeRestServer::Envelope(404));
        Quests(json::array());
        Boosts(json::array());
    }

    // The handler keeps its own copy of the name, because it runs long after this call has
    // returned.
    void Record(Base::Event<>& event, std::string name) {
        (void)event.Add([this, name](const void*, const Base::EventArgs&) { events.push_back(name); });
    }

    void Quests(json list) { server.Route("GET", "/v1/quest/game", FakeRestServer::Envelope(200, std::move(list))); }
    void Boosts(json list) { server.Route("GET", "/v1/quest/boost", FakeRestServer::Envelope(200, std::move(list))); }
    void BoostTime(FakeRestServer::Reply reply) { server.Route("GET", "/v1/quest/boost/time", std::move(reply)); }

    // Counts since the test began or last cleared the log, not since the last wait.
    std::size_t Count(const std::string& event) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }
    // Waits until `event` has been raised `count` times in all, then lets stray replies land.
    void Await(const std::string& event, std::size_t count) {
        ASSERT_TRUE(PumpUntil([&] { return Count(event) >= count; })) << event;
        Settle();
    }
    // For cases where no event is due. The count is a total for the path; if it is already
    // reached, the Settle still gives an unwanted extra request time to appear.
    void AwaitRequests(const std::string& path, std::size_t count) {
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo(path).size() >= count; })) << path;
        Settle();
    }

    // Sign-in: the booster time (404: none active, so the packages load) and the quests.
    void Start() {
        // Waits for the first event of each kind, so it is meant for one use per test, with an
        // empty log. The last two waits would fail with an active booster, since no packages are
        // fetched then.
        quest->Initialize();
        Await("loaded", 1);
        AwaitRequests("/v1/quest/boost", 1);
        Await("boosts loaded", 1);
    }
    // Sign-in, and the store has taken the packages' product ids.
    void StartForPurchase() {
        Start();
        AwaitStore();
    }

    // One second of the stopwatch per frame, each frame a tick of every running timer.
    void Tick(int seconds = 1) {
        // Each step is slightly longer than a second, so a one-second timer is due in each frame.
        // One large jump followed by a single frame would not give the timers a frame for each
        // second.
        for (int i = 0; i < seconds; ++i) {
            now += 1001ms;
            loop.Step(1.0 / 60);
        }
    }

    // Raises the store component's event directly, without a purchase, so a test can send answers
    // with any transaction id at any moment.
    void StoreAnswers(int transactionId, const std::string& payload) {
        appPurchase->BuyCompleteHandler.Raise(appPurchase.Get(), PurchaseCompletedArgs(transactionId, payload));
    }
    void StoreCancels(int transactionId) {
        appPurchase->BuyCancelHandler.Raise(appPurchase.Get(), PurchaseCancelledArgs(transactionId));
    }

    std::vector<std::string> events;
    // The remaining times as reported, in order, for the normal and the special countdown.
    std::vector<long long> normalTimes, specialTimes;
};

// Quest 3 is the first of type 1 and becomes the special; quest 4, also type 1, comes later and is
// listed. Of the unknown types, quest 1 comes before the special and is dropped, while quest 5
// comes after it and is listed.
TEST_F(QuestManagerTest, FullLoadTakesTheFirstSpecialQuestAndListsTheRest) {
    Quests(json::array({QuestJson(1, 5, 60), QuestJson(2, 0, 60, true), QuestJson(3, 1, 600), QuestJson(4, 1, 60),
                        QuestJson(5, 7, 60)}));
    Start();

    EXPECT_THAT(Ids(quest->Quests()), ElementsAre(2, 4, 5))
        << "an unknown type is dropped before the special quest and listed after it";
    ASSERT_TRUE(quest->SpecialQuest());
    EXPECT_EQ(quest->SpecialQuest()->Id, 3);
    // Takes a copy, because the list is returned by value and a plain reference into it would
    // dangle after this statement.
    const Quest first = quest->Quests().front();
    EXPECT_EQ(first.RequiredGame, 5);
    EXPECT_EQ(first.Game, 2);
    EXPECT_EQ(first.Reward, 200);
    EXPECT_TRUE(first.HasRewarded);
    EXPECT_EQ(first.Title, "Quest 2");

    auto copy = quest->Quests();
    copy.clear();
    EXPECT_EQ(quest->Quests().size(), 3u) << "callers get a copy";
}

TEST_F(QuestManagerTest, FailedOrUnreadableLoadKeepsTheQuests) {
    Quests(json::array({QuestJson(1, 0, 60), QuestJson(2, 1, 60)}));
    Start();

    // The refused reply brings an empty list; using it would have emptied the quests.
    server.Route("GET", "/v1/quest/game", FakeRestServer::Envelope(401, json::array()));
    quest->Reload();
    Await("loaded", 2);
    EXPECT_THAT(Ids(quest->Quests()), ElementsAre(1)) << "a refused load still raises its event";
    EXPECT_TRUE(quest->SpecialQuest());

    json broken = QuestJson(3, 0, 60);
    broken.erase("title");
    Quests(json::array({broken}));
    quest->Reload();
    // Waits for the third request, after the start and the refused load, since no event will mark
    // the end of this one.
    AwaitRequests("/v1/quest/game", 3);
    EXPECT_EQ(Count("loaded"), 2u) << "an unreadable reply reaches no one";
    EXPECT_TRUE(ServiceErrorShown());
    EXPECT_THAT(Ids(quest->Quests()), ElementsAre(1));
}

// The normal countdown reports the time of quest 1, which goes from 1 to 0, -1 and -2. The claimed
// quest 2 goes from 50 to 47 without being reported.
TEST_F(QuestManagerTest, CountdownsRunBelowZeroAndStopWhenTheirQuestsAreGone) {
    Quests(json::array({QuestJson(1, 0, 1), QuestJson(2, 0, 50, true), QuestJson(3, 1, 5)}));
    Start();

    Tick(3);
    EXPECT_THAT(normalTimes, ElementsAre(0, -1, -2)) << "no floor, and no reload at zero";
    EXPECT_THAT(specialTimes, ElementsAre(4, 3, 2));
    EXPECT_EQ(quest->Quests().at(1).RemainTime, 47) << "claimed quests count down too";
    EXPECT_EQ(RequestsTo("/v1/quest/game").size(), 1u);

    // An accepted empty list, unlike a refused load, clears both the quests and the special, and
    // with them both countdowns end.
    Quests(json::array());
    quest->Reload();
    Await("loaded", 2);
    Tick(3);
    EXPECT_EQ(normalTimes.size(), 3u);
    EXPECT_EQ(specialTimes.size(), 3u);

    Quests(json::array({QuestJson(6, 0, 10)}));
    quest->Reload();
    Await("loaded", 3);
    Tick(1);
    // The 9 is quest 6 after one second from 10; the first three values are from before the stop.
    EXPECT_THAT(normalTimes, ElementsAre(0, -1, -2, 9)) << "a later load starts the stopped countdown again";
}

TEST_F(QuestManagerTest, PushedQuestsAreFetchedByIdAndRemovedById) {
    Quests(json::array({QuestJson(1, 0, 60), QuestJson(2, 1, 60)}));
    Start();

    // Answers a full load with an empty list and a push with four quests, so the quests found
    // afterwards must come from the fetch by id.
    server.Route("GET", "/v1/quest/game", [](const FakeRestServer::Request& request) {
        if (request.query.count("itemIds") == 0) return FakeRestServer::Envelope(200, json::array());
        return FakeRestServer::Envelope(200, json::array({QuestJson(8, 1, 60), QuestJson(7, 0, 60), QuestJson(9, 3, 60),
                                                          QuestJson(1, 0, 60)}));
    });
    // Sent ahead of the real push: if it caused a request, the count of two below would be three.
    quest->OnEnabled({});
    quest->OnEnabled({7, 8, 9, 1});
    Await("enabled", 1);
    const auto pushed = RequestsTo("/v1/quest/game");
    ASSERT_EQ(pushed.size(), 2u) << "an empty push fetches nothing";
    EXPECT_EQ(pushed.back().query.find("itemIds")->second, "7,8,9,1");
    // Quest 9 has an unknown type and is left out, although the special quest 8 came before it in
    // the reply; a full load would have listed it.
    EXPECT_THAT(Ids(quest->Quests()), ElementsAre(1, 7, 1)) << "appended as sent, with no duplicate check";
    // Quest 8 takes the place of quest 2, which does not move to the normal list.
    EXPECT_EQ(quest->SpecialQuest()->Id, 8);

    quest->OnDisabled({});
    EXPECT_EQ(Count("disabled"), 0u);
    // Both records of quest 1 go, and so does the special; 42 is not held and is passed over. The
    // event comes once for the whole call.
    quest->OnDisabled({1, 8, 42});
    EXPECT_THAT(Ids(quest->Quests()), ElementsAre(7));
    EXPECT_FALSE(quest->SpecialQuest());
    EXPECT_EQ(Count("disabled"), 1u);

    // The refused reply does contain quest 10, so its absence shows that the code decides.
    server.Route("GET", "/v1/quest/game", FakeRestServer::Envelope(401, json::array({QuestJson(10, 0, 60)})));
    quest->OnEnabled({10});
    AwaitRequests("/v1/quest/game", 3);
    EXPECT_EQ(Count("enabled"), 1u) << "a refused fetch adds nothing and raises nothing";
    EXPECT_THAT(Ids(quest->Quests()), ElementsAre(7));
}

// What the booster-time answer at sign-in leads to.
TEST_F(QuestManagerTest, BoosterTimeAnswerSetsTheCountdownOrFetchesThePackages) {
    // Code 200 starts the countdown and fetches no packages, 404 means no booster and fetches
    // them, and 401 does neither.
    const struct {
        int code;
        long long remainTime;
        std::size_t packageLoads;
        std::size_t timeEvents;
    } cases[] = {{200, 30, 0, 1}, {404, -1, 1, 0}, {401, -1, 0, 0}};
    Boosts(json::array({Boost(4, "pkg.four")}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The cases share one fixture and its server log, so requests are compared with the number
        // before the case, while the event log is simply cleared.
        const auto before = RequestsTo("/v1/quest/boost").size();
        events.clear();
        // The body says 30 in all three cases, so the -1 expected for the refusals shows that it
        // was not read.
        BoostTime(FakeRestServer::Envelope(c.code, json{{"remainTime", 30}}));
        quest->Initialize();
        // Dispose keeps the booster time, so the 404 case really has to go from 30 back to -1. The
        // 401 case may find -1 already there, and then the wait for the quests below does the
        // work.
        ASSERT_TRUE(PumpUntil([&] { return quest->BoostRemainTime() == c.remainTime; }));
        Await("loaded", 1);
        AwaitRequests("/v1/quest/boost", before + c.packageLoads);
        EXPECT_EQ(RequestsTo("/v1/quest/boost").size() - before, c.packageLoads);
        EXPECT_EQ(Count("boost time"), c.timeEvents);
        EXPECT_EQ(Count("boosts loaded"), c.packageLoads);
        // Ends the module so that the next case is a new sign-in.
        quest->Dispose();
    }
}

// From 2 the time goes to 1 and 0 in two ticks without a reload; the third tick finds it used up
// and fetches the quests and the packages.
TEST_F(QuestManagerTest, ExpiredBoosterReloadsOnceAndThenIgnoresBoosterPushes) {
    BoostTime(FakeRestServer::Envelope(200, json{{"remainTime", 2}}));
    Quests(json::array({QuestJson(1, 0, 60)}));
    Boosts(json::array({Boost(4, "pkg.four")}));
    quest->Initialize();
    Await("loaded", 1);
    Await("boost time", 1);
    EXPECT_EQ(quest->BoostRemainTime(), 2);
    EXPECT_TRUE(quest->BoostItems().empty()) << "no packages while a booster is active";

    Tick(2);
    EXPECT_EQ(quest->BoostRemainTime(), 0);
    EXPECT_EQ(RequestsTo("/v1/quest/boost").size(), 0u);
    Tick(1);
    Await("boosts loaded", 1);
    EXPECT_EQ(RequestsTo("/v1/quest/game").size(), 2u) << "the quests lose their boost";
    EXPECT_THAT(Ids(quest->BoostItems()), ElementsAre(4));
    Tick(3);
    EXPECT_EQ(RequestsTo("/v1/quest/boost").size(), 1u) << "the booster countdown has stopped";
    // One event comes from the load and three from the ticks up to the expiry. The last three
    // ticks add none.
    EXPECT_EQ(Count("boost time"), 1u + 3u);
    EXPECT_EQ(quest->BoostRemainTime(), 0);

    // Booster pushes are taken only while the time is -1, the mark for no booster; an expired one
    // leaves 0.
    quest->OnEnabledBoost({5});
    Settle();
    EXPECT_EQ(RequestsTo("/v1/quest/boost").size(), 1u) << "0 is not -1: pushes wait for the next booster-time load";
}

TEST_F(QuestManagerTest, BoosterPushesWhileNoneIsActive) {
    Boosts(json::array({Boost(4, "pkg.four"), Boost(5, "pkg.five")}));
    Start();
    ASSERT_EQ(quest->BoostRemainTime(), -1);

    server.Route("GET", "/v1/quest/boost", FakeRestServer::Envelope(200, json::array({Boost(6, "pkg.six"), Boost(4, "pkg.four")})));
    // The ids are sent in the order of the push, and the packages are appended in the order of the
    // reply. Package 4 is then held twice, as there is no check for duplicates.
    quest->OnEnabledBoost({6, 4});
    Await("boosts enabled", 1);
    EXPECT_EQ(RequestsTo("/v1/quest/boost").back().query.find("itemIds")->second, "6,4");
    EXPECT_THAT(Ids(quest->BoostItems()), ElementsAre(4, 5, 6, 4));
    EXPECT_EQ(quest->BoostItems().at(2).PackageId, "pkg.six");
    EXPECT_FLOAT_EQ(quest->BoostItems().at(2).Price, 1.99f);
    EXPECT_EQ(quest->BoostItems().at(2).ExpireSecond, 3600);

    // Removes both records of package 4, passes over the unknown 9 and raises one event.
    quest->OnDisabledBoost({4, 9});
    EXPECT_THAT(Ids(quest->BoostItems()), ElementsAre(5, 6));
    EXPECT_EQ(Count("boosts disabled"), 1u);
}

// The three accepted replies carry a text, no data and a number, so the module looks at the code
// and not at the body.
TEST_F(QuestManagerTest, ClaimMarksTheMatchingQuestsAndReportsTheId) {
    Quests(json::array({QuestJson(1, 0, 60), QuestJson(2, 1, 60)}));
    Start();
    server.Route("PUT", "/v1/quest/game/1/receive", FakeRestServer::Envelope(200, "ok"));
    server.Route("PUT", "/v1/quest/game/2/receive", FakeRestServer::Envelope(200));
    server.Route("PUT", "/v1/quest/game/99/receive", FakeRestServer::Envelope(200, 5));

    quest->ClaimReward(1);
    Await("claimed 1", 1);
    EXPECT_TRUE(quest->Quests().front().HasRewarded);
    EXPECT_FALSE(quest->SpecialQuest()->HasRewarded);

    // Takes no id: the request goes out for the id of the special quest held, here 2.
    quest->ClaimSpecialQuestReward();
    Await("claimed 2", 1);
    EXPECT_TRUE(quest->SpecialQuest()->HasRewarded);

    // No quest 99 is held, so nothing is marked, yet the accepted claim is still reported.
    quest->ClaimReward(99);
    Await("claimed 99", 1);

    server.Route("PUT", "/v1/quest/game/1/receive", FakeRestServer::Envelope(666));
    // The reload brings quest 1 back unclaimed and leaves no special, which sets up the two checks
    // that follow.
    Quests(json::array({QuestJson(1, 0, 60)}));
    quest->Reload();
    Await("loaded", 2);
    quest->ClaimReward(1);
    // Two requests in all, the accepted claim and this refused one. No event follows a refusal, so
    // the request is what can be waited for.
    AwaitRequests("/v1/quest/game/1/receive", 2);
    EXPECT_EQ(Count("claimed 1"), 1u) << "a refused claim raises nothing";
    EXPECT_FALSE(quest->Quests().front().HasRewarded);

    quest->ClaimSpecialQuestReward();
    Settle();
    EXPECT_EQ(RequestsTo("/v1/quest/game/2/receive").size(), 1u) << "no special quest, no claim";
}

// A purchase is pending from its start until the store's answer to that transaction has been dealt
// with. Answers before, after or with another transaction id send nothing.
TEST_F(QuestManagerTest, StoreSuccessSendsTheReceiptOnceForThePendingBooster) {
    Boosts(json::array({Boost(4, "pkg.four")}));
    StartForPurchase();
    // Stops here if the store was never configured, since back() on an empty list is undefined.
    ASSERT_FALSE(store->Configurations().empty());
    EXPECT_THAT(store->Configurations().back().ConsumableIds, ElementsAre("pkg.four"))
        << "the store offers the loaded packages";
    server.Route("POST", "/v1/quest/boost/4/buy", FakeRestServer::Envelope(200, "done"));

    StoreAnswers(0, "early");
    Settle();
    EXPECT_TRUE(RequestsTo("/v1/quest/boost/4/buy").empty()) << "nothing is pending before a purchase starts";

    (void)TakeAnalytics();
    quest->PurchaseItem(4);
    quest->PurchaseItem(99);  // not on offer: the purchase of 4 stays pending
    // Transaction 3 is not the pending one, so its payload must not be sent as the receipt.
    StoreAnswers(3, "another module's");
    Await("purchased", 1);
    EXPECT_THAT(store->Purchases(), ElementsAre("pkg.four")) << "nothing starts for a package not on offer";
    const auto buys = RequestsTo("/v1/quest/boost/4/buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].form.find("store")->second, "1");
    // The receipt is the store's own order 1 for the package, not the text from transaction 3.
    EXPECT_EQ(buys[0].form.find("payload")->second, Order(1, "pkg.four"));
    EXPECT_EQ(buys[0].body.rfind("store=1&payload=", 0), 0u) << "store first, then payload";
    EXPECT_TRUE(RequestsTo("/v1/quest/boost/99/buy").empty());
    // The opening is reported even for package 99, which is not on offer; the completion comes for
    // 4 alone.
    EXPECT_THAT(TakeAnalytics(), ElementsAre("quest_prm_open_4", "quest_prm_open_99", "quest_prm_complete4"));

    // This is the id of the finished purchase, so a repeated answer cannot send the receipt twice.
    StoreAnswers(1, "again");
    Settle();
    EXPECT_EQ(RequestsTo("/v1/quest/boost/4/buy").size(), 1u) << "the purchase has ended";
    EXPECT_EQ(Count("purchased"), 1u);

    // An accepted purchase reloads the booster time, then the quests.
    AwaitRequests("/v1/quest/boost/time", 2);
    AwaitRequests("/v1/quest/game", 2);
}

// The server's refusal ends the purchase with the failure event. The booster time and the quests
// stay at one request each, those of the sign-in.
TEST_F(QuestManagerTest, ARefusedReceiptFailsThePurchaseAndReloadsNothing) {
    Boosts(json::array({Boost(4, "pkg.four")}));
    StartForPurchase();
    server.Route("POST", "/v1/quest/boost/4/buy", FakeRestServer::Envelope(402));
    quest->PurchaseItem(4);
    Await("payment failed", 1);
    EXPECT_EQ(Count("purchased"), 0u);
    EXPECT_EQ(RequestsTo("/v1/quest/boost/time").size(), 1u);
    EXPECT_EQ(RequestsTo("/v1/quest/game").size(), 1u);
}

TEST_F(QuestManagerTest, StoreCancelOfThePendingPurchaseFailsItAndSendsNothing) {
    Boosts(json::array({Boost(4, "pkg.four")}));
    StartForPurchase();
    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Cancelled);
    quest->PurchaseItem(4);
    Await("payment failed", 1);
    // The pending purchase has already failed, and this cancel carries a different transaction id,
    // so the count stays at 1.
    StoreCancels(2);
    EXPECT_EQ(Count("payment failed"), 1u) << "another module's transaction";
    // Even a success for the cancelled transaction sends no receipt, because nothing is pending
    // any more.
    StoreAnswers(1, "late");
    Settle();
    EXPECT_TRUE(RequestsTo("/v1/quest/boost/4/buy").empty());
}

TEST_F(QuestManagerTest, OnlyAStartedModuleListensToTheStoreAndOnlyOnce) {
    Boosts(json::array({Boost(4, "pkg.four")}));
    StartForPurchase();
    quest->PurchaseItem(4);
    // Disposes the module while the store has not answered yet, so the answer meets no listener.
    quest->Dispose();
    // Waits until the store lists the paid order as pending. It stays unconsumed until a receipt
    // has been accepted.
    ASSERT_TRUE(PumpUntil([this] { return !store->Pending().empty(); }));
    Settle();
    EXPECT_TRUE(RequestsTo("/v1/quest/boost/4/buy").empty()) << "a disposed module hears no store answer";
    EXPECT_EQ(Count("purchased"), 0u);
    EXPECT_TRUE(store->Consumed().empty()) << "paid: kept for the next sign-in";

    server.Route("POST", "/v1/quest/boost/4/buy", FakeRestServer::Envelope(200, "done"));
    // Two starts in a row load the packages twice, which with the first sign-in makes the three
    // loads awaited below. The kept order must nevertheless be sent once.
    quest->Initialize();
    quest->Initialize();
    Await("boosts loaded", 3);
    AwaitStore();
    Await("purchased", 1);
    EXPECT_EQ(RequestsTo("/v1/quest/boost/4/buy").size(), 1u) << "sent once at the sign-in";
    // A declined purchase shows how often the module listens: its failure must be reported one
    // time.
    store->SetPurchaseFailure(Platform::StorePurchaseFailure::Declined);
    quest->PurchaseItem(4);
    Await("payment failed", 1);
    EXPECT_EQ(Count("payment failed"), 1u) << "a second start listens once";
}

// One tick takes the booster time from 100 to 99, and the three ticks after Dispose no longer
// change it, so callers still read 99.
TEST_F(QuestManagerTest, DisposeDropsTheListsAndStopsTheCountdownsButKeepsTheBoosterTime) {
    BoostTime(FakeRestServer::Envelope(200, json{{"remainTime", 100}}));
    Quests(json::array({QuestJson(1, 0, 60), QuestJson(2, 1, 60)}));
    quest->Initialize();
    Await("loaded", 1);
    Await("boost time", 1);
    Tick(1);
    ASSERT_EQ(normalTimes.size(), 1u);

    quest->Dispose();
    EXPECT_TRUE(quest->Quests().empty());
    EXPECT_FALSE(quest->SpecialQuest());
    EXPECT_TRUE(quest->BoostItems().empty());
    Tick(3);
    EXPECT_EQ(normalTimes.size(), 1u);
    EXPECT_EQ(specialTimes.size(), 1u);
    EXPECT_EQ(quest->BoostRemainTime(), 99);

    // The log was not cleared, so this sign-in brings the second "loaded". Quest 1 is listed once,
    // with nothing left from before.
    quest->Initialize();
    Await("loaded", 2);
    EXPECT_THAT(Ids(quest->Quests()), ElementsAre(1));
}

// The day is compared in local time. With an offset of two hours, 20:30 UTC is 22:30 on 10 March,
// and two hours later it is 00:30 on the 11th, so the stored date no longer counts as today.
TEST_F(QuestManagerTest, OpenedTodayFollowsTheStoredDate) {
    Base::Clock::SetLocalOffset(Base::TimeSpan::FromHours(2));
    Base::Clock::SetUtcNow(Base::DateTime(2026, 3, 10, 20, 30, 0, 0, Base::DateTimeKind::Utc));  // 22:30 local
    // Clears the stored preferences, so the first answer is for a player with no date on record.
    Engine::Prefs::DeleteAll();
    EXPECT_FALSE(quest->HasOpenQuestToday());

    quest->SetHasOpenQuestToday(false);
    EXPECT_EQ(StorageManager::Load(StorageKey::LastTimeOpenQuest, ""), "03/10/2026 22:30:00");
    EXPECT_TRUE(quest->HasOpenQuestToday());
    Base::Clock::Advance(Base::TimeSpan::FromHours(2));  // past local midnight
    EXPECT_FALSE(quest->HasOpenQuestToday());

    // Text that cannot be read as a date counts as not opened and raises no error.
    StorageManager::Save(StorageKey::LastTimeOpenQuest, "not a date");
    EXPECT_FALSE(quest->HasOpenQuestToday());
    // The clock is shared by the whole process, so its set time and offset must not reach later
    // tests.
    Base::Clock::Reset();
}

} // namespace
