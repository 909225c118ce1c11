// Casts over height fields take the cells along their way: over a seeded bumpy field every ray,
// sphere and box cast (long, endless, steep, grazing, from outside the footprint) meets what a
// sweep against every cell of the field meets, and an endless cast across a large field takes a
// number of cells that grows with the cells it crosses, not with the field's area.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsGeometry.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/core/Transform.h"

namespace {

using namespace VornicEngine;
namespace G = PhysicsGeometry;

class TerrainCastTest : public EngineFixture {};

Ref<TerrainData> Field(int32_t resolution, const Vector3& size, uint32_t seed) {
    auto data = MakeRef<TerrainData>();
    data->SetheightmapResolution(resolution);
    data->Setsize(size);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> h(0.0f, 1.0f);
    std::vector<float> heights(static_cast<size_t>(resolution) * resolution);
    for (float& v : heights) v = h(rng);
    data->SetHeights(heights);
    return data;
}

// The first contact of `shape` moved along `dir` with any cell of the whole field.
bool EveryCell(const TerrainCollider& field, const std::vector<G::Convex>& shape, const Vector3& dir, double maxT,
               G::Contact& best) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::vector<G::Convex> cells;
    field.Pieces({-kInf, -kInf, -kInf}, {kInf, kInf, kInf}, cells);
    bool found = false;
    for (const G::Convex& cell : cells) {
        for (const G::Convex& s : shape) {
            G::Contact c;
            if (G::Sweep(s, G::Vec(dir), found ? best.t : maxT, cell, c) == G::SweepResult::Hit &&
                (!found || c.t < best.t))
                best = c, found = true;
        }
    }
    return found;
}

TEST_F(TerrainCastTest, CastsAlongTheWayMeetWhatEveryCellMeets) {
    // 33 x 33 samples over 64 x 64 units, heights 0..8, placed off the origin.
    Ref<TerrainData> data = Field(33, {64, 8, 64}, 5);
    Ref<GameObject> ground = Terrain::CreateTerrainGameObject(data.Get());
    ground->transform()->Setposition({-20, -3, 10});
    const auto* field = ground->GetComponent<TerrainCollider>();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float radius;  // 0: a ray; negative: a box of that half size
        float maxDistance;
    };
    const Case cases[] = {
        {"ray straight down", {0, 20, 30}, {0, -1, 0}, 0, inf},
        {"endless shallow ray across the field", {-30, 6, 12}, {1, -0.05f, 0.9f}, 0, inf},
        {"long ray along x from outside", {-40, 4.5f, 41}, {1, -0.01f, 0}, 0, 200},
        {"ray along -z", {10, 5, 80}, {0, -0.02f, -1}, 0, inf},
        {"ray grazing above the field's top", {-30, 5.1f, 30}, {1, 0, 0}, 0, inf},
        {"short ray stopping before the ground", {0, 20, 30}, {0, -1, 0}, 0, 5},
        {"ray rising across the field from outside it", {-30, 0, 30}, {1, 0.1f, 0}, 0, inf},
        {"ray along a cell edge", {-20 + 2 * 7, 6, 5}, {0, -0.1f, 1}, 0, inf},
        {"sphere cast, shallow", {-30, 7, 20}, {1, -0.08f, 0.3f}, 1.5f, inf},
        {"sphere cast, wide, diagonal", {-25, 9, 5}, {1, -0.1f, 1}, 4.0f, 300},
        {"box cast, shallow", {-30, 8, 40}, {1, -0.1f, -0.2f}, -1.0f, inf},
        {"ray missing the footprint", {-30, 4, 0}, {0, 0, -1}, 0, inf},
    };
    for (const Case& c : cases) {
        const Vector3 dir = c.direction.normalized();
        RaycastHit hit;
        std::vector<G::Convex> shape;
        bool got = false;
        if (c.radius >= 0) {
            shape = {G::Convex::Sphere(G::Vec(c.origin), c.radius)};
            got = c.radius == 0 ? Physics::Raycast(c.origin, dir, hit, c.maxDistance)
                                : Physics::SphereCast(c.origin, c.radius, dir, hit, c.maxDistance);
        } else {
            const double h = -c.radius;
            shape = {G::Convex::Box(G::Vec(c.origin), {h, 0, 0}, {0, h, 0}, {0, 0, h})};
            got = Physics::BoxCast(c.origin, {-c.radius, -c.radius, -c.radius}, dir, hit, Quaternion::identity(),
                                   c.maxDistance);
        }
        G::Contact expected;
        const bool want = EveryCell(*field, shape, dir, c.maxDistance, expected);
        ASSERT_EQ(got, want) << c.name;
        if (!want) continue;
        EXPECT_NEAR(hit.distance, expected.t, 1e-4 * (1 + expected.t)) << c.name;
        EXPECT_NEAR(hit.point.y, expected.point.y, 1e-3) << c.name;
    }
}

TEST_F(TerrainCastTest, AnEndlessCastAcrossALargeFieldTakesTheCellsOnItsWay) {
    // 1025 x 1025 samples, a million cells, flat at 0: a ray 1 unit above it, slowly descending
    // across the whole diagonal.
    auto data = MakeRef<TerrainData>();
    data->SetheightmapResolution(1025);
    data->Setsize({1024, 100, 1024});
    Ref<GameObject> ground = Terrain::CreateTerrainGameObject(data.Get());
    const auto* field = ground->GetComponent<TerrainCollider>();
    const Vector3 dir = Vector3(1, -0.001f, 1).normalized();
    std::vector<G::Convex> taken;
    ASSERT_TRUE(
        field->PiecesAlong({G::Convex::Sphere({0.5, 1, 0.5}, 0)}, dir, std::numeric_limits<double>::infinity(), taken));
    // A diagonal crosses about 1,024 cells and touches their neighbours; each cell is two triangles.
    EXPECT_GT(taken.size(), 2u * 1000);
    EXPECT_LT(taken.size(), 2u * 4 * 1024);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 1, 0.5f}, dir, hit));
    // At a slope of 1 in 1,400 the contact's place along the way is only as close as the sweep's
    // distance tolerance over that slope.
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1000.5f, 1.0f);
    EXPECT_NEAR(hit.point.z, 1000.5f, 1.0f);
}

}  // namespace
