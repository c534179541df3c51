/*
 * Exercises the manager of one table game through the fixture's `game` and `table`: seating, start
 * and end, the action timer, disposal and offline play. Handlers attached in the test constructor
 * write what the game and table announce into one `events` list, so the order of announcements can
 * be asserted as well as their presence. Some tests call the manager directly, while others push a
 * "g.N" command through `Receive`, which also covers parsing and the dropping of bad messages.
 * Setup announces events too, so tests that compare the whole list clear it after seating and
 * before the step they examine. The offline tests add a server component that feeds the same
 * handling without the network.
 */
#include "tests/realtime/game/GameFixture.h"

#include "core/storage/StorageManager.h"
#include "offline/BaseServerOffline.h"
#include "realtime/game/common/GameCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::ServerOffline::BaseServerOffline;
using Com::Ombrix::Smartfox::Game::Common::BaseGameManager;
using Com::Ombrix::Smartfox::Game::PlayerEventArgs;
using Com::Ombrix::Smartfox::Table::PlayerLeaveMessage;
using Com::Ombrix::Smartfox::Table::PlayerMessage;
using Com::Ombrix::Smartfox::Table::TableStatus;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Builds the parameters of command 10, with the winners' player ids as "w" inside the match object
// "m". An empty vector still writes "w", so "nobody won" stays distinct from a message whose
// winners are missing, which is dropped.
ParamObjectPtr GameEnd(std::vector<std::int32_t> winners) {
    auto match = ParamObject::NewInstance();
    match->PutIntArray("w", std::move(winners));
    auto params = ParamObject::NewInstance();
    params->PutParamObject("m", match);
    return params;
}

// Adds an event recorder to the shared game fixture. Game and table events share one list, so
// their relative order is kept.
class BaseGameManagerTest : public Testing::GameFixture {
protected:
    // The handlers are attached before any seat exists, so events raised by `InitPlayer`,
    // `SitDown` or a first `Reset` are recorded as well.
    BaseGameManagerTest() {
        game->PlayerResetHandler.Add(this, &BaseGameManagerTest::OnReset);
        game->PlayerJoinHandler.Add(this, &BaseGameManagerTest::OnJoin);
        game->PlayerLeaveHandler.Add(this, &BaseGameManagerTest::OnLeave);
        (void)game->PlayerInactiveHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("inactive"); });
        (void)game->ReplayOfflineHandler.Add([this](const void*, const Base::EventArgs&) { events.push_back("replay"); });
        (void)table->TableLeaveHandler.Add([this](const void*, const Com::Ombrix::Smartfox::Table::LeaveTableArgs& a) {
            // The two texts keep leaving offline play apart from leaving a network table, which
            // both arrive through this one handler.
            events.push_back(a.IsReplay ? "table left replay" : "table left");
        });
    }

    void OnReset(const void* sender, const PlayerEventArgs& e) {
        // The sender must be the game itself, compared by address.
        EXPECT_EQ(sender, game.get());
        events.push_back("reset " + std::to_string(e.Player->LocalId));
    }
    void OnJoin(const void*, const PlayerEventArgs& e) { events.push_back("join " + std::to_string(e.Player->LocalId)); }
    void OnLeave(const void*, const PlayerEventArgs& e) { events.push_back("leave " + std::to_string(e.Player->LocalId)); }

    // Returns ids in seat order: the index is the seat (`LocalId`) and the value is the id the
    // messages use (`PlayerId`).
    std::vector<int> PlayerIds() const {
        std::vector<int> ids;
        for (const auto& p : game->Players) ids.push_back(p->PlayerId);
        return ids;
    }

    std::vector<std::string> events;
};

