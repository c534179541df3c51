/*
 * Drives two realtime modules with hand-built server messages and compares the ordered strings or
 * counters their handlers record with the expected ones. Both fixtures queue a "prefix.command"
 * message on a registry and then process it, so effects are visible as soon as Receive returns.
 * The setting tests share one bet catalogue, reached by the modules through the global web-service
 * manager, and check that it has changed before listeners run. The history tests put two modules
 * on one prefix and check what is remembered when the second one gets the message. Malformed input
 * must leave the earlier state as it was.
 */
#include "realtime/setting/DornvaleGameHistoryManager.h"
#include "realtime/setting/DornvaleGameSettingManager.h"

#include "tests/realtime/RecordingModule.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "platform/engine/Loop.h"
#include "realtime/module/SfsModuleManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/game/DornvaleGameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace WS = Com::Ombrix::WebService;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Dornvale::DornvaleGameHistoryManager;
using Com::Ombrix::Dornvale::DornvaleGameSettingManager;
using Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager;
using Com::Ombrix::Smartfox::SfsModuleManager;
using Com::Ombrix::Smartfox::Setting::AddBetMessage;
using Com::Ombrix::Smartfox::Setting::BetRemoveMessage;
using Com::Ombrix::Smartfox::Setting::BetUpdateMessage;
using Com::Ombrix::Smartfox::Setting::DornvaleAddBetMessage;
using Com::Ombrix::Smartfox::Setting::GameSettingManager;
using Com::Ombrix::Smartfox::Setting::VariantRemoveMessage;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using WS::Game::GameBetLockStatus;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;

// Both values are far above the 32-bit limit of 2147483647, so a window that passed through an int
// anywhere would not compare equal afterwards.
constexpr std::int64_t From = 1700000000000LL, To = 1800000000000LL;

class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

WS::Response Ok(const json& data, const WS::ContentType& type) {
    return WS::Response(json{{"code", 200}, {"data", data}}.dump(), type, 200, {});
}

// The loaded baseline differs from what the pushes carry: playable, lock type 0, no time window,
// five rounds. A field that still shows these values was not touched by an update.
json Bet(int id, int variantId) {
    return {{"id", id},       {"variantId", variantId}, {"cost", 100},      {"type", 1},        {"lockType", 0},
            {"fromTime", 0}, {"toTime", 0},            {"canPlay", true}, {"maxRound", 5}};
}

// Answers at once: three variants, bets 11 and 13 of variant 1 and bet 12 of variant 0.
class Catalogue final : public WS::Game::IGameService {
public:
    void LoadStats(WS::WSManager::Action) override {}
    // The callback runs inside the call, so no waiting is needed before the variants can be read.
    // Variant 2 gets no bets from LoadBets, which lets a test remove it without disturbing any bet
    // list.
    void LoadVariant(WS::WSManager::Action callback) override {
        json variants = json::array();
        for (const int id : {0, 1, 2}) variants.push_back({{"id", id}, {"title", "V"}, {"name", "v" + std::to_string(id)}});
        callback(Ok(variants, WS::ContentType::Of<WS::Game::GameVariantList>()));
    }
    void LoadBetRange(WS::WSManager::Action) override {}
    void LoadReport(WS::WSManager::Action) override {}

protected:
    // The content type comes from the caller and is handed back unchanged, unlike in LoadVariant,
    // which names its own.
    void LoadBets(const WS::ContentType& contentType, WS::WSManager::Action callback) override {
        callback(Ok(json::array({Bet(11, 1), Bet(12, 0), Bet(13, 1)}), contentType));
    }
};

// The wire types matter as much as the keys: the two times are longs, the id and lock type ints.
// AnUnreadableChangeTouchesNothing stores one time as an int and expects the whole message to be
// dropped.
ParamObjectPtr BetUpdate(int betId, int lockType, bool playable) {
    auto param = ParamObject::NewInstance();
    param->PutInt("bi", betId);
    param->PutInt("blt", lockType);
    param->PutLong("bft", From);
    param->PutLong("btt", To);
    param->PutBool("bp", playable);
    return param;
}

// Extends an update with the fields only an addition carries, so the new bet has lock type 2 and
// is not playable. The variant travels as a single byte, while cost, type and rounds are ints.
ParamObjectPtr AddBet(int betId, int variantId, int maxRound) {
    auto param = BetUpdate(betId, 2, false);
    param->PutByte("v", static_cast<std::uint8_t>(variantId));
    param->PutInt("bc", 2500);
    param->PutInt("bt", 2);
    param->PutInt("bmr", maxRound);
    return param;
}

