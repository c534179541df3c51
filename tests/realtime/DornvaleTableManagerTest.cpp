/*
 * Drives the table module from both sides, with server messages coming in and play requests going
 * out, and checks its status, bet data, seats and events. Incoming messages pass through the
 * module registry, where the part before the dot picks the table ("t") or the game ("g"). Outgoing
 * requests end in a recording sender instead of a connection, and the table's handlers append
 * short names to `events`, so their order can be compared. Timers run on a clock that moves only
 * when a test advances a frame. Global managers and the clock source are set up and cleared around
 * each test.
 */
#include "realtime/table/DornvaleTableManager.h"

#include "tests/realtime/game/TestGameManager.h"

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/timer/TimerManager.h"
#include "core/timer/TimerManagerX.h"
#include "platform/base/Stopwatch.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/module/SfsModuleManager.h"
#include "ui/popup/PopupManager.h"
#include "webservice/core/WSManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Dornvale::DORNVALE_GAME_NUM;
using Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Dornvale::DornvaleTableManager;
using Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager;
using Com::Ombrix::Smartfox::SfsModuleManager;
using Com::Ombrix::Smartfox::Table::TableManager;
using Com::Ombrix::Smartfox::Table::TableStatus;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using Platform::Realtime::ParamType;
using testing::ElementsAre;
using namespace std::chrono_literals;

// Fixed settings that let the manager be built; the table's requests go to the fixture's recording
// sender instead.
class SFSConfig final : public Com::Ombrix::Config::ISFSConfig {
public:
    int Port() const override { return 1; }
    std::string Host() const override { return "127.0.0.1"; }
    std::string Zone() const override { return "Dornvale"; }
    int ClientVersion() const override { return 11; }
};

// Fixed settings for the web service manager. The bets do not come from a response but are added
// to the catalogue by the fixture.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// One request as the table gave it to the sender: `cmd` is the prefix and number joined by a dot,
// and `params` is null when the request carries none.
struct Sent {
    std::string cmd;
    ParamObjectPtr params;
};

// A complete, readable join message for the given bet. Tests remove or replace a key to make it
// unreadable, or add "bt" to start the bot countdown.
ParamObjectPtr JoinParams(std::int32_t betId) {
    auto params = ParamObject::NewInstance();
    params->PutBool("pb", true);
    params->PutBool("aj", false);
    params->PutBool("at", true);
    params->PutInt("si", 4);
    params->PutInt("bi", betId);
    return params;
}

