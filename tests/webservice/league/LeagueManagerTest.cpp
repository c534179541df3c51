/*
 * Runs the league manager against a fake REST server: sign-in, countdown, ranking, and the
 * standings of other players. The fixture answers from small formulas, so an expected value can be
 * worked out from an id or an offset. Events are collected as texts in one vector and medals in
 * another, both in the order raised. Most of the work is asynchronous: a test sets its routes,
 * calls the manager, pumps until a request or event shows up, and settles before it checks that
 * nothing else followed. Ticks and batches depend on game time, which Wait moves on.
 */
#include "webservice/league/LeagueManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/league/LeagueService.h"

#include "core/timer/TimerManager.h"
#include "platform/base/StringUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::League::ILeagueService;
using Com::Ombrix::WebService::League::LeagueManager;
using Com::Ombrix::WebService::League::LeagueService;
using Com::Ombrix::WebService::League::MedalLoadedArgs;
using Com::Ombrix::WebService::League::RemainTimeUpdatedArgs;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

json Tier(int tier, const char* image) { return json{{"tier", tier}, {"max", tier * 100}, {"min", tier * 10}, {"image", image}}; }

// One page of a division of `total` players, rows numbered from the page's offset.
json RankPage(int total, int offset, int limit) {
    // With 120 players, offset 100 and limit 50, the loop covers 100 to 119 and yields 20 rows
    // with account ids 1100 to 1119. An offset at or past the total yields an empty list. The
    // row's own position starts at 1, not 0.
    json rows = json::array();
    for (int position = offset; position < std::min(total, offset + limit); ++position)
        rows.push_back(json{{"accountId", 1000 + position}, {"value", 500 - position}, {"position", position + 1}});
    return json{{"total", total}, {"offset", offset}, {"list", rows}};
}

// A parameter that was not sent reads as -1, so a page request without a limit fails the
// comparison with 50 instead of going unnoticed.
int QueryInt(const FakeRestServer::Request& request, const char* name) {
    const auto found = request.query.find(name);
    return found == request.query.end() ? -1 : std::stoi(found->second);
}