// Serves both as a valid bet removal, with "bi", and as an invalid variant removal, with "v",
// because a variant id must be a byte.
ParamObjectPtr WithInt(const std::string& key, int value) {
    auto param = ParamObject::NewInstance();
    param->PutInt(key, value);
    return param;
}

// The byte has to be read back as unsigned: id 200 is expected to arrive as 200, where a signed
// reading would give -56.
ParamObjectPtr VariantRemove(int variantId) {
    auto param = ParamObject::NewInstance();
    param->PutByte("v", static_cast<std::uint8_t>(variantId));
    return param;
}

// The catalogue, loaded from the answering service, behind the REST client; the game-setting
// module behind the registry; what the module and the catalogue raise is written down.
class GameSettingTest : public testing::Test {
protected:
    // The order counts: the service is bound before the catalogue is injected, and the catalogue
    // is registered and the manager made global before Initialize. Handlers are attached last, so
    // anything raised during loading stays out of the recorded events.
    GameSettingTest() {
        container.Bind<WS::Game::IGameService>().AsInstance(std::make_shared<Catalogue>());
        container.Inject(catalogue);
        wsManager->InitializeModule({catalogue});
        GlobalManager::SetWsManager(wsManager);
        catalogue->Initialize();

        (void)catalogue->BetAddedHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("catalogue added"); });
        (void)settings->AddBetHandler.Add([this](const void* sender, const AddBetMessage& e) {
            EXPECT_EQ(sender, settings.get());
            events.push_back("added " + std::to_string(e.BetId) + " " + e.Data.dump());
        });
        // The lobby reads the catalogue from these events: it has changed already.
        (void)settings->UpdateBetHandler.Add([this](const void*, const BetUpdateMessage& e) {
            // The suffix needs both a bet that exists and a playable flag equal to the message's.
            // Bet 13 loads as playable, so an update to false earns "applied" only if the
            // catalogue changed first; unknown bet 99 gives plain "updated 99".
            const auto bet = catalogue->GetBet(e.BetId);
            events.push_back("updated " + std::to_string(e.BetId) + (bet && bet->Playable == e.Playable ? " applied" : ""));
        });
        (void)settings->RemoveBetHandler.Add([this](const void*, const BetRemoveMessage& e) {
            // Absence is what counts as applied, so removing bet 99, which was never there, also
            // gets the suffix.
            events.push_back("bet removed " + std::to_string(e.BetId) + (catalogue->GetBet(e.BetId) ? "" : " applied"));
        });
        (void)settings->RemoveVariantHandler.Add([this](const void*, const VariantRemoveMessage& e) {
            events.push_back("variant removed " + std::to_string(e.VariantId) +
                             (catalogue->GetVariant(e.VariantId) ? "" : " applied"));
        });
    }

    // The global manager outlives the fixture, so it is reset here to keep the next test from
    // reaching this one's catalogue. The module list is emptied first, which drops the manager's
    // hold on it.
    ~GameSettingTest() override {
        wsManager->InitializeModule({});
        GlobalManager::SetWsManager(nullptr);
    }

    // The response call takes the message in and Process delivers it; an expectation placed
    // between the two would come too early.
    void Receive(const std::string& cmd, ParamObjectPtr params) {
        registry.InternalExtensionResponse(cmd, std::move(params));
        registry.Process(paused);
    }

    // Keeps the catalogue's own order, which the tests compare exactly: a pushed bet 31 must come
    // after 11 and 13.
    std::vector<int> BetIds(int variantId) const {
        std::vector<int> ids;
        for (const auto& bet : catalogue->GetGameBet(variantId)) ids.push_back(bet->Id);
        return ids;
    }

    std::vector<int> VariantIds() const {
        std::vector<int> ids;
        for (const auto& variant : catalogue->Variants()) ids.push_back(variant.Id);
        return ids;
    }

    Engine::SteppedLoop loop;
    Com::Ombrix::Core::Container container;
    std::shared_ptr<WS::WSManager> wsManager = std::make_shared<WS::WSManager>(std::make_shared<WSConfig>());
    std::shared_ptr<DornvaleGameManager> catalogue = std::make_shared<DornvaleGameManager>();
    std::shared_ptr<DornvaleGameSettingManager> settings = std::make_shared<DornvaleGameSettingManager>();
    // Members are initialised in declaration order, so settings has to stay above the registry
    // that is built from it.
    SfsModuleManager registry{{settings}};
    bool paused = false;
    std::vector<std::string> events;
};

