/*
 * Checks a list that keeps its elements in one growing storage and marks the used part with Count.
 * Capacity only follows additions, so clearing or removing leaves the storage in place, and the
 * index operator can still read slots at or above Count. The tests use this to look at what
 * removed and cleared elements leave behind. Calls that find nothing return a default value and do
 * not fail.
 */
#include "ui/scroll/SmallList.h"

#include "platform/gui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Com::Ombrix::View::Component::Control::Scroll::SmallList;
using Engine::Gui::Rect;
using testing::ElementsAre;

SmallList<int> ListOf(std::initializer_list<int> values) {
    SmallList<int> list;
    for (int v : values) list.Add(v);
    return list;
}

TEST(SmallListTest, GrowsBy64ThenDoublesAndClearKeepsTheStorage) {
    SmallList<int> list;
    EXPECT_EQ(list.Capacity(), 0);
    list.Add(0);
    EXPECT_EQ(list.Capacity(), 64);
    // The 64th element still fits; the 65th, added below, is the one that doubles the storage, and
    // the loop after it checks that the move kept each element.
    for (int i = 1; i < 64; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 64);
    list.Add(64);
    EXPECT_EQ(list.Capacity(), 128);
    for (int i = 0; i <= 64; ++i) ASSERT_EQ(list[i], i);

    list.Clear();
    list.Add(100);
    EXPECT_EQ(list.Count, 1);
    EXPECT_EQ(list.Capacity(), 128);
    EXPECT_EQ(list[0], 100);
    EXPECT_EQ(list[1], 1) << "the old contents stay in the kept storage";
}

TEST(SmallListTest, ReadingAndRemovingFromAnEmptyListGiveTheDefault) {
    SmallList<Rect> fresh;
    SmallList<Rect> cleared;
    cleared.Add({1, 2, 3, 4});
    cleared.Clear();
    // The cleared list still has {1, 2, 3, 4} in its first slot, so each call must go by Count and
    // not by what the storage holds. Count must also not fall below 0.
    for (SmallList<Rect>* list : {&fresh, &cleared}) {
        EXPECT_EQ(list->First(), Rect{});
        EXPECT_EQ(list->Last(), Rect{});
        EXPECT_EQ(list->RemoveStart(), Rect{});
        EXPECT_EQ(list->RemoveEnd(), Rect{});
        EXPECT_EQ(list->RemoveAt(0), Rect{});
        EXPECT_EQ(list->Remove({1, 2, 3, 4}), Rect{});
        EXPECT_EQ(list->Count, 0);
    }
}

TEST(SmallListTest, InsertsAndRemovesInPlaceResettingFreedSlots) {
    SmallList<int> list = ListOf({1, 2, 3});
    list.AddStart(0);
    EXPECT_THAT(list.Items(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(list.RemoveAt(1), 1);
    EXPECT_THAT(list.Items(), ElementsAre(0, 2, 3));
    EXPECT_EQ(list[3], 0) << "the freed top slot is reset";
    // The value comes first and the index second. Index 3 equals Count here, so inserting there
    // appends.
    list.Insert(7, 3);
    EXPECT_THAT(list.Items(), ElementsAre(0, 2, 3, 7));
    EXPECT_EQ(list.RemoveEnd(), 7);
    EXPECT_EQ(list[3], 0);
    EXPECT_EQ(list.RemoveStart(), 0);
    EXPECT_EQ(list.First(), 2);
    EXPECT_EQ(list.Last(), 3);
}

TEST(SmallListTest, RemoveTakesTheFirstEqualElementOnly) {
    SmallList<int> list = ListOf({5, 9, 5});
    // A missing element gives the default, 0 for int, and leaves the list as it was. The result
    // alone cannot tell this from removing a real 0.
    EXPECT_EQ(list.Remove(4), 0);
    EXPECT_THAT(list.Items(), ElementsAre(5, 9, 5));
    EXPECT_EQ(list.Remove(5), 5);
    EXPECT_THAT(list.Items(), ElementsAre(9, 5));
}

TEST(SmallListTest, ItemsIsACopyAndContainsComparesWholeRectangles) {
    SmallList<Rect> list;
    EXPECT_TRUE(list.Items().empty());
    list.Add({0, 10, 100, 50});
    // Taken before the list is changed, so the overwritten slot and the added element must not
    // show up in it.
    const std::vector<Rect> items = list.Items();
    list[0] = {1, 1, 1, 1};
    list.Add({0, 0, 0, 0});
    EXPECT_THAT(items, ElementsAre(Rect{0, 10, 100, 50}));

    EXPECT_TRUE(list.Contains({1, 1, 1, 1}));
    EXPECT_FALSE(list.Contains({1, 1, 1, 2}));
    list.RemoveEnd();
    EXPECT_FALSE(list.Contains({0, 0, 0, 0})) << "slots at and above Count are not in the list";
}

} // namespace
