/*
 * Checks NList, a growable array whose capacity and spare slots are part of its visible behaviour,
 * together with its read-only view, its enumerator and WeakReference. Elements lie below Count,
 * while slots from Count up to Capacity can still be read, written and taken back into use. Many
 * tests therefore look at what a removal or a clear leaves behind in those slots, and at when the
 * array is replaced by a larger one.
 */
#include "core/datastructures/NList.h"

#include "core/datastructures/WeakReference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Com::Ombrix::Core::DataStructures {
namespace {

using testing::ElementsAre;

// Copies only the elements below Count; spare slots have to be read by index.
std::vector<std::string> Elements(const NList<std::string>& list) { return {list.begin(), list.end()}; }

TEST(NListTest, GrowsByTwiceThePlusTwoOnAdd) {
    NList<int> list;
    std::vector<int> capacities;
    for (int i = 0; i < 7; ++i) {
        list.Add(i);
        capacities.push_back(list.Capacity());
    }
    // A full list grows to twice its capacity plus two: 0 becomes 2, 2 becomes 6 and 6 becomes 14.
    // The third and the seventh Add are the ones that find it full.
    EXPECT_THAT(capacities, ElementsAre(2, 2, 6, 6, 6, 6, 14));
}

struct AddRangeCase {
    int capacity;
    int count;
    int added;
    int expectedCapacity;
};

class NListAddRangeTest : public testing::TestWithParam<AddRangeCase> {};

TEST_P(NListAddRangeTest, DoublesFromTheCapacityUntilEverythingFits) {
    NList<int> list(GetParam().capacity);
    for (int i = 0; i < GetParam().count; ++i) list.Add(i);
    // Parentheses matter: this makes a vector of that many nines, whereas braces would make a list
    // of two values.
    list.AddRange(std::vector<int>(static_cast<std::size_t>(GetParam().added), 9));
    EXPECT_EQ(list.Capacity(), GetParam().expectedCapacity);
    EXPECT_EQ(list.Count(), GetParam().count + GetParam().added);
}

// Five elements on an empty list end at 8, the first power of two that holds them. With capacity
// 3, one element and five more need 6, a single doubling. Adding nothing to a full list leaves its
// 4 alone.
INSTANTIATE_TEST_SUITE_P(Cases, NListAddRangeTest,
                         testing::Values(AddRangeCase{0, 0, 5, 8}, AddRangeCase{3, 1, 5, 6}, AddRangeCase{4, 4, 0, 4}));

TEST(NListTest, UnorderedRemoveMovesTheLastElementIntoTheHole) {
    NList<std::string> list(std::vector<std::string>{"a", "b", "c"});
    EXPECT_TRUE(list.UnorderedRemoveAt(0));
    EXPECT_THAT(Elements(list), ElementsAre("c", "b"));

    NList<std::string> other(std::vector<std::string>{"a", "b", "c"});
    // False tells the caller that no element changed its place, as the last one was itself
    // removed. Code that tracks indices needs to update one only on true.
    EXPECT_FALSE(other.UnorderedRemoveAt(2));
    EXPECT_THAT(Elements(other), ElementsAre("a", "b"));
    EXPECT_EQ(other[2], "");  // the freed slot is reset
}

TEST(NListTest, RemoveShiftsDownAndReportsAbsentElements) {
    NList<std::string> list(std::vector<std::string>{"a", "b", "c"});
    EXPECT_FALSE(list.Remove("x"));
    EXPECT_THAT(Elements(list), ElementsAre("a", "b", "c"));
    EXPECT_TRUE(list.Remove("a"));
    EXPECT_THAT(Elements(list), ElementsAre("b", "c"));
    EXPECT_EQ(list[2], "");
    list.Insert(1, "x");
    EXPECT_THAT(Elements(list), ElementsAre("b", "x", "c"));
    EXPECT_EQ(list.IndexOf("c"), 2);
}

TEST(NListTest, FastClearKeepsElementsForReuseAndClearDoesNot) {
    NList<std::string> list(std::vector<std::string>{"a", "b"});
    // Only the count drops to zero. ReuseOneSlot then raises it by one and brings back the element
    // still lying in slot 0.
    list.FastClear();
    EXPECT_TRUE(list.ReuseOneSlot());
    EXPECT_EQ(list[0], "a");

    list.Clear();
    // Still succeeds, because Clear keeps the slot and only empties its content.
    EXPECT_TRUE(list.ReuseOneSlot());
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(list.Count(), 1);
}

TEST(NListTest, ReuseReadsSpareSlots) {
    auto list = NList<std::shared_ptr<int>>::PreFill(2);
    EXPECT_EQ(list.Count(), 0);
    std::shared_ptr<int> slot;
    // The index may lie beyond Count, which is 0 here, as long as the slot exists and holds an
    // object.
    EXPECT_TRUE(list.Reuse(1, slot));
    EXPECT_NE(slot, nullptr);
    // Index 2 is outside the two slots. The output is set to null and does not keep the object
    // from the call before.
    EXPECT_FALSE(list.Reuse(2, slot));
    EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(NList<std::shared_ptr<int>>(3).Reuse(0, slot));  // empty slot
}

TEST(NListTest, ReadOnlyViewShowsLaterChanges) {
    NList<int> list;
    // Made while the list has no capacity. The Add below replaces the array, so the view has to
    // refer to the list and not to its array.
    const NReadOnlyList<int> view = list.AsReadOnly();
    list.Add(4);
    EXPECT_EQ(view.Count(), 1);
    EXPECT_EQ(view[0], 4);
    EXPECT_TRUE(view.Contains(4));
}

TEST(NListTest, EnumeratorSeesInPlaceWritesButNotLaterAdds) {
    NList<int> list(std::vector<int>{1, 2});
    // Holds on to the array and count of this moment. The write to list[1] still lands in that
    // array, but the Add moves the list to another one.
    auto enumerator = list.GetEnumerator();
    list[1] = 20;
    list.Add(3);  // the list was full: its array is replaced
    std::vector<int> seen;
    while (enumerator.MoveNext()) seen.push_back(enumerator.Current());
    EXPECT_THAT(seen, ElementsAre(1, 20));
    // Past the end, Current gives a default value instead of the last element.
    EXPECT_EQ(enumerator.Current(), 0);
}

TEST(NListTest, UnorderedRemoveRangeCopiesTheFollowingGroupOver) {
    NList<int> list(std::vector<int>{0, 1, 2, 3, 4, 5});
    // The range is 1 up to but not including 3, so its length is 2. The two elements after it, 3
    // and 4, are copied over 1 and 2; nothing else moves and the count stays 6.
    list.UnorderedRemoveRange(1, 3);
    EXPECT_THAT(list.ToArray(), ElementsAre(0, 3, 4, 3, 4, 5));
    // The group to copy would start at index 5 and need index 6 too. The next call fails because
    // its end lies before its start.
    EXPECT_THROW(list.UnorderedRemoveRange(3, 5), std::out_of_range);  // would read past the end
    EXPECT_THROW(list.UnorderedRemoveRange(3, 2), std::out_of_range);
}

TEST(NListTest, CopyToChecksTheRoom) {
    const NList<int> list(std::vector<int>{1, 2});
    std::vector<int> array(3);
    // Two elements from offset 1 exactly fill the three places; from offset 2 they would need a
    // fourth.
    list.CopyTo(array, 1);
    EXPECT_THAT(array, ElementsAre(0, 1, 2));
    EXPECT_THROW(list.CopyTo(array, 2), std::out_of_range);
}

TEST(NListTest, ResizeTrimAndSwap) {
    // The second argument is spare room on top of the three elements, hence the capacity of 8.
    NList<int> list(std::vector<int>{3, 1, 2}, 5);
    EXPECT_EQ(list.Capacity(), 8);
    list.Trim();
    EXPECT_EQ(list.Capacity(), 3);
    list.Swap(0, 2);
    EXPECT_THAT(list.ToArray(), ElementsAre(2, 1, 3));
    list.Sort();
    EXPECT_THAT(list.ToArray(), ElementsAre(1, 2, 3));
    // A negative size counts as zero and frees the capacity too.
    list.Resize(-1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(NListTest, IndexingIsCheckedAgainstTheCapacity) {
    NList<int> list(2);
    EXPECT_NO_THROW(list[1] = 5);  // a spare slot
    EXPECT_THROW(list[2], std::out_of_range);
    // Removal is checked against the count, which is still 0: writing to a spare slot did not make
    // it an element.
    EXPECT_THROW(list.RemoveAt(0), std::out_of_range);
}

TEST(WeakReferenceTest, IsValidOnlyWhileTheTargetLives) {
    auto target = std::make_shared<int>(1);
    const WeakReference<int> reference(target);
    EXPECT_TRUE(reference.IsValid());
    EXPECT_TRUE(WeakReferenceUtility::IsValid(&reference));
    target.reset();
    EXPECT_FALSE(reference.IsValid());
    EXPECT_FALSE(WeakReferenceUtility::IsValid(&reference));
    // The utility accepts a null pointer to a reference and reports it as not valid.
    EXPECT_FALSE(WeakReferenceUtility::IsValid<int>(nullptr));
}

} // namespace
} // namespace Com::Ombrix::Core::DataStructures
