/*
 * Runs a game catalogue on the real GameService against a fake REST server, so that requests,
 * parsing and events are checked together. The fixture's routes answer with sample variants, bets,
 * credit ranges and a penalty report, and a test replaces a route to change or fail one of them.
 * Handlers write what the catalogue raises into events and penalties; a test starts a load, pumps
 * the loop until the awaited entries appear, then queries the catalogue. Both lists keep growing,
 * so they are cleared before a second load, or the wait would end on old entries. Other tests skip
 * the server and push bets or penalties straight in.
 */
#include "webservice/game/DornvaleGameManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/game/GameService.h"

#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Game::GameBetLockStatus;
using Com::Ombrix::WebService::Game::GameService;
using Com::Ombrix::WebService::Game::IGameService;
using Com::Ombrix::WebService::Game::PenaltyUpdatedArgs;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

// The defaults make an unlocked, playable bet, so a test names just the fields it is about. The
// record is written in full because AddBet throws RecordError for one that holds nothing but an
// id.
json Bet(int id, int variantId, int lockType = 0, bool canPlay = true, int cost = 100) {
    return {{"id", id},       {"variantId", variantId}, {"cost", cost},       {"type", 1},
            {"lockType", lockType}, {"fromTime", 1700000000000LL}, {"toTime", 1800000000000LL}, {"canPlay", canPlay},
            {"maxRound", 5}};
}

// The order matters: 0 comes first and is the variant that lookups fall back to, and 2 is the one
// found when 0 has no visible bet left.
json Variants() {
    return json::array({{{"id", 0}, {"title", "Basic"}, {"name", "basic"}},
                        {{"id", 1}, {"title", "Revolution"}, {"name", "revolution"}},
                        {{"id", 2}, {"title", "Equalizing"}, {"name", "equalizing"}}});
}

// The product's catalogue on the real game service, against the fake REST server.
class DornvaleGameManagerTest : public Testing::WSHarness {
protected:
    // The bindings come before Inject, because injection is what hands the catalogue its service.
    // Handlers are added before a load can start, so no event is missed.
    DornvaleGameManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IGameService>().AsSingle<GameService>();
        container->Inject(catalogue);
        wsManager->InitializeModule({catalogue});

        server.Route("GET", "/v1/game/setting/variant", FakeRestServer::Envelope(200, Variants()));
        // Bet 12 of variant 0 sits between two bets of variant 1, so a correct grouping must split
        // the reply and still keep its order: 11, 13 for variant 1.
        server.Route("GET", "/v1/game/setting/bet", FakeRestServer::Envelope(200, json::array({Bet(11, 1), Bet(12, 0), Bet(13, 1)})));
        // Both bounds belong to the range: 0 and 999 chips give 100. A creditMax of -1 leaves the
        // range open upwards, so a billion chips still gives 500.
        server.Route("GET", "/v1/game/setting/bet/range",
                     FakeRestServer::Envelope(200, json::array({{{"bet", 100}, {"creditMin", 0}, {"creditMax", 999}},
                                                                {{"bet", 500}, {"creditMin", 1000}, {"creditMax", -1}}})));
        server.Route("GET", "/v1/game/report", FakeRestServer::Envelope(200, json{{"penaltyGame", 3}, {"playedGame", 1}}));

