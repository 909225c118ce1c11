// RegionList: the first region in list order wins, lower edges inside and upper edges outside,
// and a change is reported once per move into another region or out of all of them.
#include "app/services/RegionList.h"

#include <gtest/gtest.h>

namespace {

struct Step {
    float x, y;
    bool changed;
    int32_t region;
};

void Walk(RegionList& list, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "step " << i << " at (" << steps[i].x << ", " << steps[i].y << ")");
        EXPECT_EQ(list.Tick({steps[i].x, steps[i].y}), steps[i].changed);
        EXPECT_EQ(list.CurRegion(), steps[i].region);
    }
}

TEST(RegionList, StartsInNoRegion) {
    RegionList list;
    EXPECT_EQ(list.CurRegion(), -1);
    EXPECT_EQ(list.m_nCurRegion, -1);
    Walk(list, {{0, 0, false, -1}});
}

TEST(RegionList, EdgesOverlapsAndLeaving) {
    RegionList list;
    list.AddRegion(7, 0, 0, 10, 10);
    list.AddRegion(8, 5, 5, 20, 20);  // overlaps the first at [5, 10)
    Walk(list, {
                   {15, 15, true, 8},   // only in the second
                   {15, 16, false, 8},  // still there
                   {9, 9, true, 7},     // into the overlap: the first added wins
                   {0, 0, false, 7},    // lower edges are inside
                   {10, 5, true, 8},    // x = 10 is outside the first
                   {20, 19, true, -1},  // x = 20 is outside the second: no region, reported once
                   {25, 25, false, -1},
                   {-0.001f, 5, false, -1},
               });
}

TEST(RegionList, SameIdIsStillAChange) {
    RegionList list;
    list.AddRegion(3, 0, 0, 1, 1);
    list.AddRegion(3, 1, 0, 2, 1);
    Walk(list, {{0.5f, 0.5f, true, 3}, {1.5f, 0.5f, true, 3}, {1.5f, 0.9f, false, 3}});
    EXPECT_EQ(list.m_nCurRegion, 1);
}

TEST(RegionList, InvertedRectangleHoldsNoPoint) {
    RegionList list;
    list.AddRegion(1, 10, 0, 0, 10);  // r < l
    list.AddRegion(2, 0, 10, 10, 0);  // b < t
    Walk(list, {{5, 5, false, -1}, {10, 10, false, -1}, {0, 0, false, -1}});
}

TEST(RegionList, AddingDoesNotReevaluate) {
    RegionList list;
    list.AddRegion(1, 0, 0, 10, 10);
    Walk(list, {{5, 5, true, 1}});
    list.AddRegion(2, 0, 0, 10, 10);
    EXPECT_EQ(list.CurRegion(), 1);
    Walk(list, {{5, 5, false, 1}});
}

}  // namespace
