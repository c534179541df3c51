/*
 * Advances parallel and serial collections by hand, one MoveNext per step, and compares the order
 * in which tasks write their names to a shared log. Take empties that log, so each expectation
 * covers just the steps since the last one. An enumerator that a task yields is put on top of that
 * task's stack and runs in its place until it ends. Further tests break a run with an exception,
 * or Clear or Reset the collection, and check what the next run does.
 */
#include "core/task/ParallelTaskCollection.h"
#include "core/task/SerialTaskCollection.h"

#include "tests/core/task/ScriptedTask.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Com::Ombrix::Core {
namespace {

using Testing::Endless;
using Testing::Scripted;
using Testing::Steps;
using Testing::Take;
using Log = std::vector<std::string>;

// Fails at its first advance without logging anything. The member exists because Current returns a
// reference, which needs an object that outlives the call.
class Thrower final : public Base::IEnumerator {
public:
    bool MoveNext() override { throw std::runtime_error("task failed"); }
    const Base::Yield& Current() const override { return _nothing; }
    void Reset() override {}

private:
    Base::Yield _nothing;
};

class TaskCollectionTest : public testing::Test {
protected:
    // Only the pointer is const; the tasks and Take still change the vector behind it. Each test
    // gets a new fixture and so an empty log.
    const Testing::StepLog log = std::make_shared<Log>();
};

TEST_F(TaskCollectionTest, ParallelSwapsAFinishedTaskOutAndAdvancesTheOneSwappedIn) {
    ParallelTaskCollection tasks;
    tasks.Add(Endless("a", log));
    // Steps with a count of 1 yields once and ends at its second advance, so b logs its name twice
    // in all.
    tasks.Add(Steps("b", log, 1));
    tasks.Add(Endless("c", log));

    EXPECT_TRUE(tasks.MoveNext());
    EXPECT_EQ(Take(log), (Log{"a", "b", "c"}));
    EXPECT_TRUE(tasks.MoveNext());  // b finishes; c takes its place and runs in this step
    EXPECT_EQ(Take(log), (Log{"a", "b", "c"}));
    EXPECT_TRUE(tasks.MoveNext());
    EXPECT_EQ(Take(log), (Log{"a", "c"}));
}

TEST_F(TaskCollectionTest, ParallelReportsTheEndOnceAndThenHasNoRun) {
    ParallelTaskCollection tasks("downloads", {Steps("a", log, 1), Steps("b", log, 2)});
    int completions = 0;
    [[maybe_unused]] const auto token =
        tasks.onComplete.Add([&](Base::Event<>::Sender, const Base::EventArgs&) { ++completions; });

    EXPECT_TRUE(tasks.MoveNext());
    EXPECT_TRUE(tasks.isRunning());
    EXPECT_TRUE(tasks.MoveNext());
    EXPECT_FALSE(tasks.MoveNext());
    // Steps one and two log a and b, with a ending in the second; step three logs b alone.
    // MoveNext returns false in the very step in which the last task ends, with no empty step
    // after it.
    EXPECT_EQ(Take(log), (Log{"a", "b", "a", "b", "b"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tasks.isRunning());
    EXPECT_EQ(tasks.ToString(), "downloads");
}

TEST_F(TaskCollectionTest, SerialStartsTheNextTaskInTheStepTheLastOneEnds) {
    SerialTaskCollection tasks;
    tasks.Add(Steps("a", log, 1));
    tasks.Add(Steps("b", log, 1));

    EXPECT_TRUE(tasks.MoveNext());
    EXPECT_EQ(Take(log), (Log{"a"}));
    // The second advance of a ends it, and b gets its first advance in the same call, so no step
    // is lost between tasks.
    EXPECT_TRUE(tasks.MoveNext());
    EXPECT_EQ(Take(log), (Log{"a", "b"}));
    EXPECT_FALSE(tasks.MoveNext());
    EXPECT_EQ(Take(log), (Log{"b"}));
}

TEST_F(TaskCollectionTest, NestedEnumeratorSuspendsItsTaskUntilItEnds) {
    // With a single task both kinds must behave alike, so one set of expectations serves for both.
    for (bool parallel : {true, false}) {
        SCOPED_TRACE(parallel ? "parallel" : "serial");
        std::unique_ptr<TaskCollection> tasks;
        if (parallel) tasks = std::make_unique<ParallelTaskCollection>();
        else tasks = std::make_unique<SerialTaskCollection>();
        tasks->Add(Scripted("a", log, {Base::Yield::Of(Steps("x", log, 1)), Base::Yield()}));

        EXPECT_TRUE(tasks->MoveNext());  // x is pushed and runs at once
        EXPECT_EQ(Take(log), (Log{"a", "x"}));
        EXPECT_TRUE(tasks->MoveNext());  // x ends; a resumes in the same step
        EXPECT_EQ(Take(log), (Log{"x", "a"}));
        EXPECT_FALSE(tasks->MoveNext());
        EXPECT_EQ(Take(log), (Log{"a"}));
    }
}

TEST_F(TaskCollectionTest, CurrentIsTheEnumeratorOnTopOfTheStackLastAdvanced) {
    ParallelTaskCollection tasks;
    const auto x = Endless("x", log);
    tasks.Add(Scripted("a", log, {Base::Yield::Of(x)}));
    EXPECT_TRUE(tasks.MoveNext());
    // Current wraps x itself, the enumerator that was advanced, and not the empty value x yielded.
    EXPECT_EQ(tasks.Current().Enumerator(), x);
}

struct ExceptionCase {
    const char* name;
    // Returning true ends the run and false keeps it; without a handler the run ends too.
    std::function<bool(std::exception_ptr)> handler;
    bool runningAfter;
};

class TaskCollectionExceptionTest : public testing::TestWithParam<ExceptionCase> {};

TEST_P(TaskCollectionExceptionTest, ExceptionReachesTheCallerAndTheHandlerDecidesTheRun) {
    ParallelTaskCollection tasks;
    tasks.onException = GetParam().handler;
    tasks.Add(std::make_shared<Thrower>());
    // The exception is thrown on to the caller whatever the handler returns; its answer shows only
    // in isRunning.
    EXPECT_THROW(tasks.MoveNext(), std::runtime_error);
    EXPECT_EQ(tasks.isRunning(), GetParam().runningAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskCollectionExceptionTest,
                         testing::Values(ExceptionCase{"NoHandler", nullptr, false},
                                         ExceptionCase{"HandlerEnds", [](std::exception_ptr) { return true; }, false},
                                         ExceptionCase{"HandlerKeepsRunning", [](std::exception_ptr) { return false; },
                                                       true}),
                         [](const testing::TestParamInfo<ExceptionCase>& testCase) { return std::string(testCase.param.name); });

// A run broken off by an exception leaves finished stacks behind the active ones; what is added
// after Clear must all run.
TEST_F(TaskCollectionTest, ClearAfterABrokenRunStartsTheNewWorkAfresh) {
    ParallelTaskCollection tasks;
    // This task ends at its first advance, so it is already finished when the next one throws in
    // the same step.
    tasks.Add(Steps("done", log, 0));
    tasks.Add(std::make_shared<Thrower>());
    EXPECT_THROW(tasks.MoveNext(), std::runtime_error);

    tasks.Clear();
    // Drops the "done" entry of the broken run, so that the last expectation sees only new tasks.
    Take(log);
    tasks.Add(Endless("a", log));
    tasks.Add(Endless("b", log));
    // Three tasks are one more than the broken run held, so both reused places and an additional
    // one have to run.
    tasks.Add(Endless("c", log));
    EXPECT_TRUE(tasks.MoveNext());
    EXPECT_EQ(Take(log), (Log{"a", "b", "c"}));
}

TEST_F(TaskCollectionTest, ResetRestartsEveryTaskWithoutWhatItWaitedOn) {
    ParallelTaskCollection tasks;
    // When Reset comes, a is waiting on x and b has ended. The same log afterwards shows that a
    // starts from its first step, yielding x again, and that b is back in the run.
    tasks.Add(Scripted("a", log, {Base::Yield::Of(Endless("x", log))}));
    tasks.Add(Steps("b", log, 0));
    EXPECT_TRUE(tasks.MoveNext());
    EXPECT_EQ(Take(log), (Log{"a", "x", "b"}));

    tasks.Reset();
    EXPECT_FALSE(tasks.isRunning());
    EXPECT_TRUE(tasks.MoveNext());
    EXPECT_EQ(Take(log), (Log{"a", "x", "b"}));
}

TEST_F(TaskCollectionTest, ClearedCollectionReusesItsStacks) {
    ParallelTaskCollection tasks("reuse", 2);
    for (int round = 0; round < 3; ++round) {
        tasks.Add(Steps("a", log, 0));
        tasks.Add(Steps("b", log, 0));
        // Both tasks end at their first advance, so a single step finishes the round. Equal logs
        // in all three rounds show that nothing is left over from the round before.
        EXPECT_FALSE(tasks.MoveNext());
        EXPECT_EQ(Take(log), (Log{"a", "b"}));
        tasks.Clear();
    }
}

TEST_F(TaskCollectionTest, NameDefaultsToTheTypeName) {
    EXPECT_EQ(SerialTaskCollection().ToString(), "Com::Ombrix::Core::SerialTaskCollection");
}

} // namespace
} // namespace Com::Ombrix::Core