        (void)catalogue->BetsLoadedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("bets loaded"); });
        (void)catalogue->BetsReloadedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("bets reloaded"); });
        (void)catalogue->VariantReloadHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("variants reloaded"); });
        (void)catalogue->BetRangeLoadedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("ranges"); });
        (void)catalogue->PenaltyUpdatedHandler.Add([this](const void*, const PenaltyUpdatedArgs& args) {
            penalties.push_back({args.IsPenalty, args.PenaltyGame, args.PlayedGame});
        });
    }

    // Tells whether the event was raised at least once since the last clear, not how often.
    bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    // The replies may come in any order, so this waits for three separate signs: bets, ranges and
    // the penalty. The variants need no sign of their own, as the bets are asked for after them.
    // It works for failed replies too, since those raise the same events.
    bool Load() {
        catalogue->Initialize();
        return PumpUntil([this] { return Saw("bets loaded") && Saw("ranges") && !penalties.empty(); });
    }

    // Keeps the order of the list, so ElementsAre on the result checks order and duplicates as
    // well as membership.
    std::vector<int> Ids(const std::vector<DornvaleGameManager::BetPtr>& bets) const {
        std::vector<int> ids;
        for (const auto& bet : bets) ids.push_back(bet->Id);
        return ids;
    }

    std::vector<int> VariantIds(const std::vector<Com::Ombrix::WebService::Game::GameVariant>& variants) const {
        std::vector<int> ids;
        for (const auto& variant : variants) ids.push_back(variant.Id);
        return ids;
    }

    // Built by its initializer, so it already exists when the constructor body injects it.
    std::shared_ptr<DornvaleGameManager> catalogue = std::make_shared<DornvaleGameManager>();
    std::vector<std::string> events;
    std::vector<std::tuple<bool, int, int>> penalties;
};

TEST_F(DornvaleGameManagerTest, LoadsTheVariantsThenTheirBets) {
    ASSERT_TRUE(Load());
    std::vector<std::string> paths;
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.method, "GET");
        paths.push_back(request.path);
    }
    // One load makes exactly four requests: variants, bets, ranges and the report.
    ASSERT_EQ(paths.size(), 4u);
    // Iterators into the same vector compare by position, so this checks which request the server
    // saw first.
    EXPECT_LT(std::find(paths.begin(), paths.end(), "/v1/game/setting/variant"),
              std::find(paths.begin(), paths.end(), "/v1/game/setting/bet"));

    EXPECT_THAT(VariantIds(catalogue->Variants()), ElementsAre(0, 1, 2));
    EXPECT_THAT(Ids(catalogue->GetGameBet(1)), ElementsAre(11, 13));
    const auto bet = catalogue->GetBet(13);
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(bet->MaxRound, 5);
    EXPECT_EQ(bet->FromTime, 1700000000000LL);
    EXPECT_EQ(bet->ToTime, 1800000000000LL);
    EXPECT_TRUE(bet->Playable);
    // The argument is a bet id, not a variant id: bet 13 belongs to variant 1, whose name field,
    // not its title, is returned.
    EXPECT_EQ(catalogue->GetVariantName(13), "revolution");
    // Unknown ids are answered with an empty string, a null pointer or an empty list, not with an
    // exception.
    EXPECT_EQ(catalogue->GetVariantName(99), "");
    EXPECT_EQ(catalogue->GetBet(99), nullptr);
    EXPECT_TRUE(catalogue->GetGameBet(7).empty());
    // One of 3 penalty games is played, so the penalty is still on. The load raises it once.
    EXPECT_THAT(penalties, ElementsAre(std::tuple{true, 3, 1}));
}

// The loaded event also comes after a failure, so code waiting for it goes on and finds an empty
// catalogue.
TEST_F(DornvaleGameManagerTest, AFailedVariantOrBetLoadStillAnswersTheBetLoad) {
    server.Route("GET", "/v1/game/setting/variant", FakeRestServer::Envelope(404));
    catalogue->Initialize();
    ASSERT_TRUE(PumpUntil([this] { return Saw("bets loaded"); }));
    EXPECT_TRUE(RequestsTo("/v1/game/setting/bet").empty()) << "no bet load without variants";
    EXPECT_TRUE(catalogue->Variants().empty());

    // The variants answer again, so the bet request is really sent this time and is the one that
    // fails.
    server.Route("GET", "/v1/game/setting/variant", FakeRestServer::Envelope(200, Variants()));
    server.Route("GET", "/v1/game/setting/bet", FakeRestServer::Envelope(404));
    events.clear();
    catalogue->Initialize();
    ASSERT_TRUE(PumpUntil([this] { return Saw("bets loaded"); }));
    // The server's record covers the whole test; the first Initialize sent no bet request, so this
    // one belongs to the second.
    EXPECT_EQ(RequestsTo("/v1/game/setting/bet").size(), 1u);
    EXPECT_TRUE(catalogue->GetGameBet(1).empty());
    EXPECT_EQ(catalogue->GetBet(11), nullptr);
}

