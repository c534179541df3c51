/*
 * Runs the arena module on its real service against a scripted REST server and checks its table of
 * arenas, the active arena and the polls. The fixture turns the module's events into short texts
 * in one list, so a test can compare what was raised and in which order. A full load raises the
 * accounts, complete and status events in that order, while ranks and last-season figures may
 * still arrive afterwards and need a wait of their own. The accessors for account, rank and
 * statistic show the active arena only, so tests switch it to look at another entry. Timer tests
 * move game time forward in small fixed steps.
 */
#include "webservice/arena/ArenaManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/arena/ArenaService.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/timer/TimerManager.h"
#include "platform/services/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Helper::TimerManager;
using Com::Ombrix::WebService::WSManager;
using namespace Com::Ombrix::WebService::Arena;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using json = nlohmann::json;

// The variant links an arena to its ranks, leaderboards and last-season figures, which are asked
// for by variant and not by arena id. Two arenas may share one. The other fields are fixed because
// no test depends on them.
json Item(int id, int variantId) {
    return {{"id", id}, {"price", 100}, {"variantId", variantId}, {"prizes", "10"}, {"remainTime", 60}, {"status", 3}};
}
// The account id is fixed at 7 and has nothing to do with the arena that some tests number 7.
json Account(int arenaId, int streak = 1, int reward = 0) {
    return {{"arenaId", arenaId}, {"accountId", 7}, {"streak", streak}, {"status", 1}, {"reward", reward}};
}
// The register count is what tests use to tell one statistics reply from another.
json Statistic(int arenaId, int registers) { return {{"arenaId", arenaId}, {"registers", registers}, {"jackpot", 0}}; }
// A rank row names its arena, although the request for it is narrowed by variant.
json RankRow(int arenaId, int position) {
    return {{"arenaId", arenaId}, {"accountId", 7}, {"position", position}, {"value", 1}};
}
json Season(int accountId) {
    return {{"accountId", accountId}, {"bestStreak", 1}, {"win", 1}, {"chipsWon", 1}, {"rank", 1}};
}
FakeRestServer::Reply Ok(json data) { return FakeRestServer::Envelope(200, std::move(data)); }

std::string Query(const FakeRestServer::Request& request, const std::string& name) {
    const auto found = request.query.find(name);
    return found == request.query.end() ? "<none>" : found->second;
}

// Last season's figures of an arena name the account 100 times its variant, so each answer shows
// which request it belongs to.
FakeRestServer::Handler SeasonByVariant(double delaySeconds = 0) {
    return [delaySeconds](const FakeRestServer::Request& request) {
        auto reply = Ok(Season(std::stoi(Query(request, "variantId")) * 100));
        reply.delaySeconds = delaySeconds;
        return reply;
    };
}

