/*
 * Exercises the replay of command batches: a "g.5" message carries several game commands with
 * times in milliseconds, and the game handles them one after another as game time passes. Tests
 * deliver messages with `Receive`, move the clock with `Advance`, then read the commands handled
 * so far. `handled` keeps the times and flags seen by each game command, while `log` also shows
 * the base's commands and so reveals their order. The later tests cover what interrupts a queue: a
 * new batch, a rejoin, a game end, leaving the table, and messages that cannot be read.
 */
#include "tests/realtime/game/GameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Smartfox::Table::TableStatus;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using testing::ElementsAre;
using testing::IsEmpty;

// Builds a batch from parallel arrays: commands "c", action times "t", optional waiting times "a"
// and parameters "d". Lengths are deliberately not checked, so that tests can build batches that
// do not match up.
ParamObjectPtr Batch(std::vector<std::int32_t> actionTimes, std::vector<std::string> commands,
                     std::optional<std::vector<std::int32_t>> waitingTimes = std::nullopt,
                     std::vector<ParamObjectPtr> data = {}) {
    auto batch = ParamObject::NewInstance();
    if (waitingTimes) batch->PutIntArray("a", *waitingTimes);
    batch->PutIntArray("t", std::move(actionTimes));
    // Without explicit data each command gets an empty object. This must run before `commands` is
    // moved from below, because it needs their count.
    if (data.empty())
        for (std::size_t i = 0; i < commands.size(); ++i) data.push_back(ParamObject::NewInstance());
    batch->PutUtfStringArray("c", std::move(commands));
    batch->PutParamObjectArray("d", std::move(data));
    batch->PutLong("s", 1700000000000);
    return batch;
}

// A readable game end, won by player id 2.
ParamObjectPtr GameEnd() {
    auto match = ParamObject::NewInstance();
    match->PutIntArray("w", {2});
    auto params = ParamObject::NewInstance();
    params->PutParamObject("m", match);
    return params;
}

class CommandBatchTest : public Testing::GameFixture {
protected:
    // Each test starts seated; the one that needs to be at no table changes the status itself.
    CommandBatchTest() { SitDown(); }
};

// Each step: game time advanced, then the commands handled so far.
struct Step {
    // Counted from the previous step, whereas `handled` is the total since the batch arrived:
    // steps of 0.48 and 0.02 reach 0.5 s.
    double seconds;
    std::vector<int> handled;
};