// The product's table module with a catalogue of two bets, a card-game module that the locator's
// facade hands out, a sender that records what the table is given, and stopwatch timers on a
// hand-set clock.
class DornvaleTableManagerTest : public testing::Test {
protected:
    DornvaleTableManagerTest() {
        // Replaces the clock before the timer components are created. The source reads `now` from
        // this fixture, so it must be withdrawn before the fixture goes away.
        Base::Stopwatch::SetDefaultSource([this] { return now; });
        Engine::GameObject::Create("TimerManagerX")->AddComponent<Com::Ombrix::Helper::TimerManagerX>();
        Engine::GameObject::Create("TimerManager")->AddComponent<Com::Ombrix::Helper::TimerManager>();
        sfManager->InitializeModule({game, table});
        Com::Ombrix::Core::GlobalManager::SetSfManager(sfManager);

        auto wsManager = std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
        wsManager->InitializeModule({catalogue});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        // The two bets differ in variant, cost, type and rounds, so a test can tell from the
        // table's fields which one it took.
        catalogue->AddBet({{"id", 11}, {"variantId", 1}, {"cost", 500}, {"type", 2}, {"lockType", 0},
                           {"fromTime", 0}, {"toTime", 0}, {"canPlay", true}, {"maxRound", 6}});
        catalogue->AddBet({{"id", 12}, {"variantId", 0}, {"cost", 100}, {"type", 1}, {"lockType", 0},
                           {"fromTime", 0}, {"toTime", 0}, {"canPlay", true}, {"maxRound", 3}});

        // Stands in for the connection: returning false while disconnected reports the request as
        // not sent, and nothing is recorded.
        table->SetSendRequest([this](const std::string& prefix, int command, ParamObjectPtr param) {
            if (!connected) return false;
            sent.push_back({prefix + "." + std::to_string(command), param});
            return true;
        });
        table->Initialize();
        (void)table->ChangeStatusTableHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("status"); });
        (void)table->TableJoinHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("join"); });
        (void)table->TableLeaveHandler.Add([this](const void*, const Com::Ombrix::Smartfox::Table::LeaveTableArgs& a) {
            // Separates the two kinds of leave by name, so a comparison of events also checks the
            // replay flag.
            events.push_back(a.IsReplay ? "leave replay" : "leave");
        });
        (void)table->BotEnabledHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("bot"); });
        (void)table->SelfJoinTable.Add([this](const void*, const Base::EventArgs&) { events.push_back("self"); });
        (void)table->LeaveGameHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("left"); });
        (void)table->JoinSameIPTableHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("same ip"); });
        (void)table->ChangeCreatorHandler.Add([this](const void*, const Com::Ombrix::Smartfox::Table::ChangeCreatorArgs& a) {
            events.push_back("creator " + std::to_string(a.BotTime));
        });
    }

    // The global manager outlives the fixture, so the managers are taken out of it here, and the
    // stopwatch loses the source that captured this object. Left in place, they would carry over
    // into the next test.
    ~DornvaleTableManagerTest() override {
        Com::Ombrix::Core::GlobalManager::SetSfManager(nullptr);
        Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
        Base::Stopwatch::SetDefaultSource({});
    }

    // Through the registry, as the pump delivers it.
    void Receive(const std::string& cmd, ParamObjectPtr params) {
        // Hands the message over and processes it in the same call, so a test can check the
        // outcome as soon as this returns. Null parameters are allowed, for messages that carry
        // none.
        registry.InternalExtensionResponse(cmd, std::move(params));
        registry.Process(paused);
    }

    void Frame(std::chrono::nanoseconds elapsed) {
        // The clock moves before the step, so timers see the new time within this frame. The
        // engine's own step stays at 1/60 s however much time passes on the stopwatch.
        now += elapsed;
        loop.Step(1.0 / 60);
    }

    // Declared first, so it is built before the managers and modules below and destroyed after
    // them.
    Engine::SteppedLoop loop;
    std::chrono::nanoseconds now{0};
    std::shared_ptr<DornvaleGameManager> catalogue = std::make_shared<DornvaleGameManager>();
    std::shared_ptr<DornvaleTableManager> table = std::make_shared<DornvaleTableManager>();
    std::shared_ptr<Testing::TestGameManager> game = std::make_shared<Testing::TestGameManager>();
    std::shared_ptr<Com::Ombrix::Smartfox::SmartfoxManager> sfManager =
        std::make_shared<Com::Ombrix::Smartfox::SmartfoxManager>(SFSConfig(), [] { return std::string(); });
    // Built from `game` and `table`, so it has to be declared after both.
    SfsModuleManager registry{{game, table}};
    bool paused = false;
    bool connected = true;
    std::vector<Sent> sent;
    std::vector<std::string> events;
};

// Asking for the base type yields this game's own table module. Its prefix is what routes commands
// such as "t.5" to it.
TEST_F(DornvaleTableManagerTest, TheTableModuleIsFoundByItsBase) {
    EXPECT_EQ(registry.Get<TableManager>(), table);
    EXPECT_EQ(table->Prefix(), "t");
}

// Makes the same three calls in each status: two requests pass at no table, two between games and
// none during a game. A refused call is simply not sent; it raises no error.
TEST_F(DornvaleTableManagerTest, PlayRequestsAreSentOnlyInTheirStatus) {
    const struct {
        TableStatus status;
        std::vector<std::string> sent;
    } cases[] = {
        {TableStatus::OutGame, {"t.10", "t.10"}},
        {TableStatus::NotPlaying, {"t.10", "t.11"}},
        {TableStatus::Playing, {}},
    };
    // No join has happened here, so the table is given a bet that the catalogue holds.
    table->BetId = 12;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        sent.clear();
        table->SetStatus(c.status);
        table->PlayNow(7, 100);
        table->PlayNowIngame();
        table->PlayWithBot();
        std::vector<std::string> commands;
        for (const auto& s : sent) commands.push_back(s.cmd);
        EXPECT_EQ(commands, c.sent);
    }
}