// The arena module registered in the test's own REST client over the real service.
class ArenaManagerTest : public Testing::WSHarness {
protected:
    ArenaManagerTest() {
        // Comes before the module, whose poll and medal timers some tests let run.
        Engine::GameObject::Create("TimerManager")->AddComponent<TimerManager>();
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IArenaService>().AsSingle<ArenaService>();
        // Injection has to follow the bindings above, because the module gets its service from
        // them.
        container->Inject(arena);
        wsManager->InitializeModule({arena});

        // Every load answers an empty list unless a test routes it.
        for (const char* path : {"/v1/arena/item", "/v1/arena/account/stats", "/v1/arena/stats", "/v1/arena/rank/variant"})
            server.Route("GET", path, Ok(json::array()));
        // This reply is a single object, not a list, so having no figures is expressed as a failed
        // answer.
        server.Route("GET", "/v1/arena/stats/account/last", FakeRestServer::Envelope(404));

        (void)arena->ArenaRemovedHandler.Add(
            [this](const void*, const ArenaRemovedArgs& a) { events.push_back("removed " + std::to_string(a.ArenaId)); });
        (void)arena->ActiveArenaRemovedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("active removed"); });
        (void)arena->LoadArenaAccountHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("accounts"); });
        (void)arena->CompleteLoadArenaHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("complete"); });
        (void)arena->ArenaUpdateStatusHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("status"); });
        (void)arena->StatisticReloadedHandler.Add([this](const void*, const ReloadStatisticArgs& a) {
            // Both numbers are part of the text, so a wait for "statistic 3 12" ignores an event
            // for another arena or with older figures.
            events.push_back("statistic " + std::to_string(a.Statistic.ArenaId) + " " + std::to_string(a.Statistic.Registers));
        });
        (void)arena->ArenaRegisteredHandler.Add([this](const void*, const RegisterArgs& a) {
            // Three results are possible in the tests: "registered yes", "registered no", and
            // "registered no short" when chips were lacking.
            events.push_back(std::string("registered ") + (a.Complete ? "yes" : "no") + (a.NotEnoughChip ? " short" : ""));
        });
        (void)arena->RewardClaimedHandler.Add([this](const void*, const RewardClaimedArgs& a) {
            events.push_back(std::string("claimed ") + (a.Complete ? "yes" : "no"));
        });
        (void)arena->LeaderboardLoadedHandler.Add(
            [this](const void*, const LeaderboardLoadedArgs& a) { events.push_back("leaderboard " + Rows(a.Ranks)); });
        (void)arena->SeasonMasterLoadedHandler.Add(
            [this](const void*, const SeasonMasterLoadedArgs& a) { events.push_back("season master " + Rows(a.Ranks)); });
        (void)arena->LastSeasonMasterLoadedHandler.Add([this](const void*, const LastSeasonMasterLoadedArgs& a) {
            events.push_back("last season master " + Rows(a.StatsAccounts));
        });
        (void)arena->MedalRankLoadedHandler.Add([this](const void*, const MedalRankLoadedArgs& a) {
            std::string images;
            // The images are joined in the order they were delivered, so the text also shows how
            // the medals were sorted.
            for (const auto& medal : a.Medals) images += medal.Image;
            events.push_back("medals " + images);
        });
        (void)arena->ArenaLoadMedalHandler.Add([this](const void*, const ArenaLoadMedalArgs& a) {
            // Reads as variant, account and medal: "medal 2 41 m41" is medal m41 for account 41 in
            // variant 2.
            events.push_back("medal " + std::to_string(a.VariantId) + " " + std::to_string(a.AccountId) + " " + a.Medal);
        });
    }

    // Keeps an absent list apart from an empty one: "none" means that no rows came, "0" that a
    // list without rows did.
    template <class T>
    static std::string Rows(const std::optional<std::vector<T>>& rows) {
        return rows ? std::to_string(rows->size()) : "none";
    }

    // Compares the whole text, so numbers and suffixes have to match too.
    long Count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }

    // A load of those arenas (all when absent), run to its end.
    void Load(std::optional<std::vector<int>> ids = std::nullopt) {
        // Status is the last event of the load chain, so its return means that the table, accounts
        // and statistics are in place. Ranks and last-season figures may still be pending.
        // Comparing with the earlier count lets a test load several times. ASSERT_TRUE needs a
        // void function and leaves only this helper when it fails.
        const long before = Count("status");
        arena->LoadArenaItems(std::move(ids));
        ASSERT_TRUE(PumpUntil([&] { return Count("status") > before; }));
    }

    // Counts from the moment of the call, so it suits events that come with a later answer. An
    // event raised during the triggering call is already in the list and would be waited for in
    // vain; tests check the list directly for those.
    void Await(const std::string& event) {
        const long before = Count(event);
        ASSERT_TRUE(PumpUntil([&] { return Count(event) > before; })) << event;
    }

    // Keeps the table's own order, which decides which arena becomes active after a load or a
    // removal.
    std::vector<int> ArenaIds() const {
        std::vector<int> ids;
        for (const auto& item : arena->GetAllArena()) ids.push_back(item.Id);
        return ids;
    }

    // Game time passes in steps of 0.1 s.
    void Wait(double seconds) {
        // The small margin absorbs rounding. Ten additions of 0.1 give slightly less than 1.0, so
        // without it a wait of one second would take an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) loop.Step(0.1);
    }

    // Created with the members, before the constructor body injects and registers it.
    std::shared_ptr<ArenaManager> arena = std::make_shared<ArenaManager>();
    std::vector<std::string> events;
};

