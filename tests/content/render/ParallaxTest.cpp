// Parallax cubemap blending and the parallax planar reflection.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderScene.h"
#include "content/render/ParallaxCubemapManager.h"
#include "content/render/ParallaxPlanarReflection.h"
#include "content/render/ReflectionMath.h"
#include "engine/render/GL.h"
#include "engine/core/LayerMask.h"

namespace RenderTests {
namespace {

// Tests on this fixture either set node weights by hand and call the manager directly, or let
// Frames() run the selection from the camera's position.
class ParallaxTest : public RenderScene {
protected:
    // The node is returned as a raw pointer after the local Ref is gone, so callers rely on the
    // object outliving that Ref.
    ParallaxCubemapNode* Sphere(const std::string& name, const Vector3& at, float inner, float outer) {
        auto go = MakeRef<GameObject>(name);
        go->transform()->Setposition(at);
        auto* node = go->AddComponent<ParallaxCubemapNode>();
        node->influenceType = ParallaxCubemapNode::InfluenceType::Sphere;
        node->fSphereInnerRadius = inner;
        node->fSphereOuterRadius = outer;
        node->cubemap = MakeRef<Cubemap>(name + " cube", 64);
        return node;
    }
};

// A lower weight means a stronger cubemap. The expected factors equal the squares of 1 - weight,
// normalised: 0.75² = 0.5625 and 0.25² = 0.0625 add up to 0.625, which gives 0.9 and 0.1.
TEST_F(ParallaxTest, BlendFactorsOfTwoWeightsNormalise) {
    auto manager = MakeRef<GameObject>("manager")->AddComponent<ParallaxCubemapManager>();
    auto* a = Sphere("a", Vector3::zero(), 0, 1);
    auto* b = Sphere("b", Vector3::zero(), 0, 1);
    a->curWeight = 0.25f;
    b->curWeight = 0.75f;
    manager->selectedInfluenceVolumes = {Ref<ParallaxCubemapNode>(a), Ref<ParallaxCubemapNode>(b)};
    manager->BlendMapFactorCalc();
    EXPECT_NEAR(a->curBlendFactor, 0.9f, 1e-5f);
    EXPECT_NEAR(b->curBlendFactor, 0.1f, 1e-5f);
    EXPECT_TRUE(manager->bFinish);
}

TEST_F(ParallaxTest, SelectionFollowsThePointOfInterest) {
    Camera* main = MakeCamera("Main Camera");
    auto* near = Sphere("near", {0, 0, 0}, 2, 10);
    auto* far = Sphere("far", {8, 0, 0}, 2, 10);
    auto* manager = MakeRef<GameObject>("manager")->AddComponent<ParallaxCubemapManager>();
    // The manager has no point of interest assigned here; after one frame it must have taken the
    // main camera's transform, which the cases below move.
    Frames(1);
    ASSERT_EQ(manager->tPOI.Get(), main->transform());

    const struct {
        Vector3 poi;
        std::vector<ParallaxCubemapNode*> selected;
    } cases[] = {
        {{1, 0, 0}, {near}},       // inside near's inner sphere: only near, whatever far says
        {{4, 0, 0}, {near, far}},  // in both blends
        {{100, 0, 0}, {}},         // outside every outer volume
    };
    for (const auto& c : cases) {
        main->transform()->Setposition(c.poi);
        Frames(1);
        std::vector<ParallaxCubemapNode*> got;
        for (const auto& n : manager->selectedInfluenceVolumes) got.push_back(n.Get());
        // The comparison covers order too: at x = 4 both centres are 4 away, between the radii 2
        // and 10, and near must come first.
        EXPECT_EQ(got, c.selected);
        if (c.selected.size() == 1) {
            EXPECT_FLOAT_EQ(c.selected[0]->curBlendFactor, 1.0f);
        }
        if (c.selected.size() == 2) {
            EXPECT_NEAR(near->curBlendFactor + far->curBlendFactor, 1.0f, 1e-5f);
            EXPECT_EQ(manager->curNode.Get(), near);  // as near as far: the first on ties
        }
    }
}

// The lengths are full box sizes, so the half sizes are 1 and 3 and the weight along an axis is
// (|p| - 1) / (3 - 1). That gives -0.5 at the centre, 0.5 at x = 2 and 1 on the outer face at z =
// -3.
TEST_F(ParallaxTest, BoxWeightRisesFromTheInnerToTheOuterBox) {
    auto* node = MakeRef<GameObject>("box")->AddComponent<ParallaxCubemapNode>();
    node->influenceType = ParallaxCubemapNode::InfluenceType::Cube;
    node->fCubeInnerLength = {2, 2, 2};
    node->fCubeOuterLength = {6, 6, 6};
    EXPECT_FLOAT_EQ(node->GetInfluenceWeights({0, 0, 0}), -0.5f);
    EXPECT_FLOAT_EQ(node->GetInfluenceWeights({2, 0, 0}), 0.5f);
    EXPECT_FLOAT_EQ(node->GetInfluenceWeights({0, 0, -3}), 1.0f);
    node->fCubeOuterLength = {6, 2, 6};  // one axis without a band
    // Inner and outer y are both 2, so the band there has zero width. The whole weight becomes 0,
    // although x alone would still give 0.5.
    EXPECT_FLOAT_EQ(node->GetInfluenceWeights({2, 0, 0}), 0.0f);
}

TEST(ReflectionMathTest, ReflectionMatrixMirrorsPointsInThePlane) {
    // The plane y = 1 (normal up, d = -1).
    const Matrix4x4 m = RenderEffects::CalculateReflectionMatrix({0, 1, 0, -1});
    // The point lies 3 above the plane, so it moves down by twice that: 4 - 6 = -2. x and z run
    // along the plane and stay.
    const Vector3 p = m.MultiplyPoint({3, 4, 5});
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, -2);
    EXPECT_FLOAT_EQ(p.z, 5);
    EXPECT_FLOAT_EQ(RenderEffects::Sgn(-0.5f), -1.0f);
    EXPECT_FLOAT_EQ(RenderEffects::Sgn(0.0f), 0.0f);
}

// With the plain matrix a point at z = -5 has depth (505 - 200) / 99 / 5, about 0.62. The oblique
// matrix must bring that same point to -1, so that geometry between the camera and the clip plane
// is cut off.
TEST(ReflectionMathTest, ObliqueProjectionPutsTheNearPlaneOnTheClipPlane) {
    Matrix4x4 p;  // a plain perspective projection: fov 90, aspect 1, near 1, far 100
    p.m00 = 1;
    p.m11 = 1;
    p.m22 = -101.0f / 99.0f;
    p.m23 = -200.0f / 99.0f;
    p.m32 = -1;
    const Vector4 clip{0, 0, -1, -5};  // camera space z = -5, facing away from the camera
    const Matrix4x4 oblique = RenderEffects::CalculateObliqueMatrix(p, clip);
    // A point on the clip plane lands on the near plane (clip-space depth -1).
    const Vector4 onPlane = oblique * Vector4{0.5f, 0.5f, -5, 1};
    EXPECT_NEAR(onPlane.z / onPlane.w, -1.0f, 1e-4f);
    // Row 0 gives x and row 3 gives w. Keeping both means the horizontal image position and the
    // perspective divide are unchanged by the new near plane.
    EXPECT_EQ(oblique.GetRow(0), p.GetRow(0));
    EXPECT_EQ(oblique.GetRow(3), p.GetRow(3));
}

// The floor stays at height 0 while the camera sits at y = 5 with a pitch of 20 degrees; the
// mirrored pose expected in the tests is worked out from these numbers.
class PlanarReflectionTest : public RenderScene {
protected:
    PlanarReflectionTest() {
        main = MakeCamera("Main Camera");
        main->transform()->Setposition({0, 5, -10});
        main->transform()->SeteulerAngles({20, 0, 0});
        surface = MakeRenderer("Floor", MakeMaterial("Custom/Floor", {"_Ref"}));
        reflection = surface->AddComponent<ParallaxPlanarReflection>();
        // Bits 0, 8 and 9, a pattern the tests can recognise again in the render record.
        reflection->reflectionMask = 0x301;
    }
    // Counts whatever was not rendered by the main camera, so a test that adds another ordinary
    // camera would need a different filter. The log keeps the records of earlier frames.
    std::vector<Camera::RenderRecord> ReflectionRenders() const {
        std::vector<Camera::RenderRecord> out;
        for (const auto& r : Camera::renderLog()) {
            if (r.camera.Get() != main) out.push_back(r);
        }
        return out;
    }

