/*
 * Checks coroutines that are advanced one step at a time from outside. MoveNext runs the body to
 * its next co_yield and tells whether there was one; Current then describes what was yielded:
 * nothing, an instruction, a nested enumerator or a plain value. Whoever drives the outer
 * enumerator must also drive a nested one.
 */
#include "platform/base/Enumerator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct WaitSeconds : Base::YieldInstruction {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
};

// The body does not start until the first MoveNext, so the counter shows how far it has come. It
// is reached through a pointer and must outlive the coroutine.
Base::Enumerator Child(int* steps) {
    ++*steps;
    co_yield nullptr;
    ++*steps;
}

Base::Enumerator EveryKind(int* childSteps) {
    co_yield nullptr;
    co_yield WaitSeconds{2.5f};
    co_yield Child(childSteps);
    co_yield std::string("text");
}

TEST(EnumeratorTest, CurrentTellsWhatEachStepYielded) {
    int childSteps = 0;
    Base::Enumerator e = EveryKind(&childSteps);

    ASSERT_TRUE(e.MoveNext());
    EXPECT_TRUE(e.Current().IsNothing());

    ASSERT_TRUE(e.MoveNext());
    ASSERT_EQ(e.Current().GetKind(), Base::Yield::Kind::Instruction);
    ASSERT_NE(e.Current().InstructionAs<WaitSeconds>(), nullptr);
    EXPECT_FLOAT_EQ(e.Current().InstructionAs<WaitSeconds>()->seconds, 2.5f);

    ASSERT_TRUE(e.MoveNext());
    ASSERT_EQ(e.Current().GetKind(), Base::Yield::Kind::Enumerator);
    Base::EnumeratorPtr child = e.Current().Enumerator();
    EXPECT_EQ(childSteps, 0);  // the child has not run: its runner drives it
    // The first step raises the counter to 1 and yields; the second raises it to 2 and finishes.
    while (child->MoveNext()) {}
    EXPECT_EQ(childSteps, 2);

    ASSERT_TRUE(e.MoveNext());
    ASSERT_EQ(e.Current().GetKind(), Base::Yield::Kind::Value);
    EXPECT_EQ(std::any_cast<std::string>(e.Current().Value()), "text");

    EXPECT_FALSE(e.MoveNext());
    // Finishing clears the last yielded value, and further MoveNext calls stay false.
    EXPECT_TRUE(e.Current().IsNothing());
    EXPECT_FALSE(e.MoveNext());
}

Base::Enumerator Throws() {
    co_yield nullptr;
    throw std::runtime_error("boom");
}

TEST(EnumeratorTest, ExceptionLeavesThroughMoveNextAndEndsTheEnumerator) {
    Base::Enumerator e = Throws();
    EXPECT_TRUE(e.MoveNext());
    EXPECT_THROW(e.MoveNext(), std::runtime_error);
    // After the throw the body cannot be resumed, so the enumerator counts as finished and the
    // exception is not raised twice.
    EXPECT_FALSE(e.MoveNext());
}

TEST(EnumeratorTest, EmptyAndMovedFromEnumeratorsAreFinished) {
    Base::Enumerator empty;
    EXPECT_FALSE(empty.MoveNext());
    int steps = 0;
    Base::Enumerator a = Child(&steps);
    Base::Enumerator b = std::move(a);
    EXPECT_FALSE(a.MoveNext());  // NOLINT(bugprone-use-after-move): moved-from reads as finished
    EXPECT_TRUE(b.MoveNext());
    // The coroutine belongs to b alone now, so the call on a did not advance it.
    EXPECT_EQ(steps, 1);
}

}  // namespace
