/*
 * These tests check how the camera converts between world, viewport and screen space, how a move
 * marks transforms below it as changed, and what rules shaders, meshes and materials keep. Each
 * test builds its own objects through the fixture and compares results with numbers worked out by
 * hand for a 1280 x 720 screen.
 */
#include <cmath>

#include "ToolkitFixture.h"
#include "engine/render/Camera.h"
#include "system/Exception.h"

namespace ToolkitTests {
namespace {

class EngineAdditionsTest : public ToolkitFixture {};

TEST_F(EngineAdditionsTest, OrthographicAndPerspectiveConversions) {
    auto go = Node("cam");
    auto* cam = go->AddComponent<Camera>();
    cam->Setorthographic(true);
    cam->SetorthographicSize(360);
    go->transform()->SetlocalPosition({10, 20, -100});
    // The result's z is the distance from the camera: 0 - (-100) = 100.
    EXPECT_EQ(cam->WorldToViewportPoint({10, 20, 0}), Vector3(0.5f, 0.5f, 100));
    // Size 360 is half the view's height, so half its width is 360 x 1280 / 720 = 640, and this
    // point is the top right corner.
    EXPECT_EQ(cam->WorldToScreenPoint({10 + 640, 20 + 360, 0}), Vector3(1280, 720, 100));
    EXPECT_EQ(cam->ScreenToWorldPoint({0, 0, 100}), Vector3(10 - 640, 20 - 360, 0));

    cam->Setorthographic(false);
    cam->SetfieldOfView(90);
    go->transform()->SetlocalPosition({0, 0, 0});
    const float aspect = 1280.0f / 720.0f;
    // At 90 degrees the half height equals the depth, so at depth 10 the view's corner is (10 x
    // aspect, 10).
    const Vector3 v = cam->WorldToViewportPoint({10 * aspect, 10, 10});
    EXPECT_NEAR(v.x, 1, 1e-5);
    EXPECT_NEAR(v.y, 1, 1e-5);
    const Vector3 back = cam->ViewportToWorldPoint({0.25f, 0.75f, 4});
    const Vector3 again = cam->WorldToViewportPoint(back);
    EXPECT_NEAR(again.x, 0.25f, 1e-5);
    EXPECT_NEAR(again.y, 0.75f, 1e-5);
    EXPECT_NEAR(again.z, 4, 1e-5);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    cam->Setenabled(false);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(EngineAdditionsTest, TransformHasChangedFollowsAncestors) {
    auto parent = Node("parent");
    auto child = Node("child", parent.Get());
    // Both flags are cleared first, so a later true can come only from the parent's move.
    parent->transform()->SethasChanged(false);
    child->transform()->SethasChanged(false);
    parent->transform()->SetlocalPosition({1, 0, 0});
    EXPECT_TRUE(child->transform()->hasChanged());
    child->transform()->SethasChanged(false);
    parent->transform()->SetlocalPosition({2, 0, 0});  // the world matrix was stale already
    EXPECT_TRUE(child->transform()->hasChanged());
}

TEST_F(EngineAdditionsTest, ShaderRegistryAndMeshArrays) {
    EXPECT_EQ(Shader::Find("Missing/Shader"), nullptr);
    Shader* s = Shader::Add("Custom/One");
    EXPECT_EQ(Shader::Find("Custom/One"), s);
    auto mesh = MakeRef<Mesh>("m");
    mesh->Setvertices({{0, 0, 0}, {1, 0, 0}});
    // One coordinate for two vertices is refused, so the vertices have to be set before the uvs.
    EXPECT_THROW(mesh->Setuv({{0, 0}}), System::ArgumentException);
    mesh->Setuv({{0, 0}, {1, 1}});
    EXPECT_EQ(mesh->uv().size(), 2u);
    auto mat = MakeRef<Material>(s);
    mat->EnableKeyword("A");
    mat->EnableKeyword("A");
    mat->SetrenderQueue(3100);
    mat->SetVector("_V", {1, 2, 3, 4});
    Material copy(*mat);
    EXPECT_EQ(copy.shader(), s);
    EXPECT_EQ(copy.shaderKeywords(), std::vector<std::string>{"A"});
    EXPECT_EQ(copy.renderQueue(), 3100);
    EXPECT_EQ(copy.GetVector("_V"), Vector4(1, 2, 3, 4));
}

}  // namespace
}  // namespace ToolkitTests