TEST_F(BaseGameManagerTest, SeatsAreMadeOfTheGamesTypeAndFoundByThePlayersIds) {
    game->InitPlayer(4);
    ASSERT_EQ(game->Players.size(), 4u);
    for (std::size_t seat = 0; seat < 4; ++seat) {
        ASSERT_NE(game->Seat(seat), nullptr) << "the game's seat type";
        EXPECT_EQ(game->Players[seat]->LocalId, static_cast<int>(seat));
        EXPECT_FALSE(game->Players[seat]->HasData);
    }
    // The own player sits in seat 0 whatever its player id is, and is already found there before
    // an id has been assigned.
    EXPECT_EQ(game->MyPlayer(), game->Players[0]);
    EXPECT_EQ(game->CurrentNumberPlayer(), 0);

    // With own id 1 the seats hold ids 1, 2, 3, 0, so id 3 is in seat 2 and id 0 in seat 3. Id 7
    // has no seat and gives a null player or index -1.
    game->Reset(1);
    EXPECT_EQ(game->SearchByPlayerId(3), game->Players[2]);
    EXPECT_EQ(game->FindIndexByPlayerId(0), 3);
    EXPECT_EQ(game->SearchByPlayerId(7), nullptr);
    EXPECT_EQ(game->FindIndexByPlayerId(7), -1);
    // The active player is stored as a player id, not a seat: id 2 sits in seat 1 here.
    game->ActivePlayerId = 2;
    EXPECT_EQ(game->ActivePlayer(), game->Players[1]);
}

