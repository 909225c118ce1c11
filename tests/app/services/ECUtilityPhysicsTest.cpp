// ECUtility's ground heights and jump landing against a small world of horizontal planes (a flat
// ground, a ceiling) and a fixture walk map.
#include <cmath>
#include <limits>

#include "support/WalkMapFixture.h"
#include "app/services/ECUtility.h"
#include "system/Exception.h"

namespace RestTest {
namespace {

using VornicEngine::Vector3;

constexpr int32_t kTerrain = 1 << 8;
constexpr int32_t kBuilding = 1 << 9;
constexpr int32_t kSupport = 1 << 10;

// Horizontal planes, each on one layer. A sphere touches a plane when its centre comes within the
// radius of it.
class PlaneWorld : public ECPhysicsQueries {
public:
    struct Plane {
        float y;
        int32_t layer;
    };
    std::vector<Plane> planes;
    mutable int casts = 0;

    bool Raycast(const Vector3& o, const Vector3& dir, float maxDist, int32_t mask, ECCastHit& hit) const override {
        return SphereCast(o, 0.0f, dir, maxDist, mask, hit);
    }
    bool SphereCast(const Vector3& o, float r, const Vector3& dir, float maxDist, int32_t mask,
                    ECCastHit& hit) const override {
        ++casts;
        bool found = false;
        for (const Plane& p : planes) {
            if ((p.layer & mask) == 0) continue;
            // Only a cast moving toward the plane's side it starts on can hit it.
            const bool fromAbove = o.y > p.y && dir.y < 0;
            const bool fromBelow = o.y < p.y && dir.y > 0;
            if (!fromAbove && !fromBelow) continue;
            // The centre's height at contact: one radius before the plane.
            const float contactY = fromAbove ? p.y + r : p.y - r;
            const float dist = std::max(0.0f, (contactY - o.y) / dir.y);
            if (dist > maxDist || (found && dist >= hit.distance)) continue;
            found = true;
            hit.distance = dist;
            hit.point = o + dir * dist;
            hit.point.y = p.y;
        }
        return found;
    }
    int32_t GetMask(std::string_view name) const override {
        return name == "Terrain" ? kTerrain : name == "Building" ? kBuilding : 0;
    }
};

class ECUtilityPhysics : public WalkMapTest {
protected:
    void SetUp() override {
        LoadMap({"..........", ".........."});
        ECUtility::SetPhysicsQueries(&world);
        ECUtility::SupportPlaneRaycastMask = kSupport;
    }
    void TearDown() override {
        ECUtility::SetPhysicsQueries(nullptr);
        ECUtility::SupportPlaneRaycastMask = 0;
        WalkMapTest::TearDown();
    }
    PlaneWorld world;
};

TEST_F(ECUtilityPhysics, SupportAndTerrainHeights) {
    world.planes = {{2.0f, kSupport}, {-1.0f, kSupport}, {0.5f, kTerrain}};
    struct Case {
        Vector3 pos;
        float radius;
        float expected;
    };
    const Case cases[] = {
        {{1, 5, 1}, 0, 2.0f},   // the highest plane below
        {{1, 1, 1}, 0, -1.0f},  // 49 below is still in range
        {{1, 1, 1}, 0.3f, -1.0f},
        {{1, -0.1f, 1}, 0, 0.0f},  // below y 0: no cast at all
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ECUtility::GetSupportPlaneHeight(c.pos, c.radius), c.expected);
    world.casts = 0;
    EXPECT_EQ(ECUtility::GetSupportPlaneHeight({0, -5, 0}, 0), 0.0f);
    EXPECT_EQ(world.casts, 0);
    EXPECT_FLOAT_EQ(ECUtility::GetTerrainHeight({3, -100, 3}, 0), 0.5f);
    world.planes = {};
    EXPECT_EQ(ECUtility::GetTerrainHeight({3, 0, 3}, 0.2f), 0.0f);
}

TEST_F(ECUtilityPhysics, PreciseHeightPrefersTheFirstLook) {
    world.planes = {{1.0f, kSupport}, {3.0f, kSupport}};
    struct Case {
        float y, h1, h2, hf, expected;
    };
    const Case cases[] = {
        {0.0f, 2.0f, 4.0f, 0.0f, 1.0f},   // looking from 2: the lower plane; from 4 the upper, but r1 wins
        {0.0f, 0.5f, 4.0f, 0.0f, 3.0f},   // r1 misses (0), the higher look finds 3
        {-2.0f, 0.5f, 0.5f, 9.0f, 3.0f},  // both looks miss below y 0; the final look from 7 finds 3
        {-2.0f, 0.5f, 0.5f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ECUtility::GetPreciseSupportHeiByPos({1, c.y, 1}, 0, c.h1, c.h2, c.hf), c.expected)
            << c.y << " " << c.h1 << " " << c.h2 << " " << c.hf;
    // Split below 0.5 uses 0.5; the walk ends with a look at the destination.
    EXPECT_FLOAT_EQ(ECUtility::GetDestPosHeightFromCurPos({5, 0, 1}, {1, 2, 1}, 0.2f, 0, 0.5f, 0.5f, 0), 1.0f);
}

// A walk as long as a script may ask looks down a bounded number of times, and one to a place that is
// no number, or infinitely far, looks at the destination alone: no hang, no undefined conversion.
TEST_F(ECUtilityPhysics, WalksOfAnyLengthEnd) {
    world.planes = {{1.0f, kSupport}};
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vector3 dest;
        float split;
    };
    const Case cases[] = {
        {"a billion steps", {1e9f, 2, 1}, 0.5f}, {"the float's end", {3e38f, 2, -3e38f}, 0.5f},
        {"infinitely far", {inf, 2, 1}, 1.0f},   {"no number", {NAN, 2, NAN}, 1.0f},
        {"no number of split", {9, 2, 1}, NAN},  {"an infinite split", {9, 2, 1}, inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.casts = 0;
        ECUtility::GetDestPosHeightFromCurPos(c.dest, {1, 2, 1}, c.split, 0, 0.5f, 0.5f, 0);
        EXPECT_LE(world.casts, 3 * 65537);
    }
}

TEST_F(ECUtilityPhysics, JumpLanding) {
    struct Case {
        const char* name;
        std::vector<PlaneWorld::Plane> planes;
        std::vector<std::string> map;
        Vector3 start, speed;
        float T, Tu, H, Hd;
        Vector3 expected;
        float upHei, upTime, totalTime;
    };
    const std::vector<std::string> open = {"..........", ".........."};
    const std::vector<std::string> wall = {"..#.......", "..#......."};
    const Case cases[] = {
        {"open air", {}, open, {1, 0, 1}, {1, 0, 0}, 1, 0.5f, 1, 1, {2.0f, 0.4375f, 1}, 1, 0.5f, 1},
        {"no rising time falls at once", {}, open, {1, 0, 1}, {1, 0, 0}, 0.5f, 0, 1, 1, {1.5f, 0.4375f, 1}, 1, 0, 0.5f},
        {"walk map wall ends the jump",
         {},
         wall,
         {0.5f, 0, 0.5f},
         {4, 0, 0},
         1,
         0.5f,
         1,
         1,
         {1.5f, 0.75f, 0.5f},
         1,
         0.25f,
         0.25f},
        {"ground in the way",
         {{0.0f, kTerrain}},
         open,
         {1, 0, 1},
         {1, 0, 0},
         1,
         0.5f,
         1,
         3,
         {1.875f, 0.25f, 1},
         1,
         0.5f,
         1},
        {"ceiling lowers the apex",
         {{0.6f, kBuilding}},
         open,
         {1, 0, 1},
         {1, 0, 0},
         1,
         0.5f,
         1,
         1,
         {1.5f, 0.1875f, 1},
         0.4375f,
         0.375f,
         0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadMap(c.map);
        world.planes = c.planes;
        float upHei = -1, upTime = -1, totalTime = -1;
        const Vector3 p =
            ECUtility::GetDestJumpPos(c.start, c.speed, c.T, c.Tu, c.H, c.Hd, 0.125f, upHei, upTime, totalTime);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
        EXPECT_NEAR(upHei, c.upHei, 1e-4f);
        EXPECT_NEAR(upTime, c.upTime, 1e-4f);
        EXPECT_NEAR(totalTime, c.totalTime, 1e-4f);
    }
}

TEST_F(ECUtilityPhysics, JumpArgumentsThatReturnTheStart) {
    struct Case {
        float T, Tu;
    };
    const Case cases[] = {{0, 0}, {-1, 0}, {1, 2}, {1, -0.1f}};
    for (const Case& c : cases) {
        float upHei = 0, upTime = 0, totalTime = 0;
        const Vector3 p =
            ECUtility::GetDestJumpPos({3, 4, 1}, {1, 0, 0}, c.T, c.Tu, 2, 2, 0.1f, upHei, upTime, totalTime);
        EXPECT_TRUE(p == Vector3(3, 4, 1)) << c.T << " " << c.Tu;
        EXPECT_EQ(upHei, 2.0f);
        EXPECT_EQ(upTime, c.Tu);
        EXPECT_EQ(totalTime, c.T);
    }
    float a, b, c;
    EXPECT_THROW(ECUtility::GetDestJumpPos({0, 0, 0}, {1, 0, 0}, 1, 0.5f, 1, 1, 0, a, b, c),
                 System::ArgumentOutOfRangeException);
    // Each pass of the jump advances its time by the step: a jump that would take more passes than
    // the bound (an endless time, a step too small to move the time on) is refused, not walked for
    // ever. A vertical jump meets no wall of the walk map that could end it early.
    struct Endless {
        const char* name;
        float T, Tu, dt;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Endless endless[] = {
        {"endless fall", inf, 0, 0.1f},      {"endless rise and fall", inf, 1, 0.1f},
        {"no number of time", NAN, 0, 0.1f}, {"denormal step", 1, 0.5f, 1e-45f},
        {"a billion steps", 1e8f, 0, 0.1f},
    };
    for (const Endless& e : endless) {
        SCOPED_TRACE(e.name);
        EXPECT_THROW(ECUtility::GetDestJumpPos({1, 0, 1}, {0, 0, 0}, e.T, e.Tu, 1, 1, e.dt, a, b, c),
                     System::ArgumentOutOfRangeException);
    }
    // The longest jump within the bound still lands.
    EXPECT_NO_THROW(ECUtility::GetDestJumpPos({1, 0, 1}, {0, 0, 0}, 6000, 0, 1, 1, 0.1f, a, b, c));
    // Without a world of its own, the engine's physics answers: no colliders, no support.
    ECUtility::SetPhysicsQueries(nullptr);
    EXPECT_EQ(ECUtility::GetSupportPlaneHeight({0, 1, 0}, 0), 0.0f);
}

}  // namespace
}  // namespace RestTest
