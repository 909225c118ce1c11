// Interactive grass: blade ids, shakes, the stamping of the second texture-coordinate channel and
// the movers that shake the grass every third frame.
#include <gtest/gtest.h>

#include "RenderScene.h"
#include "content/render/InteractiveGrass.h"
#include "content/render/InteractiveGrassManager.h"
#include "content/render/InteractiveGrassMove.h"
#include "engine/core/Time.h"

namespace RenderTests {
namespace {

class GrassTest : public RenderScene {
protected:
    GrassTest() {
        InteractiveGrass::randomFactor = [] { return 1.0f; };
    }
    ~GrassTest() override { InteractiveGrass::randomFactor = nullptr; }

    // A 10 x 4 patch of size-1 cells with 8 vertices per blade and a second uv channel.
    InteractiveGrass* Patch(const std::string& name, const Vector3& at) {
        auto mesh = MakeRef<Mesh>(name);
        mesh->Setvertices(std::vector<Vector3>(10 * 4 * 8));
        mesh->Setuv2(std::vector<Vector2>(10 * 4 * 8));
        auto go = MakeRef<GameObject>(name);
        go->transform()->Setposition(at);
        go->AddComponent<MeshFilter>()->SetsharedMesh(mesh);
        go->AddComponent<MeshRenderer>();
        auto* grass = go->AddComponent<InteractiveGrass>();
        grass->SetGrassParameters(10, 4, 1.0f, 8, {2, 3, 6, 7});
        return grass;
    }
};

TEST_F(GrassTest, BladeIdsOfStaggeredRows) {
    auto* grass = Patch("patch", Vector3::zero());
    const struct {
        Vector3 local;
        int32_t id;
    } cases[] = {{{2.4f, 0, 0.2f}, 2}, {{2.4f, 0, 1.2f}, 13}, {{-0.4f, 0, 1.0f}, 10}, {{9.9f, 0, 1.0f}, 19}};
    for (const auto& c : cases) EXPECT_EQ(grass->GetIDByLocalPos(c.local), c.id) << c.local.x << "," << c.local.z;
    EXPECT_TRUE(grass->IsLocalPosInRange({-0.5f, 0, -0.5f}));
    EXPECT_FALSE(grass->IsLocalPosInRange({-0.6f, 0, 0}));
    EXPECT_FALSE(grass->IsLocalPosInRange({0, 0, 3.6f}));
    // Half a cell of influence samples one point: the corner p - (0.25, 0, 0.25).
    EXPECT_EQ(grass->GetIDsByLocalPos({2.6f, 0, 0.2f}, 0.5f), (std::vector<int32_t>{2}));
    EXPECT_EQ(grass->GetIDsByLocalPos({2.6f, 0, 0.2f}, 0.0f), (std::vector<int32_t>{3}));
    // A full cell samples a 2 x 2 grid, each blade once: (2, 0), (2, 0.5), (2.5, 0), (2.5, 0.5).
    EXPECT_EQ(grass->GetIDsByLocalPos({2.5f, 0, 0.5f}, 1.0f), (std::vector<int32_t>{2, 13, 3}));
}

TEST_F(GrassTest, ShakesAreStampedIntoTheTopVerticesAtTheLateFrame) {
    auto* grass = Patch("patch", {100, 0, 0});
    Frames(1);
    EXPECT_TRUE(grass->ShakeAt({102.4f, 0, 1.2f}, 2.0f));  // blade 13
    grass->Shake(13, 1.0f);                                // a smaller shake of the same blade is listed again
    grass->Shake(4, 3.0f);
    ASSERT_EQ(grass->shakedIDs().size(), 3u);
    EXPECT_FALSE(grass->ShakeAt({50, 0, 0}, 2.0f));
    Mesh* mesh = grass->gameObject()->GetComponent<MeshFilter>()->sharedMesh();
    const int32_t uploads = mesh->uploadCount();
    Frames(1);
    const float t = Time::time();
    const auto& uv2 = mesh->uv2();
    for (int32_t top : {2, 3, 6, 7}) {
        EXPECT_EQ(uv2[static_cast<size_t>(8 * 13 + top)], (Vector2{t + 1.0f, t + 1.0f}));  // the later entry wins
        EXPECT_EQ(uv2[static_cast<size_t>(8 * 4 + top)], (Vector2{t + 3.0f, t + 3.0f}));
    }
    EXPECT_EQ(uv2[static_cast<size_t>(8 * 13)], Vector2::zero());
    EXPECT_EQ(mesh->uploadCount(), uploads + 1);
    EXPECT_TRUE(mesh->isReadable());
    EXPECT_TRUE(grass->shakedIDs().empty());
    Frames(1);
    EXPECT_EQ(mesh->uploadCount(), uploads + 1);  // nothing shaken: nothing written
}

TEST_F(GrassTest, LargerShakeReplacesTheListedAmount) {
    auto* grass = Patch("patch", Vector3::zero());
    grass->Shake(5, 1.0f);
    grass->Shake(5, 2.0f);
    ASSERT_EQ(grass->shakedIDs().size(), 1u);
    EXPECT_FLOAT_EQ(grass->shakedIDs()[0].amount, 2.0f);
    grass->Shake(5, 2.0f);
    EXPECT_EQ(grass->shakedIDs().size(), 2u);
}

TEST_F(GrassTest, InvisiblePatchRefusesAndTheManagerTriesTheNext) {
    auto* hidden = Patch("hidden", Vector3::zero());
    auto* shown = Patch("shown", Vector3::zero());
    Camera* camera = MakeCamera("Main Camera");
    hidden->gameObject()->Setlayer(3);
    Frames(1);
    EXPECT_FALSE(hidden->shakeDisabled);
    camera->SetcullingMask(~(1 << 3));  // the camera stops seeing the first patch
    Frames(1);
    EXPECT_TRUE(hidden->shakeDisabled);
    EXPECT_FALSE(shown->shakeDisabled);
    EXPECT_TRUE(InteractiveGrassManager::ShakeAt({1, 0, 1}, 1.0f, 0.0f));
    EXPECT_TRUE(hidden->shakedIDs().empty());
    EXPECT_EQ(shown->shakedIDs().size(), 1u);
    // Seen again, the patch takes shakes once more.
    camera->SetcullingMask(-1);
    Frames(1);
    EXPECT_FALSE(hidden->shakeDisabled);
}

TEST_F(GrassTest, MoverShakesEveryThirdFrameOnceItHasTravelledFarEnough) {
    auto* grass = Patch("patch", Vector3::zero());
    Mesh* mesh = grass->gameObject()->GetComponent<MeshFilter>()->sharedMesh();
    auto go = MakeRef<GameObject>("walker");
    go->transform()->Setposition({1, 0, 1});
    auto* mover = go->AddComponent<InteractiveGrassMove>();
    Frames(1);  // the first of three frames
    go->transform()->Setposition({2.2f, 0, 1});
    // Each late frame writes what was shaken, so an upload marks a frame on which the mover shook.
    std::vector<int32_t> uploads;
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        uploads.push_back(mesh->uploadCount());
    }
    EXPECT_EQ(uploads, (std::vector<int32_t>{0, 1, 1, 1, 1}));
    EXPECT_NEAR(mover->distance, 0.2f, 1e-5f);  // 1.2 travelled, one shake, 0.2 carried over

    InteractiveGrassManager::SetEnabled(false);
    EXPECT_FALSE(mover->enabled());
    Object::DestroyImmediate(go.Get());
    EXPECT_TRUE(InteractiveGrassManager::moveObjects.empty());
}

}  // namespace
}  // namespace RenderTests
