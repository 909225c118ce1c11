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

// The first region lies in the list and the later ones in a block of their own: the order of the
// test and the current index run across the two, and a cleared list is back to no block.
TEST(RegionList, TheFirstRegionInPlaceTheOthersInABlock) {
    struct Case {
        const char* name;
        std::vector<RegionList::Region> regions;
        bool usesBlock;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"one region", {{4, {0, 0, 10, 10}}}, false, {{5, 5, true, 4}, {11, 5, true, -1}}},
        {"the one in place overlaps the first in the block, and wins",
         {{1, {0, 0, 10, 10}}, {2, {5, 0, 10, 10}}},
         true,
         {{12, 5, true, 2}, {7, 5, true, 1}, {3, 5, false, 1}}},
        {"a point only in the last, then in none, then in the first",
         {{1, {0, 0, 1, 1}}, {2, {2, 0, 1, 1}}, {3, {4, 0, 1, 1}}},
         true,
         {{4.5f, 0.5f, true, 3}, {2.5f, 0.5f, true, 2}, {9, 9, true, -1}, {0.5f, 0.5f, true, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegionList list;
        for (const auto& r : c.regions) list.AddRegion(r.id, r.rc.x, r.rc.y, r.rc.x + r.rc.width, r.rc.y + r.rc.height);
        EXPECT_EQ(list.m_RegionList.size(), c.regions.size());
        EXPECT_EQ(list.m_RegionList.UsesBlock(), c.usesBlock);
        Walk(list, c.steps);
    }

    RegionList::Regions regions;
    regions.push_back({1, {0, 0, 1, 1}});
    regions.push_back({2, {0, 0, 2, 2}});
    regions.push_back({3, {0, 0, 3, 3}});
    ASSERT_TRUE(regions.UsesBlock());
    EXPECT_EQ(regions[2].id, 3);
    regions.clear();
    EXPECT_TRUE(regions.empty());
    EXPECT_FALSE(regions.UsesBlock());
    regions.push_back({7, {0, 0, 1, 1}});
    EXPECT_FALSE(regions.UsesBlock());
    EXPECT_EQ(regions[0].id, 7);
    regions.push_back({8, {0, 0, 1, 1}});
    EXPECT_TRUE(regions.UsesBlock());
    EXPECT_EQ(regions[1].id, 8);
}

}  // namespace