TEST_F(DornvaleTableManagerTest, PlayNowSendsOnlyTheBetIdAsAnInt) {
    // The second argument stays out of the message: "bi" is the sole key. The in-game request
    // takes no bet argument and sends 0, the bet id of a table that was never joined.
    table->PlayNow(7, 100);
    table->SetStatus(TableStatus::NotPlaying);
    table->PlayNowIngame();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& [s, betId] : {std::pair{sent[0], 7}, std::pair{sent[1], 0}}) {
        EXPECT_THAT(s.params->GetKeys(), ElementsAre("bi"));
        // The type is part of the message, so the same number stored as a byte would fail here.
        EXPECT_EQ(s.params->TypeOf("bi"), ParamType::Int);
        EXPECT_EQ(s.params->GetInt("bi"), betId);
    }
}

TEST_F(DornvaleTableManagerTest, CreateSendsVariantBetAndAGivenPasswordWhileAtNoTable) {
    table->Create(DORNVALE_GAME_VARIANT::REVOLUTION, 250, "");
    table->Create(DORNVALE_GAME_VARIANT::BASIC, 100, "secret");
    table->SetStatus(TableStatus::NotPlaying);
    // Refused because the table is no longer at OutGame, which is why just two requests are
    // counted.
    table->Create(DORNVALE_GAME_VARIANT::BASIC, 100, "");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].cmd, "t.4");
    // An empty password leaves the "p" key out altogether instead of sending an empty string.
    EXPECT_THAT(sent[0].params->GetKeys(), ElementsAre("v", "b"));
    EXPECT_EQ(sent[0].params->TypeOf("v"), ParamType::Byte);
    EXPECT_EQ(sent[0].params->GetByte("v"), 1);
    EXPECT_EQ(sent[0].params->GetInt("b"), 250);
    EXPECT_EQ(sent[1].params->GetUtfString("p"), "secret");
    // The credit follows the bet asked for, so it ends at 100 and not at the first call's 250.
    EXPECT_EQ(table->CreditForJoin, 100);
}

// The sender records nothing while disconnected, so the weight lies on the calls not throwing when
// it returns false.
TEST_F(DornvaleTableManagerTest, RequestsWhileDisconnectedAreDroppedQuietly) {
    connected = false;
    EXPECT_NO_THROW({
        table->PlayNow(7, 100);
        table->Leave();
        table->Replay();
    });
    EXPECT_TRUE(sent.empty());
}

// The message brings the bet id; cost, rounds and variant are looked up. Bet 11 gives a bet and
// join credit of 500, 6 rounds and variant 1. The status event comes before the join event, so a
// join handler already sees the new status.
TEST_F(DornvaleTableManagerTest, AJoinTakesTheTableStateFromTheCatalogue) {
    Receive("t.5", JoinParams(11));
    EXPECT_EQ(table->Status(), TableStatus::NotPlaying);
    EXPECT_THAT(events, ElementsAre("status", "join"));
    EXPECT_EQ(table->BetId, 11);
    EXPECT_EQ(table->BetItem, catalogue->GetBet(11));
    EXPECT_EQ(table->Bet, 500);
    EXPECT_EQ(table->CreditForJoin, 500);
    EXPECT_EQ(table->Round, 6);
    EXPECT_EQ(table->GameVariant(), DORNVALE_GAME_VARIANT::REVOLUTION);
    EXPECT_EQ(table->Variant, 1);
    EXPECT_TRUE(table->IsSpecialTable());
    ASSERT_TRUE(table->DornvaleVariant);
    EXPECT_EQ(table->DornvaleVariant->NumberPlayer, DORNVALE_GAME_NUM::FOUR);
    EXPECT_FALSE(table->IsBasicVariant());
    EXPECT_TRUE(table->IsPublic);
    EXPECT_FALSE(table->HasJoinedArena);
    EXPECT_TRUE(table->IsArena);
    EXPECT_EQ(table->SurpriseCategoryId, 4);
}