TEST_F(GameSettingTest, APushedBetJoinsTheCatalogueAsALoadedBetWould) {
    EXPECT_EQ(registry.Get<GameSettingManager>(), settings);
    EXPECT_EQ(settings->Prefix(), "gs");
    Receive("gs.4", AddBet(31, 1, 7));

    const auto bet = catalogue->GetBet(31);
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(bet->MaxRound, 7);
    EXPECT_FALSE(bet->Playable);
    EXPECT_EQ(bet->VariantId, 1);
    EXPECT_EQ(bet->Cost, 2500);
    EXPECT_EQ(bet->Type, 2);
    EXPECT_EQ(bet->LockType, GameBetLockStatus::TimeEvent);
    EXPECT_EQ(bet->FromTime, From);
    EXPECT_EQ(bet->ToTime, To);
    EXPECT_THAT(BetIds(1), ElementsAre(11, 13, 31));
    // Comparing dumps works whatever order the fields were written in, because nlohmann's default
    // object type sorts its keys.
    const json data{{"id", 31},       {"variantId", 1},   {"cost", 2500},     {"type", 2},       {"lockType", 2},
                    {"fromTime", From}, {"toTime", To}, {"canPlay", false}, {"maxRound", 7}};
    // The order is part of the check: the catalogue announces the bet before the module tells its
    // own listeners.
    EXPECT_THAT(events, ElementsAre("catalogue added", "added 31 " + data.dump()));
}

TEST_F(GameSettingTest, BetUpdatesAndRemovalsAreAppliedBeforeTheLobbyHears) {
    Receive("gs.3", BetUpdate(13, 3, false));
    const auto bet = catalogue->GetBet(13);
    EXPECT_EQ(bet->LockType, GameBetLockStatus::TimeVisible);
    EXPECT_EQ(bet->FromTime, From);
    EXPECT_EQ(bet->ToTime, To);
    EXPECT_FALSE(bet->Playable);
    EXPECT_EQ(bet->MaxRound, 5) << "an update keeps what it does not name";

    Receive("gs.2", WithInt("bi", 11));
    // Bet 13 surviving shows that removal goes by bet id and not by the variant both bets share.
    EXPECT_THAT(BetIds(1), ElementsAre(13));
    EXPECT_EQ(catalogue->GetBet(11), nullptr);
    Receive("gs.1", VariantRemove(2));
    EXPECT_THAT(VariantIds(), ElementsAre(0, 1));
    EXPECT_THAT(events, ElementsAre("updated 13 applied", "bet removed 11 applied", "variant removed 2 applied"));
}

TEST_F(GameSettingTest, ChangesToWhatTheCatalogueLacksStillReachTheLobby) {
    Receive("gs.3", BetUpdate(99, 1, true));
    Receive("gs.2", WithInt("bi", 99));
    Receive("gs.1", VariantRemove(200));
    EXPECT_THAT(BetIds(1), ElementsAre(11, 13));
    EXPECT_THAT(BetIds(0), ElementsAre(12));
    EXPECT_THAT(VariantIds(), ElementsAre(0, 1, 2));
    EXPECT_THAT(events, ElementsAre("updated 99", "bet removed 99 applied", "variant removed 200 applied"));
}

// A second registry holds the base module, yet both reach the same catalogue through the global
// manager. The addition must raise nothing and store nothing, while the removal of bet 12 is
// handled in full by the base class.
TEST_F(GameSettingTest, TheBaseModuleLeavesPushedBetsToTheGame) {
    auto base = std::make_shared<GameSettingManager>();
    SfsModuleManager baseRegistry{{base}};
    int added = 0, removed = 0;
    (void)base->AddBetHandler.Add([&added](const void*, const AddBetMessage&) { ++added; });
    (void)base->RemoveBetHandler.Add([&removed](const void*, const BetRemoveMessage&) { ++removed; });
    baseRegistry.InternalExtensionResponse("gs.4", AddBet(31, 1, 7));
    baseRegistry.InternalExtensionResponse("gs.2", WithInt("bi", 12));
    // One pass delivers both queued messages.
    baseRegistry.Process(paused);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(catalogue->GetBet(31), nullptr);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(catalogue->GetBet(12), nullptr);
}