TEST_F(DornvaleGameManagerTest, AFailedReportMeansNoPenaltyAndAFailedRangeLoadKeepsTheRanges) {
    ASSERT_TRUE(Load());
    server.Route("GET", "/v1/game/report", FakeRestServer::Envelope(404));
    server.Route("GET", "/v1/game/setting/bet/range", FakeRestServer::Envelope(404));
    events.clear();
    penalties.clear();
    // Succeeds although two of the four replies are failures: a failed range load still raises its
    // event, and a failed report still raises a penalty update.
    ASSERT_TRUE(Load());
    // The failed report does not keep the earlier 3 and 1; it resets both counts to 0 and turns
    // the penalty off.
    EXPECT_THAT(penalties, ElementsAre(std::tuple{false, 0, 0}));
    // 1000 chips still fall in the open range of the first load.
    EXPECT_EQ(catalogue->GetDefaultBet(1000), 500);
}

TEST_F(DornvaleGameManagerTest, TheDefaultBetIsThatOfTheFirstRangeHoldingTheChips) {
    EXPECT_EQ(catalogue->GetDefaultBet(0), -1) << "no ranges yet";
    ASSERT_TRUE(Load());
    // The pairs sit on the edges: 999 is the last of the first range and 1000 the first of the
    // second. -1 lies below both, and the answer -1 stands for no matching range.
    const std::pair<int, int> cases[] = {{0, 100}, {999, 100}, {1000, 500}, {1000000000, 500}, {-1, -1}};
    for (const auto& [chips, bet] : cases) EXPECT_EQ(catalogue->GetDefaultBet(chips), bet) << chips;

    // The old ranges would give 100 for 5 chips. Getting -1 below, with a single range held, shows
    // that a load replaces the ranges and does not add to them.
    server.Route("GET", "/v1/game/setting/bet/range",
                 FakeRestServer::Envelope(200, json::array({{{"bet", 50}, {"creditMin", 10}, {"creditMax", 20}}})));
    events.clear();
    penalties.clear();
    ASSERT_TRUE(Load());
    EXPECT_EQ(catalogue->GetDefaultBet(5), -1);
    EXPECT_EQ(catalogue->BetRange().size(), 1u);
}

