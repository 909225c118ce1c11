// The fence band: two quads for two points (the segment and the closing one), 1 below and 2 above,
// the texture repeating every 5 units of horizontal length.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "world/geometry/ECFenceingMesh.h"

namespace {

using VornicEngine::Vector3;

TEST(ECFenceingMeshTest, BandAlongTheRing) {
    EXPECT_TRUE(ECFenceingMesh::Build({}).vertices.empty());
    EXPECT_TRUE(ECFenceingMesh::Build({{1, 2, 3}}).triangles.empty());

    const auto two = ECFenceingMesh::Build({{0, 5, 0}, {3, 7, 4}});
    ASSERT_EQ(two.vertices.size(), 4u);
    EXPECT_TRUE(two.vertices[0] == Vector3(0, 4, 0));
    EXPECT_TRUE(two.vertices[1] == Vector3(0, 7, 0));
    EXPECT_TRUE(two.vertices[3] == Vector3(3, 9, 4));
    EXPECT_EQ(two.triangles, (std::vector<int32_t>{0, 1, 2, 1, 3, 2, 2, 3, 0, 3, 1, 0}));
    EXPECT_FLOAT_EQ(two.uv[2].x, 1.0f);  // 5 units of horizontal length (height ignored)
    EXPECT_FLOAT_EQ(two.uv[3].y, 1.0f);

    const auto four = ECFenceingMesh::Build({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {0, 0, 5}});
    EXPECT_EQ(four.triangles.size(), 24u);
    EXPECT_FLOAT_EQ(four.uv[6].x, 3.0f);
    EXPECT_EQ(four.triangles[18], 6);
    EXPECT_EQ(four.triangles[23], 0);
}

// The band lands on the object's shared mesh whole: positions, texture coordinates and triangles.
TEST(ECFenceingMeshTest, CreateMeshFillsTheSharedMesh) {
    auto go = System::MakeRef<VornicEngine::GameObject>("fence");
    auto mesh = System::MakeRef<VornicEngine::Mesh>("band");
    go->AddComponent<VornicEngine::MeshFilter>()->SetsharedMesh(mesh);
    const std::vector<Vector3> ring{{0, 0, 0}, {5, 0, 0}, {5, 0, 5}};
    ECFenceingMesh::CreateMesh(go.Get(), ring);
    const auto expected = ECFenceingMesh::Build(ring);
    EXPECT_EQ(mesh->vertices().size(), expected.vertices.size());
    EXPECT_EQ(mesh->triangles(), expected.triangles);
    ASSERT_EQ(mesh->uv().size(), expected.uv.size());
    EXPECT_FLOAT_EQ(mesh->uv()[4].x, 2.0f);
    VornicEngine::Object::DestroyImmediate(go.Get());
}

}  // namespace
