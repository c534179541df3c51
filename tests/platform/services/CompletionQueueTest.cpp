/*
 * Checks when queued callbacks run: on a loop frame once their delay has passed, in posting order
 * among those due together, and not at all once the queue is gone. Callbacks append numbers to a
 * shared list, which shows both whether and in what order they ran. The last test covers how a
 * service's shared instance is chosen and replaced.
 */
#include "platform/services/CompletionQueue.h"
#include "platform/services/Analytics.h"

#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CompletionQueueTest : public ::testing::Test {
protected:
    Engine::SteppedLoop loop;
    std::vector<int> ran;
};

TEST_F(CompletionQueueTest, ZeroDelayAnswersOnTheNextFrameNeverInsideTheCall) {
    Platform::CompletionQueue queue;
    queue.Post([this] { ran.push_back(1); });
    EXPECT_TRUE(ran.empty());
    loop.RunFrames(1);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(CompletionQueueTest, DelayRunsOnTheSteppedRealClockInPostingOrder) {
    Platform::CompletionQueue queue;
    // A delay applies to later posts only, so the first callback keeps its 2 when the delay drops
    // to 1. At 0.5 nothing is due, at 1.0 callbacks 2 and 3 run, and at 2.0 callback 1 follows.
    queue.SetDelay(2);
    queue.Post([this] { ran.push_back(1); });
    queue.SetDelay(1);
    queue.Post([this] { ran.push_back(2); });
    queue.Post([this] { ran.push_back(3); });
    loop.Step(0.5);
    EXPECT_TRUE(ran.empty());
    loop.Step(0.5);
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    loop.Step(1.0);
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 1}));
}

TEST_F(CompletionQueueTest, ACompletionPostedByACompletionWaitsForALaterFrame) {
    Platform::CompletionQueue queue;
    queue.Post([this, &queue] {
        ran.push_back(1);
        // Posted with no delay in the middle of a pass, it still waits; otherwise a callback that
        // keeps posting itself could hold up the frame for ever.
        queue.Post([this] { ran.push_back(2); });
    });
    loop.RunFrames(1);
    EXPECT_EQ(ran, std::vector<int>{1});
    loop.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(CompletionQueueTest, DestroyingTheQueueDropsWhatIsPending) {
    auto queue = std::make_unique<Platform::CompletionQueue>();
    queue->Post([this] { ran.push_back(1); });
    queue.reset();
    loop.RunFrames(2);
    EXPECT_TRUE(ran.empty());
}

TEST_F(CompletionQueueTest, ACompletionThatDestroysItsQueueEndsThePass) {
    auto queue = std::make_unique<Platform::CompletionQueue>();
    queue->Post([this, &queue] {
        ran.push_back(1);
        // Both callbacks are due in this frame, so the pass has to notice that its queue is gone
        // and leave the second one unrun.
        queue.reset();
    });
    queue->Post([this] { ran.push_back(2); });
    loop.RunFrames(2);
    EXPECT_EQ(ran, std::vector<int>{1});
}

TEST(ServiceTest, InstanceIsTheInMemoryDefaultUntilReplaced) {
    using Platform::Analytics;
    // Null drops whatever was installed before, so the next Instance call gives the default.
    Analytics::SetInstance(nullptr);
    Analytics& first = Analytics::Instance();
    EXPECT_NE(dynamic_cast<Platform::InMemoryAnalytics*>(&first), nullptr);
    EXPECT_EQ(&Analytics::Instance(), &first);

    auto replacement = std::make_shared<Platform::InMemoryAnalytics>();
    Analytics::SetInstance(replacement);
    EXPECT_EQ(&Analytics::Instance(), replacement.get());

    Analytics::SetInstance(nullptr);
    // The local pointer still holds the replacement, so the default cannot have been given the
    // same address.
    EXPECT_NE(&Analytics::Instance(), replacement.get());
}

} // namespace
