/*
 * Exercises a growable list through its public calls and, where the rule concerns storage, through
 * its capacity and buffer. The cases separate the item count from the slots behind it: adding may
 * grow the buffer, clearing resets the count but leaves old values in place, and turning the list
 * into an array cuts the buffer down to the count. Out-of-range positions are covered too, and
 * whether they append, do nothing or throw depends on the call.
 */
#include <gtest/gtest.h>

#include "system/Exception.h"
#include "ui/toolkit/core/BetterList.h"

namespace {

// The sort looks at key alone; order records the position at insertion, so items with equal keys
// can still be told apart afterwards.
struct Item {
    int key = 0;
    int order = 0;
};

TEST(BetterList, GrowsByDoublingWithAFloorOf32) {
    BetterList<int> list;
    EXPECT_EQ(list.capacity(), 0);
    list.Add(1);
    EXPECT_EQ(list.capacity(), 32);
    // Adds 32 more items to the one already there, and the 33rd no longer fits in 32 slots, so the
    // capacity doubles to 64.
    for (int i = 1; i < 33; ++i) list.Add(i);
    EXPECT_EQ(list.size, 33);
    EXPECT_EQ(list.capacity(), 64);

    BetterList<int> small;
    for (int i = 0; i < 8; ++i) small.Add(i);
    EXPECT_EQ(small.ToArray().size(), 8u);  // trimmed to 8 slots
    small.Add(8);
    EXPECT_EQ(small.capacity(), 32);  // not 16
}

TEST(BetterList, InsertOutsideTheItemsAppends) {
    // For a list of three, 3 is the position just past the end, -1 lies before the start and 8
    // leaves a gap; all three put 99 in slot 3.
    for (int index : {3, -1, 8}) {
        BetterList<int> list;
        for (int i = 0; i < 3; ++i) list.Add(i);
        list.Insert(index, 99);
        ASSERT_EQ(list.size, 4) << index;
        EXPECT_EQ(list[3], 99) << index;
    }
    BetterList<int> list;
    for (int i = 0; i < 3; ++i) list.Add(i);
    list.Insert(1, 99);
    EXPECT_EQ((std::vector<int>{list[0], list[1], list[2], list[3]}), (std::vector<int>{0, 99, 1, 2}));
}

TEST(BetterList, RemovalsAndPop) {
    BetterList<int> list;
    for (int i = 0; i < 3; ++i) list.Add(i + 1);
    // Neither 3 (equal to the size) nor -1 names an item, so both calls leave the list as it was.
    list.RemoveAt(3);
    list.RemoveAt(-1);
    EXPECT_EQ(list.size, 3);
    EXPECT_TRUE(list.Remove(2));
    EXPECT_FALSE(list.Remove(7));
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 3);
    EXPECT_EQ(list[2], 0);  // the vacated slot holds the default
    EXPECT_EQ(list.Pop(), 3);
    EXPECT_EQ(list.Pop(), 1);
    EXPECT_EQ(list.Pop(), 0);  // empty
    BetterList<int> none;
    EXPECT_EQ(none.Pop(), 0);
    EXPECT_EQ(none.IndexOf(1), -1);
}

TEST(BetterList, IndexerIsCheckedAgainstTheCapacity) {
    BetterList<int> list;
    list.Add(5);
    list.Add(6);
    list.Clear();
    EXPECT_EQ(list.size, 0);
    EXPECT_EQ(list[0], 5);   // a stale item inside the buffer stays readable
    EXPECT_EQ(list[31], 0);  // the last slot of the capacity
    EXPECT_THROW(list[32], System::IndexOutOfRangeException);
    EXPECT_THROW(list[-1], System::IndexOutOfRangeException);
    BetterList<int> none;
    EXPECT_THROW(none[0], System::IndexOutOfRangeException);
}

TEST(BetterList, ToArrayReturnsTheTrimmedBufferItself) {
    BetterList<int> empty;
    EXPECT_TRUE(empty.ToArray().empty());
    EXPECT_EQ(empty.capacity(), 0);

    BetterList<int> list;
    for (int i = 0; i < 3; ++i) list.Add(i);
    // Must be bound as a reference: a copy would have its own address and fail the identity check
    // below.
    std::vector<int>& array = list.ToArray();
    EXPECT_EQ(array.size(), 3u);
    EXPECT_EQ(&array, &list.buffer);
    EXPECT_EQ(list.capacity(), 3);
}

TEST(BetterList, SortIsStable) {
    BetterList<Item> list;
    const int keys[] = {3, 1, 2, 1, 3, 2, 1};
    for (int i = 0; i < 7; ++i) list.Add({keys[i], i});
    // A negative result puts a first, and zero means equal. Key 1 was added at positions 1, 3 and
    // 6, so those orders must come out in that sequence.
    list.Sort([](const Item& a, const Item& b) { return a.key - b.key; });
    const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 3}, {1, 6}, {2, 2}, {2, 5}, {3, 0}, {3, 4}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(list[i].key, expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(list[i].order, expected[static_cast<size_t>(i)].second);
    }
    // All equal: the order is untouched; empty and single lists do nothing.
    list.Sort([](const Item&, const Item&) { return 0; });
    EXPECT_EQ(list[0].order, 1);
    BetterList<Item> empty;
    empty.Sort([](const Item&, const Item&) { return 1; });
    BetterList<Item> one;
    one.Add({1, 0});
    one.Sort([](const Item&, const Item&) { return 1; });
    EXPECT_EQ(one.size, 1);
}

}  // namespace