// Each case breaks one thing: a missing field, a wrong number type, null parameters or an unknown
// command number. The message must be refused as a whole, with no exception, no event and no
// partial change.
TEST_F(GameSettingTest, AnUnreadableChangeTouchesNothing) {
    auto withoutRounds = AddBet(31, 1, 7);
    withoutRounds->RemoveElement("bmr");
    auto variantAsInt = AddBet(32, 1, 7);
    variantAsInt->PutInt("v", 1);
    auto fromAsInt = BetUpdate(13, 1, false);
    // The rest of this update is valid and says not playable, so applying it field by field would
    // show up in bet 13's flag at the end.
    fromAsInt->PutInt("bft", 5);
    auto withoutPlayable = BetUpdate(13, 1, false);
    withoutPlayable->RemoveElement("bp");
    const struct {
        std::string cmd;
        ParamObjectPtr params;
    } cases[] = {
        {"gs.4", withoutRounds}, {"gs.4", variantAsInt}, {"gs.3", fromAsInt}, {"gs.3", withoutPlayable},
        {"gs.2", nullptr},       {"gs.1", WithInt("v", 2)}, {"gs.5", WithInt("bi", 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        EXPECT_NO_THROW(Receive(c.cmd, c.params));
    }
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(BetIds(1), ElementsAre(11, 13));
    EXPECT_THAT(VariantIds(), ElementsAre(0, 1, 2));
    EXPECT_TRUE(catalogue->GetBet(13)->Playable);
}

// The catalogue object still exists and still holds bet 11, but the module can no longer find it.
// Hence the removal is reported without "applied", and two events in total mean "catalogue added"
// was not raised.
TEST_F(GameSettingTest, WithoutACatalogueTheLobbyIsStillTold) {
    GlobalManager::SetWsManager(nullptr);
    Receive("gs.4", AddBet(31, 1, 7));
    Receive("gs.2", WithInt("bi", 11));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "bet removed 11");
}

// ---- The game-history module.

ParamObjectPtr GameEnd(std::optional<int> chips, std::optional<std::pair<int, int>> ranks = std::nullopt,
                       std::optional<int> streak = std::nullopt) {
    // An empty option leaves out a whole section: no chips means no "d", and any ranks passed are
    // then ignored; no streak means no "a". With chips but no ranks, both ranks are 1000, a change
    // of 0. The "m" section is present in every message.
    auto param = ParamObject::NewInstance();
    auto match = ParamObject::NewInstance();
    match->PutIntArray("w", {0, 2});
    param->PutParamObject("m", match);
    if (chips) {
        auto data = ParamObject::NewInstance();
        data->PutInt("c", *chips);
        data->PutIntArray("p", {10, 0, 7, 3});
        data->PutInt("or", ranks ? ranks->first : 1000);
        data->PutInt("nr", ranks ? ranks->second : 1000);
        param->PutParamObject("d", data);
    }
    if (streak) {
        auto arena = ParamObject::NewInstance();
        arena->PutInt("i", 3);
        arena->PutInt("s", *streak);
        param->PutParamObject("a", arena);
    }
    return param;
}

// The game-history module ahead of a stand-in table module on the prefix "t", as in the product's
// list; what it sends and raises is written down.
class GameHistoryTest : public testing::Test {
protected:
    GameHistoryTest() {
        // Returning true reports the request as sent. A null parameter object is logged as "null",
        // so a command without parameters can still be matched.
        history->SetSendRequest([this](const std::string& prefix, int command, ParamObjectPtr param) {
            log.push_back("sent " + prefix + "." + std::to_string(command) + " " + (param ? param->Dump() : "null"));
            return true;
        });
        (void)history->HistoryUpdateHandler.Add([this](const void* sender, const Base::EventArgs&) {
            EXPECT_EQ(sender, history.get());
            log.push_back(history->HasHistory() ? "history " + Describe() : "history none");
        });
        // Notes whether a result was already held at the moment the table module got the message,
        // which is how the tests see the order of the two modules.
        table->onMessage = [this](int command, const ParamObject&) {
            log.push_back("table t." + std::to_string(command) + (history->HasHistory() ? " with history" : ""));
        };
    }

    // Dereferences the held result, so call it only while HasHistory is true.
    std::string Describe() const {
        const auto& h = *history->LatestHistory();
        return std::to_string(h.Streak) + " " + std::to_string(h.Reward) + " " + std::to_string(h.Rank) +
               (h.IsWin ? " win" : " no win");
    }

    void Receive(const std::string& cmd, ParamObjectPtr params) {
        registry.InternalExtensionResponse(cmd, std::move(params));
        registry.Process(paused);
    }

    std::shared_ptr<DornvaleGameHistoryManager> history = std::make_shared<DornvaleGameHistoryManager>();
    std::shared_ptr<Testing::RecordingModule> table = std::make_shared<Testing::RecordingModule>("t");
    // Both modules listen on "t", and history is listed first so that it has stored the result by
    // the time the table module hears of the same message.
    SfsModuleManager registry{{history, table}};
    bool paused = false;
    std::vector<std::string> log;
};

// Rank change is new minus old: 1012 - 1000 = 12, and 990 - 1000 = -10. A missing arena section
// gives streak -1, while a sent streak of 0 stays 0. Missing game data gives -1 for both reward
// and rank. Only a positive reward counts as a win, so 0 does not.
TEST_F(GameHistoryTest, AGameEndIsReadIntoStreakRewardAndRankChange) {
    const struct {
        std::string name;
        ParamObjectPtr params;
        std::string expected;  // streak, reward, rank change
    } cases[] = {
        {"won", GameEnd(300, std::pair{1000, 1012}), "-1 300 12 win"},
        {"even", GameEnd(0), "-1 0 0 no win"},
        {"lost", GameEnd(-250, std::pair{1000, 990}), "-1 -250 -10 no win"},
        {"arena", GameEnd(40, std::pair{5, 6}, 4), "4 40 1 win"},
        {"arena without game data", GameEnd(std::nullopt, std::nullopt, 0), "0 -1 -1 no win"},
        {"no data", GameEnd(std::nullopt), "-1 -1 -1 no win"},
    };
    // The cases share one fixture, so from the second on each result must fully replace the one
    // before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Receive("t.31", c.params);
        ASSERT_TRUE(history->HasHistory());
        EXPECT_EQ(Describe(), c.expected);
    }
}

