// Reflection water: one mirrored render per frame for all tiles, bound to every tile's material.
#include <gtest/gtest.h>

#include "RenderScene.h"
#include "content/render/ReflectionWater.h"
#include "engine/render/GL.h"

namespace RenderTests {
namespace {

using VornicStandardAssets::Water::ReflectionWater;

// Tiles sit on this layer, which corresponds to mask bit 1 << 4 = 0x10.
constexpr int32_t kWaterLayer = 4;

class ReflectionWaterTest : public RenderScene {
protected:
    ReflectionWaterTest() {
        // Depth 1 lets a test add a camera of depth 0 that renders before this one.
        main = MakeCamera("Main Camera", 1);
        main->transform()->Setposition({0, 10, -20});
        main->transform()->SeteulerAngles({30, 0, 0});
    }
    ReflectionWater* Tile(int i) {
        auto go =
            MakeRenderer("tile" + std::to_string(i), MakeMaterial("Custom/Water", {"_ReflectionTex"}), kWaterLayer);
        go->transform()->Setposition({static_cast<float>(i) * 10, 0, 0});
        return go->AddComponent<ReflectionWater>();
    }
    // Picks reflection cameras by name and not by "is not main", because one test adds a second
    // ordinary camera whose renders must not count. Test objects should therefore not have
    // "Reflection" in the names of their cameras.
    std::vector<Camera::RenderRecord> ReflectionRenders() const {
        std::vector<Camera::RenderRecord> out;
        for (const auto& r : Camera::renderLog()) {
            if (r.camera->gameObject()->name().find("Reflection") != std::string::npos) out.push_back(r);
        }
        return out;
    }
    Camera* main = nullptr;
};

// Ten tiles over three frames must give 3 reflection renders, not 30. The rock on layer 0 shows
// that the mask lets scenery through while the tiles on layer 4 are left out.
TEST_F(ReflectionWaterTest, TenTilesShareOneRenderPerFrame) {
    std::vector<ReflectionWater*> tiles;
    for (int i = 0; i < 10; ++i) tiles.push_back(Tile(i));
    auto rock = MakeRenderer("rock", MakeMaterial("Custom/Rock"), 0);
    Frames(3);
    const auto renders = ReflectionRenders();
    ASSERT_EQ(renders.size(), 3u);
    for (const auto& r : renders) {
        EXPECT_EQ(r.target->width(), 480);
        EXPECT_EQ(r.target->height(), 270);
        EXPECT_EQ(r.cullingMask, 0x701);  // layers 0, 8, 9, 10; "Water" (4) is not among them
        EXPECT_TRUE(r.invertCulling);
        EXPECT_EQ(r.clearFlags, CameraClearFlags::Skybox);
        EXPECT_EQ(r.backgroundColor, (Color{0.5f, 0.5f, 0.5f, 1}));
        // 2 * 0.07 - 10 = -9.86.
        EXPECT_NEAR(r.position.y, -9.86f, 1e-4f);  // mirrored in y = 0.07, the plane moved by the clip offset
        ASSERT_EQ(r.drawn.size(), 1u);
        EXPECT_EQ(r.drawn[0]->gameObject(), rock.Get());
    }
    for (ReflectionWater* tile : tiles) {
        // Tiles that did not start the render must still bind its result, and after three frames
        // that is still the first frame's texture.
        EXPECT_EQ(tile->material->GetTexture("_ReflectionTex").Get(), renders[0].target.Get());
    }
    // lastRT is static and shared by the tiles; RenderScene resets it before and after a test so
    // that no texture carries over.
    EXPECT_EQ(ReflectionWater::lastRT.Get(), renders[0].target.Get());
    EXPECT_FALSE(GL::invertCulling());
    EXPECT_EQ(Taken(), 0);
}

TEST_F(ReflectionWaterTest, ATileOnALayerItsOwnReflectionDrawsIsDrawnInItOnce) {
    // Layer 0 is in the default mask: the reflection render draws the tile itself, which must bind
    // the texture being made and not start another reflection render.
    auto go = MakeRenderer("tile on 0", MakeMaterial("Custom/Water", {"_ReflectionTex"}), 0);
    auto* tile = go->AddComponent<ReflectionWater>();
    Frames(2);
    const auto renders = ReflectionRenders();
    // Two frames give two records; a reflection started from inside another would add more.
    ASSERT_EQ(renders.size(), 2u) << "one reflection render per frame";
    ASSERT_EQ(renders[0].drawn.size(), 1u);
    EXPECT_EQ(renders[0].drawn[0]->gameObject(), go.Get());
    EXPECT_EQ(tile->material->GetTexture("_ReflectionTex").Get(), renders[0].target.Get());
    EXPECT_FALSE(GL::invertCulling());
}

TEST_F(ReflectionWaterTest, WaterLayerIsNeverReflected) {
    ReflectionWater* tile = Tile(0);
    // -1 sets all 32 bits, so the water layer's bit has to be removed by the component itself.
    tile->reflectionMask = -1;
    // This object has no ReflectionWater component, so it is its layer alone that keeps it out of
    // the reflection.
    auto other = MakeRenderer("other water", MakeMaterial("Custom/Water"), kWaterLayer);
    Frames(1);
    const auto renders = ReflectionRenders();
    ASSERT_EQ(renders.size(), 1u);
    EXPECT_EQ(renders[0].cullingMask & (1 << kWaterLayer), 0);
    for (const auto& r : renders[0].drawn) EXPECT_NE(r->gameObject()->layer(), kWaterLayer);
}

// Half of 1280 x 720 is 640 x 360; the quarter size seen in the ten-tile test would give 320 x
// 180.
TEST_F(ReflectionWaterTest, MediumQualityIsHalfTheMainCamerasSize) {
    Screen::SetResolution(1280, 720, false);
    Tile(0)->quality = ReflectionWater::Quality::Medium;
    Frames(1);
    const auto renders = ReflectionRenders();
    ASSERT_EQ(renders.size(), 1u);
    EXPECT_EQ(renders[0].target->width(), 640);
    EXPECT_EQ(renders[0].target->height(), 360);
}

// The second camera draws the tile first in the frame, yet the reflection must be made from the
// main camera. Mirroring in a horizontal plane keeps x, so the record shows 0 for the main camera
// and would show 50 for the second.
TEST_F(ReflectionWaterTest, TileDrawnByASecondCameraStillReflectsForTheMainCamera) {
    Camera* second = MakeCamera("Second", 0);  // renders first
    second->transform()->Setposition({50, 50, 50});
    Tile(0);
    Frames(2);
    const auto renders = ReflectionRenders();
    ASSERT_EQ(renders.size(), 2u);
    for (const auto& r : renders) EXPECT_NEAR(r.position.x, 0.0f, 1e-4f);  // the main camera's mirror image
    EXPECT_EQ(ReflectionWater::camera.Get(), main);
}

TEST_F(ReflectionWaterTest, WithoutAMainCameraNothingIsRenderedOrBound) {
    // The camera keeps its name and still renders; without the tag it no longer counts as the main
    // camera.
    main->gameObject()->Settag("Untagged");
    ReflectionWater* tile = Tile(0);
    Frames(1);
    EXPECT_TRUE(ReflectionRenders().empty());
    EXPECT_FALSE(tile->material->GetTexture("_ReflectionTex"));
}

TEST_F(ReflectionWaterTest, DestroyingATileDestroysItsReflectionCamera) {
    ReflectionWater* tile = Tile(0);
    Frames(1);
    ASSERT_TRUE(tile->m_ReflectionCamera);
    // Taken before the tile is destroyed, because the tile's own pointer must not be read
    // afterwards. Holding a Ref does not keep the object alive in the engine's sense, which is
    // what IsAlive reports.
    Ref<GameObject> cameraObject(tile->m_ReflectionCamera->gameObject());
    Object::DestroyImmediate(tile->gameObject());
    EXPECT_FALSE(IsAlive(cameraObject));
}

}  // namespace
}  // namespace RenderTests
