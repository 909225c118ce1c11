// The walk map entry points of libVelmora: cell queries on both maps, the line walk and its stop
// point, the map size, and the refusal of damaged files.
#include <cmath>

#include "support/PeakMemory.h"
#include "support/WalkMapFixture.h"

namespace RestTest {
namespace {

NativeEntry<int32_t (*)(float, float)> s_walkMovable{"exp_GetPixel_Movable"};
NativeEntry<int32_t (*)(float, float)> s_walkReachable{"exp_GetPixel_Reachable"};
// The first argument picks the map: 0 for movable, 1 for real-reachable. Non-zero means blocked,
// and a point off the map counts as blocked too.
NativeEntry<int32_t (*)(int32_t, float, float)> s_block{"exp_GetPixel_Block"};
// Takes the same map choice, then the start and end of the line. It returns non-zero when the end
// can be reached and writes the stop point through the last two pointers in both outcomes.
NativeEntry<int32_t (*)(int32_t, float, float, float, float, float*, float*)> s_line{"exp_CheckLinePointAvailable"};
NativeEntry<int32_t (*)(float*, float*)> s_walkSize{"exp_GetMovableMapSize"};

// A dot is open on both maps, m is movable only, r is reachable only, and # is blocked on both.
// The character at index x of row z covers x up to, but not including, x + 1, and likewise for z.
const std::vector<std::string> kWalkMap = {
    // x: 01234567
    "........",  // z 0
    "..mm....",  // z 1
    "..rr....",  // z 2
    "....#...",  // z 3
    "........",  // z 4
};

class WalkMapEntries : public WalkMapTest {
protected:
    void SetUp() override { LoadMap(kWalkMap); }
};

TEST_F(WalkMapEntries, CellQueriesAnswerPerMap) {
    struct Case {
        float x, z;
        bool movable, reachable;
    };
    // Cells include their lower edge and exclude the upper one: 2.0 belongs to cell 2, 3.99 to
    // cell 3, and 8.0 is already off the map. -0.01 must round down to -1, since cutting off the
    // fraction would give the open cell 0. NaN and 1e30 must be turned away before they become a
    // cell index.
    const Case cases[] = {
        {0.5f, 0.5f, true, true},    {2.5f, 1.5f, true, false},  {3.99f, 1.0f, true, false},
        {2.0f, 2.0f, false, true},   {4.5f, 3.5f, false, false}, {-0.01f, 0.5f, false, false},
        {8.0f, 0.5f, false, false},  {0.5f, 5.0f, false, false}, {NAN, 1.0f, false, false},
        {1e30f, 1.0f, false, false}, {7.99f, 4.99f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.z << ")");
        EXPECT_EQ(s_walkMovable(c.x, c.z) != 0, c.movable);
        EXPECT_EQ(s_walkReachable(c.x, c.z) != 0, c.reachable);
        // "Blocked" is the opposite answer on the chosen map.
        EXPECT_EQ(s_block(0, c.x, c.z) != 0, !c.movable);
        EXPECT_EQ(s_block(1, c.x, c.z) != 0, !c.reachable);
    }
}

TEST_F(WalkMapEntries, LineWalkStopsBeforeTheFirstBlockedCell) {
    struct Case {
        const char* name;
        int32_t real;
        float sx, sz, ex, ez;
        bool ok;
        float stopX, stopZ;
    };
    // A blocked walk reports where the line enters the blocked cell. In the last case the line
    // goes from (3.5, 4.5) to (5.5, 0.5): it enters row 3 at x 3.75, still open, and reaches x 4 a
    // quarter of the way along, at z 3.5, which is the wall.
    const Case cases[] = {
        {"open row", 1, 0.5f, 0.5f, 7.5f, 0.5f, true, 7.5f, 0.5f},
        {"same cell", 1, 0.2f, 0.2f, 0.8f, 0.8f, true, 0.8f, 0.8f},
        {"into the wall from the west", 1, 0.5f, 3.5f, 7.5f, 3.5f, false, 4.0f, 3.5f},
        {"into the wall from the east", 1, 7.5f, 3.5f, 0.5f, 3.5f, false, 5.0f, 3.5f},
        {"movable-only cells stop the real-reachable walk", 1, 0.5f, 1.5f, 5.5f, 1.5f, false, 2.0f, 1.5f},
        {"movable-only cells pass the movable walk", 0, 0.5f, 1.5f, 5.5f, 1.5f, true, 5.5f, 1.5f},
        {"reachable-only cells stop the movable walk", 0, 2.5f, 0.5f, 2.5f, 4.5f, false, 2.5f, 2.0f},
        {"blocked start stops at the start", 1, 4.5f, 3.5f, 4.5f, 0.5f, false, 4.5f, 3.5f},
        {"leaving the map stops at its edge", 1, 6.5f, 0.5f, 9.5f, 0.5f, false, 8.0f, 0.5f},
        {"end in the wall", 1, 4.5f, 4.5f, 4.5f, 3.5f, false, 4.5f, 4.0f},
        {"end exactly on the wall's boundary", 1, 2.5f, 3.5f, 4.0f, 3.5f, false, 4.0f, 3.5f},
        {"end exactly on an open cell's boundary", 1, 5.5f, 4.5f, 5.5f, 4.0f, true, 5.5f, 4.0f},
        {"diagonal past the wall", 1, 3.5f, 4.5f, 5.5f, 0.5f, false, 4.0f, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 is no expected stop value, so a call that leaves the outputs unwritten fails the
        // checks below.
        float stopX = -1, stopZ = -1;
        EXPECT_EQ(s_line(c.real, c.sx, c.sz, c.ex, c.ez, &stopX, &stopZ) != 0, c.ok);
        EXPECT_NEAR(stopX, c.stopX, 0.01f);
        EXPECT_NEAR(stopZ, c.stopZ, 0.01f);
        // A stop point short of the end lies on the passable side of the boundary.
        if (!c.ok && s_block(c.real, c.sx, c.sz) == 0) {
            // The tolerance of 0.01 cannot tell which side of the edge the stop is on. Coming from
            // the west, exactly 4.0 would belong to the wall, so the stop has to be slightly less.
            // A blocked start is left out, as its stop is itself blocked.
            EXPECT_EQ(s_block(c.real, stopX, stopZ), 0);
        }
    }
}

// A line that passes exactly through a cell corner gets the same answer in both directions: open
// when either side cell is open, closed between two blocked side cells (a diagonal wall).
TEST_F(WalkMapTest, LinesThroughACornerAreTheSameBothWays) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        float ax, az, bx, bz;
        bool open;
    };
    // The line from (1.5, 1.5) to (2.5, 0.5) crosses the corner (2, 1), with cells (1, 0) and (2,
    // 1) at its sides. Just the "both sides blocked" rows close both of them. In the last case the
    // blocked cell lies on the line itself, so open side cells do not help.
    const Case cases[] = {
        {"one side blocked", {".#.", "#..", "..."}, 1.5f, 1.5f, 2.5f, 0.5f, true},
        {"other side blocked", {"...", "..#", "..."}, 1.5f, 1.5f, 2.5f, 0.5f, true},
        {"diagonal wall", {"..#", ".#.", "..."}, 1.5f, 2.5f, 2.5f, 1.5f, true},
        {"both sides blocked", {".#.", "..#", "..."}, 1.5f, 1.5f, 2.5f, 0.5f, false},
        {"45 degrees along a wall", {"....", "....", "##..", "...."}, 0.5f, 0.5f, 3.5f, 3.5f, true},
        {"diagonal cell blocked", {"...", ".#.", "..."}, 0.5f, 0.5f, 2.5f, 2.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadMap(c.rows);
        float stopX = -1, stopZ = -1;
        EXPECT_EQ(s_line(1, c.ax, c.az, c.bx, c.bz, &stopX, &stopZ) != 0, c.open);
        if (!c.open) {
            EXPECT_EQ(s_block(1, stopX, stopZ), 0) << stopX << ", " << stopZ;
        }
        // Swapping the ends makes the walk meet the corner from the opposite cell, where a tie
        // broken by direction would give another answer.
        EXPECT_EQ(s_line(1, c.bx, c.bz, c.ax, c.az, &stopX, &stopZ) != 0, c.open) << "the other way";
        if (!c.open) {
            EXPECT_EQ(s_block(1, stopX, stopZ), 0) << stopX << ", " << stopZ;
        }
    }
}

// End points far outside the grid stop at its edge, on the line, without a walk over the cells
// in between (or an out-of-range conversion: the sanitizers see it).
TEST_F(WalkMapTest, FarEndPointsStopAtTheEdge) {
    LoadMap({"....", "....", "...."});
    struct Case {
        float ex, ez;
        float stopX, stopZ;
    };
    // From (0.5, 0.5) towards (1e30, 1e30) the line is a diagonal and leaves at z 3, the nearer
    // edge, so it stops at (3, 3). Towards (3e38, 1) it is so flat that z is still 0.5 at the
    // edge.
    const Case cases[] = {
        {1e30f, 0.5f, 4.0f, 0.5f},  {-1e30f, 0.5f, 0.0f, 0.5f}, {0.5f, 1e30f, 0.5f, 3.0f},
        {0.5f, -3e38f, 0.5f, 0.0f}, {1e30f, 1e30f, 3.0f, 3.0f}, {3e38f, 1.0f, 4.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.ex << ", " << c.ez << ")");
        float stopX = -1, stopZ = -1;
        EXPECT_EQ(s_line(0, 0.5f, 0.5f, c.ex, c.ez, &stopX, &stopZ), 0);
        EXPECT_NEAR(stopX, c.stopX, 0.01f);
        EXPECT_NEAR(stopZ, c.stopZ, 0.01f);
        // The upper edges, 4 and 3, are off the map themselves, so a stop there must be pulled
        // back just inside.
        EXPECT_EQ(s_block(0, stopX, stopZ), 0) << "the stop point is on the map";
    }
}

// The extent is the number of cells times the cell size, here 8 by 5 cells of size 1.
TEST_F(WalkMapEntries, SizeIsTheMovableExtent) {
    float w = 0, h = 0;
    EXPECT_EQ(s_walkSize(&w, &h), 1);
    EXPECT_FLOAT_EQ(w, 8.0f);
    EXPECT_FLOAT_EQ(h, 5.0f);
}

TEST_F(WalkMapTest, WithoutAMapEverythingIsBlocked) {
    // The loaded map is held by the library rather than by the test, so it has to be dropped
    // explicitly.
    s_unloadWalkMap();
    float w = -1, h = -1, sx = -1, sz = -1;
    EXPECT_EQ(s_walkSize(&w, &h), 0);
    // The outputs are set to zero even though the call fails, replacing the -1 put there above.
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s_walkMovable(0.5f, 0.5f), 0);
    EXPECT_EQ(s_block(1, 0.5f, 0.5f), 1);
    EXPECT_EQ(s_line(1, 0.5f, 0.5f, 1.5f, 0.5f, &sx, &sz), 0);
    // With no map the start is already blocked, so the stop point is the start.
    EXPECT_EQ(sx, 0.5f);
    EXPECT_EQ(sz, 0.5f);
}

TEST_F(WalkMapTest, CellSizeScalesTheGrid) {
    LoadMap({"..", ".#"}, 2.5f);
    // Coordinates are divided by the cell size: (3.0, 3.0) is cell (1, 1), the wall, and (2.4,
    // 4.9) is cell (0, 1), which is open.
    EXPECT_EQ(s_block(0, 3.0f, 3.0f), 1);
    EXPECT_EQ(s_block(0, 2.4f, 4.9f), 0);
    float w = 0, h = 0;
    EXPECT_EQ(s_walkSize(&w, &h), 1);
    EXPECT_FLOAT_EQ(w, 5.0f);
}

TEST_F(WalkMapTest, DamagedFilesAreRefusedAndTheLoadedMapStays) {
    LoadMap({"...", "..."});
    // Unlike the loaded map, this one is a single column and fully blocked. If a damaged copy of
    // it were taken, the query at (2.5, 1.5) in the loop would stop answering 1.
    const std::vector<uint8_t> good = WalkMapBytes({"#", "#"});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 20)});
    auto magic = good;
    magic[0] = 'X';
    cases.push_back({"magic", magic});
    auto version = good;
    version[4] = 2;
    cases.push_back({"version", version});
    auto width0 = good;
    // The width is 1 and stored low byte first, so clearing this byte makes it 0. Setting byte 11
    // to 0x7F makes it 0x7F000001 instead.
    width0[8] = 0;
    cases.push_back({"zero width", width0});
    auto huge = good;
    huge[11] = 0x7F;
    cases.push_back({"huge width", huge});
    auto cut = good;
    // The length must fit the grid exactly: one byte missing and one byte too many are both
    // refused.
    cut.pop_back();
    cases.push_back({"cells cut", cut});
    auto extra = good;
    extra.push_back(0);
    cases.push_back({"trailing byte", extra});
    auto flags = good;
    flags.back() = 0x04;
    cases.push_back({"unknown flag", flags});
    auto cell = good;
    // The cell size is a float at offset 16, and four zero bytes read as 0.0. The origin starts at
    // offset 20.
    std::memset(&cell[16], 0, 4);
    cases.push_back({"zero cell size", cell});
    auto nan = good;
    const float n = NAN;
    std::memcpy(&nan[20], &n, 4);
    cases.push_back({"origin not finite", nan});

    const auto dir = MakeTempDir("gc_walkmap_bad_");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "bad.walkmap", c.bytes);
        EXPECT_EQ(s_loadWalkMap((dir / "bad.walkmap").c_str()), 0);
        EXPECT_EQ(s_walkMovable(2.5f, 1.5f), 1);
    }
    EXPECT_EQ(s_loadWalkMap((dir / "missing.walkmap").c_str()), 0);
    EXPECT_EQ(s_loadWalkMap(nullptr), 0);
    std::filesystem::remove_all(dir);
}