TEST_F(GameHistoryTest, TheResultIsHeldBeforeTheTableModuleLeavesAndTheLatestWins) {
    EXPECT_EQ(history->Prefix(), "t");
    Receive("t.31", GameEnd(300));
    Receive("t.31", GameEnd(-50));
    EXPECT_THAT(log, ElementsAre("history -1 300 0 win", "table t.31 with history", "history -1 -50 0 no win",
                                 "table t.31 with history"));
    EXPECT_EQ(history->LatestHistory()->Reward, -50);
}

// The first message carries a well-formed game end under another number, so the command decides
// and not the content. Command 42, which the module itself sends on dismissal, has no effect on it
// when received.
TEST_F(GameHistoryTest, OtherTableCommandsAreLeftToTheTableModule) {
    Receive("t.5", GameEnd(300));
    Receive("t.42", nullptr);
    EXPECT_FALSE(history->HasHistory());
    EXPECT_THAT(log, ElementsAre("table t.5", "table t.42"));
}

TEST_F(GameHistoryTest, DismissingTheResultForgetsItSaysSoAndTellsTheServer) {
    Receive("t.31", GameEnd(300));
    log.clear();
    history->DeleteEndGame();
    EXPECT_FALSE(history->HasHistory());
    EXPECT_EQ(history->LatestHistory(), std::nullopt);
    // The result is already gone when listeners are told, and the request to the server follows
    // the event.
    EXPECT_THAT(log, ElementsAre("history none", "sent t.42 null"));
}

// Unlike DeleteEndGame, this path raises no event and sends no request. Initialising again must
// not bring the old result back.
TEST_F(GameHistoryTest, DisposeForgetsTheResultQuietly) {
    Receive("t.31", GameEnd(300));
    log.clear();
    history->Dispose();
    history->Initialize();
    EXPECT_FALSE(history->HasHistory());
    EXPECT_THAT(log, IsEmpty());
}

// An absent arena section is valid, but one that is present without its streak makes the message
// unreadable. Each broken message carries reward -50, so a partial read would replace the 300 held
// from before.
TEST_F(GameHistoryTest, AnUnreadableGameEndKeepsTheLastResultAndStillReachesTheTable) {
    Receive("t.31", GameEnd(300));
    auto withoutMatch = GameEnd(-50);
    withoutMatch->RemoveElement("m");
    auto rankAsText = GameEnd(-50);
    rankAsText->GetParamObject("d")->PutUtfString("nr", "990");
    auto streakMissing = GameEnd(-50, std::nullopt, 2);
    streakMissing->GetParamObject("a")->RemoveElement("s");
    log.clear();
    // The empty pointer is spelled with its type because all elements of the braced list must have
    // the same type for the loop to compile.
    for (const auto& params : {withoutMatch, rankAsText, streakMissing, ParamObjectPtr()}) Receive("t.31", params);
    EXPECT_EQ(Describe(), "-1 300 0 win");
    EXPECT_THAT(log, ElementsAre("table t.31 with history", "table t.31 with history", "table t.31 with history",
                                 "table t.31 with history"));
}

} // namespace