TEST_F(ArenaManagerTest, AFullLoadFillsEveryEntryStepByStep) {
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(3, 1), Item(7, 2)})));
    server.Route("GET", "/v1/arena/account/stats", Ok(json::array({Account(3)})));
    server.Route("GET", "/v1/arena/stats", Ok(json::array({Statistic(3, 10), Statistic(7, 20)})));
    server.Route("GET", "/v1/arena/rank/variant", Ok(json::array({RankRow(7, 4)})));
    server.Route("GET", "/v1/arena/stats/account/last", SeasonByVariant());
    EXPECT_EQ(arena->Id(), -1);

    // Initialize starts the same chain as a load without ids.
    arena->Initialize();
    ASSERT_TRUE(PumpUntil([&] { return Count("status") == 1; }));
    EXPECT_THAT(events, ElementsAre("accounts", "complete", "status"));
    EXPECT_EQ(arena->Id(), 3);
    EXPECT_THAT(ArenaIds(), ElementsAre(3, 7));
    // Last-season figures are requested per arena and come in after the status event, so they need
    // their own wait.
    ASSERT_TRUE(PumpUntil([&] { return arena->LastSeasonStatisticsAccount() != nullptr; }));
    ASSERT_NE(arena->Account(), nullptr);
    EXPECT_EQ(arena->Statistic()->Registers, 10);
    // Arena 3 has variant 1, and 1 times 100 gives 100. Arena 7 has variant 2 and therefore shows
    // 200 below.
    EXPECT_EQ(arena->LastSeasonStatisticsAccount()->AccountId, 100);

    ASSERT_TRUE(arena->SetActiveArena(7));
    // The reply has a rank for arena 7 only, so the rank can be awaited only after the switch.
    ASSERT_TRUE(PumpUntil([&] { return arena->Rank() && arena->LastSeasonStatisticsAccount(); }));
    EXPECT_EQ(arena->Account(), nullptr) << "the reply had no account for it";
    EXPECT_EQ(arena->Statistic()->Registers, 20);
    EXPECT_EQ(arena->Rank()->Position, 4);
    EXPECT_EQ(arena->LastSeasonStatisticsAccount()->AccountId, 200);

    // Nothing narrows the first load's requests; last season is asked per arena with its variant.
    EXPECT_EQ(Query(RequestsTo("/v1/arena/item").at(0), "arenaIds"), "<none>");
    EXPECT_EQ(Query(RequestsTo("/v1/arena/account/stats").at(0), "arenaIds"), "<none>");
    EXPECT_EQ(Query(RequestsTo("/v1/arena/rank/variant").at(0), "variantIds"), "<none>");
    std::vector<std::string> variants;
    for (const auto& request : RequestsTo("/v1/arena/stats/account/last")) variants.push_back(Query(request, "variantId"));
    // One request per arena, in no fixed order.
    EXPECT_THAT(variants, UnorderedElementsAre("1", "2"));
}