class LeagueManagerTest : public Testing::WSHarness {
protected:
    LeagueManagerTest() {
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<ILeagueService>().AsSingle<LeagueService>();
        container->Inject(league);
        wsManager->InitializeModule({league});

        // An hour is far more than a test waits, so the countdown reaches 0 only where a test sets
        // its own time.
        Config(200, json{{"image", "league/cup.png"}, {"remainTime", 3600}});
        server.Route("GET", "/v1/league/reward/stats",
                     FakeRestServer::Envelope(200, json::array({Tier(1, "t1.png"), Tier(2, "t2.png"), Tier(3, "t3.png")})));
        // Tier 1 with 2 stars differs from what the batch formula below gives for id 7, tier 3
        // with 7 stars, so a mix-up of the two sources would show.
        server.Route("GET", "/v1/league/account", FakeRestServer::Envelope(200, json{{"accountId", 7}, {"star", 2}, {"tier", 1}}));
        // There is no accountId here on purpose: the sign-in test expects it to read as -1.
        server.Route("GET", "/v1/league/account/reward",
                     FakeRestServer::Envelope(200, json{{"position", 3}, {"star", 1}, {"tier", 2}, {"ruby", 50}}));
        // Each asked player stands in tier id % 4 with id % 10 stars; tier 0 is in no table.
        server.Route("GET", "/v1/league/account/tier", [](const FakeRestServer::Request& request) {
            json standings = json::array();
            for (const auto& id : Base::Split(request.query.find("accountIds")->second, ','))
                standings.push_back(json{{"accountId", std::stoi(id)}, {"star", std::stoi(id) % 10}, {"tier", std::stoi(id) % 4}});
            return FakeRestServer::Envelope(200, standings);
        });
        Division(120);
        server.Route("GET", "/v1/league/reward/all",
                     FakeRestServer::Envelope(200, json::array({json{{"position", 1}, {"rubyReward", 30}, {"starReward", 3}, {"tierReward", 2}}})));
        server.Route("GET", "/v1/league/account/game", FakeRestServer::Envelope(200, 4));

        (void)league->UpdateRemainTimeHandler.Add([this](const void*, const RemainTimeUpdatedArgs& e) {
            events.push_back("remain " + std::to_string(static_cast<int>(e.TimeSpan.TotalSeconds())));
        });
        (void)league->MedalLoadedHandler.Add([this](const void*, const MedalLoadedArgs& e) {
            medals.push_back(std::to_string(e.AccountId) + " " + e.Url + " " + std::to_string(e.Star) + "*");
        });
        (void)league->LeagueRewardedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("rewarded"); });
        (void)league->RewardLoadedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("rewards"); });
        (void)league->RequiredGameHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("required"); });
        (void)league->CycleEndedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("cycle ended"); });
        (void)league->DidloadFullDivisionHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("division"); });
    }

    void Config(int code, json data) { server.Route("GET", "/v1/league/item", FakeRestServer::Envelope(code, std::move(data))); }

    // The ranking pages of a division of `total` players, or `code` for every page.
    void Division(int total, int code = 200) {
        // Total and code are captured by value because the handler runs long after Division has
        // returned. The page is built for each request, so different offsets get different rows.
        server.Route("GET", "/v1/league/account/rank/division", [total, code](const FakeRestServer::Request& request) {
            if (code != 200) return FakeRestServer::Envelope(code);
            return FakeRestServer::Envelope(200, RankPage(total, QueryInt(request, "offset"), QueryInt(request, "limit")));
        });
    }

    // Signs in: configuration, tier table, own standing and its last reward all answered.
    void Start() {
        league->Initialize();
        // The reward is asked for only once the own standing is known, so a present reward also
        // proves that the standing has loaded. The three conditions together cover the separate
        // answers, whichever comes last. A test that changes the picture or the number of tiers
        // can't use Start, since this wait would not be met.
        ASSERT_TRUE(PumpUntil([this] { return league->Thumbnail() == "league/cup.png" && league->Medals().size() == 3 && league->LastCycleReward(); }));
        events.clear();
    }

    void Wait(double seconds) {
        // The 1e-9 keeps rounding in the sum of 0.1 steps from adding a step. Unlike the helpers
        // that pump, this only moves time on, so a test still has to pump or settle before it
        // looks at answers.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) loop.Step(0.1);
    }

    bool Happened(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    // One text per request, in the order sent, with the ids still joined by commas. The number of
    // texts is therefore the number of batches.
    std::vector<std::string> AskedIds() const {
        std::vector<std::string> asked;
        for (const auto& request : RequestsTo("/v1/league/account/tier")) asked.push_back(request.query.find("accountIds")->second);
        return asked;
    }

    // The ranking pages asked for since the last call.
    std::vector<int> NewPageOffsets() {
        // _pagesSeen marks how far earlier calls have read. After a load of three pages the mark
        // is 3, and a following one-page load returns just {0}. A test with several cases has to
        // call this once in each, or the pages of one case show up in the next.
        const auto requests = RequestsTo("/v1/league/account/rank/division");
        std::vector<int> offsets;
        for (std::size_t i = _pagesSeen; i < requests.size(); ++i) {
            const auto& request = requests[i];
            EXPECT_EQ(QueryInt(request, "limit"), 50);
            offsets.push_back(QueryInt(request, "offset"));
        }
        _pagesSeen = requests.size();
        return offsets;
    }

    std::shared_ptr<LeagueManager> league = std::make_shared<LeagueManager>();
    std::vector<std::string> events;
    std::vector<std::string> medals;

private:
    std::size_t _pagesSeen = 0;
};