// The unknown id 99 is kept, but the fields derived from a bet must fall back to zero or null;
// otherwise the 500 and 6 rounds of bet 11 would linger. The join itself still goes through, with
// both events and a single logged message.
TEST_F(DornvaleTableManagerTest, AJoinAtABetTheCatalogueLacksClearsThePreviousTablesBet) {
    EXPECT_FALSE(table->IsBasicVariant()) << "before any join";
    Receive("t.5", JoinParams(11));
    std::vector<std::string> errors;
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&errors](const void*, const Engine::LogMessageArgs& args) { errors.push_back(args.message); });
    Receive("t.5", JoinParams(99));
    // The handler writes to the local `errors`, so it is removed before that vector goes out of
    // scope.
    Engine::Application::LogMessageReceived.Remove(token);

    EXPECT_THAT(errors, ElementsAre(testing::HasSubstr(" check check")));
    EXPECT_EQ(table->BetId, 99);
    EXPECT_EQ(table->BetItem, nullptr);
    EXPECT_EQ(table->Bet, 0);
    EXPECT_EQ(table->CreditForJoin, 0);
    EXPECT_EQ(table->Round, 0);
    EXPECT_EQ(table->Variant, 0);
    EXPECT_FALSE(table->IsSpecialTable());
    EXPECT_FALSE(table->DornvaleVariant);
    EXPECT_EQ(table->Status(), TableStatus::NotPlaying);
    EXPECT_THAT(events, ElementsAre("status", "join", "status", "join"));
}

// A missing key and a key of the wrong type are treated alike: the message is dropped whole, with
// no exception, event or partial change.
TEST_F(DornvaleTableManagerTest, AnUnreadableMessageIsDroppedWithoutChangingTheTable) {
    const struct {
        std::string cmd;
        std::string key;
        bool remove;
    } cases[] = {
        {"t.5", "bi", true},
        {"t.5", "pb", true},
        {"t.5", "si", false},
        {"t.43", "p", true},
        {"t.44", "p", false},
        {"t.39", "r", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd + " " + c.key);
        // Starts from a fresh message each time, so the damage done for one case does not reach
        // the next.
        auto params = JoinParams(11);
        params->PutByte("p", 1);
        params->PutInt("r", 1);
        params->PutIntArray("r", {1, 2});
        if (c.remove) params->RemoveElement(c.key);
        else params->PutUtfString(c.key, "wrong");
        EXPECT_NO_THROW(Receive(c.cmd, params));
    }
    // The cases share one table, so checking once at the end covers them all: a single accepted
    // message would have left an event behind.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(table->Status(), TableStatus::OutGame);
    EXPECT_EQ(table->BetId, 0);
}

