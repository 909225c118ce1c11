// The skinned mesh renderer from the scripts: bone lists with holes both ways, a bad element that
// leaves the bones alone, bounds and meshes, baking and blend-shape weights.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/core/Player.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace BindingTest {
namespace {

using VornicEngine::GameObject;
using VornicEngine::SkinnedMeshRenderer;

// The renderer starts with three live bones, and a mesh of three vertices is bound but not yet
// assigned to it. A test that needs the mesh has to set it first.
class SkinnedScripts : public BindingFixture {
protected:
    void SetUp() override {
        // The shared player is reset before the base set-up and once more after its teardown, so
        // objects of one test don't reach the next.
        VornicEngine::Player::Instance().Reset();
        BindingFixture::SetUp();
        go = MakeRef<GameObject>("body");
        renderer = go->AddComponent<SkinnedMeshRenderer>();
        for (const char* name : {"hip", "knee", "foot"}) bones.push_back(MakeRef<GameObject>(name));
        // The order fixes the indices used below: hip, knee and foot are 0, 1 and 2 here and keys
        // 1, 2 and 3 in the script.
        renderer->Setbones({bones[0]->transform(), bones[1]->transform(), bones[2]->transform()});
        mesh = MakeRef<VornicEngine::Mesh>("skin");
        mesh->Setvertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->Settriangles({0, 1, 2});
        SetGlobal("smr", renderer);
        SetGlobal("mesh", mesh.Get());
        SetGlobal("hip", bones[0]->transform());
        SetGlobal("foot", bones[2]->transform());
    }
    void TearDown() override {
        BindingFixture::TearDown();
        VornicEngine::Player::Instance().Reset();
    }
    Ref<GameObject> go;
    // Not owning: the component belongs to `go`, whose `Ref` has to be held as long as this
    // pointer is used.
    SkinnedMeshRenderer* renderer = nullptr;
    std::vector<Ref<GameObject>> bones;
    Ref<VornicEngine::Mesh> mesh;
};

TEST_F(SkinnedScripts, BonesWithHolesAndABadElement) {
    // Destroying the knee's object takes its transform along while the renderer's list still has
    // the entry.
    VornicEngine::Object::DestroyImmediate(bones[1].Get());
    EXPECT_EQ(Eval("(function() local b = smr:get_bones() return tostring(b[1] == hip) .. tostring(b[2]) .. "
                   "tostring(b[3] == foot) end)()"),
              "trueniltrue")
        << "a destroyed bone leaves its key empty";
    Run("smr:set_bones({hip, nil, foot})");
    // The hole keeps its place as a null entry. If it were skipped, the foot would slide to index
    // 1 and skin the wrong vertices.
    ASSERT_EQ(renderer->bones().size(), 3u);
    EXPECT_EQ(renderer->bones()[1], nullptr);
    // The first element is valid and the second is not. A size of 3 afterwards shows that the list
    // is checked before any of it is stored.
    EXPECT_NE(ErrorOf("smr:set_bones({hip, mesh})").find("Specified cast is not valid"), std::string::npos);
    EXPECT_EQ(renderer->bones().size(), 3u) << "the old bones stay";
    Run("smr:set_bones(nil)");
    EXPECT_TRUE(renderer->bones().empty());
}

TEST_F(SkinnedScripts, ValuesMeshesAndWeights) {
    // The rows run in order on one renderer and leave their values behind: the bake at the end
    // relies on the row that sets `sharedMesh`.
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"(function() smr:set_rootBone(hip) local r = smr:get_rootBone() == hip smr:set_rootBone() "
         "return tostring(r) .. tostring(smr:get_rootBone()) end)()",
         "truenil"},
        {"(function() smr:set_quality(4) return smr:get_quality() end)()", "4"},
        {"(function() smr:set_sharedMesh(mesh) return smr:get_sharedMesh() == mesh end)()", "true"},
        {"tostring(smr:get_skinnedMotionVectors()) .. tostring(smr:get_updateWhenOffscreen())", "truefalse"},
        {"rawequal(smr:get_localBounds(), smr:get_localBounds())", "false"},
        {"(function() smr:SetBlendShapeWeight(2, 0.5) "
         "return smr:GetBlendShapeWeight(2) .. smr:GetBlendShapeWeight(0) end)()",
         "0.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
    // Starts from bounds that aren't zero, so that the zeros expected after nil can only come from
    // the setter.
    renderer->SetlocalBounds(VornicEngine::Bounds({1, 1, 1}, {2, 2, 2}));
    Run("smr:set_localBounds(nil)");
    EXPECT_EQ(renderer->localBounds().extents.x, 0);
    EXPECT_EQ(renderer->localBounds().center.y, 0);
    // Set again because nil has just zeroed them. The centre of 1 then tells a refused value from
    // one read as zeros.
    renderer->SetlocalBounds(VornicEngine::Bounds({1, 1, 1}, {2, 2, 2}));
    EXPECT_FALSE(ErrorOf("smr:set_localBounds(Color.Color())").empty());
    EXPECT_EQ(renderer->localBounds().center.x, 1) << "a refused value leaves the bounds";
    // These selves are valid and only the argument is bad, so the error must not be the one for a
    // bad self.
    for (const char* bad : {"smr:GetBlendShapeWeight(-1)", "smr:SetBlendShapeWeight(-1, 1)", "smr:BakeMesh(nil)",
                            "smr:BakeMesh(hip)", "smr:set_sharedMesh(hip)"}) {
        const std::string error = ErrorOf(bad);
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(error.find("nullobj call"), std::string::npos) << bad;
    }
    auto target = MakeRef<VornicEngine::Mesh>("baked");
    SetGlobal("target", target.Get());
    Run("smr:BakeMesh(target)");
    // Three vertices, as in `mesh`, which the table above made the shared mesh.
    EXPECT_EQ(target->vertices().size(), 3u);
    // `rfind` with position 0 matches only at the start, so this asks for the message to begin
    // with that text. `hip` is a live transform and so a self of the wrong type.
    EXPECT_EQ(ErrorOf("SkinnedMeshRenderer.get_quality(hip)").rfind("nullobj call", 0), 0u);
}

}  // namespace
}  // namespace BindingTest
