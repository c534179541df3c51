/*
 * Checks a module that holds the signed-in player's statistics and online time and passes on the
 * statistics of other accounts. Requests go through the real service to a fake REST server whose
 * default replies let a sign-in succeed. The own statistics are read from the manager because they
 * raise no event, while the online time is both held and announced, and other players' statistics
 * arrive by event alone. Tests set routes, make the calls, run until no request is active or
 * waiting, and then compare.
 */
#include "webservice/statistics/StatisticsManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/statistics/StatisticsService.h"

#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Statistics::IStatisticsService;
using Com::Ombrix::WebService::Statistics::OnlineTimeInfo;
using Com::Ombrix::WebService::Statistics::OnlineTimeLoadedArgs;
using Com::Ombrix::WebService::Statistics::StatisticsInfo;
using Com::Ombrix::WebService::Statistics::StatisticsLoadedArgs;
using Com::Ombrix::WebService::Statistics::StatisticsManager;
using Com::Ombrix::WebService::Statistics::StatisticsService;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using json = nlohmann::json;

// The five counts, in declaration order.
std::vector<int> Counts(const StatisticsInfo& stats) {
    // Expected lists such as {12, 5, 3, 1, 2} rely on this order: games, wins, sessions, sessions
    // today, games today.
    return {stats.Games, stats.Wins, stats.Session, stats.SessionToday, stats.GameToday};
}

// All five numbers differ, so two swapped keys would show.
const json OwnStats{{"game", 12}, {"win", 5}, {"session", 3}, {"sessionToday", 1}, {"gameToday", 2}};

// The statistics module on the real service, against the fake REST server.
class StatisticsManagerTest : public Testing::WSHarness {
protected:
    StatisticsManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IStatisticsService>().AsSingle<StatisticsService>();
        container->Inject(statistics);
        wsManager->InitializeModule({statistics});

        // Initialize asks both addresses, so both have a good reply unless a test replaces it.
        server.Route("GET", "/v1/stats", FakeRestServer::Envelope(200, OwnStats));
        server.Route("GET", "/v1/stats/account", FakeRestServer::Envelope(200, json{{"onlineTime", 3600}}));

        (void)statistics->OnlineTimeLoadedHandler.Add([this](const void* sender, const OnlineTimeLoadedArgs& e) {
            EXPECT_EQ(sender, statistics.get());
            onlineTimes.push_back(e.OnlineTime);
        });
        (void)statistics->StatsLoadedHandler.Add([this](const void* sender, const StatisticsLoadedArgs& e) {
            EXPECT_EQ(sender, statistics.get());
            // emplace keeps the first entry for an account and would hide a second answer, so the
            // repeat is looked for beforehand.
            EXPECT_EQ(others.count(e.AccountId), 0u) << "one answer per call";
            others.emplace(e.AccountId, e.Stats);
        });
    }

    // Every call sent has been answered or given up.
    bool Run() {
        // Ends at once when nothing was sent.
        return PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; });
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests()) {
            // The method is checked along the way, so a test that compares paths also shows that
            // the module just reads.
            EXPECT_EQ(request.method, "GET") << request.path;
            paths.push_back(request.path);
        }
        return paths;
    }

    std::shared_ptr<StatisticsManager> statistics = std::make_shared<StatisticsManager>();
    std::vector<int> onlineTimes;
    // An entry without a value is an answer without statistics; a missing entry means that no
    // answer came.
    std::map<int, std::optional<StatisticsInfo>> others;
};

TEST_F(StatisticsManagerTest, SignInLoadsTheOwnStatisticsAndOnlineTime) {
    // Missing statistics are null, but an online time not yet loaded reads as 0 and cannot be told
    // from a real 0.
    EXPECT_EQ(statistics->Statistics(), nullptr);
    EXPECT_EQ(statistics->OnlineTime(), 0);

    statistics->Initialize();
    ASSERT_TRUE(Run());
    EXPECT_THAT(Paths(), UnorderedElementsAre("/v1/stats", "/v1/stats/account"));
    ASSERT_NE(statistics->Statistics(), nullptr);
    EXPECT_THAT(Counts(*statistics->Statistics()), ElementsAre(12, 5, 3, 1, 2));
    EXPECT_EQ(statistics->OnlineTime(), 3600);
    EXPECT_THAT(onlineTimes, ElementsAre(3600));
    EXPECT_THAT(others, IsEmpty()) << "the own statistics raise nothing";
}

TEST_F(StatisticsManagerTest, RecordsReadTheirKeys) {
    // A count that is missing or null reads as 0. A value of another kind or one beyond int, such
    // as 2 to the power of 40, makes the whole record unreadable, and so does data that is not an
    // object.
    const struct {
        const char* name;
        json data;
        std::vector<int> counts;  // empty: unreadable
    } cases[] = {
        {"all keys", OwnStats, {12, 5, 3, 1, 2}},
        {"no win", {{"game", 4}, {"gameToday", 1}}, {4, 0, 0, 0, 1}},
        {"no keys", json::object(), {0, 0, 0, 0, 0}},
        {"null reads as 0", {{"win", nullptr}, {"game", 2}}, {2, 0, 0, 0, 0}},
        {"a count of another kind", {{"win", "many"}}, {}},
        {"a count out of range", {{"game", 1LL << 40}}, {}},
        {"not an object", json::array({1, 2}), {}},
        {"null data", nullptr, {}},
    };
    for (const auto& c : cases) {
        // An empty list selects the throwing branch, so a readable row must spell out its five
        // counts even when they are all 0.
        if (c.counts.empty()) {
            EXPECT_THROW((void)StatisticsInfo(c.data), Base::RecordError) << c.name;
        } else {
            EXPECT_THAT(Counts(StatisticsInfo(c.data)), testing::ElementsAreArray(c.counts)) << c.name;
        }
    }

    EXPECT_EQ(OnlineTimeInfo(json{{"onlineTime", 7}}).OnlineTime, 7);
    // A null online time reads as 0 like a count, but its key may not be absent. A boolean is
    // refused rather than read as 1.
    EXPECT_EQ(OnlineTimeInfo(json{{"onlineTime", nullptr}}).OnlineTime, 0);
    EXPECT_THROW((void)OnlineTimeInfo(json::object()), Base::RecordError) << "the online time is required";
    EXPECT_THROW((void)OnlineTimeInfo(json{{"onlineTime", true}}), Base::RecordError);
}

