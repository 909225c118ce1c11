/*
 * Checks two helpers of ECVornicHelper: one groups the renderers under a root into static batches
 * by material name, the other joins a decoded JPEG with a separate alpha plane into one texture.
 * The batching tests build small hierarchies of one-triangle meshes, record materials and world
 * positions, run the helper and compare the new hierarchy with the record. The texture tests run
 * one call per case and compare its pixels with a plain decode of the same JPEG. They also compare
 * the number of live textures before and after, which shows whether the helper leaves one behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/EncodeJpeg.h"
#include "support/EngineFixture.h"
#include "support/TestNames.h"
#include "app/logging/ECVornicHelper.h"
#include "content/NoBatchingComponent.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"

using VornicEngine::Color32;
using VornicEngine::GameObject;
using VornicEngine::Material;
using VornicEngine::Mesh;
using VornicEngine::MeshFilter;
using VornicEngine::MeshRenderer;
using VornicEngine::Quaternion;
using VornicEngine::Texture2D;
using VornicEngine::TextureFormat;
using VornicEngine::Transform;
using VornicEngine::Vector3;

namespace {

// Every mesh has three vertices and three indices, so the size of a combined mesh and the offsets
// within it tell how many members went into it and where each one starts.
Ref<Mesh> Triangle(const std::string& name) {
    Ref<Mesh> mesh = MakeRef<Mesh>(name);
    mesh->Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->Settriangles({0, 1, 2});
    return mesh;
}

// Compares with a tolerance because positions pass through rotations and a change of parent, which
// round.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// One object under the batched root: its material name ("" for none) and whether it is marked.
struct Member {
    std::string name;
    std::string material;
    bool noBatching = false;
};

// One hierarchy and what batching must make of it. Each member belongs in exactly one of the two
// lists below, or the child count of the root does not add up.
struct BatchCase {
    const char* name;
    std::vector<Member> members;
    // Batch object name -> the names of the objects it holds, in order.
    std::vector<std::pair<std::string, std::vector<std::string>>> batches;
    // Objects left directly under the root.
    std::vector<std::string> stay;
};

class StaticBatchingCases : public EngineFixture, public ::testing::WithParamInterface<BatchCase> {
protected:
    // Returns the same material object for the same name within a test. The map also keeps the
    // materials alive while the test holds plain pointers to them.
    Ref<Material> MaterialNamed(const std::string& name) {
        Ref<Material>& slot = m_materials[name];
        if (!slot) slot = MakeRef<Material>(name, "Standard", std::vector<std::string>{});
        return slot;
    }

    std::map<std::string, Ref<Material>> m_materials;
};

TEST_P(StaticBatchingCases, GroupsByMaterialName) {
    Ref<GameObject> root = MakeRef<GameObject>("root");
    std::map<std::string, GameObject*> objects;
    // What each renderer had before the call, null for one without a material; afterwards the
    // originals are compared with it.
    std::map<std::string, Material*> ownMaterial;
    for (const Member& m : GetParam().members) {
        Ref<GameObject> go = MakeRef<GameObject>(m.name);
        go->transform()->SetParent(root->transform(), true);
        go->AddComponent<MeshFilter>()->SetsharedMesh(Triangle(m.name));
        auto* renderer = go->AddComponent<MeshRenderer>();
        if (!m.material.empty()) renderer->SetsharedMaterial(MaterialNamed(m.material));
        if (m.noBatching) go->AddComponent<NoBatchingComponent>();
        objects[m.name] = go.Get();
        // Read back from the renderer, so a member without a material records whatever the
        // renderer reports by default.
        ownMaterial[m.name] = renderer->sharedMaterial();
    }

    ECVornicHelper::StaticBatching(root.Get());

    Transform* rootT = root->transform();
    // Stops the test on a wrong count, since the loops below fetch children by index.
    ASSERT_EQ(rootT->childCount(), static_cast<int32_t>(GetParam().stay.size() + GetParam().batches.size()));
    // The objects that stay keep their order; the batch objects follow them.
    for (size_t i = 0; i < GetParam().stay.size(); ++i) {
        GameObject* go = rootT->GetChild(static_cast<int32_t>(i))->gameObject();
        EXPECT_EQ(go->name(), GetParam().stay[i]);
        auto* renderer = go->GetComponent<MeshRenderer>();
        EXPECT_FALSE(renderer->isPartOfStaticBatch()) << go->name();
        // An object that stays keeps its own material as well as its place.
        EXPECT_EQ(renderer->sharedMaterial(), ownMaterial[go->name()]) << go->name();
    }
    for (size_t b = 0; b < GetParam().batches.size(); ++b) {
        const auto& [batchName, memberNames] = GetParam().batches[b];
        Transform* batch = rootT->GetChild(static_cast<int32_t>(GetParam().stay.size() + b));
        EXPECT_EQ(batch->gameObject()->name(), batchName);
        ASSERT_EQ(batch->childCount(), static_cast<int32_t>(memberNames.size())) << batchName;
        // The first member's material stands for the group: members of one batch had the same name
        // and so the same object.
        Material* shared = ownMaterial[memberNames.front()];
        const Mesh* combined = nullptr;
        for (size_t i = 0; i < memberNames.size(); ++i) {
            GameObject* go = batch->GetChild(static_cast<int32_t>(i))->gameObject();
            // Compares the objects themselves, not just their names: the originals are moved under
            // the batch and not replaced by copies.
            EXPECT_EQ(go, objects[memberNames[i]]) << batchName;
            auto* renderer = go->GetComponent<MeshRenderer>();
            EXPECT_EQ(renderer->sharedMaterial(), shared) << go->name();
            EXPECT_TRUE(renderer->isPartOfStaticBatch()) << go->name();
            EXPECT_EQ(renderer->staticBatchRootTransform(), batch) << go->name();
            const Mesh* mesh = go->GetComponent<MeshFilter>()->sharedMesh();
            // The first member sets the mesh that the others must share, so a batch holds one
            // combined mesh and not one for each member.
            if (combined == nullptr) combined = mesh;
            EXPECT_EQ(mesh, combined) << go->name();
        }
        ASSERT_NE(combined, nullptr);
        // For the first case this is 3 * 3 = 9 vertices: a, b and d.
        EXPECT_EQ(combined->vertexCount(), static_cast<int32_t>(3 * memberNames.size())) << batchName;
    }
}

// A material used once makes no batch and takes no number. In the third case grass is met between
// wood and stone but occurs once, so stone becomes Batch1 and not Batch2. The last case runs on a
// root without children.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaticBatchingCases,
    ::testing::Values(BatchCase{"three share a material and one has another",
                                {{"a", "stone"}, {"b", "stone"}, {"c", "wood"}, {"d", "stone"}},
                                {{"Batch0", {"a", "b", "d"}}},
                                {"c"}},
                      BatchCase{"marked objects and renderers without a material stay",
                                {{"a", "stone"}, {"marked", "stone", true}, {"bare", ""}, {"b", "stone"}},
                                {{"Batch0", {"a", "b"}}},
                                {"marked", "bare"}},
                      BatchCase{"groups numbered in the order their material was met, single ones not counted",
                                {{"a", "wood"}, {"b", "grass"}, {"c", "stone"}, {"d", "wood"}, {"e", "stone"}},
                                {{"Batch0", {"a", "d"}}, {"Batch1", {"c", "e"}}},
                                {"b"}},
                      BatchCase{"nothing shared makes no batch", {{"a", "wood"}, {"b", "stone"}}, {}, {"a", "b"}},
                      BatchCase{"no renderers at all", {}, {}, {}}),
    CaseName());

class StaticBatchingPlacement : public EngineFixture {};

// The members keep their world placement (a nested member leaves its parent for the batch), and
// the combined mesh, read through the batch object's placement, lies exactly where the members drew.
TEST_F(StaticBatchingPlacement, WorldPlacementKeptAndCombinedMeshInBatchSpace) {
    Ref<Material> stone = MakeRef<Material>("stone", "Standard", std::vector<std::string>{});
    Ref<GameObject> root = MakeRef<GameObject>("root");
    // The root is moved and turned on purpose: at the origin, batch space and world space would be
    // the same and a mix-up of the two would go unnoticed.
    root->transform()->Setposition({10, 0, 0});
    root->transform()->Setrotation(Quaternion::Euler({0, 45, 0}));
    // The root's own renderer cannot go under a child of itself; it stays as it is.
    root->AddComponent<MeshFilter>()->SetsharedMesh(Triangle("root"));
    root->AddComponent<MeshRenderer>()->SetsharedMaterial(stone);

    Ref<GameObject> a = MakeRef<GameObject>("a");
    a->transform()->SetParent(root->transform(), true);
    a->transform()->SetlocalPosition({1, 2, 3});
    a->transform()->SetlocalScale({2, 2, 2});
    Ref<GameObject> b = MakeRef<GameObject>("b");
    // Nested under a, whose scale of 2 turns the local offset of 1 into 2 units in the world. When
    // b leaves a, its local values have to change to keep that place.
    b->transform()->SetParent(a->transform(), true);
    b->transform()->SetlocalPosition({1, 0, 0});
    b->transform()->SetlocalRotation(Quaternion::Euler({0, 90, 0}));
    for (GameObject* go : {a.Get(), b.Get()}) {
        go->AddComponent<MeshFilter>()->SetsharedMesh(Triangle(go->name()));
        go->AddComponent<MeshRenderer>()->SetsharedMaterial(stone);
    }
    // World positions of all vertices, taken before the call because afterwards both filters refer
    // to the combined mesh. The order, a and then b, is the order expected in that mesh.
    std::vector<Vector3> drawn;
    for (GameObject* go : {a.Get(), b.Get()}) {
        for (const Vector3& v : go->GetComponent<MeshFilter>()->sharedMesh()->vertices()) {
            drawn.push_back(go->transform()->TransformPoint(v));
        }
    }
    const Vector3 aWorld = a->transform()->position();
    const Vector3 bWorld = b->transform()->position();

    ECVornicHelper::StaticBatching(root.Get());

    Transform* batch = a->transform()->parent();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->gameObject()->name(), "Batch0");
    EXPECT_EQ(batch->parent(), root->transform());
    // The batch is flat: b is now a sibling of a and no longer its child.
    EXPECT_EQ(b->transform()->parent(), batch);
    EXPECT_FALSE(root->GetComponent<MeshRenderer>()->isPartOfStaticBatch());
    ExpectNear(a->transform()->position(), aWorld);
    ExpectNear(b->transform()->position(), bWorld);

    const Mesh* combined = a->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->vertexCount(), 6);
    // The second triangle's indices 0, 1, 2 are moved up by the three vertices before it and
    // become 3, 4, 5.
    EXPECT_EQ(combined->triangles(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    for (size_t i = 0; i < drawn.size(); ++i) {
        // The vertices are stored relative to the batch object, so its transform must bring each
        // one back to where it was drawn.
        ExpectNear(batch->TransformPoint(combined->vertices()[i]), drawn[i]);
    }
    // Both offsets are 3 because a's three vertices and three indices come first.
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->staticBatchFirstVertex(), 3);
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->staticBatchFirstIndex(), 3);
}

TEST_F(StaticBatchingPlacement, NullRootIsIgnored) { EXPECT_NO_THROW(ECVornicHelper::StaticBatching(nullptr)); }

constexpr int kWidth = 4;
constexpr int kHeight = 3;

// Red rises with x, green rises with y and blue falls with x, so swapped axes or channels change
// the picture. The values run from 10 to 200 and fit a byte.
std::vector<uint8_t> SampleJpeg() {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            rgb.push_back(static_cast<uint8_t>(40 * x + 10));
            rgb.push_back(static_cast<uint8_t>(70 * y + 20));
            rgb.push_back(static_cast<uint8_t>(200 - 30 * x));
        }
    }
    return EncodeJpeg(kWidth, kHeight, rgb);
}

// Gives each pixel a different alpha: for 12 pixels the values run from 3 to 190 without wrapping,
// so a shifted or flipped plane shows.
std::vector<uint8_t> AlphaPlane(size_t length) {
    std::vector<uint8_t> alpha(length);
    for (size_t i = 0; i < length; ++i) alpha[i] = static_cast<uint8_t>(17 * i + 3);
    return alpha;
}

enum class Input { Missing, SampleJpeg, NotAnImage };

// One call of the texture helper: what is passed for each argument, and whether a texture should
// come back.
struct AlphaCase {
    const char* name;
    Input jpeg;
    // The alpha plane's length relative to the pixel count; null when `alphaMissing`.
    int alphaDelta;
    bool alphaMissing;
    bool made;
};

class GenAlphaTex : public EngineFixture, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(GenAlphaTex, AlphaPlaneOverJpegPixels) {
    const AlphaCase& c = GetParam();
    // The sample is built for the missing case too; there the call gets a null pointer instead of
    // it.
    std::vector<uint8_t> jpeg =
        c.jpeg == Input::NotAnImage ? std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0x00, 0x01} : SampleJpeg();
    // The picture has 4 * 3 = 12 pixels, so the planes are 11, 12 or 13 bytes long.
    std::vector<uint8_t> alpha = AlphaPlane(static_cast<size_t>(kWidth * kHeight + c.alphaDelta));
    const int64_t liveBefore = Texture2D::LiveCount();

    Ref<Texture2D> made = ECVornicHelper::GenAlphaTexFromJPG(c.jpeg == Input::Missing ? nullptr : &jpeg,
                                                             c.alphaMissing ? nullptr : &alpha);

    // Whatever the outcome, the decoded intermediate texture is gone; only the result lives on.
    EXPECT_EQ(Texture2D::LiveCount(), liveBefore + (c.made ? 1 : 0));
    // For a refused input the empty result and the unchanged texture count are all there is to
    // check.
    if (!c.made) {
        EXPECT_FALSE(made);
        return;
    }
    ASSERT_TRUE(made);
    EXPECT_EQ(made->format(), TextureFormat::ARGB32);
    EXPECT_EQ(made->mipmapCount(), 1);
    EXPECT_TRUE(made->isUploaded());
    ASSERT_EQ(made->width(), kWidth);
    ASSERT_EQ(made->height(), kHeight);
    // JPEG loses detail, so the colours are compared with a second decode of the same bytes and
    // not with the values that were encoded. It is decoded after the live count was checked, which
    // it would raise.
    Ref<Texture2D> reference = Texture2D::Decode("reference", jpeg);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t pixel = made->GetPixelRGBA(x, y);
            // Alpha is the lowest byte of the pixel value. The plane is read row by row with the
            // same x and y as the picture, so byte 0 belongs to pixel 0,0.
            EXPECT_EQ(pixel & 0xFFu, alpha[static_cast<size_t>(y * kWidth + x)]) << x << "," << y;
            // The shift drops the alpha byte on both sides and leaves the three colours, which
            // must come through unchanged.
            EXPECT_EQ(pixel >> 8, reference->GetPixelRGBA(x, y) >> 8) << x << "," << y;
        }
    }
}

// The plane must match the pixel count exactly: one byte more is refused just like one byte less.
INSTANTIATE_TEST_SUITE_P(Cases, GenAlphaTex,
                         ::testing::Values(AlphaCase{"plane matches the pixel count", Input::SampleJpeg, 0, false,
                                                     true},
                                           AlphaCase{"plane one byte short", Input::SampleJpeg, -1, false, false},
                                           AlphaCase{"plane one byte long", Input::SampleJpeg, 1, false, false},
                                           AlphaCase{"jpeg missing", Input::Missing, 0, false, false},
                                           AlphaCase{"plane missing", Input::SampleJpeg, 0, true, false},
                                           AlphaCase{"jpeg does not decode", Input::NotAnImage, 0, false, false}),
                         CaseName());

}  // namespace
