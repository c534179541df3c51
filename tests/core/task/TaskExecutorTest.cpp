#include "core/task/TaskExecutor.h"

#include "core/task/ParallelTaskCollection.h"
#include "core/task/YieldInstructionEnumerator.h"
#include "tests/core/task/ScriptedTask.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

namespace Com::Ombrix::Core {
namespace {

using Log = std::vector<std::string>;

class TaskExecutorTest : public testing::Test {
protected:
    Engine::SteppedLoop loop{0.01};
    TaskExecutor* executor = Engine::GameObject::Create("TaskExecutor")->AddComponent<TaskExecutor>();
    const Testing::StepLog log = std::make_shared<Log>();
};

TEST_F(TaskExecutorTest, MakesOnePassOverItsListEveryFrame) {
    auto list = std::make_shared<TaskList>();
    list->Add(Testing::Endless("images", log), Testing::Endless("http", log), Testing::Endless("realtime", log));
    executor->Execute(list);

    loop.RunFrames(2);
    EXPECT_EQ(*log, (Log{"images", "http", "realtime", "images", "http", "realtime"}));
}

// A task that starts an engine wait and polls it, as the HTTP queue does with a transfer.
Base::Enumerator WaitThenLog(float seconds, Testing::StepLog log) {
    co_yield std::make_shared<YieldInstructionEnumerator>(std::make_shared<Engine::WaitForSeconds>(seconds));
    log->push_back("resumed at frame " + std::to_string(Engine::Time::FrameCount()));
}

Base::Enumerator RunCollection(std::shared_ptr<ParallelTaskCollection> tasks) {
    while (tasks->MoveNext()) co_yield nullptr;
}

TEST_F(TaskExecutorTest, TaskInACollectionWaitsOnAnEngineWaitFrameByFrame) {
    auto tasks = std::make_shared<ParallelTaskCollection>();
    tasks->Add(WaitThenLog(0.035f, log).Share());
    auto list = std::make_shared<TaskList>();
    list->Add(RunCollection(tasks).Share());
    executor->Execute(list);

    // Started in frame 1 (0.01 s), the wait ends in frame 5 (0.05 s), after that frame's updates.
    loop.RunFrames(5);
    EXPECT_TRUE(log->empty());
    // The task sees the end in the next pass and goes on within it.
    loop.RunFrames(1);
    EXPECT_EQ(*log, (Log{"resumed at frame 6"}));
}

TEST(YieldInstructionEnumeratorTest, NeedsATaskExecutor) {
    Engine::SteppedLoop loop;
    TaskExecutor::RunRoutine = nullptr;
    EXPECT_THROW(YieldInstructionEnumerator(std::make_shared<Engine::WaitForEndOfFrame>()), std::logic_error);
}

} // namespace
} // namespace Com::Ombrix::Core