TEST_F(ArenaManagerTest, LoadsMergeIntoTheTableAndActivateItsFirstEntry) {
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(9, 1), Item(3, 1)})));
    Load();
    // Moves off the first entry, so that the next load shows whether this choice survives.
    ASSERT_TRUE(arena->SetActiveArena(3));

    // The reply holds only arena 7, while the table already has 9 and 3. The result is 9, 3, 7,
    // and the first entry, 9, becomes active again.
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(7, 2)})));
    Load(std::vector<int>{7});
    EXPECT_EQ(Query(RequestsTo("/v1/arena/item").back(), "arenaIds"), "7");
    EXPECT_THAT(ArenaIds(), ElementsAre(9, 3, 7)) << "arenas the reply lacks stay";
    EXPECT_EQ(arena->Id(), 9) << "the player's choice is not kept";

    // An arena added after a removal takes the freed place.
    arena->RemoveArena({9});
    EXPECT_EQ(arena->Id(), 3);
    // After the removal the table holds 3 and 7. Arena 5 is new and takes the place 9 had, in
    // front; arena 3 is known, so it keeps its place and only its item changes, from variant 1 to
    // 4.
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(5, 2), Item(3, 4)})));
    Load(std::vector<int>{5, 3});
    EXPECT_EQ(Query(RequestsTo("/v1/arena/item").back(), "arenaIds"), "5,3");
    EXPECT_THAT(ArenaIds(), ElementsAre(5, 3, 7));
    EXPECT_EQ(arena->Id(), 5);
    EXPECT_EQ(arena->GetAllArena()[1].VariantId, 4) << "a returned arena replaces its item";

    // An unknown id is refused with false and leaves the active arena alone.
    EXPECT_FALSE(arena->SetActiveArena(42));
    EXPECT_EQ(arena->Id(), 5);
    EXPECT_EQ(arena->GetArenaCount(), 3);
}

TEST_F(ArenaManagerTest, AFailedItemLoadEmptiesTheTableButTheChainGoesOn) {
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(3, 1)})));
    Load();
    server.Route("GET", "/v1/arena/item", FakeRestServer::Envelope(404));
    events.clear();
    Load();
    EXPECT_EQ(arena->GetArenaCount(), 0);
    EXPECT_EQ(arena->Id(), 3) << "the active id is left as it was";
    // The active id still says 3, but the table has no such entry, so there is no item to return.
    EXPECT_EQ(arena->Item(), nullptr);
    EXPECT_THAT(events, ElementsAre("accounts", "complete", "status"));
    // Two requests each, one per load: the failed first step did not keep the later steps from
    // asking.
    EXPECT_EQ(RequestsTo("/v1/arena/account/stats").size(), 2u);
    EXPECT_EQ(RequestsTo("/v1/arena/stats").size(), 2u);
    // The rank request may go out after the status event, so it is awaited instead of checked at
    // once.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/arena/rank/variant").size() == 2; }));
}

TEST_F(ArenaManagerTest, AccountAndRankRefreshesClearOnlyWhatTheyAskedFor) {
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(3, 1), Item(7, 2)})));
    server.Route("GET", "/v1/arena/account/stats", Ok(json::array({Account(3), Account(7)})));
    server.Route("GET", "/v1/arena/rank/variant", Ok(json::array({RankRow(3, 1), RankRow(7, 2)})));
    Load();
    ASSERT_TRUE(PumpUntil([&] { return arena->Rank() != nullptr; }));
    // Returns whether the arena has an account and a rank, in that order. It makes that arena the
    // active one and does not switch back.
    const auto entry = [this](int arenaId) {
        EXPECT_TRUE(arena->SetActiveArena(arenaId));
        return std::pair{arena->Account() != nullptr, arena->Rank() != nullptr};
    };

    server.Route("GET", "/v1/arena/account/stats", Ok(json::array()));
    server.Route("GET", "/v1/arena/rank/variant", Ok(json::array()));
    events.clear();
    // The accounts are narrowed by arena id and the ranks by variant. Arena 3 has variant 1 and
    // arena 7 has variant 2, so the two calls touch different entries: arena 3 loses its account,
    // arena 7 its rank.
    arena->LoadArenaAccounts([this] { events.push_back("callback"); }, std::vector<int>{3});
    arena->LoadArenaRanks(std::vector<int>{2}, [this] { events.push_back("ranks callback"); });
    ASSERT_TRUE(PumpUntil([&] { return Count("callback") == 1 && Count("ranks callback") == 1; }));
    EXPECT_EQ(Query(RequestsTo("/v1/arena/account/stats").back(), "arenaIds"), "3");
    EXPECT_EQ(Query(RequestsTo("/v1/arena/rank/variant").back(), "variantIds"), "2");
    EXPECT_EQ(entry(3), std::pair(false, true)) << "arena 3 was asked for, variant 1 was not";
    EXPECT_EQ(entry(7), std::pair(true, false));
    // Finds both texts in the list and checks that they are direct neighbours.
    EXPECT_TRUE(std::find(events.begin(), events.end(), "accounts") + 1 == std::find(events.begin(), events.end(), "callback"))
        << "the callback follows the accounts event";

    // Without ids, or on failure, every entry loses what the answer lacks.
    server.Route("GET", "/v1/arena/account/stats", FakeRestServer::Envelope(404));
    server.Route("GET", "/v1/arena/rank/variant", FakeRestServer::Envelope(404));
    // The accounts load takes a null callback; its event still tells when it is done.
    arena->LoadArenaAccounts(nullptr, std::nullopt);
    arena->LoadArenaRanks(std::nullopt, [this] { events.push_back("ranks callback"); });
    ASSERT_TRUE(PumpUntil([&] { return Count("accounts") == 2 && Count("ranks callback") == 2; }));
    EXPECT_EQ(entry(7), std::pair(false, false));

    events.clear();
    arena->RemoveAccount(42);
    EXPECT_TRUE(events.empty()) << "no such arena";
    // Arena 7 lost its account in the refresh just above, yet the event is raised again: it
    // depends on the arena being in the table, not on an account being there.
    arena->RemoveAccount(7);
    EXPECT_THAT(events, ElementsAre("accounts"));
}