TEST_F(LeagueManagerTest, SignInLoadsTheLeagueAndTheOwnStanding) {
    // Read before Start, because afterwards the standing is loaded. The rewards belong to the
    // ranking, not to the sign-in.
    EXPECT_FALSE(league->AccountTier());
    EXPECT_FALSE(league->Rewards()) << "none, not an empty list, before the ranking has loaded";
    Start();

    EXPECT_EQ(league->RemainTime(), 3600);
    EXPECT_EQ(league->Tiers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(league->Medals().at(2).Image, "t2.png");
    EXPECT_EQ(league->Medals().at(2).MaxReward, 200);
    ASSERT_TRUE(league->AccountTier());
    EXPECT_EQ(league->AccountTier()->AccountId, 7);
    EXPECT_EQ(league->AccountTier()->Star, 2);
    EXPECT_EQ(league->LastCycleReward()->AccountId, -1) << "absent account id";
    EXPECT_EQ(league->LastCycleReward()->Ruby, 50);
    EXPECT_EQ(RequestsTo("/v1/league/account/reward").size(), 1u);
}

TEST_F(LeagueManagerTest, TierTableKeepsTheLastOfARepeatedTierAndListsEveryEntry) {
    server.Route("GET", "/v1/league/reward/stats",
                 FakeRestServer::Envelope(200, json::array({Tier(2, "old.png"), json{{"tier", 1}, {"max", 1}, {"min", 0}}, Tier(2, "new.png")})));
    // Start would wait for three medals, but this table ends with two: the medals are keyed by
    // tier, so the second entry for tier 2 replaces the first. The list of tiers keeps all three
    // entries in the order sent.
    league->Initialize();
    ASSERT_TRUE(PumpUntil([this] { return league->Medals().size() == 2; }));
    EXPECT_EQ(league->Medals().at(2).Image, "new.png");
    EXPECT_EQ(league->Medals().at(1).Image, "") << "a tier without a picture";
    EXPECT_EQ(league->Tiers(), (std::vector<int>{2, 1, 2}));

    auto tiers = league->Tiers();
    tiers.clear();
    EXPECT_EQ(league->Tiers().size(), 3u) << "a copy";
}

TEST_F(LeagueManagerTest, CountdownTicksEachSecondDownToZeroThenFallsSilent) {
    Config(200, json{{"image", "league/cup.png"}, {"remainTime", 3}});
    Start();
    // Three ticks take three seconds. The remaining 3.5 s show that nothing follows the 0.
    Wait(6.5);
    EXPECT_THAT(events, ElementsAre("remain 2", "remain 1", "remain 0"));
    EXPECT_EQ(league->RemainTime(), 0);
}

TEST_F(LeagueManagerTest, NoLeagueAnswerStopsTheCountdownAndKeepsTheTimeLeft) {
    Start();
    Wait(2.5);
    ASSERT_EQ(league->RemainTime(), 3598);

    // 404: no league; other failures change nothing, so the countdown goes on.
    for (const auto& [code, counting] : {std::pair{401, true}, std::pair{404, false}}) {
        SCOPED_TRACE(code);
        // A picture and a time are sent along with the failing code, so a manager that read them
        // would show "other.png" or 10.
        Config(code, json{{"image", "other.png"}, {"remainTime", 10}});
        const auto asked = RequestsTo("/v1/league/item").size();
        const int before = league->RemainTime();
        league->LoadConfig();
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/league/item").size() > asked; }));
        Settle();
        EXPECT_EQ(league->RemainTime(), before);
        EXPECT_EQ(league->Thumbnail(), "league/cup.png");
        events.clear();
        Wait(2);
        EXPECT_EQ(events.size(), counting ? 2u : 0u);
        EXPECT_EQ(league->RemainTime(), counting ? before - 2 : before);
    }

    // A league again starts the countdown anew.
    Config(200, json{{"image", "league/cup.png"}, {"remainTime", 5}});
    league->LoadConfig();
    ASSERT_TRUE(PumpUntil([this] { return league->RemainTime() == 5; }));
    Wait(1.5);
    // The vector needs no clearing first: the 404 case emptied it, and no tick has come since.
    EXPECT_THAT(events, ElementsAre("remain 4"));
}

TEST_F(LeagueManagerTest, OwnStandingWithoutALeagueOrWithoutARewardRaisesNothing) {
    Start();
    server.Route("GET", "/v1/league/account", FakeRestServer::Envelope(404));
    league->LoadAccountTier();
    ASSERT_TRUE(PumpUntil([this] { return !league->AccountTier(); }));
    Settle();
    // The one request is from the sign-in. The count would be 2 if the 404 had led on to the
    // reward.
    EXPECT_EQ(RequestsTo("/v1/league/account/reward").size(), 1u) << "no reward asked without a standing";

    server.Route("GET", "/v1/league/account", FakeRestServer::Envelope(200, json{{"star", 0}, {"tier", 3}}));
    server.Route("GET", "/v1/league/account/reward", FakeRestServer::Envelope(404));
    league->LoadAccountTier();
    // A failed reward request raises no event and changes no value, so the request count is all
    // there is to wait for.
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("/v1/league/account/reward").size() == 2; }));
    Settle();
    ASSERT_TRUE(league->AccountTier());
    EXPECT_EQ(league->AccountTier()->Tier, 3);
    EXPECT_TRUE(events.empty()) << "a failed reward request raises nothing";
    EXPECT_EQ(league->LastCycleReward()->Ruby, 50) << "and keeps the earlier reward";
}

