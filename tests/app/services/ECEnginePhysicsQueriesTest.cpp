// ECUtility's ground heights with no world of its own installed: the engine's colliders answer.

#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"
#include "app/services/ECUtility.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/core/Transform.h"

namespace {

using VornicEngine::Vector3;

class ECEnginePhysicsQueriesTest : public EngineFixture {};

TEST_F(ECEnginePhysicsQueriesTest, GroundHeightsComeFromTheEnginesColliders) {
    ECUtility::SetPhysicsQueries(nullptr);
    const int32_t terrainLayer = VornicEngine::LayerMask::NameToLayer("Terrain");
    const int32_t buildingLayer = VornicEngine::LayerMask::NameToLayer("Building");
    auto ground = MakeRef<VornicEngine::GameObject>("ground");
    ground->Setlayer(terrainLayer);
    auto* terrain = ground->AddComponent<VornicEngine::TerrainCollider>();
    auto data = MakeRef<VornicEngine::TerrainData>();
    // Resolution 2 means 2 by 2 samples, hence four heights below. They are fractions of the
    // terrain's height: 0.2 * 10 = 2.
    data->SetheightmapResolution(2);
    data->Setsize({100, 10, 100});
    data->SetHeights({0.2f, 0.2f, 0.2f, 0.2f});  // flat at 2
    terrain->SetterrainData(data);
    // The terrain extends from its position toward positive x and z, so this shift makes it cover
    // -50 to 50 on both axes.
    ground->transform()->Setposition({-50, 0, -50});
    auto roof = MakeRef<VornicEngine::GameObject>("roof");
    roof->Setlayer(buildingLayer);
    roof->transform()->Setposition({10, 5, 10});
    roof->AddComponent<VornicEngine::BoxCollider>()->Setsize({4, 2, 4});  // top at 6

    ECUtility::SupportPlaneRaycastMask = VornicEngine::LayerMask::GetMask({"Terrain", "Building"});
    struct Case {
        Vector3 pos;
        float radius;
        float height;
    };
    // Over the roof the answer is 6, the box centre at 5 plus half its height, and a radius of 0.5
    // does not raise it to 6.5. A start at y 1 lies below the ground at 2, and x 200 lies beyond
    // the terrain, so both find nothing and give 0.
    const Case cases[] = {
        {{0, 20, 0}, 0, 2}, {{10, 20, 10}, 0, 6}, {{10, 20, 10}, 0.5f, 6}, {{0, 1, 0}, 0, 0}, {{200, 20, 0}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ECUtility::GetSupportPlaneHeight(c.pos, c.radius), c.height, 1e-3f) << c.pos.x << "," << c.pos.y;
    // The terrain height ignores the building.
    EXPECT_NEAR(ECUtility::GetTerrainHeight({10, 0, 10}, 0), 2.0f, 1e-3f);
    // The mask is shared static state, so it is put back for the tests that follow.
    ECUtility::SupportPlaneRaycastMask = 0;
}

}  // namespace