TEST_F(ArenaManagerTest, RemovalAnnouncesEveryIdAndMovesTheActiveArena) {
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(3, 1), Item(7, 2), Item(8, 2)})));
    Load();
    events.clear();

    // Arena 42 is not in the table but is still announced. Arena 3 was active, so the active
    // removal is told once, ahead of the single ids, and 7 as the first arena left takes over.
    arena->RemoveArena({3, 42});
    EXPECT_THAT(events, ElementsAre("active removed", "removed 3", "removed 42"));
    EXPECT_EQ(arena->Id(), 7);

    ASSERT_TRUE(arena->SetActiveArena(8));
    events.clear();
    // Removes the active arena together with the only other one. The active removal is still told
    // once, and the id returns to -1, the value it had before a first load.
    arena->RemoveArena({8, 7});
    EXPECT_THAT(events, ElementsAre("active removed", "removed 8", "removed 7"));
    EXPECT_EQ(arena->Id(), -1) << "no arena is left";
    EXPECT_EQ(arena->Item(), nullptr);
}

TEST_F(ArenaManagerTest, JoinAndClaimReportEveryAnswer) {
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(3, 1)})));
    // Streak 2 goes into the analytics event name checked below, and the account must exist for a
    // claim to be sent.
    server.Route("GET", "/v1/arena/account/stats", Ok(json::array({Account(3, 2, 5000)})));
    Load();
    auto analytics = std::make_shared<Platform::InMemoryAnalytics>();
    // The analytics instance and the ready flag are global, so the end of the test sets them back
    // for the tests that follow.
    Platform::Analytics::SetInstance(analytics);
    auto& catalogue = Com::Ombrix::Helper::AnalyticsHelper::Instance();
    catalogue.isAnalyticsReady = true;

    const struct {
        int code;
        std::string registered;
        std::string claimed;
    } cases[] = {
        {200, "registered yes", "claimed yes"},
        {666, "registered no short", "claimed no"},
        {404, "registered no", "claimed no"},
    };
    // Code 666 marks a join as short of chips, while a claim treats it as a plain failure. The
    // joining and claiming requests are under way together, so their two events may come in either
    // order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        events.clear();
        server.Route("PUT", "/v1/arena/3/join", FakeRestServer::Envelope(c.code, "ok"));
        server.Route("PUT", "/v1/arena/3/reward", FakeRestServer::Envelope(c.code, "ok"));
        arena->Register();
        arena->ClaimReward();
        ASSERT_TRUE(PumpUntil([&] { return events.size() == 2; }));
        EXPECT_THAT(events, UnorderedElementsAre(c.registered, c.claimed));
    }
    std::vector<std::string> bonuses;
    // Other analytics events may be recorded as well; rfind with position 0 keeps those whose name
    // starts with the prefix.
    for (const auto& event : analytics->Events())
        if (event.Name.rfind("arena_", 0) == 0) bonuses.push_back(event.Name);
    EXPECT_THAT(bonuses, ElementsAre("arena_receive_bonus_2", "arena_receive_bonus_2", "arena_receive_bonus_2"))
        << "the streak is the label, before each claim";

    // No account, no claim.
    arena->RemoveAccount(3);
    arena->ClaimReward();
    Settle();
    // The three requests are those of the loop above; the claim without an account added none.
    EXPECT_EQ(RequestsTo("/v1/arena/3/reward").size(), 3u);

    catalogue.isAnalyticsReady = false;
    Platform::Analytics::SetInstance(nullptr);
}