// None and Permanent bets are shown even when not playable. A TimeEvent bet is shown when
// playable, or when the flag asks for such bets to count as visible. A TimeVisible bet is shown
// only when playable.
TEST_F(DornvaleGameManagerTest, LockStatusesDecideWhatIsShown) {
    server.Route("GET", "/v1/game/setting/bet",
                 FakeRestServer::Envelope(200, json::array({
                                                   Bet(1, 0, 0, false),  // None
                                                   Bet(2, 0, 1, false),  // Permanent
                                                   Bet(3, 0, 2, false),  // TimeEvent
                                                   Bet(4, 0, 2, true),
                                                   Bet(5, 0, 3, false),  // TimeVisible
                                                   Bet(6, 0, 3, true),
                                                   Bet(7, 1, 3, false),
                                                   Bet(8, 2, 2, false),
                                               })));
    ASSERT_TRUE(Load());
    EXPECT_THAT(Ids(catalogue->VisibleBets(0, false)), ElementsAre(1, 2, 4, 6));
    // The flag brings in bet 3, a TimeEvent, but not bet 5, which is TimeVisible and not playable.
    EXPECT_THAT(Ids(catalogue->VisibleBets(0, true)), ElementsAre(1, 2, 3, 4, 6));
    // A variant is available when it has a visible bet. Variant 2 holds just the TimeEvent bet 8,
    // so it depends on the flag; variant 1 holds just the hidden bet 7 and is left out both times.
    EXPECT_THAT(VariantIds(catalogue->GetAvailableVariants(false)), ElementsAre(0));
    EXPECT_THAT(VariantIds(catalogue->GetAvailableVariants(true)), ElementsAre(0, 2));

    // The variant asked for is returned if it has a visible bet, otherwise variant 0. So 2 is kept
    // with the flag and becomes 0 without it, while 1 and the unknown 9 become 0 even with it.
    const struct {
        int id;
        bool timeEventAsVisible;
        std::optional<int> expected;
    } variants[] = {{2, true, 2}, {2, false, 0}, {1, true, 0}, {0, false, 0}, {9, true, 0}};
    for (const auto& c : variants) {
        const auto variant = catalogue->GetAvailableVariant(c.id, c.timeEventAsVisible);
        EXPECT_EQ(variant ? std::optional(variant->Id) : std::nullopt, c.expected) << c.id;
    }

    // Leaves variant 0 with the hidden bet 5 alone, so the fallback to 0 no longer works and the
    // search moves on to the other variants.
    for (const int id : {1, 2, 3, 4, 6}) catalogue->RemoveBet(id);
    EXPECT_EQ(catalogue->GetAvailableVariant(0, true)->Id, 2) << "the first other variant with a visible bet";
    EXPECT_EQ(catalogue->GetAvailableVariant(0, false), std::nullopt);

    // This lookup ignores the bets: variant 1 is found although its one bet is hidden, and the
    // unknown 9 gives variant 0. After Dispose there is nothing to fall back to, so the result is
    // empty.
    EXPECT_EQ(catalogue->GetVariantExist(1)->Id, 1);
    EXPECT_EQ(catalogue->GetVariantExist(9)->Id, 0);
    catalogue->Dispose();
    EXPECT_EQ(catalogue->GetVariantExist(1), std::nullopt);
}

TEST_F(DornvaleGameManagerTest, PushesChangeTheBetsAndVariants) {
    ASSERT_TRUE(Load());
    events.clear();
    // Reuses the id of a loaded bet with other values, to show how a duplicate id is stored.
    auto pushed = Bet(11, 1, 2, false, 900);
    pushed["maxRound"] = 9;
    catalogue->AddBet(pushed);
    // AddBet raises none of the four recorded events; it has BetAddedHandler for itself.
    EXPECT_THAT(events, ElementsAre());
    EXPECT_EQ(catalogue->GetBet(11)->Cost, 900) << "the id table holds the newer record";
    EXPECT_THAT(Ids(catalogue->GetGameBet(1)), ElementsAre(11, 13, 11)) << "the list holds both";
    EXPECT_EQ(catalogue->GetBet(11)->MaxRound, 9);

    // Changes the bet found by id: lock status, start, end and playable flag. The call after it
    // names an unknown id and has no effect.
    catalogue->UpdateBet(13, GameBetLockStatus::TimeVisible, 5, 6, false);
    catalogue->UpdateBet(99, GameBetLockStatus::TimeVisible, 5, 6, false);
    const auto updated = catalogue->GetBet(13);
    EXPECT_EQ(updated->LockType, GameBetLockStatus::TimeVisible);
    EXPECT_EQ(updated->FromTime, 5);
    EXPECT_EQ(updated->ToTime, 6);
    EXPECT_FALSE(updated->Playable);

    // The list held 11, 13, 11. The loaded 11 goes and the pushed one stays, while the id table
    // loses its entry, so GetBet no longer finds an id that the list still shows.
    catalogue->RemoveBet(11);
    EXPECT_THAT(Ids(catalogue->GetGameBet(1)), ElementsAre(13, 11)) << "the first of that id leaves each list";
    EXPECT_EQ(catalogue->GetBet(11), nullptr);

    // Removes the variant alone. Its bets stay reachable both by bet id and by variant id.
    catalogue->RemoveVariant(1);
    EXPECT_THAT(VariantIds(catalogue->Variants()), ElementsAre(0, 2));
    EXPECT_NE(catalogue->GetBet(13), nullptr);
    EXPECT_THAT(Ids(catalogue->GetGameBet(1)), ElementsAre(13, 11));
}