TEST_F(LeagueManagerTest, RankingLoadsEveryPageThenTheRewardTable) {
    struct Case {
        int total;
        std::vector<int> offsets;
    };
    // A total of 50 fills one page exactly and must not lead to a request for offset 50. A total
    // of 0 still takes one request, since the total is only known from a reply. Running the cases
    // on one manager, from large to small, also shows that old rows are dropped.
    for (const Case& c : {Case{120, {0, 50, 100}}, Case{50, {0}}, Case{0, {0}}}) {
        SCOPED_TRACE(c.total);
        // Without this the wait for "rewards" would be met at once by the event of the case
        // before.
        events.clear();
        Division(c.total);
        league->LoadRank();
        ASSERT_TRUE(PumpUntil([this] { return Happened("rewards"); }));
        Settle();
        EXPECT_EQ(NewPageOffsets(), c.offsets);
        EXPECT_THAT(events, ElementsAre("division", "rewards"));
        ASSERT_EQ(league->Divisions().size(), static_cast<std::size_t>(c.total)) << "a reload starts from an empty list";
        if (c.total > 0) {
            // For 120 players the last row is position 119, account 1119, so the pages were joined
            // in order up to the end.
            EXPECT_EQ(league->Divisions().back().AccountId, 1000 + c.total - 1);
            EXPECT_EQ(league->Divisions().front().Point, 500);
        }
        ASSERT_TRUE(league->Rewards());
        EXPECT_EQ(league->Rewards()->at(0).Ruby, 30);
        // The number of games still needed is asked for only when the division answers 404, as the
        // next test shows. An empty division is still a division.
        EXPECT_TRUE(RequestsTo("/v1/league/account/game").empty());
    }
}

TEST_F(LeagueManagerTest, PlayerWithoutADivisionGetsTheGamesStillNeeded) {
    Division(0, 404);
    league->LoadRank();
    ASSERT_TRUE(PumpUntil([this] { return Happened("required"); }));
    Settle();
    EXPECT_EQ(league->RequiredGame(), 4);
    EXPECT_TRUE(league->Divisions().empty());
    EXPECT_FALSE(league->Rewards());
    EXPECT_THAT(events, ElementsAre("required"));

    // A failed answer changes nothing.
    server.Route("GET", "/v1/league/account/game", FakeRestServer::Envelope(401, 9));
    events.clear();
    league->LoadRank();
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("/v1/league/account/game").size() == 2; }));
    Settle();
    EXPECT_EQ(league->RequiredGame(), 4);
    EXPECT_TRUE(events.empty());
}