TEST_F(BaseGameManagerTest, ResetRenumbersTheSeatsAroundThePlayer) {
    // Seat s gets id (self + s) % 4. For self = 2 that gives 2, 3, 0 and 4 % 4 = 0 follows 3, so
    // the list is 2, 3, 0, 1.
    const struct {
        int self;
        std::vector<int> ids;
    } cases[] = {{1, {1, 2, 3, 0}}, {2, {2, 3, 0, 1}}, {0, {0, 1, 2, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.self);
        // Fresh seats make each case independent of the numbering left by the one before.
        game->InitPlayer(4);
        events.clear();
        game->Reset(c.self);
        EXPECT_EQ(PlayerIds(), c.ids);
        // The other seats are announced as reset before the own seat is announced as joined, so a
        // listener sees the emptied table first.
        EXPECT_THAT(events, ElementsAre("reset 1", "reset 2", "reset 3", "join 0"));
    }
}

TEST_F(BaseGameManagerTest, TheOwnSeatIsFilledFromTheProfileAndTheAvatar) {
    game->InitPlayer(4);
    // A join handled before `Reset` must not survive it, which the loop over seats 1 to 3 checks
    // below.
    game->HandlePlayerJoin(PlayerMessage(*Player(3, "Bob", 0, 7)));
    game->Reset(1);
    // The expected account 42, name and avatar come from the fixture's profile and avatar data;
    // `Reset` is given nothing but the player id.
    const auto& self = *game->MyPlayer();
    EXPECT_TRUE(self.HasData);
    EXPECT_FALSE(self.IsNPC);
    EXPECT_EQ(self.AccountId, 42);
    EXPECT_EQ(self.Name, "Alice");
    ASSERT_TRUE(self.UserInfoData);
    EXPECT_EQ(self.UserInfoData->AccountId, 42);
    EXPECT_EQ(self.UserInfoData->Name, "Alice");
    EXPECT_EQ(self.UserInfoData->Avatar, "avatar/42.png");
    EXPECT_EQ(self.UserInfoData->FacebookId, "");
    // `CurrentNumberPlayer` counts seats with data, so just the own seat is left to count.
    for (std::size_t seat = 1; seat < 4; ++seat) EXPECT_FALSE(game->Players[seat]->HasData) << "emptied";
    EXPECT_EQ(game->CurrentNumberPlayer(), 1);
}

TEST_F(BaseGameManagerTest, ANegativeOwnIdEmptiesEverySeat) {
    game->InitPlayer(4);
    game->Reset(2);
    events.clear();
    // A negative id means there is no own player. Seat 0, filled by `Reset(2)`, is emptied instead
    // of joined, and its reset is the one event raised.
    game->Reset(-1);
    for (const auto& p : game->Players) EXPECT_FALSE(p->HasData);
    EXPECT_THAT(events, ElementsAre("reset 0"));
}

TEST_F(BaseGameManagerTest, AnAnnouncementBeforeAnySeatsChangesNothing) {
    // `InitPlayer` has not run, so there is no seat to renumber and no own player to fill; the
    // call must return quietly.
    EXPECT_NO_THROW(game->Reset(2));
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(game->MyPlayer(), nullptr);
}

TEST_F(BaseGameManagerTest, JoinsAndLeavesFillAndEmptyTheSeatOfTheirId) {
    game->InitPlayer(4);
    // Own id 0 makes player ids equal seat numbers, so "join 2" below can be read as either.
    game->Reset(0);
    events.clear();

    game->HandlePlayerJoin(PlayerMessage(*Player(2, "Carol", 0, 9)));
    game->HandlePlayerJoin(PlayerMessage(*Player(6, "Nobody")));
    EXPECT_THAT(events, ElementsAre("join 2")) << "an id without a seat is ignored";
    // Holds the seat object itself, so the same seat is watched through the joins and leaves that
    // follow.
    const auto carol = game->Players[2];
    EXPECT_TRUE(carol->HasData);
    EXPECT_EQ(carol->AccountId, 9);
    EXPECT_EQ(game->SearchByAccountId(9), carol);
    EXPECT_TRUE(game->HasPlayerInGameByAccountId(9));

    // The order matters: the `Playing` case leaves Carol seated, and the second case needs her
    // there to show that the seat is emptied outside a game.
    const struct {
        TableStatus status;
        bool kept;
    } cases[] = {{TableStatus::Playing, true}, {TableStatus::NotPlaying, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        events.clear();
        table->SetStatus(c.status);
        auto leave = ParamObject::NewInstance();
        leave->PutByte("p", 2);
        game->HandlePlayerLeave(PlayerLeaveMessage(*leave));
        EXPECT_EQ(carol->HasData, c.kept);
        EXPECT_THAT(events, ElementsAre("leave 2")) << "raised whether the seat is kept or not";
    }
    // Id 9 matches no seat, so unlike the leaves above it raises no event.
    auto unknown = ParamObject::NewInstance();
    unknown->PutByte("p", 9);
    events.clear();
    game->HandlePlayerLeave(PlayerLeaveMessage(*unknown));
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(BaseGameManagerTest, BotsAreNotCountedAsRealPlayersNorFoundByAccount) {
    // Seats one real player and three bots, hence 4 occupied seats but a real count of 1.
    SitDown();
    EXPECT_EQ(game->CurrentNumberPlayer(), 4);
    EXPECT_EQ(game->RealNumberPlayerCount(), 1);
    EXPECT_EQ(game->SearchByAccountId(-1), nullptr) << "bots have no account";
    EXPECT_EQ(game->SearchByAccountId(42), game->MyPlayer());
}

TEST_F(BaseGameManagerTest, GameStartCountsTheGameClearsTheResultsAndStartsTheTable) {
    SitDown();
    // Starts the stored counter at 4 so that one game start must yield 5, which shows an increment
    // and not a fixed value.
    StorageManager::Save(StorageKey::GamePlayed, 4);
    // These values are the opposite of what a start should leave behind, so each check below
    // proves a change.
    game->Seat(0)->Cards = {"3H", "4H"};
    game->IsWinner = true;
    game->GameEnded = true;
    game->IsPlayedGame = false;

    // Command 6 starts the game and needs no parameters; the true result says it was handled.
    EXPECT_TRUE(game->OnHandleServerResponse(6, *ParamObject::NewInstance(), true));
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::GamePlayed, 0), 5);
    EXPECT_TRUE(game->IsPlayedGame);
    EXPECT_FALSE(game->GameEnded);
    EXPECT_FALSE(game->IsWinner);
    EXPECT_THAT(game->Seat(0)->Cards, IsEmpty());
    EXPECT_EQ(table->Status(), TableStatus::Playing);
}

TEST_F(BaseGameManagerTest, GameEndSettlesTheResultAndEndsTheTable) {
    // The own player id after `SitDown` is 2, so the expected result is whether 2 is in the
    // winners: {2, 0} wins, {3} and the empty list do not.
    const struct {
        const char* name;
        bool arena;
        std::vector<std::int32_t> winners;
        bool winner;
    } cases[] = {
        {"public table, player wins", false, {2, 0}, true},
        {"another winner", false, {3}, false},
        {"no winners", false, {}, false},
        {"arena, player wins", true, {2}, true},
        {"arena, player loses", true, {1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears stored values between cases, or a result saved by an earlier arena case could
        // satisfy the key check of a later one.
        Engine::Prefs::DeleteAll();
        SitDown(c.arena);
        // The start sets the table to `Playing`, so the later `NotPlaying` is an effect of the
        // game end.
        Receive("g.6", ParamObject::NewInstance());
        Receive("g.10", GameEnd(c.winners));
        EXPECT_EQ(game->IsWinner, c.winner);
        EXPECT_TRUE(game->GameEnded);
        EXPECT_EQ(table->Status(), TableStatus::NotPlaying);
        EXPECT_EQ(StorageManager::HasKey(StorageKey::WinLastArenaGame), c.arena) << "stored at arena tables only";
        if (c.arena) {
            // The default passed in is the opposite of the expected value, so a result that cannot
            // be loaded fails the check.
            EXPECT_EQ(StorageManager::LoadBool(StorageKey::WinLastArenaGame, !c.winner), c.winner);
        }
    }
}

TEST_F(BaseGameManagerTest, AGameEndWithoutItsWinnersIsDroppedAndChangesNothing) {
    SitDown();
    Receive("g.6", ParamObject::NewInstance());
    // Covers both levels at which the winners can be missing: no match object "m" at all, then an
    // "m" without "w". The second object is built by a lambda called on the spot.
    for (const auto& params : {ParamObject::NewInstance(), [] {
             auto p = ParamObject::NewInstance();
             p->PutParamObject("m", ParamObject::NewInstance());
             return p;
         }()}) {
        EXPECT_NO_THROW(Receive("g.10", params));
    }
    // The state is still that of the start: the message is rejected before its effects are
    // applied, and the receiving side logs the drop instead of throwing.
    EXPECT_FALSE(game->GameEnded);
    EXPECT_EQ(table->Status(), TableStatus::Playing);
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("g.10 dropped")));
}

TEST_F(BaseGameManagerTest, TheBaseAnswersItsOwnCommandsAndLeavesTheRest) {
    const struct {
        int cmd;
        bool handled;
    } cases[] = {{24, true}, {6, true}, {1, false}, {11, false}, {12, false}, {99, false}};
    SitDown();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        // The qualified name bypasses the override in the fixture's game class, so the result is
        // the base's own answer. A false result leaves the command to the derived game.
        EXPECT_EQ(game->BaseGameManager::OnHandleServerResponse(c.cmd, *ParamObject::NewInstance(), true), c.handled);
    }
    // `Contains` is used because the seating events from `SitDown` are still in the list.
    EXPECT_THAT(events, testing::Contains("inactive"));
}