TEST_F(DornvaleTableManagerTest, ALeaveEndsTheTableWithItsReplayFlag) {
    const struct {
        std::string cmd;
        // An empty optional leaves the key out, which must count the same as sending false.
        std::optional<bool> replay;
        std::string event;
    } cases[] = {
        {"t.7", true, "leave replay"},
        {"t.7", std::nullopt, "leave"},
        {"t.7", false, "leave"},
        {"t.31", true, "leave"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        Receive("t.5", JoinParams(12));
        // A nonzero pot, so the reset to 0 on leaving can be seen.
        table->CurrentPot = 40;
        events.clear();
        auto params = ParamObject::NewInstance();
        if (c.replay) params->PutBool("r", *c.replay);
        Receive(c.cmd, params);
        EXPECT_EQ(table->Status(), TableStatus::OutGame);
        // The status changes first, so a leave handler already finds the table at OutGame.
        EXPECT_THAT(events, ElementsAre("status", c.event));
        EXPECT_EQ(table->CurrentPot, 0);
        EXPECT_EQ(table->IsReplayGame, c.event == "leave replay");
    }
}

TEST_F(DornvaleTableManagerTest, StatusFollowsTheGameAndEveryAssignmentIsAnnounced) {
    table->EndTable();
    EXPECT_EQ(table->Status(), TableStatus::OutGame);
    EXPECT_TRUE(events.empty()) << "a game end at no table changes nothing";

    table->StartTable();
    table->EndTable();
    // Assigned outright, apart from any game start or end, and announced like the other two
    // changes: three assignments give three events.
    table->SetStatus(TableStatus::NotPlaying);
    EXPECT_EQ(table->Status(), TableStatus::NotPlaying);
    EXPECT_THAT(events, ElementsAre("status", "status", "status"));
}

TEST_F(DornvaleTableManagerTest, DisposeLeavesTheTableLocally) {
    Receive("t.5", JoinParams(12));
    // Leaves once for a replay before joining again, so the false flag after Dispose is checked on
    // a table that has been through a replay leave.
    Receive("t.7", [] {
        auto params = ParamObject::NewInstance();
        params->PutBool("r", true);
        return params;
    }());
    Receive("t.5", JoinParams(12));
    events.clear();
    table->Dispose();
    EXPECT_EQ(table->Status(), TableStatus::OutGame);
    EXPECT_FALSE(table->IsReplayGame);
    EXPECT_THAT(events, ElementsAre("status", "leave"));
    // Starts and disposes the module again without a join in between; neither call may fail on a
    // table that is already out.
    table->Initialize();
    table->Dispose();
}

// A join message without a name is about the own player, one with a name about somebody else. The
// self event is raised just for the former and not while a game is playing.
TEST_F(DornvaleTableManagerTest, PlayerMessagesTellOwnSeatFromOthers) {
    const struct {
        TableStatus status;
        bool named;
        std::vector<std::string> events;
    } cases[] = {
        {TableStatus::NotPlaying, false, {"self"}},
        {TableStatus::Playing, false, {}},
        {TableStatus::NotPlaying, true, {}},
    };
    for (const auto& c : cases) {
        table->SetStatus(c.status);
        events.clear();
        auto params = ParamObject::NewInstance();
        params->PutByte("p", 2);
        if (c.named) params->PutUtfString("n", "Alice");
        Receive("t.43", params);
        EXPECT_EQ(events, c.events);
    }

    events.clear();
    auto leave = ParamObject::NewInstance();
    leave->PutByte("p", 2);
    Receive("t.44", leave);
    EXPECT_THAT(events, ElementsAre("left"));
}

TEST_F(DornvaleTableManagerTest, RefusalsOpenTheirPopups) {
    // Other tests do without a popup manager. Here it has to exist, so that the refusals have
    // something to ask for a popup.
    Engine::GameObject::Create("PopupManager")->AddComponent<Com::Ombrix::View::PopupManager>();
    std::vector<std::string> logged;
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&logged](const void*, const Engine::LogMessageArgs& args) { logged.push_back(args.message); });
    // No popup is registered here: the manager names the one it was asked for.
    Receive("t.20", nullptr);
    // Raises the same-IP event besides asking for its popup, whereas the refusal before it raises
    // none.
    Receive("t.41", nullptr);
    Engine::Application::LogMessageReceived.Remove(token);
    EXPECT_THAT(logged, ElementsAre(testing::HasSubstr("Missing NoMoney"), testing::HasSubstr("Missing Message")));
    EXPECT_THAT(events, ElementsAre("same ip"));
}

