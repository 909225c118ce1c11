// A mesh's per-vertex lists keep their count when its vertices are set again with more of them
// (as scripts may do): what reads the lists by vertex reads only values that are there.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/render/CombineInstance.h"
#include "engine/render/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace EngineTests {
namespace {

class MeshListCountTest : public EngineFixture {};

// Vertices 0-2 and 3-5 lie at the same corners, so every triangle below is met at one point.
const std::vector<Vector3> kCorners = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};

std::vector<Vector3> Twice(const std::vector<Vector3>& corners) {
    std::vector<Vector3> all = corners;
    all.insert(all.end(), corners.begin(), corners.end());
    return all;
}

TEST_F(MeshListCountTest, AHitOnATriangleItsUvsDoNotCoverHasNoTextureCoordinate) {
    struct Case {
        const char* what;
        std::vector<int32_t> triangle;
        Vector2 expected;
    };
    // Met at (-0.5, -0.5): a quarter along each edge from the first corner.
    const Case cases[] = {
        {"the vertices the uvs were set for", {0, 1, 2}, {0.25f, 0.25f}},
        {"only vertices added after the uvs", {3, 4, 5}, {0, 0}},
        {"one vertex added after them", {0, 1, 5}, {0, 0}},
        {"the first corner added after them", {3, 1, 2}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = MakeRef<Mesh>("grown");
        mesh->Setvertices(kCorners);
        mesh->Setuv({{0, 0}, {1, 0}, {0, 1}});
        mesh->Setvertices(Twice(kCorners));
        mesh->Settriangles(c.triangle);
        auto go = MakeRef<GameObject>("grown");
        go->AddComponent<MeshCollider>()->SetsharedMesh(mesh);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3{-0.5f, -0.5f, -5}, Vector3::forward(), hit));
        EXPECT_EQ(hit.triangleIndex, 0);
        EXPECT_NEAR(hit.textureCoord.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(hit.textureCoord.y, c.expected.y, 1e-5f);
        Object::DestroyImmediate(go.Get());
    }
}

TEST_F(MeshListCountTest, CombiningJoinsAListOnlyWhenEveryMeshHasOneValueForEachVertex) {
    struct Case {
        const char* what;
        bool secondGrown;     // the second mesh's vertices set again, twice as many, after its lists
        bool secondHasLists;  // the second mesh's normals, colours and uvs set at all
        bool joined;
    };
    const Case cases[] = {
        {"both cover their vertices", false, true, true},
        {"the second's vertices set again after its lists", true, true, false},
        {"the second has none", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CombineInstance> parts(2);
        for (size_t i = 0; i < parts.size(); ++i) {
            auto m = MakeRef<Mesh>("part");
            m->Setvertices(kCorners);
            m->Settriangles({0, 1, 2});
            if (i == 0 || c.secondHasLists) {
                m->Setnormals(std::vector<Vector3>(3, Vector3{0, 0, -1}));
                m->Setcolors(std::vector<Color>(3, Color{1, 0, 0, 1}));
                m->Setuv({{0, 0}, {1, 0}, {0, 1}});
            }
            if (i == 1 && c.secondGrown) m->Setvertices(Twice(kCorners));
            parts[i].m_mesh = m;
            parts[i].transform = Matrix4x4::identity();
        }
        auto combined = MakeRef<Mesh>("combined");
        combined->CombineMeshes(parts, true, true);
        const size_t vertices = combined->vertices().size();
        EXPECT_EQ(vertices, c.secondGrown ? 9u : 6u);
        // Each list holds one value a vertex, or none.
        EXPECT_EQ(combined->normals().size(), c.joined ? vertices : 0u);
        EXPECT_EQ(combined->colors().size(), c.joined ? vertices : 0u);
        EXPECT_EQ(combined->uv().size(), c.joined ? vertices : 0u);
    }
}

}  // namespace
}  // namespace EngineTests