TEST_F(DornvaleGameManagerTest, APushedBetAnnouncesItself) {
    int added = 0;
    (void)catalogue->BetAddedHandler.Add([&added](const void*, const Base::EventArgs&) { ++added; });
    // No load has run: the push itself creates the list for variant 2.
    catalogue->AddBet(Bet(40, 2));
    EXPECT_EQ(added, 1);
    EXPECT_THAT(Ids(catalogue->GetGameBet(2)), ElementsAre(40));
    // An incomplete record throws to the caller.
    EXPECT_THROW(catalogue->AddBet(json{{"id", 41}}), Base::RecordError);
}

// The penalty is on while fewer games are played than it demands. The start raises (true, 3, 0),
// and each game raises one more update, until the third makes it 3 of 3 and turns the flag off.
TEST_F(DornvaleGameManagerTest, APenaltyLastsUntilEnoughGamesArePlayed) {
    catalogue->UpdatePenalty(3);
    for (int i = 0; i < 3; ++i) catalogue->UpdatePlayedGame();
    EXPECT_THAT(penalties, ElementsAre(std::tuple{true, 3, 0}, std::tuple{true, 3, 1}, std::tuple{true, 3, 2},
                                       std::tuple{false, 3, 3}));
    catalogue->Dispose();
    EXPECT_EQ(catalogue->PenaltyGame(), 0);
    EXPECT_EQ(catalogue->PlayedGame(), 0);
}

TEST_F(DornvaleGameManagerTest, ReloadsReplaceVariantsAndBets) {
    ASSERT_TRUE(Load());
    // The new ids share nothing with the first load, so a leftover variant or bet would show.
    server.Route("GET", "/v1/game/setting/variant",
                 FakeRestServer::Envelope(200, json::array({{{"id", 5}, {"title", "T"}, {"name", "n"}}})));
    server.Route("GET", "/v1/game/setting/bet", FakeRestServer::Envelope(200, json::array({Bet(50, 5)})));
    events.clear();
    // Reloading the variants also reloads the bets after them, and raises the reloaded events in
    // place of the loaded one.
    catalogue->ReloadVariant();
    ASSERT_TRUE(PumpUntil([this] { return Saw("bets reloaded"); }));
    EXPECT_THAT(events, ElementsAre("variants reloaded", "bets reloaded"));
    EXPECT_THAT(VariantIds(catalogue->Variants()), ElementsAre(5));
    EXPECT_EQ(catalogue->GetBet(11), nullptr);
    EXPECT_THAT(Ids(catalogue->GetGameBet(5)), ElementsAre(50));

    server.Route("GET", "/v1/game/setting/bet", FakeRestServer::Envelope(404));
    events.clear();
    catalogue->ReloadBet();
    // The event comes even though the reload fails, so it does not tell that the bets are new.
    ASSERT_TRUE(PumpUntil([this] { return Saw("bets reloaded"); }));
    EXPECT_THAT(Ids(catalogue->GetGameBet(5)), ElementsAre(50)) << "a failed reload keeps the bets";
}

// The flag starts false and is turned on by DefaultBetUpdated; neither call needs loaded data.
TEST_F(DornvaleGameManagerTest, TheDefaultBetIsCentredOnce) {
    EXPECT_FALSE(catalogue->UpdateDefault());
    catalogue->DefaultBetUpdated();
    EXPECT_TRUE(catalogue->UpdateDefault());
}

} // namespace