// The values end up in two places, the table's own fields and the event's message, and the test
// checks both, so a handler need not read the table.
TEST_F(DornvaleTableManagerTest, TableInfoSetsThePotAndTheWinnersCredits) {
    std::vector<std::int32_t> announced;
    (void)table->UpdateTableInfoHandler.Add(
        [&announced](const void*, const Com::Ombrix::Smartfox::Table::UpdateInfoEventArgs& args) {
            announced = args.Message.CreditsForWinner;
        });
    auto params = ParamObject::NewInstance();
    // An int here, while player messages carry a byte under the same key; its meaning depends on
    // the command.
    params->PutInt("p", 1200);
    params->PutIntArray("r", {800, 400});
    Receive("t.39", params);
    EXPECT_EQ(table->CurrentPot, 1200);
    EXPECT_THAT(table->CreditForWinner, ElementsAre(800, 400));
    EXPECT_THAT(announced, ElementsAre(800, 400));
}

// The answer goes out while the message is being processed, without waiting for a frame and
// although the table is at no table.
TEST_F(DornvaleTableManagerTest, TheServersReconnectIsAnsweredWithARejoin) {
    Receive("t.28", nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd, "t.29");
    EXPECT_EQ(sent[0].params, nullptr) << "no parameters";
}

// A count of 3 falls to 1 after two ticks without an event; the third tick ends it and enables the
// bot once. The long frame that follows proves that the timer stopped instead of running below
// zero.
TEST_F(DornvaleTableManagerTest, TheBotCountdownCountsSecondsOnTheStopwatch) {
    auto params = JoinParams(12);
    params->PutInt("bt", 3);
    Receive("t.5", params);
    EXPECT_EQ(table->EnableAddBotTimeLeft(), 3);
    events.clear();
    // One millisecond over a second, so each such frame is sure to cross one tick of the
    // countdown.
    Frame(1001ms);
    Frame(1001ms);
    EXPECT_EQ(table->EnableAddBotTimeLeft(), 1);
    EXPECT_TRUE(events.empty());
    Frame(1001ms);
    EXPECT_THAT(events, ElementsAre("bot"));
    Frame(5s);
    EXPECT_THAT(events, ElementsAre("bot")) << "the countdown stopped";

    // A creator change without a time while a countdown runs enables the bot at the next tick.
    auto creator = ParamObject::NewInstance();
    creator->PutInt("bt", 10);
    Receive("t.35", creator);
    // Takes one tick off the 10, so the next message meets a countdown that is under way. That
    // message has no time, which sets -1, and the following tick finds nothing left and enables
    // the bot.
    Frame(1001ms);
    Receive("t.35", ParamObject::NewInstance());
    EXPECT_EQ(table->EnableAddBotTimeLeft(), -1);
    Frame(1001ms);
    EXPECT_THAT(events, ElementsAre("bot", "creator 10", "creator -1", "bot"));
}

// An empty name leaves "n" out, which makes the message about the own player.
ParamObjectPtr PlayerParams(std::uint8_t id, const std::string& name = "") {
    auto params = ParamObject::NewInstance();
    params->PutByte("p", id);
    if (!name.empty()) params->PutUtfString("n", name);
    return params;
}

// Player ids in seat order, starting with the own seat at index 0.
std::vector<int> SeatIds(const Testing::TestGameManager& game) {
    std::vector<int> ids;
    for (const auto& seat : game.Players) ids.push_back(seat->PlayerId);
    return ids;
}

TEST_F(DornvaleTableManagerTest, EveryJoinGivesTheGameFourEmptySeats) {
    Receive("t.5", JoinParams(12));
    ASSERT_EQ(game->Players.size(), 4u);
    ASSERT_NE(game->Seat(0), nullptr) << "the game's own seat type";
    Receive("t.43", PlayerParams(0));
    Receive("t.43", PlayerParams(1, "Bob"));
    // Copies the list of seat pointers, so later comparisons tell whether the seats are the same
    // objects and not merely seats with equal contents.
    const auto before = game->Players;
    ASSERT_TRUE(before[1]->HasData);

    auto unreadable = JoinParams(12);
    // Without the bet id the join is dropped before the game's seats are rebuilt, so Bob keeps his
    // place.
    unreadable->RemoveElement("bi");
    Receive("t.5", unreadable);
    EXPECT_EQ(game->Players, before) << "an unreadable join changes no seat";

    Receive("t.5", JoinParams(12));
    // A readable join makes new seats even at the same bet, so nothing from the previous table
    // stays on them.
    EXPECT_NE(game->Players, before);
    for (const auto& seat : game->Players) EXPECT_FALSE(seat->HasData);
}