TEST_F(LeagueManagerTest, SecondRankingLoadWhilePagesArriveLeavesOneCopyOfEachRow) {
    league->LoadRank();
    // Called before the loop has run, so the first load has had no answer yet. Pages kept from
    // both loads would give up to 240 rows, and two finished loads would raise "division" twice.
    league->LoadRank();
    ASSERT_TRUE(PumpUntil([this] { return Happened("rewards"); }));
    Settle();
    EXPECT_EQ(league->Divisions().size(), 120u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "division"), 1);
}

TEST_F(LeagueManagerTest, RankingPagesThatDoNotMoveForwardEndTheLoad) {
    struct Case {
        const char* name;
        json page;
    };
    // The replies are the same whatever offset is asked for, so a loader that only compared with
    // the total would never finish. In the second case, adding a page of 50 to the offset would
    // pass the largest int, which is undefined for signed numbers. In the third, -400 plus 50 is
    // still below 0.
    const Case cases[] = {
        {"the offset stays at 0", json{{"total", 500}, {"offset", 0}, {"list", json::array()}}},
        {"the offset is near the largest int", json{{"total", INT_MAX}, {"offset", INT_MAX - 10}, {"list", json::array()}}},
        {"the offset is negative", json{{"total", 500}, {"offset", -400}, {"list", json::array()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        server.Route("GET", "/v1/league/account/rank/division", FakeRestServer::Envelope(200, c.page));
        league->LoadRank();
        ASSERT_TRUE(PumpUntil([this] { return Happened("division"); }));
        Settle();
        // The first page, and at most one more before the lack of progress is noticed.
        EXPECT_LE(NewPageOffsets().size(), 2u);
        EXPECT_EQ(std::count(events.begin(), events.end(), "division"), 1);
    }
}

TEST_F(LeagueManagerTest, RankRowsShowGuestNamesAsTheGuestNameAndTheirId) {
    struct Case {
        json row;
        std::string name;
        std::string avatar;
    };
    // The last row has no name at all, so its 12 can only come from the account id. A missing
    // avatar reads as empty.
    const Case cases[] = {
        {json{{"accountId", 12}, {"value", 1}, {"position", 1}, {"name", "Lina"}, {"avatar", "a/12.png"}}, "Lina", "a/12.png"},
        {json{{"accountId", 12}, {"value", 1}, {"position", 1}, {"name", "Joueur12"}}, "GUEST_NAME12", ""},
        {json{{"accountId", 12}, {"value", 1}, {"position", 1}}, "GUEST_NAME12", ""},
    };
    for (const Case& c : cases) {
        const Com::Ombrix::WebService::League::LeaguePlayerRank rank(c.row);
        EXPECT_EQ(rank.Name(), c.name);
        EXPECT_EQ(rank.Avatar, c.avatar);
    }
}

TEST_F(LeagueManagerTest, StandingsGoOutInBatchesOfTwentyEveryThreeSeconds) {
    Start();
    for (int id = 1; id <= 25; ++id) league->LoadPlayerMedal(id);
    league->LoadPlayerMedal(3);
    // The first batch is due at 3 s. 2.5 s stays short of it, and the 0.7 s below goes just past
    // it.
    Wait(2.5);
    EXPECT_TRUE(AskedIds().empty()) << "nothing before the first batch";
    Wait(0.7);
    ASSERT_TRUE(PumpUntil([this] { return AskedIds().size() == 1; }));
    EXPECT_EQ(AskedIds()[0], "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20") << "3 is queued once";
    // Tier 0 is in no table: 4, 8, 12, ... are not announced.
    ASSERT_TRUE(PumpUntil([this] { return medals.size() == 15; }));
    EXPECT_EQ(medals[0], "1 t1.png 1*");
    EXPECT_EQ(medals[1], "2 t2.png 2*");
    Wait(3);
    ASSERT_TRUE(PumpUntil([this] { return AskedIds().size() == 2; }));
    EXPECT_EQ(AskedIds()[1], "21,22,23,24,25");
    ASSERT_TRUE(PumpUntil([this] { return medals.size() == 19; }));
    Wait(3.2);
    Settle();
    EXPECT_EQ(AskedIds().size(), 2u) << "an empty queue sends nothing";

    // Known standings are answered at once, also the unannounced ones, which stay silent.
    medals.clear();
    league->LoadPlayerMedal(6);
    league->LoadPlayerMedal(8);
    // Checked without pumping: a known standing raises its medal inside the call. Id 6 has tier 6
    // % 4 = 2 and 6 stars. Id 8 has tier 0 and stays silent, but it counts as known and isn't
    // queued again.
    EXPECT_THAT(medals, ElementsAre("6 t2.png 6*"));
    Wait(3.2);
    Settle();
    EXPECT_EQ(AskedIds().size(), 2u);
}

TEST_F(LeagueManagerTest, ReloadAndDisposeForgetTheStandings) {
    Start();
    league->LoadPlayerMedal(5);
    Wait(3.2);
    ASSERT_TRUE(PumpUntil([this] { return medals.size() == 1; }));

    events.clear();
    league->Reload();
    // Raised inside Reload, before an answer can arrive. The wait for the second reward request
    // then covers the end of the reloaded sign-in.
    EXPECT_THAT(events, ElementsAre("cycle ended"));
    ASSERT_TRUE(PumpUntil([this] { return RequestsTo("/v1/league/account/reward").size() == 2; }));
    EXPECT_EQ(RequestsTo("/v1/league/item").size(), 2u);
    EXPECT_EQ(RequestsTo("/v1/league/reward/stats").size(), 2u);
    // Had the standing been kept, the medal would come at once and no second batch would be sent.
    league->LoadPlayerMedal(5);
    Wait(3.2);
    ASSERT_TRUE(PumpUntil([this] { return AskedIds().size() == 2; }));
    ASSERT_TRUE(PumpUntil([this] { return medals.size() == 2; }));

    // Fills the ranking and the reward table first, so that Dispose has something to clear and
    // something to keep.
    league->LoadRank();
    ASSERT_TRUE(PumpUntil([this] { return Happened("rewards"); }));
    league->Dispose();
    EXPECT_FALSE(league->AccountTier());
    EXPECT_FALSE(league->LastCycleReward());
    EXPECT_EQ(league->RemainTime(), 0);
    EXPECT_TRUE(league->Divisions().empty());
    EXPECT_TRUE(league->Rewards()) << "the reward table stays";
    EXPECT_EQ(league->Medals().size(), 3u) << "and so does the tier table";
    league->LoadPlayerMedal(5);
    Wait(3.2);
    ASSERT_TRUE(PumpUntil([this] { return AskedIds().size() == 3; })) << "the batch timer runs on";
    events.clear();
    Wait(2);
    EXPECT_TRUE(events.empty()) << "the countdown stopped";
}

TEST_F(LeagueManagerTest, FailedStandingsBatchIsNotAskedAgain) {
    Start();
    server.Route("GET", "/v1/league/account/tier", FakeRestServer::Envelope(401));
    league->LoadPlayerMedal(5);
    Wait(3.2);
    ASSERT_TRUE(PumpUntil([this] { return AskedIds().size() == 1; }));
    Settle();
    // A second batch period. An id put back in the queue after the failure would go out here.
    Wait(3.2);
    Settle();
    EXPECT_EQ(AskedIds().size(), 1u);
    EXPECT_TRUE(medals.empty());
}

TEST_F(LeagueManagerTest, UnreadableTierTableIsRefusedAndTheOldOneKept) {
    Start();
    // The entry has no tier. The old list must survive whole, so the new table can't replace it
    // before it has been read.
    server.Route("GET", "/v1/league/reward/stats", FakeRestServer::Envelope(200, json::array({json{{"max", 1}, {"min", 0}}})));
    league->LoadTiers();
    ASSERT_TRUE(PumpUntil([] { return ServiceErrorShown(); }));
    EXPECT_EQ(league->Tiers(), (std::vector<int>{1, 2, 3}));
}

} // namespace