// A 28-byte file claiming 16384 x 16384 cells is refused from its size, before the grid is made.
TEST_F(WalkMapTest, SmallFileClaimingAHugeGridIsRefusedBeforeAllocating) {
    LoadMap({"..."});
    std::vector<uint8_t> bytes = WalkMapBytes({"#"});
    bytes.resize(28);  // the header alone
    // Offsets 8 and 12 hold width and height. The bytes 00 40, low byte first, are 0x4000, so the
    // header claims about 268 million cells.
    for (const size_t at : {size_t{8}, size_t{12}}) {
        bytes[at] = 0x00;
        bytes[at + 1] = 0x40;  // 16384
    }
    const auto dir = MakeTempDir("gc_walkmap_huge_");
    WriteBytes(dir / "huge.walkmap", bytes);
    // Made right before the load, so the growth it reports is that of the load and not of the
    // setup.
    PeakMemory peak;
    EXPECT_EQ(s_loadWalkMap((dir / "huge.walkmap").c_str()), 0);
    // The measurement may be unavailable, in which case just the refusal is checked.
    if (peak.Available()) {
        EXPECT_LT(peak.GrowthBytes(), kSmallFileMemoryBudget);
    }
    EXPECT_EQ(s_walkMovable(1.5f, 0.5f), 1) << "the loaded map stays";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace RestTest