TEST_F(BaseGameManagerTest, TheActionIsAllowedExactlyWhileTheTimerRuns) {
    EXPECT_FALSE(game->CanPlay());
    // Opens a window of two one-second ticks. After 1.0 s one repeat is left and the action is
    // allowed; at 2.0 s the timer has ended and it is not.
    game->OpenActionWindow(2);
    EXPECT_TRUE(game->CanPlay());
    Advance(1.0);
    EXPECT_TRUE(game->CanPlay()) << "one tick of two";
    Advance(1.0);
    EXPECT_FALSE(game->CanPlay()) << "the last repeat has fired";

    // Zero means no limit rather than an expired window, so the action is still allowed after 30 s
    // and ends with `ResetData`.
    game->OpenActionWindow(0);
    Advance(30);
    EXPECT_TRUE(game->CanPlay()) << "no limit until stopped";
    game->ResetData();
    EXPECT_FALSE(game->CanPlay());
}

TEST_F(BaseGameManagerTest, OfflineTheFlagAllowsTheActionOutsideARejoin) {
    game->SetCanPlay(true);
    EXPECT_FALSE(game->CanPlay()) << "online the timer decides";
    game->HandlerEnterOfflineMode();
    EXPECT_TRUE(game->CanPlay());
    // Even offline the flag alone is not enough: a rejoin in progress blocks the action although
    // `SetCanPlay(true)` still holds.
    game->Reconnect = true;
    EXPECT_FALSE(game->CanPlay());
}

TEST_F(BaseGameManagerTest, RejoinAndQuitSendTheirCommands) {
    SitDown();
    game->RejoinGame();
    game->Quit();
    // A rejoin is sent as a game command ("g.0"), while quitting is sent to the table ("t.7").
    EXPECT_THAT(SentCommands(), ElementsAre("g.0", "t.7"));
    EXPECT_EQ(sent[0].params, nullptr) << "no parameters";
}