TEST_F(CommandBatchTest, EachCommandIsFollowedByTheSmallerOfItsTimes) {
    // The pause after a command is the smaller of its waiting and action time, or the action time
    // if no waiting times came. With action 800, 3000 and waiting 0, 1200, the second command
    // follows at once and the third after 1.2 s. With action 1000 and waiting 3000 the pause is
    // 1.0 s. The unknown 77 adds nothing: its 700 ms are skipped and 105 comes at 0.5 s. The pairs
    // of 0.48 and 0.02 check both sides of the moment a command is due.
    const struct {
        const char* name;
        ParamObjectPtr batch;
        std::vector<Step> steps;
        int lastWaitingTime;
    } cases[] = {
        {"action times only",
         Batch({500, 2000, 15000}, {"104", "105", "103"}),
         {{0, {104}}, {0.48, {104}}, {0.02, {104, 105}}, {1.98, {104, 105}}, {0.02, {104, 105, 103}}},
         15000},
        {"waiting times of their own",
         Batch({800, 3000, 15000}, {"104", "105", "103"}, std::vector<std::int32_t>{0, 1200, 15000}),
         {{0, {104, 105}}, {1.18, {104, 105}}, {0.02, {104, 105, 103}}},
         15000},
        {"all at once", Batch({700, 900}, {"104", "105"}, std::vector<std::int32_t>{0, 0}), {{0, {104, 105}}}, 0},
        {"an unknown command is skipped without a pause",
         Batch({500, 700, 900}, {"104", "77", "105"}),
         {{0, {104}}, {0.5, {104, 105}}},
         900},
        {"the action time bounds a longer wait",
         Batch({1000, 400}, {"104", "105"}, std::vector<std::int32_t>{3000, 400}),
         {{0, {104}}, {0.98, {104}}, {0.02, {104, 105}}},
         400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The game object is shared by the cases, so the record has to be emptied before each
        // batch.
        game->handled.clear();
        Receive("g.5", c.batch);
        for (const auto& step : c.steps) {
            Advance(step.seconds);
            EXPECT_EQ(game->Commands(), step.handled) << "after " << step.seconds << " s more";
        }
        EXPECT_TRUE(game->IsLastBatchCommands());
        EXPECT_FALSE(game->BatchTimerRunning()) << "no timer after the last command";
        EXPECT_EQ(game->WaitingTime, c.lastWaitingTime) << "the last command's time stays for the screens";
        // 20 s outlasts the longest time used, 15000 ms, and shows that nothing is handled a
        // second time.
        Advance(20);
        EXPECT_EQ(game->Commands(), c.steps.back().handled);
    }
}

TEST_F(CommandBatchTest, EveryCommandIsHandledWithItsOwnTimes) {
    Receive("g.5", Batch({800, 3000, 15000}, {"104", "105", "103"}, std::vector<std::int32_t>{0, 1200, 15000}));
    // Enough for the whole batch: 104 and 105 run at once, because the first wait is 0, and 103
    // follows after 1200 ms.
    Advance(1.2);
    ASSERT_EQ(game->handled.size(), 3u);
    EXPECT_EQ(game->handled[0].waitingTime, 0);
    EXPECT_EQ(game->handled[0].actionTime, 800);
    EXPECT_EQ(game->handled[1].waitingTime, 1200);
    EXPECT_EQ(game->handled[2].actionTime, 15000);
}

TEST_F(CommandBatchTest, ANewBatchFastForwardsWhatIsStillQueued) {
    Receive("g.5", Batch({500, 2000, 15000}, {"104", "105", "103"}));
    // The 500 ms after 104 have passed, so 105 is handled and 103 is left waiting for its 2000 ms.
    Advance(0.5);
    ASSERT_EQ(game->Commands(), (std::vector<int>{104, 105}));

    Receive("g.5", Batch({300, 400}, {"100", "101"}));
    EXPECT_EQ(game->Commands(), (std::vector<int>{104, 105, 103, 100}));
    // The command that was fast-forwarded gets zero times, so its handler has no pause to fill.
    // The new batch's first command keeps its own 300.
    EXPECT_EQ(game->handled[2].waitingTime, 0);
    EXPECT_EQ(game->handled[2].actionTime, 0);
    EXPECT_EQ(game->handled[3].waitingTime, 300);
    Advance(0.3);
    EXPECT_EQ(game->Commands(), (std::vector<int>{104, 105, 103, 100, 101}));
}

TEST_F(CommandBatchTest, ARejoinReplaysEveryBatchAtOnceWhileReconnecting) {
    // Leaves one 104 in the queue. If the rejoin did not drop it, it would appear at the front of
    // the replayed commands.
    Receive("g.5", Batch({500, 500}, {"104", "104"}));
    game->handled.clear();
    game->log.clear();

    auto rejoin = ParamObject::NewInstance();
    // Within each batch the last command keeps its times and the earlier ones get zero. The first
    // batch therefore ends with 2000, its action time, and the second with 9000, its waiting time,
    // even though its action time is 8000.
    rejoin->PutParamObjectArray("b", {Batch({500, 1000, 2000}, {"7", "100", "103"}),
                                      Batch({600, 700, 8000}, {"104", "105", "103"}, std::vector<std::int32_t>{0, 0, 9000})});
    rejoin->PutInt("r", 25);
    Receive("g.0", rejoin);

    EXPECT_EQ(game->Commands(), (std::vector<int>{7, 100, 103, 104, 105, 103})) << "the earlier queue was dropped";
    // The flag is up while each replayed command is handled and is down again once the rejoin is
    // finished, as checked below.
    for (const auto& h : game->handled) EXPECT_TRUE(h.reconnect);
    EXPECT_EQ(game->handled[1].waitingTime, 0) << "all but a batch's last at once";
    EXPECT_EQ(game->handled[2].waitingTime, 2000);
    EXPECT_EQ(game->handled[5].waitingTime, 9000);
    EXPECT_EQ(game->log.front(), "reconnect queued 0") << "the game restores before the batches";
    EXPECT_FALSE(game->Reconnect);
    EXPECT_EQ(game->WaitingTime, 9000);
    EXPECT_EQ(game->RankPenalty, 25);
    EXPECT_EQ(table->Status(), TableStatus::Playing);
    EXPECT_FALSE(game->BatchTimerRunning());
}

TEST_F(CommandBatchTest, AGameEndFirstReplaysWhatIsQueuedBehindIt) {
    // Inside its own batch: the command behind it comes first.
    Receive("g.6", ParamObject::NewInstance());
    // After 104 and its 500 ms comes the game end, with 105 still behind it. 105 is handled first,
    // so the match is complete before the end takes effect.
    Receive("g.5", Batch({500, 1000, 2000}, {"104", "10", "105"}, std::nullopt,
                         {ParamObject::NewInstance(), GameEnd(), ParamObject::NewInstance()}));
    Advance(0.5);
    EXPECT_THAT(game->log, ElementsAre("base 6", "game 104", "game 105", "base 10"));
    // The end itself is handled by the base, so it shows in `log` but is not counted here.
    ASSERT_EQ(game->handled.size(), 2u);
    EXPECT_FALSE(game->handled[1].gameEnded) << "handled before the end's own effects";
    EXPECT_TRUE(game->GameEnded);
    EXPECT_FALSE(game->BatchTimerRunning());

    // Alone, while a batch waits: everything queued at once, the last with its times.
    game->log.clear();
    game->handled.clear();
    // A new start clears `GameEnded` from the first half of the test.
    Receive("g.6", ParamObject::NewInstance());
    Receive("g.5", Batch({500, 600, 700}, {"104", "105", "103"}));
    Receive("g.10", GameEnd());
    EXPECT_THAT(game->log, ElementsAre("base 6", "game 104", "game 105", "game 103", "base 10"));
    // 105 is hurried through with zero times, while 103, the last one queued, keeps its 700.
    EXPECT_EQ(game->handled[1].waitingTime, 0);
    EXPECT_EQ(game->handled[2].waitingTime, 700);
    EXPECT_TRUE(game->IsLastBatchCommands());
}

TEST_F(CommandBatchTest, LeavingTheTableDropsTheQueueAndItsTimer) {
    Receive("g.5", Batch({500, 500, 500}, {"104", "105", "103"}));
    // The table's own leave command clears the game's queue: 104 had already run on arrival, and
    // the other two must never follow.
    Receive("t.7", ParamObject::NewInstance());
    EXPECT_TRUE(game->IsLastBatchCommands());
    EXPECT_FALSE(game->BatchTimerRunning());
    Advance(3);
    EXPECT_THAT(game->Commands(), ElementsAre(104));
}

TEST_F(CommandBatchTest, AtNoTableEachRunHandlesOneCommand) {
    // Away from a table, a zero wait no longer chains commands within one run; the next one comes
    // at the timer's next 0.02 s tick. 104 runs on arrival, 105 at 0.02 s and 103 at 0.04 s. The
    // 400 ms of 103 then hold 100 back until 0.44 s.
    table->SetStatus(TableStatus::OutGame);
    Receive("g.5", Batch({0, 0, 400, 0}, {"104", "105", "103", "100"}));
    EXPECT_THAT(game->Commands(), ElementsAre(104));
    Advance(0.02);
    EXPECT_THAT(game->Commands(), ElementsAre(104, 105)) << "at the timer's next tick";
    Advance(0.02);
    EXPECT_THAT(game->Commands(), ElementsAre(104, 105, 103));
    Advance(0.38);
    EXPECT_THAT(game->Commands(), ElementsAre(104, 105, 103));
    Advance(0.02);
    EXPECT_THAT(game->Commands(), ElementsAre(104, 105, 103, 100)) << "after the command's pause";
}

TEST_F(CommandBatchTest, AnUnreadableBatchIsDroppedWholeAndTheQueueGoesOn) {
    // Handles 104 and leaves 105 queued, so that damage to the existing queue would be noticed.
    Receive("g.5", Batch({500, 500}, {"104", "105"}));
    // Each case breaks one requirement of a batch: arrays of matching length, numeric commands,
    // data present, and times of the integer type.
    const struct {
        const char* name;
        ParamObjectPtr batch;
    } cases[] = {
        {"fewer times than commands", Batch({500}, {"100", "101"}, std::nullopt, {ParamObject::NewInstance(), ParamObject::NewInstance()})},
        {"waiting times of another length", Batch({500, 500}, {"100", "101"}, std::vector<std::int32_t>{0})},
        {"a command that is no number", Batch({500, 500}, {"100", "1x"})},
        {"fewer data than commands", Batch({500, 500}, {"100", "101"}, std::nullopt, {ParamObject::NewInstance()})},
        {"no data", [] {
             auto batch = Batch({500}, {"100"});
             batch->RemoveElement("d");
             return batch;
         }()},
        {"times of another type", [] {
             auto batch = Batch({500}, {"100"});
             batch->PutUtfStringArray("t", {"500"});
             return batch;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        EXPECT_NO_THROW(Receive("g.5", c.batch));
        EXPECT_THAT(logged, ElementsAre(testing::HasSubstr("g.5 dropped")));
        // A new batch normally fast-forwards the queue, so 105 still waiting shows that the batch
        // was rejected before the queue was touched.
        EXPECT_EQ(game->Queued(), 1u);
    }
    Advance(0.5);
    EXPECT_THAT(game->Commands(), ElementsAre(104, 105)) << "the earlier batch replays as it would have";
}

TEST_F(CommandBatchTest, AnUnreadableCommandInABatchIsSkippedLikeAnUnknownOne) {
    // Command 10 has empty data and cannot be read as a game end. Its 900 ms are skipped as well,
    // so 104 is handled on arrival.
    Receive("g.5", Batch({900, 500}, {"10", "104"}, std::nullopt, {ParamObject::NewInstance(), ParamObject::NewInstance()}));
    EXPECT_THAT(game->Commands(), ElementsAre(104)) << "without the game end's pause";
    EXPECT_FALSE(game->GameEnded);
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("g.10 dropped")));
}

TEST_F(CommandBatchTest, ARejoinWithAnUnreadableCommandStillEndsItsReplay) {
    auto rejoin = ParamObject::NewInstance();
    rejoin->PutParamObjectArray("b", {Batch({0, 0}, {"10", "104"})});
    Receive("g.0", rejoin);
    EXPECT_THAT(game->Commands(), ElementsAre(104));
    // The replay flag must come down even though one command failed, otherwise the game would go
    // on treating itself as reconnecting.
    EXPECT_FALSE(game->Reconnect);

    // A rejoin without its batches is unreadable and replays nothing.
    Receive("g.5", Batch({500, 500}, {"104", "105"}));
    // Lacking "b", the message is rejected before the queue is reset, so the waiting 105 is kept
    // and the replay flag is not left up.
    Receive("g.0", ParamObject::NewInstance());
    EXPECT_EQ(game->Queued(), 1u) << "the queue was not reset";
    EXPECT_FALSE(game->Reconnect);
}

} // namespace