TEST_F(StatisticsManagerTest, FailedLoadsKeepWhatIsHeldAndStillAnnounceTheOnlineTime) {
    // Three sign-ins follow with no Dispose between them: refused, answered, refused. Each
    // announces an online time, first the initial 0, then the loaded 3600, then 3600 again because
    // it is still held.
    server.Route("GET", "/v1/stats", FakeRestServer::Envelope(404));
    server.Route("GET", "/v1/stats/account", FakeRestServer::Envelope(404));
    statistics->Initialize();
    ASSERT_TRUE(Run());
    // A refusal leaves the statistics null and does not fill in zeros.
    EXPECT_EQ(statistics->Statistics(), nullptr);
    EXPECT_THAT(onlineTimes, ElementsAre(0)) << "a new player's tutorial hangs on this first 0";

    server.Route("GET", "/v1/stats", FakeRestServer::Envelope(200, OwnStats));
    server.Route("GET", "/v1/stats/account", FakeRestServer::Envelope(200, json{{"onlineTime", 3600}}));
    statistics->Initialize();
    ASSERT_TRUE(Run());

    server.Route("GET", "/v1/stats", FakeRestServer::Envelope(404));
    server.Route("GET", "/v1/stats/account", FakeRestServer::Envelope(404));
    statistics->Initialize();
    ASSERT_TRUE(Run());
    EXPECT_THAT(onlineTimes, ElementsAre(0, 3600, 3600)) << "a failure repeats the value held";
    ASSERT_NE(statistics->Statistics(), nullptr);
    EXPECT_THAT(Counts(*statistics->Statistics()), ElementsAre(12, 5, 3, 1, 2));
}

TEST_F(StatisticsManagerTest, DisposeDropsTheStatisticsUntilTheNextGameEnds) {
    statistics->Initialize();
    ASSERT_TRUE(Run());
    statistics->Dispose();
    EXPECT_EQ(statistics->Statistics(), nullptr);
    EXPECT_EQ(statistics->OnlineTime(), 3600) << "the online time outlives a disconnect";

    server.Route("GET", "/v1/stats", FakeRestServer::Envelope(200, json{{"game", 13}, {"win", 6}}));
    // Works after Dispose without a new sign-in. The reply omits three counts, which become 0 and
    // do not fall back to the 3, 1 and 2 loaded before.
    statistics->UpdateStats();
    ASSERT_TRUE(Run());
    // The server's record covers the whole test, so the first two paths belong to the sign-in and
    // the last one to the refresh.
    EXPECT_THAT(Paths(), UnorderedElementsAre("/v1/stats", "/v1/stats/account", "/v1/stats"))
        << "a refresh asks for the statistics alone";
    ASSERT_NE(statistics->Statistics(), nullptr);
    EXPECT_THAT(Counts(*statistics->Statistics()), ElementsAre(13, 6, 0, 0, 0));
    EXPECT_THAT(onlineTimes, ElementsAre(3600));
}

TEST_F(StatisticsManagerTest, AnotherPlayersStatisticsComeWithTheirAccount) {
    server.Route("GET", "/v1/stats/42", FakeRestServer::Envelope(200, json{{"game", 7}, {"win", 3}}));
    server.Route("GET", "/v1/stats/43", FakeRestServer::Envelope(404));
    // Both calls are under way together. The answers are told apart by account, so their order of
    // arrival does not matter.
    statistics->LoadStats(42);
    statistics->LoadStats(43);
    ASSERT_TRUE(Run());

    ASSERT_EQ(others.size(), 2u);
    ASSERT_TRUE(others.at(42).has_value());
    EXPECT_THAT(Counts(*others.at(42)), ElementsAre(7, 3, 0, 0, 0));
    EXPECT_EQ(others.at(43), std::nullopt) << "a refusal answers with no statistics";
    EXPECT_EQ(statistics->Statistics(), nullptr) << "the own statistics are not touched";
    EXPECT_THAT(onlineTimes, IsEmpty());
}

TEST_F(StatisticsManagerTest, AnUnreadableReplyAnswersNoOne) {
    // An unreadable reply differs from a refusal: a refusal still answers with an empty value,
    // whereas this raises the error dialog and no event.
    server.Route("GET", "/v1/stats/42", FakeRestServer::Envelope(200, json{{"win", "many"}}));
    statistics->LoadStats(42);
    ASSERT_TRUE(Run());
    EXPECT_THAT(others, IsEmpty());
    EXPECT_TRUE(ServiceErrorShown());
    // Closed so that the check further down can be met only by a new dialog.
    CloseMessage();

    // Just the online time is broken here. The own statistics still load from the default route,
    // so one failing call does not hold back the other.
    server.Route("GET", "/v1/stats/account", FakeRestServer::Envelope(200, json::object()));
    statistics->Initialize();
    ASSERT_TRUE(Run());
    EXPECT_THAT(onlineTimes, IsEmpty()) << "an online time without its key is no answer";
    EXPECT_TRUE(ServiceErrorShown());
    EXPECT_NE(statistics->Statistics(), nullptr);
}

} // namespace