TEST_F(ArenaManagerTest, LeaderboardsCarryTheirRowsOrNothing) {
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(3, 2)})));
    Load();
    const struct {
        std::string path;
        std::function<void()> load;
        json rows;
        std::string event;
    } cases[] = {
        {"/v1/arena/rank", [this] { arena->LoadLeaderboard(); }, json::array({RankRow(3, 1), RankRow(3, 2)}), "leaderboard"},
        {"/v1/arena/rank/top", [this] { arena->LoadSeasonMaster(); }, json::array({RankRow(3, 1)}), "season master"},
        {"/v1/arena/stats/last/top", [this] { arena->LoadTopRankLastSeason(); }, json::array({Season(1), Season(2)}),
         "last season master"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.Route("GET", c.path, Ok(c.rows));
        c.load();
        // Builds the expected text from the number of rows, such as "leaderboard 2".
        Await(c.event + " " + std::to_string(c.rows.size()));
        // The active arena is 3 with variant 2, so the value 2 shows that the request goes by
        // variant.
        EXPECT_EQ(Query(RequestsTo(c.path).at(0), "variantId"), "2");
        // The second load of the same list fails and must still raise its event, this time without
        // a list instead of with an empty one.
        server.Route("GET", c.path, FakeRestServer::Envelope(404));
        c.load();
        Await(c.event + " none");
    }

    // Without an active arena nothing is asked.
    arena->Dispose();
    for (const auto& c : cases) c.load();
    Settle();
    // Two requests per path, one answered and one failed, both from the loop above.
    for (const auto& c : cases) EXPECT_EQ(RequestsTo(c.path).size(), 2u) << c.path;
}

TEST_F(ArenaManagerTest, MedalRanksAreAskedOnceAndSurviveDispose) {
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(3, 1)})));
    Load();
    server.Route("GET", "/v1/arena/3/medal/rank",
                 Ok(json::array({{{"image", "a"}, {"rank", 3}}, {{"image", "b"}, {"rank", 2}}, {{"image", "c"}, {"rank", 1}}})));
    // The server sends images a, b, c with ranks 3, 2, 1. They are delivered by rising rank, which
    // gives "cba".
    arena->LoadMedalRank();
    Await("medals cba");

    arena->Dispose();
    EXPECT_EQ(arena->GetArenaCount(), 0);
    EXPECT_EQ(arena->Id(), 3) << "only the table is emptied";
    events.clear();
    arena->LoadMedalRank();
    // The event is raised inside the call, so it is checked directly; Await would only count later
    // ones.
    EXPECT_THAT(events, ElementsAre("medals cba")) << "at once, from memory";
    Settle();
    EXPECT_EQ(RequestsTo("/v1/arena/3/medal/rank").size(), 1u);

    // A failed answer keeps nothing and tells nothing.
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(4, 1)})));
    // Dispose emptied the table, so arena 4 becomes its first entry and the active arena, with no
    // medals remembered for it.
    Load();
    server.Route("GET", "/v1/arena/4/medal/rank", FakeRestServer::Envelope(404));
    events.clear();
    arena->LoadMedalRank();
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/arena/4/medal/rank").size() == 1; }));
    Settle();
    // Asking again sends a second request, because a failure is not remembered the way an answer
    // is.
    arena->LoadMedalRank();
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/arena/4/medal/rank").size() == 2; }));
    Settle();
    EXPECT_TRUE(events.empty());
}

