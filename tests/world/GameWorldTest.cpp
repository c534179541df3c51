#include "world/GameWorld.h"

#include "platform/realtime/ParamObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Platform::Realtime::ParamObject;
using World::GameWorld;

// A seated game stopped at the player's first turn, on a clock the test moves.
class TurnClock : public testing::Test {
protected:
    void SetUp() override {
        world.Handle({"t.10", ParamObject::NewInstance()});
        ASSERT_TRUE(world.Start());
        const auto reports = world.TakeReports();
        ASSERT_NE(std::find(reports.begin(), reports.end(), "turn follow"), reports.end());
    }

    bool Reported(const std::string& prefix) {
        const auto reports = world.TakeReports();
        return std::any_of(reports.begin(), reports.end(), [&](const std::string& r) { return r.starts_with(prefix); });
    }

    GameWorld::Clock::time_point now{};
    GameWorld world{0, {}, [this] { return now; }};
};

TEST_F(TurnClock, TheWorldPlaysForThePlayerOnlyOnceTheirClockHasRunOut) {
    // The deal and the opponents' moves play out first; the clock starts after them.
    now += 60s;
    EXPECT_TRUE(world.Tick().empty());
    now += 30s;
    const auto played = world.Tick();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played.front().cmd, "g.5");
    EXPECT_TRUE(Reported("world played"));
    // The next turn has a clock of its own.
    EXPECT_TRUE(world.Tick().empty());
}

TEST_F(TurnClock, APlayersOwnMoveStopsTheClock) {
    auto pass = ParamObject::NewInstance();
    pass->PutByte("a", 0);
    ASSERT_EQ(world.Handle({"g.1", pass}).size(), 1u);
    EXPECT_TRUE(Reported("player passed"));
    now += 10s;
    EXPECT_TRUE(world.Tick().empty());
    EXPECT_FALSE(Reported("world"));
}

// The lobby asks for its friends' states each time it loads; the waiting friend invites once.
TEST(FriendStates, AWaitingFriendInvitesThePlayerOnceHoweverOftenTheLobbyAsks) {
    GameWorld world;
    const auto first = world.Handle({"f.7", ParamObject::NewInstance()});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].cmd, "i.1");
    const auto again = world.Handle({"f.7", ParamObject::NewInstance()});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].cmd, "f.7");
}

// A world of its own, games starting by themselves: a game starts once its start is due, and a
// replay or a new match asked for after it seats the player at a new table, where the next one
// starts in turn.
TEST(GameStart, AGameStartsByItselfOnceDueAndAReplayOrANewMatchSeatsThePlayerForTheNext) {
    for (const char* again : {"t.9", "t.10"}) {
        SCOPED_TRACE(again);
        GameWorld::Clock::time_point now{};
        GameWorld world{0, {}, [&now] { return now; }};
        world.StartGamesAfter(3s);
        world.Handle({"t.10", ParamObject::NewInstance()});
        now += 2s;
        EXPECT_TRUE(world.Tick().empty());
        now += 1s;
        const auto opening = world.Tick();
        ASSERT_EQ(opening.size(), 1u);
        EXPECT_EQ(opening.front().cmd, "g.5");
        EXPECT_TRUE(world.Handle({again, ParamObject::NewInstance()}).empty()) << "not while the game runs";

        // The player passes every turn; the opponents finish the game.
        auto pass = ParamObject::NewInstance();
        pass->PutByte("a", 0);
        bool over = false;
        for (int turn = 0; turn < 200 && !over; ++turn) {
            world.Handle({"g.1", pass});
            for (const auto& report : world.TakeReports()) over = over || report == "game over";
        }
        ASSERT_TRUE(over);
        EXPECT_EQ(world.TakeWinnings(), std::vector<int>{GameWorld::Winnings}) << "the game's chips go to the account once";
        EXPECT_TRUE(world.TakeWinnings().empty());
        const auto seated = world.Handle({again, ParamObject::NewInstance()});
        ASSERT_GE(seated.size(), 2u);
        EXPECT_EQ(seated.front().cmd, "t.7");
        EXPECT_TRUE(seated.front().params->GetBool("r")) << "the player leaves the table, staying at one";
        EXPECT_EQ(seated[1].cmd, "t.5") << "and is seated at once";
        EXPECT_TRUE(world.Tick().empty());
        now += 3s;
        EXPECT_EQ(world.Tick().size(), 1u) << "the next game starts in turn";
    }
}

// A table deals the deck of its bet's variant: the two jokers of the 54 cards go to the first two
// seats to play (Bea at id 2, then Cid), as the client counts them out; counts by seat id.
TEST(GameStart, ATableDealsTheDeckOfItsBetsVariant) {
    const struct {
        const char* name;
        int bet;
        const char* dealt;
    } cases[] = {
        {"basic", 11, "round 1 dealt: 13 13 13 13"},
        {"revolution", 31, "round 1 dealt: 13 13 14 14"},
        {"equalizing", 21, "round 1 dealt: 13 13 14 14"},
        {"a bet the catalogue lacks", 99, "round 1 dealt: 13 13 13 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld world;
        world.SetBetVariants({{11, 0}, {31, 1}, {21, 2}});
        auto join = ParamObject::NewInstance();
        join->PutInt("bi", c.bet);
        world.Handle({"t.10", join});
        ASSERT_TRUE(world.Start());
        const auto reports = world.TakeReports();
        EXPECT_NE(std::find(reports.begin(), reports.end(), c.dealt), reports.end());
    }
}

// What the player says at the table comes back to the whole table, the player's seat included: a
// line of text or a preset sentence; nothing is said at no table.
TEST(TableChat, ALineOrASentenceComesBackToTheTableFromThePlayersSeat) {
    GameWorld world{42, "Guest 42"};
    auto sentence = ParamObject::NewInstance();
    sentence->PutInt("si", 3);
    EXPECT_TRUE(world.Handle({"c.1", sentence}).empty()) << "not seated";
    world.Handle({"t.10", ParamObject::NewInstance()});

    auto text = ParamObject::NewInstance();
    text->PutUtfString("m", "smile");
    const struct {
        Platform::Realtime::ParamObjectPtr said;
        const char* message;
        int sentence;
    } cases[] = {{text, "smile", -1}, {sentence, "", 3}};
    for (const auto& c : cases) {
        const auto echoed = world.Handle({"c.1", c.said});
        ASSERT_EQ(echoed.size(), 1u);
        EXPECT_EQ(echoed[0].cmd, "c.1");
        EXPECT_EQ(echoed[0].params->GetInt("i"), 42);
        EXPECT_EQ(echoed[0].params->GetByte("fr"), GameWorld::Self);
        EXPECT_EQ(echoed[0].params->GetUtfString("m"), c.message);
        EXPECT_EQ(echoed[0].params->ContainsKey("si") ? echoed[0].params->GetInt("si") : -1, c.sentence);
    }
    EXPECT_TRUE(world.Handle({"c.1", ParamObject::NewInstance()}).empty()) << "nothing said";
}

} // namespace
