/*
 * Pushes tasks onto a stack and checks how its array grows, the order in which entries come off
 * and who owns them afterwards. No task is advanced here, so the shared log stays empty and is
 * needed only to build them. The growth test takes its sizes from a table, and the others use one
 * or two entries.
 */
#include "core/task/StructFriendlyStack.h"

#include "tests/core/task/ScriptedTask.h"

#include <gtest/gtest.h>

namespace Com::Ombrix::Core {
namespace {

struct GrowthCase {
    int initial;
    int grown;
};

class StructFriendlyStackGrowthTest : public testing::TestWithParam<GrowthCase> {};

TEST_P(StructFriendlyStackGrowthTest, FullStackGrowsOnPush) {
    const auto log = std::make_shared<std::vector<std::string>>();
    StructFriendlyStack stack(GetParam().initial);
    // Filling every slot must not grow the array yet; from 0 the loop does nothing and the next
    // push is the first.
    for (int i = 0; i < GetParam().initial; ++i) stack.Push(Testing::Steps("t", log, 0));
    EXPECT_EQ(stack.Capacity(), GetParam().initial);

    const auto last = Testing::Steps("last", log, 0);
    stack.Push(last);
    EXPECT_EQ(stack.Capacity(), GetParam().grown);
    EXPECT_EQ(stack.count(), GetParam().initial + 1);
    EXPECT_EQ(stack.Peek(), last);
}

// Doubling up to 99 slots, a fifth more from 100 on; a stack without an array gets one slot.
INSTANTIATE_TEST_SUITE_P(Cases, StructFriendlyStackGrowthTest,
                         testing::Values(GrowthCase{0, 1}, GrowthCase{1, 2}, GrowthCase{50, 100},
                                         GrowthCase{99, 198}, GrowthCase{100, 120}));

TEST(StructFriendlyStackTest, PopsInReverseOrderAndFailsWhenEmpty) {
    const auto log = std::make_shared<std::vector<std::string>>();
    StructFriendlyStack stack(1);
    const auto a = Testing::Steps("a", log, 0);
    const auto b = Testing::Steps("b", log, 0);
    stack.Push(a);
    stack.Push(b);
    EXPECT_EQ(stack.Pop(), b);
    EXPECT_EQ(stack.Pop(), a);
    try {
        stack.Pop();
        FAIL() << "popped an empty stack";
    } catch (const std::logic_error& e) {
        // The text is compared character by character, so its odd spelling is part of the expected
        // result.
        EXPECT_STREQ(e.what(), "IEnumeratorhe stack is empty");
    }
}

TEST(StructFriendlyStackTest, ClearReleasesTheEntriesAndKeepsTheArray) {
    const auto log = std::make_shared<std::vector<std::string>>();
    StructFriendlyStack stack(2);
    std::weak_ptr<Base::IEnumerator> entry;
    {
        // Moving the task in leaves the stack as its only owner. The weak pointer then expires
        // only if Clear drops the reference itself, which a count of 0 would not show.
        auto task = Testing::Steps("a", log, 0);
        entry = task;
        stack.Push(std::move(task));
    }
    stack.Clear();
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(stack.Capacity(), 2);
    EXPECT_TRUE(entry.expired());
}

} // namespace
} // namespace Com::Ombrix::Core