TEST_F(BaseGameManagerTest, DisposeDropsTheQueueButKeepsTheSeats) {
    SitDown();
    game->RankPenalty = 30;
    auto batch = ParamObject::NewInstance();
    // Both commands have 500 ms. 104 is handled on arrival and 105 waits for the timer, which
    // leaves the one queued entry asserted below.
    batch->PutIntArray("t", {500, 500});
    batch->PutUtfStringArray("c", {"104", "105"});
    batch->PutParamObjectArray("d", {ParamObject::NewInstance(), ParamObject::NewInstance()});
    Receive("g.5", batch);
    // Together with the waiting batch this leaves both timers running, so the checks after
    // `Dispose` show that each was stopped.
    game->OpenActionWindow(5);
    game->Reconnect = true;
    ASSERT_EQ(game->Queued(), 1u);

    game->Dispose();
    EXPECT_EQ(game->Queued(), 0u);
    EXPECT_TRUE(game->IsLastBatchCommands());
    EXPECT_FALSE(game->BatchTimerRunning());
    EXPECT_FALSE(game->ActionTimerRunning());
    EXPECT_FALSE(game->Reconnect);
    EXPECT_EQ(game->RankPenalty, 0);
    EXPECT_EQ(game->CurrentNumberPlayer(), 4);
    // Two seconds is well past the 500 ms at which 105 was due, so a surviving timer would show up
    // in the handled commands.
    Advance(2);
    EXPECT_THAT(game->Commands(), ElementsAre(104)) << "nothing more is replayed";
    // Disposal is not final: the manager can be initialized and disposed again.
    game->Initialize();
    game->Dispose();
}

TEST_F(BaseGameManagerTest, TheEndGameEntryIsTheOwnAccounts) {
    auto params = GameEnd({1});
    // The entry is matched by account 42, the own account, and not by winner or position: id 1 is
    // the winner and comes first, yet entry 2 is expected.
    auto players = std::vector<ParamObjectPtr>{Player(1, "Bob", 0, 7), Player(2, "Alice", 0, 42)};
    // Edits the match object inside `params` in place, so it has to happen before the message is
    // parsed.
    params->GetParamObject("m")->PutParamObjectArray("p", players);
    const Com::Ombrix::Smartfox::Game::Common::GameEndMessage message(*params);
    const auto* mine = game->SearchMyPlayerEndGame(message);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->PlayerId, 2);
    // A game end without the player list "p" is still readable, unlike one without "w"; the search
    // then finds nothing.
    EXPECT_EQ(game->SearchMyPlayerEndGame(Com::Ombrix::Smartfox::Game::Common::GameEndMessage(*GameEnd({}))), nullptr);

    // The first match wins when an id occurs twice, so {3, 1, 1} gives index 1, and an absent id
    // gives -1. The two calls use different element types.
    EXPECT_EQ(BaseGameManager::FindIndexPlayer(std::vector<std::uint8_t>{3, 1, 1}, 1), 1);
    EXPECT_EQ(BaseGameManager::FindIndexPlayer(std::vector<std::int32_t>{3, 1}, 2), -1);
}

// A scene's offline server whose bots have names.
class OfflineGameTest : public BaseGameManagerTest {
protected:
    OfflineGameTest() {
        server = Engine::GameObject::Create("ServerOffline")->AddComponent<BaseServerOffline>();
        // Names are indexed by seat: "Me" belongs to the own seat 0 and "Ben" to seat 2.
        server->SetPlayerNames({"Me", "Ann", "Ben", "Cid"});
    }
    BaseServerOffline* server = nullptr;
};

