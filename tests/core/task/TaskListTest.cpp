/*
 * Makes passes over a TaskList with TaskExecutor::Process and compares the order in which its
 * tasks log their names. What a task yields decides what comes next: nothing moves on to the next
 * task, an enumerator joins the end of the list, and another value has the same task advanced
 * again at once. A task that ends is removed. Two tests call the list directly to look at Current
 * and at a rejected task.
 */
#include "core/task/TaskList.h"

#include "core/task/TaskExecutor.h"
#include "tests/core/task/ScriptedTask.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>

namespace Com::Ombrix::Core {
namespace {

using Testing::Endless;
using Testing::Scripted;
using Testing::StepLog;
using Testing::Steps;
using Testing::Take;
using Log = std::vector<std::string>;

// The list is filled once and then passed over twice, so the second log depends on what the first
// pass left behind. The count is taken after both passes.
struct PassCase {
    const char* name;
    std::function<void(TaskList&, const StepLog&)> fill;
    Log firstPass;
    Log secondPass;
    int countAfter;
};

class TaskListPassTest : public testing::TestWithParam<PassCase> {};

TEST_P(TaskListPassTest, AdvancesTasksInPassOrder) {
    const PassCase& c = GetParam();
    const auto log = std::make_shared<Log>();
    TaskList list;
    c.fill(list, log);

    TaskExecutor::Process(list);
    EXPECT_EQ(Take(log), c.firstPass);
    TaskExecutor::Process(list);
    EXPECT_EQ(Take(log), c.secondPass);
    EXPECT_EQ(list.count(), c.countAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskListPassTest,
    testing::Values(
        PassCase{"EachOncePerPassInOrder",
                 [](TaskList& l, const StepLog& log) { l.Add(Endless("a", log), Endless("b", log), Endless("c", log)); },
                 {"a", "b", "c"}, {"a", "b", "c"}, 3},
        PassCase{"FinishedTaskIsRemovedAndTheNextStillRuns",
                 [](TaskList& l, const StepLog& log) { l.Add(Endless("a", log), Steps("b", log, 0), Endless("c", log)); },
                 {"a", "b", "c"}, {"a", "c"}, 2},
        PassCase{"YieldedEnumeratorRunsBesideItsParentFromTheEndOfThePass",
                 [](TaskList& l, const StepLog& log) {
                     // In pass one a yields x, which lands behind b and is still reached: a, b, x.
                     // The parent is not held up by its child, so a runs again in pass two, and
                     // the list holds three tasks.
                     l.Add(Scripted("a", log, {Base::Yield::Of(Endless("x", log)), Base::Yield()}), Endless("b", log));
                 },
                 {"a", "b", "x"}, {"a", "b", "x"}, 3},
        PassCase{"OtherValueIsAdvancedAgainAtOnce",
                 [](TaskList& l, const StepLog& log) {
                     // The 42 makes a run again within the pass, giving a, a, b. Pass two uses its
                     // third value, and since a would end only at a fourth advance, both tasks
                     // remain.
                     l.Add(Scripted("a", log, {Base::Yield::OfValue(std::any(42)), Base::Yield(), Base::Yield()}),
                           Endless("b", log));
                 },
                 {"a", "a", "b"}, {"a", "b"}, 2}),
    [](const testing::TestParamInfo<PassCase>& testCase) { return std::string(testCase.param.name); });

TEST(TaskListTest, CurrentIsThatOfTheNextTaskAndNothingPastTheEnd) {
    const auto log = std::make_shared<Log>();
    TaskList list;
    list.Add(Scripted("a", log, {Base::Yield::OfValue(std::any(7)), Base::Yield()}));
    EXPECT_TRUE(list.Current().IsNothing());
    // False here means that the step is over, not that the list is finished: a still has a value
    // to give.
    EXPECT_FALSE(list.MoveNext());  // a yielded 7: it stays next
    EXPECT_EQ(std::any_cast<int>(list.Current().Value()), 7);
    // This pass advances a to its empty yield, so the 7 is no longer visible.
    TaskExecutor::Process(list);
    EXPECT_TRUE(list.Current().IsNothing());
}

TEST(TaskListTest, RejectsAMissingTask) {
    TaskList list;
    // A null pointer is refused when it is added, before a pass could reach it.
    EXPECT_THROW(list.Add(Base::EnumeratorPtr()), std::invalid_argument);
}

} // namespace
} // namespace Com::Ombrix::Core