    Camera* main = nullptr;
    Ref<GameObject> surface;
    ParallaxPlanarReflection* reflection = nullptr;
};

TEST_F(PlanarReflectionTest, QuarterSizeOncePerFrameWithTheMask) {
    Frames(3);
    const auto renders = ReflectionRenders();
    ASSERT_EQ(renders.size(), 3u);
    for (const auto& r : renders) {
        EXPECT_EQ(r.cullingMask, 0x301);
        EXPECT_TRUE(r.invertCulling);
        ASSERT_TRUE(r.target);
        // A quarter of the 1920 x 1080 screen set by RenderScene.
        EXPECT_EQ(r.target->width(), 480);
        EXPECT_EQ(r.target->height(), 270);
        EXPECT_EQ(r.target->depth(), 24);
        EXPECT_EQ(r.clearFlags, CameraClearFlags::SolidColor);
        EXPECT_EQ(r.camera->gameObject()->name(), "FloorReflectionMain Camera");
        // Mirrored in the floor's plane, moved by the clip offset (y = 0.07).
        EXPECT_NEAR(r.position.y, -4.86f, 1e-4f);
        EXPECT_NEAR(r.eulerAngles.x, 340.0f, 1e-3f);
    }
    EXPECT_EQ(renders[0].frame + 1, renders[1].frame);
    // Mirroring flips the triangle winding, so culling is inverted during the reflection render.
    // The flag is global and has to be back to normal afterwards, or later cameras would cull the
    // wrong faces.
    EXPECT_FALSE(GL::invertCulling());
    // The first frame's target is still bound after the third frame, so the texture is reused and
    // not made anew.
    EXPECT_EQ(surface->GetComponent<Renderer>()->sharedMaterial()->GetTexture("_Ref").Get(), renders[0].target.Get());

    // Asked again before the next late frame, the camera is not reflected again.
    reflection->RenderHelpCameras(main);
    reflection->PlaneBeingRendered(surface->transform(), main);
    EXPECT_EQ(ReflectionRenders().size(), 3u);
}

// The rename leaves the tag set by MakeCamera alone, so this shows that the camera is recognised
// by its name.
TEST_F(PlanarReflectionTest, OnlyTheMainCameraTriggersAReflection) {
    main->gameObject()->Setname("Side Camera");
    Frames(2);
    EXPECT_TRUE(ReflectionRenders().empty());
}

TEST_F(PlanarReflectionTest, SurfaceWithoutTheSamplerGetsNoReflection) {
    surface->GetComponent<Renderer>()->SetsharedMaterial(MakeMaterial("Custom/Plain"));
    auto other = MakeRenderer("Tiles", MakeMaterial("Custom/Plain"));
    auto* noSampler = other->AddComponent<ParallaxPlanarReflection>();
    // The fixture's own component goes too, leaving noSampler as the one component that could
    // start a reflection.
    Object::DestroyImmediate(reflection);
    Frames(1);
    EXPECT_TRUE(ReflectionRenders().empty());
    EXPECT_TRUE(noSampler->reflectionCamera);  // made, but never rendered
}

// Follows the manager's selection into the draw made for the reflection camera. Both nodes lie
// about 13 units from the main camera, between radii 0 and 100, so both are selected and blended.
TEST_F(PlanarReflectionTest, SelectedCubemapsReachTheProxyDraw) {
    LayerMask::SetLayerName(12, "ParallaxCubemap");
    auto proxy = MakeRenderer("Proxy", MakeMaterial("Custom/ParallaxProxy"));
    auto* manager = MakeRef<GameObject>("manager")->AddComponent<ParallaxCubemapManager>();
    manager->tGeometry = Ref<Transform>(proxy->transform());
    for (int k = 0; k < 2; ++k) {
        auto go = MakeRef<GameObject>("node" + std::to_string(k));
        auto* node = go->AddComponent<ParallaxCubemapNode>();
        node->fSphereInnerRadius = 0;
        node->fSphereOuterRadius = 100;
        node->cubemap = MakeRef<Cubemap>("cube" + std::to_string(k), 32);
        go->transform()->Setposition({static_cast<float>(k), 2, 3});
        // This transform's position is what arrives in _DistortParams, with w = 0.
        node->tCubemap = Ref<Transform>(go->transform());
    }
    reflection->pcManager = Ref<ParallaxCubemapManager>(manager);
    Frames(2);
    ASSERT_EQ(manager->selectedInfluenceVolumes.size(), 2u);
    ASSERT_FALSE(Graphics::meshDraws().empty());
    const auto& draw = Graphics::meshDraws().back();
    EXPECT_EQ(draw.layer, 12);
    EXPECT_EQ(draw.camera.Get(), reflection->reflectionCamera.Get());
    EXPECT_EQ(draw.keywords, (std::vector<std::string>{"BLEND_TWO"}));
    ASSERT_TRUE(draw.properties);
    for (int k = 1; k <= 2; ++k) {
        // Shader slots count from 1 and the selection from 0, so _Cube1 belongs to selected node
        // 0.
        const auto& node = *manager->selectedInfluenceVolumes[static_cast<size_t>(k - 1)];
        const std::string s = std::to_string(k);
        EXPECT_EQ(draw.properties->GetTexture("_Cube" + s), node.cubemap.Get());
        EXPECT_FLOAT_EQ(draw.properties->GetFloat("_BlendFactor" + s), node.curBlendFactor);
        EXPECT_EQ(draw.properties->GetVector("_DistortParams" + s), (Vector4{static_cast<float>(k - 1), 2, 3, 0}));
    }
    // With two nodes selected the third slot must stay empty.
    EXPECT_TRUE(draw.properties->GetTexture("_Cube3") == nullptr);
}

// Moves nodes from x = 1000, far beyond the outer radius of 100, to within about 14 units of the
// camera, so the selection grows by one per pass.
TEST_F(PlanarReflectionTest, BlendKeywordFollowsTheSelectedCount) {
    LayerMask::SetLayerName(12, "ParallaxCubemap");
    auto proxy = MakeRenderer("Proxy", MakeMaterial("Custom/ParallaxProxy"));
    std::vector<Transform*> nodes;
    for (int k = 0; k < 4; ++k) {
        auto go = MakeRef<GameObject>("node" + std::to_string(k));
        auto* node = go->AddComponent<ParallaxCubemapNode>();
        node->fSphereInnerRadius = 0;
        node->fSphereOuterRadius = 100;
        node->cubemap = MakeRef<Cubemap>("cube" + std::to_string(k), 32);
        go->transform()->Setposition({1000, 0, 0});  // out of reach until brought near
        node->tCubemap = Ref<Transform>(go->transform());
        nodes.push_back(go->transform());
    }
    auto* manager = MakeRef<GameObject>("manager")->AddComponent<ParallaxCubemapManager>();
    manager->tGeometry = Ref<Transform>(proxy->transform());
    reflection->pcManager = Ref<ParallaxCubemapManager>(manager);
    // Nodes come into reach one by one; more than three still blend with the three-map variant.
    const std::vector<std::string> expected[] = {{"BLEND_ONE"}, {"BLEND_TWO"}, {"BLEND_THREE"}, {"BLEND_THREE"}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        nodes[static_cast<size_t>(k)]->Setposition({static_cast<float>(k), 2, 3});
        Frames(1);
        // The selection itself is not capped: the last pass holds four nodes while the keyword
        // stays at BLEND_THREE.
        ASSERT_EQ(manager->selectedInfluenceVolumes.size(), static_cast<size_t>(k + 1));
        ASSERT_FALSE(Graphics::meshDraws().empty());
        // Compares the whole keyword list, so a variant left on from the previous pass would fail
        // here as a second entry.
        EXPECT_EQ(Graphics::meshDraws().back().keywords, expected[k]);
    }
    // With nothing selected no variant stays on.
    for (Transform* t : nodes) t->Setposition({1000, 0, 0});
    Frames(1);
    EXPECT_TRUE(manager->selectedInfluenceVolumes.empty());
    // Shader keywords are global state, so one left on would also affect later draws that have
    // nothing to blend.
    for (const char* keyword : {"BLEND_ONE", "BLEND_TWO", "BLEND_THREE"})
        EXPECT_FALSE(Shader::IsKeywordEnabled(keyword));
    // Temporary render textures taken along the way must all be back in the pool.
    EXPECT_EQ(Taken(), 0);
}

}  // namespace
}  // namespace RenderTests