TEST_F(OfflineGameTest, AnOfflineTableIsJoinedWithItsVariantAndLeftAsAReplay) {
    std::vector<std::string> tableEvents;
    (void)table->TableJoinHandler.Add([&tableEvents](const void*, const Base::EventArgs&) { tableEvents.push_back("join"); });
    // Set beforehand to show that joining an offline table clears the arena flag.
    table->HasJoinedArena = true;
    table->JoinOfflineMode(Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT::REVOLUTION);
    EXPECT_TRUE(game->IsOffline);
    EXPECT_EQ(table->Variant, 1);
    EXPECT_FALSE(table->HasJoinedArena);
    EXPECT_THAT(tableEvents, ElementsAre("join"));

    table->LeaveOfflineMode();
    EXPECT_FALSE(game->IsOffline);
    EXPECT_EQ(table->Status(), TableStatus::OutGame);
    // The table's leave event carries the replay mark, which separates the end of offline play
    // from a normal leave.
    EXPECT_THAT(events, ElementsAre("table left replay"));
}

TEST_F(OfflineGameTest, TheServersMessagesAreHandledLikeTheNetworksOnce) {
    game->InitPlayer(4);
    game->HandlerEnterOfflineMode();
    events.clear();
    game->InitOfflineMode(server);
    // The repeated call must not subscribe again, or each server message would be handled twice
    // and the counts below would be 2.
    game->InitOfflineMode(server);
    EXPECT_EQ(server->ResponseHandler.Count(), 1u) << "subscribed once";

    // Offline the own player has id 0, so ids and seats coincide.
    EXPECT_EQ(PlayerIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(game->MyPlayer()->Name, "Me");
    ASSERT_TRUE(game->MyPlayer()->UserInfoData);
    EXPECT_EQ(game->MyPlayer()->UserInfoData->AccountId, 0);
    for (std::size_t seat = 1; seat < 4; ++seat) {
        const auto& bot = *game->Players[seat];
        EXPECT_TRUE(bot.HasData);
        EXPECT_TRUE(bot.IsNPC);
        EXPECT_EQ(bot.NPCAvatar, static_cast<int>(seat));
    }
    EXPECT_EQ(game->Players[2]->Name, "Ben");

    // A command is accepted only as exactly two parts, "g" and a number. A different prefix, a
    // third part, a missing number or a non-numeric one is ignored.
    const struct {
        std::string cmd;
        bool handled;
    } cases[] = {{"g.103", true}, {"x.103", false}, {"g.103.1", false}, {"g", false}, {"g.x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        game->handled.clear();
        auto data = ParamObject::NewInstance();
        server->OnResponse(c.cmd, data);
        EXPECT_EQ(game->handled.size(), c.handled ? 1u : 0u);
    }
    // A message the server got wrong is dropped, not thrown into the server.
    EXPECT_NO_THROW(server->OnResponse("g.10", ParamObject::NewInstance()));

    game->HandlerLeaveOfflineMode();
    EXPECT_FALSE(game->IsOffline);
    // Leaving offline mode also removes the subscription, so later server messages no longer reach
    // the game.
    EXPECT_EQ(server->ResponseHandler.Count(), 0u);
}

TEST_F(OfflineGameTest, QuitWhileOfflineLeavesOfflinePlayInsteadOfTheTable) {
    table->JoinOfflineMode(Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT::BASIC);
    game->InitPlayer(4);
    game->InitOfflineMode(server);
    events.clear();
    game->Quit();
    // Offline, `Quit` takes the local path: no "t.7" goes out, and the table reports the replay
    // leave instead.
    EXPECT_THAT(SentCommands(), IsEmpty());
    EXPECT_FALSE(game->IsOffline);
    EXPECT_EQ(table->Status(), TableStatus::OutGame);
    EXPECT_THAT(events, ElementsAre("table left replay"));

    game->ReplayOffline();
    EXPECT_THAT(events, ElementsAre("table left replay", "replay"));
}

TEST_F(OfflineGameTest, ActionsGoToTheOfflineServer) {
    // Stands in for the server and stores what it is handed, in order.
    struct Recorder final : BaseServerOffline {
        std::vector<ParamObjectPtr> taken;
        void TakeResponse(ParamObjectPtr data) override { taken.push_back(std::move(data)); }
    };
    auto* recorder = Engine::GameObject::Create("Recorder")->AddComponent<Recorder>();
    game->InitPlayer(4);
    game->InitOfflineMode(recorder);
    auto action = ParamObject::NewInstance();
    game->SendToServerOffline(action);
    ASSERT_EQ(recorder->taken.size(), 1u);
    // The server receives the very object passed in, compared by pointer.
    EXPECT_EQ(recorder->taken[0], action);
}

} // namespace
