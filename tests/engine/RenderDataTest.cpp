/*
 * Checks the data that rendering works from, without drawing a frame: mesh arrays, combined static
 * meshes, material settings, texture pixels, skinned bones and the list of active terrains. Most
 * tests bring an object into a known good state, change it or try a change that must be refused,
 * and then read it back to see what moved and what stayed. Plain data objects are built directly,
 * while tests that need a tree of game objects run on the engine fixture. Some state is shared by
 * the whole process, namely the shader registry, the count of live textures and the active
 * terrains, so tests compare against a count taken first or undo what they added.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/Material.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatchingUtility.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Texture2D.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

// The name becomes part of the test's own name, so it must be unique and use only letters, digits
// and underscores.
struct TriangleCase {
    std::string name;
    std::vector<int32_t> triangles;
    // False means the setter must throw and leave the earlier triangles in place.
    bool accepted;
};

class MeshTriangles : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(MeshTriangles, IndicesMustNameVerticesInWholeTriangles) {
    Mesh mesh("quad");
    mesh.Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // A valid list goes in first, so that a refused one can be seen to leave it untouched. The
    // check therefore has to come before anything is stored.
    mesh.Settriangles({0, 1, 2});
    if (GetParam().accepted) {
        mesh.Settriangles(GetParam().triangles);
        EXPECT_EQ(mesh.triangles(), GetParam().triangles);
    } else {
        EXPECT_THROW(mesh.Settriangles(GetParam().triangles), System::ArgumentException);
        EXPECT_EQ(mesh.triangles(), (std::vector<int32_t>{0, 1, 2}));
    }
}

// With four vertices the valid indices are 0 to 3, so 4 is the first one too high. Four indices do
// not make whole triangles. An empty list is fine and leaves the mesh without any.
INSTANTIATE_TEST_SUITE_P(Cases, MeshTriangles,
                         ::testing::Values(TriangleCase{"two_triangles", {0, 1, 2, 2, 1, 3}, true},
                                           TriangleCase{"empty", {}, true},
                                           TriangleCase{"not_whole_triangles", {0, 1, 2, 3}, false},
                                           TriangleCase{"negative_index", {0, -1, 2}, false},
                                           TriangleCase{"index_past_vertices", {0, 1, 4}, false}),
                         [](const ::testing::TestParamInfo<TriangleCase>& info) { return info.param.name; });

TEST(MeshVertices, FewerVerticesDropTrianglesThatNoLongerFit) {
    Mesh mesh;
    mesh.Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.Settriangles({1, 2, 3});
    // The same number of vertices keeps the triangles, even though a position changed, because
    // only the indices have to fit.
    mesh.Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 2, 2}});
    EXPECT_EQ(mesh.triangles(), (std::vector<int32_t>{1, 2, 3}));
    // With three vertices the highest index is 2, so the triangle that names vertex 3 can no
    // longer stand.
    mesh.Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(mesh.triangles().empty());
}

// The copying setters a per-frame refill uses: the same checks as the property setters, and a
// refill of the same size lands in the storage the mesh already has.
TEST(MeshVertices, CopyingSettersCheckLikeThePropertiesAndReuseStorage) {
    Mesh mesh("refilled");
    std::vector<Vector3> quad{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    mesh.SetVertices(quad);
    mesh.Settriangles({0, 1, 2, 2, 3, 0});
    const std::vector<Vector2> uv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.SetUVs(uv);
    // The address of the first vertex is kept to show later that the refill did not allocate anew.
    const Vector3* storage = mesh.vertices().data();
    quad[2] = {2, 2, 0};
    mesh.SetVertices(quad);
    EXPECT_EQ(mesh.vertices().data(), storage);
    EXPECT_EQ(mesh.vertices()[2], (Vector3{2, 2, 0}));
    // Six indices, two triangles: the refill keeps them, and the texture coordinates too.
    EXPECT_EQ(mesh.triangles().size(), 6U);
    EXPECT_EQ(mesh.uv(), uv);

    const std::vector<Color> threeColours(3, Color::white());
    // Each per-vertex array must be as long as the vertices, four here. Too few and too many are
    // both refused, and the refused colours leave the array empty.
    EXPECT_THROW(mesh.SetColors(threeColours), System::ArgumentException);
    EXPECT_TRUE(mesh.colors().empty());
    mesh.SetColors(std::vector<Color>(4, Color::white()));
    EXPECT_EQ(mesh.colors().size(), 4U);
    EXPECT_THROW(mesh.SetNormals(std::vector<Vector3>(5)), System::ArgumentException);
    EXPECT_THROW(mesh.SetTangents(std::vector<Vector4>(1)), System::ArgumentException);

    // The first triangle, 0, 1, 2, would still fit three vertices, but the second names vertex 3.
    // The whole list is dropped, not just the triangle that fails.
    mesh.SetVertices(std::span(quad.data(), 3));
    EXPECT_TRUE(mesh.triangles().empty());
}

// The in-place writer ends as the copying setters of as many values would: each array exactly that
// long (with normals and tangents only when asked for), storage reused at the same size, a set of
// texture coordinates wider than two dropped, triangles kept while they fit.
TEST(MeshVertices, InPlaceWritingEndsAsTheCopyingSettersWould) {
    Mesh mesh("written");
    mesh.SetVertices(std::vector<Vector3>(4));
    mesh.Settriangles({0, 1, 2, 2, 3, 0});
    // Four-part coordinates with values that are easy to tell apart, so that the check at the end
    // of the loop would show them if they survived the writing.
    mesh.SetUVs(0, std::vector<Vector4>(4, Vector4{1, 2, 3, 4}));
    mesh.SetNormals(std::vector<Vector3>(4, Vector3{0, 0, -1}));
    struct Case {
        int32_t count;
        bool normals;
        // Counts indices, not triangles: 6 stands for two of them.
        size_t triangles;
    };
    // Same size (storage reused), more, the same without normals (theirs kept), fewer (triangles
    // past the end dropped), none.
    const Case cases[] = {{4, false, 6}, {8, true, 6}, {8, false, 6}, {3, true, 0}, {0, true, 0}};
    // The rows work on one mesh, each starting from what the row before left, so their order
    // matters. The third row expects the eight normals that the second one wrote.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.normals ? " with normals" : ""));
        const Vector3* before = mesh.vertices().data();
        const size_t normalsBefore = mesh.normals().size();
        // Hands out pointers straight into the mesh's arrays, already at their new length. What is
        // written through them is in the mesh at once, with no call to finish.
        const Mesh::VertexArrays out = mesh.WriteVertexArrays(c.count, c.normals);
        if (c.count == 4) {
            EXPECT_EQ(out.vertices, before) << "the same size reuses the storage";
        }
        // Fills each array to its full length and puts the index into the values, so that the last
        // element tells whether the end was reached.
        for (int32_t i = 0; i < c.count; ++i) {
            out.vertices[i] = Vector3{static_cast<float>(i), 0, 0};
            out.uv[i] = Vector2{0.5f, static_cast<float>(i)};
            out.colors[i] = Color{0, 0, 0, static_cast<float>(i)};
            if (c.normals) {
                out.normals[i] = Vector3{0, 1, 0};
                out.tangents[i] = Vector4{1, 0, 0, -1};
            }
        }
        const auto n = static_cast<size_t>(c.count);
        ASSERT_EQ(mesh.vertices().size(), n);
        ASSERT_EQ(mesh.uv().size(), n);
        ASSERT_EQ(mesh.colors().size(), n);
        // The pointer is null when normals were not asked for, so a caller may only write through
        // it after asking.
        EXPECT_EQ(out.normals == nullptr, !c.normals);
        EXPECT_EQ(mesh.normals().size(), c.normals ? n : normalsBefore) << "normals only when asked for";
        if (c.normals) {
            EXPECT_EQ(mesh.tangents().size(), n);
        }
        if (c.count > 0) {
            EXPECT_EQ(mesh.vertices().back(), (Vector3{static_cast<float>(c.count - 1), 0, 0}));
            EXPECT_EQ(mesh.colors().back().a, static_cast<float>(c.count - 1));
        }
        // Read back as four parts, a two-part set is filled up with zeros: the first vertex gives
        // (0.5, 0, 0, 0). Had the old set stayed, it would give (1, 2, 3, 4).
        std::vector<Vector4> wide;
        mesh.GetUVs(0, wide);
        if (c.count > 0) {
            EXPECT_EQ(wide.front(), (Vector4{0.5f, 0, 0, 0})) << "the wider set is dropped";
        }
        EXPECT_EQ(mesh.triangles().size(), c.triangles);
    }
}

class StaticBatchingUtilityTest : public EngineFixture {
protected:
    // Makes a child with a filter and a renderer, and on request a mesh of one triangle. The
    // pointer returned does not own the object; the test itself holds only the root's reference.
    GameObject* Part(Transform* parent, const std::string& name, bool withMesh) {
        Ref<GameObject> go = MakeRef<GameObject>(name);
        go->transform()->SetParent(parent, false);
        auto* filter = go->AddComponent<MeshFilter>();
        if (withMesh) {
            Ref<Mesh> mesh = MakeRef<Mesh>(name);
            mesh->Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
            mesh->Settriangles({0, 2, 1});
            filter->SetsharedMesh(mesh);
        }
        go->AddComponent<MeshRenderer>();
        return go.Get();
    }
};

TEST_F(StaticBatchingUtilityTest, CombinesMeshesUnderRootIntoRootSpace) {
    Ref<GameObject> root = MakeRef<GameObject>("root");
    // The root is moved and scaled so that vertices left in world space would differ from those in
    // root space.
    root->transform()->Setposition({0, 5, 0});
    root->transform()->SetlocalScale({2, 2, 2});
    GameObject* a = Part(root->transform(), "a", true);
    a->transform()->SetlocalPosition({1, 0, 0});
    GameObject* noMesh = Part(root->transform(), "no mesh", false);
    // Hangs under the first part, not under the root, so the search has to go deeper than direct
    // children and both transforms have to be applied.
    GameObject* b = Part(a->transform(), "b", true);
    b->transform()->SetlocalRotation(Quaternion::Euler({0, 90, 0}));

    Ref<Mesh> combined = StaticBatchingUtility::Combine(root.Get());

    ASSERT_TRUE(combined);
    EXPECT_EQ(combined->name(), "Combined Mesh (root: root)");
    // Three vertices from each part with a mesh, none from the one without. The loop below relies
    // on six being there.
    ASSERT_EQ(combined->vertexCount(), 6);
    // The second part's indices are moved up by the three vertices before them: 0, 2, 1 becomes 3,
    // 5, 4.
    EXPECT_EQ(combined->triangles(), (std::vector<int32_t>{0, 2, 1, 3, 5, 4}));
    const Matrix4x4 toRoot = root->transform()->worldToLocalMatrix();
    const std::vector<Vector3> local = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // The first three vertices belong to the outer part, the rest to the nested one. For i = 1,
    // local (1, 0, 0) is (4, 5, 0) in the world and (2, 0, 0) in root space.
    for (size_t i = 0; i < 6; ++i) {
        const Transform* owner = (i < 3 ? a : b)->transform();
        const Vector3 expected = toRoot.MultiplyPoint3x4(owner->TransformPoint(local[i % 3]));
        EXPECT_NEAR(combined->vertices()[i].x, expected.x, 1e-4f) << i;
        EXPECT_NEAR(combined->vertices()[i].y, expected.y, 1e-4f) << i;
        EXPECT_NEAR(combined->vertices()[i].z, expected.z, 1e-4f) << i;
    }
    // Both filters now share the one combined mesh. Its vertices are in root space, so each
    // renderer also has to know the root's transform.
    for (GameObject* go : {a, b}) {
        auto* renderer = go->GetComponent<MeshRenderer>();
        EXPECT_TRUE(renderer->isPartOfStaticBatch()) << go->name();
        EXPECT_EQ(renderer->staticBatchRootTransform(), root->transform());
        EXPECT_EQ(go->GetComponent<MeshFilter>()->sharedMesh(), combined.Get());
    }
    EXPECT_FALSE(noMesh->GetComponent<MeshRenderer>()->isPartOfStaticBatch());

    // Batched renderers are not taken again.
    EXPECT_FALSE(StaticBatchingUtility::Combine(root.Get()));
    // A null root gives an empty result instead of raising.
    EXPECT_FALSE(StaticBatchingUtility::Combine(nullptr));
}

TEST(RendererMaterials, SharedMaterialIsTheFirstLiveOne) {
    MeshRenderer renderer;
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    Ref<Material> stone = MakeRef<Material>("stone", "Standard", std::vector<std::string>{});
    Ref<Material> wood = MakeRef<Material>("wood", "Standard", std::vector<std::string>{});
    renderer.SetsharedMaterials({stone, wood});
    EXPECT_EQ(renderer.sharedMaterial(), stone.Get());
    // Replaces the whole list, not just its first entry: two materials become one.
    renderer.SetsharedMaterial(wood);
    EXPECT_EQ(renderer.sharedMaterials().size(), 1u);
    // The test still holds a reference to the destroyed material, yet the renderer must report
    // none.
    Object::DestroyImmediate(wood);
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    // Null empties the list; it does not leave a single empty slot.
    renderer.SetsharedMaterial(nullptr);
    EXPECT_TRUE(renderer.sharedMaterials().empty());
}

// A holder of a copy of a material's settings tells from the stamp alone whether they changed:
// every setter moves it, setting what is already there need not, and no two materials (a copy, or
// one made after another was released) share one.
TEST(MaterialStamp, EverySettingsChangeMovesItAndNoTwoMaterialsShareOne) {
    struct Case {
        const char* what;
        // Gets the material under test and a second one, which the copying and blending rows read
        // from.
        std::function<void(Material&, Material& other)> change;
    };
    // Registered by name for the whole process, so it is removed again at the end of the test.
    Shader* shader = Shader::Add("Stamp/Test");
    auto tex = MakeRef<Texture2D>("t", 2, 2, std::vector<uint8_t>(16, 255));
    const Case cases[] = {
        {"shader", [&](Material& m, Material&) { m.Setshader(shader); }},
        {"float", [](Material& m, Material&) { m.SetFloat("_F", 1.0f); }},
        {"int", [](Material& m, Material&) { m.SetInt("_I", 2); }},
        {"vector",
         [](Material& m, Material&) {
             m.SetVector("_V", {1, 2, 3, 4});
         }},
        {"colour",
         [](Material& m, Material&) {
             m.Setcolor({0.5f, 0.5f, 0.5f, 1});
         }},
        {"matrix", [](Material& m, Material&) { m.SetMatrix("_M", Matrix4x4::identity()); }},
        {"buffer", [](Material& m, Material&) { m.SetBuffer("_B", nullptr); }},
        {"main texture", [&](Material& m, Material&) { m.SetmainTexture(tex); }},
        {"other texture slot", [&](Material& m, Material&) { m.SetTexture("_Mask", tex); }},
        {"main texture offset",
         [](Material& m, Material&) {
             m.SetmainTextureOffset({0.5f, 0});
         }},
        {"main texture scale",
         [](Material& m, Material&) {
             m.SetmainTextureScale({2, 2});
         }},
        {"texture offset by name",
         [](Material& m, Material&) {
             m.SetTextureOffset("_Mask", {1, 0});
         }},
        {"texture scale by name",
         [](Material& m, Material&) {
             m.SetTextureScale("_Mask", {1, 3});
         }},
        {"keywords", [](Material& m, Material&) { m.SetshaderKeywords({"A"}); }},
        {"keyword enabled", [](Material& m, Material&) { m.EnableKeyword("B"); }},
        {"keyword disabled", [](Material& m, Material&) { m.DisableKeyword("ON"); }},
        {"queue", [](Material& m, Material&) { m.SetrenderQueue(2000); }},
        {"properties copied", [](Material& m, Material& other) { m.CopyPropertiesFromMaterial(other); }},
        {"settings copied", [](Material& m, Material& other) { m.CopySettingsFrom(other); }},
        {"blended", [](Material& m, Material& other) { m.Lerp(&other, &other, 0.5f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Material m("m", "Standard", {});
        // Enabled before the stamp is read, so that the row that disables this keyword has
        // something to change.
        m.EnableKeyword("ON");
        Material other("o", "Standard", {});
        const uint64_t before = m.settingsStamp();
        k.change(m, other);
        EXPECT_NE(m.settingsStamp(), before);
        // Matters most for the rows that copy from the other material: they take its settings but
        // must not take its stamp.
        EXPECT_NE(m.settingsStamp(), other.settingsStamp());
    }
    Material m("m", "Standard", {});
    m.SetrenderQueue(2000);
    const uint64_t set = m.settingsStamp();
    m.SetrenderQueue(2000);
    m.EnableKeyword("ON");
    const uint64_t enabled = m.settingsStamp();
    // Enabling a keyword that is on and disabling one that was never on are both no change, so the
    // stamp must stay where it was.
    m.EnableKeyword("ON");
    m.DisableKeyword("OFF");
    EXPECT_NE(set, enabled);
    EXPECT_EQ(m.settingsStamp(), enabled) << "nothing changed";
    const Material copy(m);
    EXPECT_NE(copy.settingsStamp(), m.settingsStamp());
    uint64_t released = 0;
    {
        // The two materials made here and after it have the same name and settings, and the second
        // may even land at the same address. The stamp can therefore be built neither from the
        // contents nor from the address.
        const Material gone("g", "Standard", {});
        released = gone.settingsStamp();
    }
    const Material next("g", "Standard", {});
    EXPECT_NE(next.settingsStamp(), released);
    Shader::Remove("Stamp/Test");
}

struct PixelCase {
    std::string name;
    TextureFormat format;
    // The alpha expected back for the first pixel, which is written as 0x40. A format without an
    // alpha channel gives 0xFF.
    uint8_t storedAlpha;
};

class TexturePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(TexturePixels, WrittenPixelsReadBackInTheFormatsLayout) {
    Texture2D texture(2, 1, GetParam().format, false);
    EXPECT_EQ(texture.format(), GetParam().format);
    // Before anything is written, a format with alpha reads as 0 there and one without reads as
    // opaque.
    EXPECT_EQ(texture.GetPixels32()[0].a, HasAlphaChannel(GetParam().format) ? 0 : 0xFF);
    const std::vector<Color32> pixels = {{1, 2, 3, 0x40}, {4, 5, 6, 0x80}};
    texture.SetPixels32(pixels);
    // Writing changes only the pixels held in memory and marks the texture as not uploaded; Apply
    // is what brings the two together again.
    EXPECT_FALSE(texture.isUploaded());
    texture.Apply();
    EXPECT_TRUE(texture.isUploaded());
    const std::vector<Color32> read = texture.GetPixels32();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], (Color32{1, 2, 3, GetParam().storedAlpha}));
    // The packed value has red in the highest byte and alpha in the lowest. The shift drops the
    // alpha, which depends on the format, and leaves 4, 5, 6 as 0x040506.
    EXPECT_EQ(texture.GetPixelRGBA(1, 0) >> 8, 0x040506u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TexturePixels,
                         ::testing::Values(PixelCase{"argb32_keeps_alpha", TextureFormat::ARGB32, 0x40},
                                           PixelCase{"rgba32_keeps_alpha", TextureFormat::RGBA32, 0x40},
                                           PixelCase{"rgb24_is_opaque", TextureFormat::RGB24, 0xFF}),
                         [](const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

TEST(TextureBlank, WrongPixelCountAndBadFilesLeaveTheTextureAsItWas) {
    Texture2D texture(2, 2, TextureFormat::RGB24, true);
    // A 2 by 2 texture has two levels, 2 by 2 and 1 by 1.
    EXPECT_EQ(texture.mipmapCount(), 2);
    const std::vector<Color32> three(3);
    // Four pixels are needed, so three are refused.
    EXPECT_THROW(texture.SetPixels32(three), System::ArgumentException);
    const std::vector<uint8_t> notAnImage = {0xFF, 0xD8, 0xFF, 0x00};
    // Data that cannot be decoded is reported by the return value, not by an exception, and the
    // size stays as it was.
    EXPECT_FALSE(texture.LoadImage(notAnImage));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_THROW(Texture2D(-1, 1, TextureFormat::RGB24, false), System::ArgumentException);
}

TEST(TextureLiveCount, DestroyingReleasesTheTextureOnce) {
    // The count covers the whole process, so the test compares with its value at the start, not
    // with zero.
    const int64_t before = Texture2D::LiveCount();
    Ref<Texture2D> texture = MakeRef<Texture2D>(1, 1, TextureFormat::ARGB32, false);
    EXPECT_EQ(Texture2D::LiveCount(), before + 1);
    Object::DestroyImmediate(texture);
    // The reference is still held after the first call, so a second one is possible. It must not
    // lower the count again.
    Object::DestroyImmediate(texture);
    EXPECT_EQ(Texture2D::LiveCount(), before);
}

// A copied tree's skinned renderer follows the copied bones; a bone outside the tree and a dead
// bone stay as they were.
TEST_F(EngineFixture, SkinnedBonesFollowTheCopiedTree) {
    Ref<GameObject> body = Make("body");
    Ref<GameObject> arm = Make("arm");
    arm->transform()->SetParent(body->transform(), false);
    Ref<GameObject> outside = Make("outside");
    Ref<GameObject> gone = Make("gone");
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->Setbones({arm->transform(), outside->transform(), gone->transform()});
    // The dead bone reads as null but keeps its slot, so the bones after it would not shift to
    // other indices.
    Object::DestroyImmediate(gone.Get());
    EXPECT_EQ(skin->bones(), (std::vector<Transform*>{arm->transform(), outside->transform(), nullptr}));

    Ref<GameObject> copy = Object::Instantiate(body.Get());
    Transform* copiedArm = copy->transform()->Find("arm");
    ASSERT_NE(copiedArm, nullptr);
    // Only the arm has a counterpart in the copied tree, so only that slot changes. The outside
    // bone is still the original one, shared by both renderers.
    EXPECT_EQ(copy->GetComponent<SkinnedMeshRenderer>()->bones(),
              (std::vector<Transform*>{copiedArm, outside->transform(), nullptr}));
}

TEST_F(EngineFixture, ActiveTerrainsAreTheEnabledOnesOnActiveObjects) {
    Ref<GameObject> a = Make("a");
    Ref<GameObject> b = Make("b");
    Ref<GameObject> c = Make("c");
    Terrain* ta = a->AddComponent<Terrain>();
    Terrain* tb = b->AddComponent<Terrain>();
    // Disabled on an active object, while the next step leaves an enabled terrain on an inactive
    // one. Either is enough to keep it out of the list.
    c->AddComponent<Terrain>()->Setenabled(false);
    EXPECT_EQ(Terrain::activeTerrains(), (std::vector<Terrain*>{ta, tb}));
    b->SetActive(false);
    EXPECT_EQ(Terrain::activeTerrains(), (std::vector<Terrain*>{ta}));
    // The second terrain is still inactive, so with the first destroyed nothing is left.
    Object::DestroyImmediate(a.Get());
    EXPECT_TRUE(Terrain::activeTerrains().empty());
}

}  // namespace
}  // namespace EngineTests