TEST_F(ArenaManagerTest, ThePollUpdatesStatisticsAndAReloadTellsTheActiveOnes) {
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(3, 1), Item(7, 1)})));
    Load();
    EXPECT_EQ(arena->Statistic(), nullptr);
    // Reads another arena's statistic by making it active for a moment and then restoring the
    // former one. Returns -1 when the arena has no statistic, which no reply here uses as a count.
    const auto registers = [this](int arenaId) {
        const int active = arena->Id();
        arena->SetActiveArena(arenaId);
        const auto* statistic = arena->Statistic();
        arena->SetActiveArena(active);
        return statistic ? statistic->Registers : -1;
    };

    server.Route("GET", "/v1/arena/stats", Ok(json::array({Statistic(3, 11)})));
    // The poll fires about every 4 s: nothing by 3.9 s, one request by 4.1 s and the next by 8.1
    // s. With the request of the load that makes three.
    arena->GetArenaCCUTimer.StartTimer();
    Wait(3.9);
    Settle();
    EXPECT_EQ(RequestsTo("/v1/arena/stats").size(), 1u) << "only the load's so far";
    Wait(0.2);
    ASSERT_TRUE(PumpUntil([&] { return registers(3) == 11; }));
    Wait(4.0);
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/arena/stats").size() == 3; }));
    arena->GetArenaCCUTimer.ResetTimer();
    // Eight seconds would hold two more polls if the timer were still running.
    Wait(8.0);
    Settle();
    EXPECT_EQ(RequestsTo("/v1/arena/stats").size(), 3u) << "the screen stopped the poll";
    // The poll updates the figures silently; only a reload raises the statistic event.
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const std::string& e) { return e.rfind("statistic", 0) == 0; }));

    // The reply names only arena 7, so a reload gives it a statistic and takes the one arena 3 had
    // from the poll.
    server.Route("GET", "/v1/arena/stats", Ok(json::array({Statistic(7, 5)})));
    arena->ReloadStatistic();
    ASSERT_TRUE(PumpUntil([&] { return registers(7) == 5; }));
    EXPECT_EQ(registers(3), -1);
    server.Route("GET", "/v1/arena/stats", Ok(json::array({Statistic(3, 12)})));
    arena->ReloadStatistic();
    Await("statistic 3 12");
    // A failed reload clears the statistic and raises no event, so the earlier text still occurs
    // exactly once.
    server.Route("GET", "/v1/arena/stats", FakeRestServer::Envelope(404));
    arena->ReloadStatistic();
    ASSERT_TRUE(PumpUntil([&] { return registers(3) == -1; }));
    Settle();
    EXPECT_EQ(Count("statistic 3 12"), 1);
}