// Seats are numbered from the own player onwards, wrapping at four: with own id 2 the seats hold
// ids 2, 3, 0, 1. Dana's id 0 therefore lands at seat (0 - 2 + 4) % 4 = 2, which is also the
// LocalId in her join event.
TEST_F(DornvaleTableManagerTest, PlayerMessagesSeatTheOwnPlayerAndTheOthers) {
    Receive("t.5", JoinParams(12));
    std::vector<std::string> seats;
    (void)game->PlayerJoinHandler.Add([&seats](const void*, const Com::Ombrix::Smartfox::Game::PlayerEventArgs& e) {
        seats.push_back("join " + std::to_string(e.Player->LocalId));
    });
    // Set by hand so that the own player's join can be seen to clear it.
    game->IsPlayedGame = true;
    events.clear();

    Receive("t.43", PlayerParams(2));
    EXPECT_FALSE(game->IsPlayedGame);
    EXPECT_EQ(SeatIds(*game), (std::vector<int>{2, 3, 0, 1}));
    EXPECT_THAT(events, ElementsAre("self"));

    Receive("t.43", PlayerParams(0, "Dana"));
    EXPECT_TRUE(game->Players[2]->HasData);
    EXPECT_EQ(game->Players[2]->Name, "Dana");
    EXPECT_THAT(seats, ElementsAre("join 0", "join 2"));

    // During a game the seats follow the announcement, without the self-join event.
    table->SetStatus(TableStatus::Playing);
    events.clear();
    // The own id changes to 1, which turns the order to 1, 2, 3, 0. Dana's id 0 now belongs to
    // seat 3, and that seat is empty because reseating clears the other players.
    Receive("t.43", PlayerParams(1));
    EXPECT_EQ(SeatIds(*game), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_FALSE(game->Players[3]->HasData) << "the other seats were emptied";
    EXPECT_TRUE(events.empty());
}

// With the own player at id 0, a player's id equals the seat index, so Eve sits at seat 3. Her
// data stays while the game is playing and is cleared between games; the left event is raised in
// both cases.
TEST_F(DornvaleTableManagerTest, APlayerWhoLeavesKeepsTheSeatOnlyWhileAGameRuns) {
    Receive("t.5", JoinParams(12));
    Receive("t.43", PlayerParams(0));
    for (const auto status : {TableStatus::Playing, TableStatus::NotPlaying}) {
        SCOPED_TRACE(static_cast<int>(status));
        Receive("t.43", PlayerParams(3, "Eve"));
        table->SetStatus(status);
        // Removes what the join and the status change recorded, so the leave event stands alone.
        events.clear();
        Receive("t.44", PlayerParams(3));
        EXPECT_EQ(game->Players[3]->HasData, status == TableStatus::Playing);
        EXPECT_THAT(events, ElementsAre("left"));
    }
}

// Leaving goes through the table, yet the game module must drop its state too: the queued batch
// and the rank penalty would otherwise carry over to the next table.
TEST_F(DornvaleTableManagerTest, ALeaveAlsoEndsTheGamesReplay) {
    Receive("t.5", JoinParams(12));
    game->RankPenalty = 40;
    auto batch = ParamObject::NewInstance();
    batch->PutIntArray("t", {500, 500});
    batch->PutUtfStringArray("c", {"104", "105"});
    batch->PutParamObjectArray("d", {ParamObject::NewInstance(), ParamObject::NewInstance()});
    // The "g" prefix routes this to the game module, where the three arrays of two entries count
    // as one queued batch. Checking that count first makes sure the leave has something to clear.
    Receive("g.5", batch);
    ASSERT_EQ(game->Queued(), 1u);

    Receive("t.7", ParamObject::NewInstance());
    EXPECT_TRUE(game->IsLastBatchCommands());
    EXPECT_EQ(game->RankPenalty, 0);
}

} // namespace