TEST_F(ArenaManagerTest, MedalBatchesServeTheTypesInTurn) {
    // Each answer gives the batch's first player a medal named after them.
    const auto medals = [](const FakeRestServer::Request& request) {
        // Takes the text up to the first comma, or all of it when there is a single id. A batch
        // starting with 21 gives account 21 the medal m21.
        const std::string first = Query(request, "accountIds").substr(0, Query(request, "accountIds").find(','));
        return Ok(json::array({{{"accountId", std::stoi(first)}, {"medal", "m" + first}}}));
    };
    server.Route("GET", "/v1/arena/rank/variant/1/medal", FakeRestServer::Handler(medals));
    server.Route("GET", "/v1/arena/rank/variant/2/medal", FakeRestServer::Handler(medals));
    // Two types take turns at the medal timer; in this test only the second gets players queued
    // after Initialize.
    arena->ArenaType() = {1, 2};
    // Queued too early on purpose: Initialize resets the queues, so 999 must not appear in a
    // batch.
    arena->LoadArenaMedal(2, 999);
    arena->Initialize();
    ASSERT_TRUE(PumpUntil([&] { return Count("status") == 1; }));
    // A batch holds at most 20 ids, so 45 players make batches of 20, 20 and 5.
    for (int id = 1; id <= 45; ++id) arena->LoadArenaMedal(2, id);

    const auto medalRequests = [this] {
        return RequestsTo("/v1/arena/rank/variant/1/medal").size() + RequestsTo("/v1/arena/rank/variant/2/medal").size();
    };
    // One tick of the medal timer: the batch it sent, or "none".
    const auto tick = [&](bool batchExpected) {
        // The last request on the server is taken for the batch, so no other request may be sent
        // during the tick. When no batch is expected, the loop settles first so that a stray one
        // would be noticed.
        const std::size_t before = medalRequests();
        Wait(3.0);
        if (batchExpected) EXPECT_TRUE(PumpUntil([&] { return medalRequests() > before; }));
        else Settle();
        if (medalRequests() == before) return std::string("none");
        const auto requests = server.Requests();
        return requests.back().path + " " + Query(requests.back(), "accountIds");
    };
    // The timer ticks every 3 s from Initialize; each wait below holds exactly one tick.
    Wait(1.5);
    std::vector<std::string> batches;
    // The types alternate even when one has nothing queued: each tick of type 2 sends a batch, and
    // each tick of type 1 in between sends nothing.
    for (const bool batchExpected : {true, false, true, false, true, false}) batches.push_back(tick(batchExpected));
    EXPECT_THAT(batches, ElementsAre("/v1/arena/rank/variant/2/medal 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
                                     "none",
                                     "/v1/arena/rank/variant/2/medal 21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40",
                                     "none", "/v1/arena/rank/variant/2/medal 41,42,43,44,45", "none"))
        << "what was queued before Initialize was dropped";
    Settle();
    EXPECT_EQ(medalRequests(), 3u);
    ASSERT_TRUE(PumpUntil([&] { return Count("medal 2 41 m41") == 1; }));
    EXPECT_EQ(Count("medal 2 1 m1"), 1);
    EXPECT_EQ(Count("medal 2 21 m21"), 1);

    arena->LoadArenaMedal(1, 5);
    arena->LoadArenaTypes();
    // Two ticks give both types their turn, so the id queued for type 1 would have been sent in
    // one of them.
    EXPECT_THAT((std::vector{tick(false), tick(false)}), ElementsAre("none", "none")) << "a reset drops the pending ids";
}

TEST_F(ArenaManagerTest, LastSeasonAnswersForRemovedArenasAreIgnored) {
    server.Route("GET", "/v1/arena/item", Ok(json::array({Item(3, 1), Item(7, 2)})));
    // The delay keeps both last-season answers under way when the load returns, so arena 3 can be
    // removed before its own answer arrives.
    server.Route("GET", "/v1/arena/stats/account/last", SeasonByVariant(0.3));
    Load();
    arena->RemoveArena({3});
    ASSERT_EQ(arena->Id(), 7);
    ASSERT_TRUE(PumpUntil([&] { return arena->LastSeasonStatisticsAccount() != nullptr; }));
    // The value 200 belongs to variant 2, so the answer for the removed arena did not end up in
    // arena 7.
    EXPECT_EQ(arena->LastSeasonStatisticsAccount()->AccountId, 200);
    // Both requests were sent, so an answer for arena 3 really does come in and has to be dropped.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v1/arena/stats/account/last").size() == 2; }));
    Settle();
    EXPECT_THAT(ArenaIds(), ElementsAre(7)) << "the late answer made no entry";
}

} // namespace
