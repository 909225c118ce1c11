// Renderers, mesh renderers, mesh filters and particle renderers: exact against derived self tests,
// material lists with holes and null slots, objects set to nil or refused, matrices and bounds as new
// copies, numbers narrowed, the particle meshes as a caller array the engine fills.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/render/Cubemap.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

// One row of the table, run by the single parameterised test below. The tests that must destroy
// something halfway through are written out separately after the table, since an expression alone
// can't do that from C++.
struct RendererCase {
    // Used as the test's name suffix by the lambda after the table, so it must be unique there and
    // hold letters and digits only.
    const char* name;
    // One Lua expression, evaluated after SetUp. Where a refusal is expected, the function and its
    // self are passed to pcall apart, as in pcall(mr.set_material, mr, cube), so the error becomes
    // a value and the script can go on to look at what the renderer kept.
    const char* expression;
    // Often several results joined without a separator, so read it beside the script. "01" in
    // CastShadowsOffAndOn is code 0 after false, then code 1 after a set with 1. "10 8" in
    // RealtimeScaleOffsetApart is x = 1 and w = 0 of the untouched lightmap value, then w = 8 of
    // the realtime one.
    const char* expected;
};

// Serves both the parameterised test and the plain TEST_F ones at the end. Those have no
// parameter, so neither SetUp nor a helper added here may call GetParam.
class RendererBinding : public BindingFixture, public ::testing::WithParamInterface<RendererCase> {
protected:
    // Runs anew for every row and every plain test, so each starts with renderers that no earlier
    // script has changed. Cases rely on this: RealtimeScaleOffsetApart reads a lightmap value it
    // has not set.
    void SetUp() override {
        BindingFixture::SetUp();
        go = MakeRef<GameObject>("crate");
        // The renderer and the filter share one object, yet neither may stand in for the other:
        // FilterIsNoRenderer and FilterFailsTheRenderer expect "nullobj call" in both directions.
        SetGlobal("mr", go->AddComponent<MeshRenderer>());
        SetGlobal("mf", go->AddComponent<MeshFilter>());
        other = MakeRef<GameObject>("cloth");
        // Derived from the base renderer but not from MeshRenderer. Renderer.get_enabled therefore
        // accepts it, while MeshRenderer.get_additionalVertexStreams refuses it; the particle
        // renderer on the next line behaves the same way.
        SetGlobal("smr", other->AddComponent<SkinnedMeshRenderer>());
        // The mesh cases pin down the count GetMeshes returns: the smaller of the table's length
        // and the meshes held. With three held, a table of four gives 3 and a table of one gives
        // 1; an empty or nil table gives 0. The table's entries stay as the caller wrote them.
        SetGlobal("psr", other->AddComponent<ParticleSystemRenderer>());
        // Has two parts to play: refused as the self of a renderer function, accepted as the probe
        // anchor in ProbeObjects.
        SetGlobal("tr", go->transform());
        // The game object itself rather than a component, because ProbeObjects passes it to
        // set_lightProbeProxyVolumeOverride.
        SetGlobal("crate", go.Get());
        gone = MakeRef<GameObject>("gone");
        // Handed to the script before the next line destroys it, so the global refers to a
        // renderer that was alive when it was set. DestroyedFailsTheBase then expects the same
        // "nullobj call" as for a component of the wrong class.
        SetGlobal("dead", gone->AddComponent<MeshRenderer>());
        // Destroys the component alone; its game object lives on in the fixture.
        Object::DestroyImmediate(gone->GetComponent<MeshRenderer>());
        // The order fixes the indices used from C++: mats[0] is m1, mats[1] is m2 and mats[2] is
        // m3.
        for (const char* name : {"m1", "m2", "m3"}) {
            mats.push_back(MakeRef<Material>(Shader::Find("Standard")));
            // Object name and Lua global are kept equal so that a result can be read straight off:
            // names() prints "m1,-,m3", and the renderer's own copy of m1 calls itself "m1
            // (Instance)".
            mats.back()->Setname(name);
            SetGlobal(name, mats.back().Get());
        }
        // In the same order as the materials, so meshes[0] is mesh1. The name goes in through the
        // constructor, and FilterMeshes sees it again in the filter's own copy as "mesh1
        // Instance", without the brackets a material copy has.
        for (const char* name : {"mesh1", "mesh2", "mesh3"}) {
            meshes.push_back(MakeRef<Mesh>(name));
            SetGlobal(name, meshes.back().Get());
        }
        // A texture where a material is due. MaterialOfATexture expects the refusal and m1 still
        // in place. BadElementStopsTheList passes {m3, cube} and still finds m1,m2, so a good
        // element ahead of the bad one must not be stored either.
        cube = MakeRef<Cubemap>("sky", 16);
        SetGlobal("cube", cube.Get());
        // keys lists the indices that are really present, sorted because pairs promises no order:
        // a list with an empty middle gives "1,3". The length operator can't be relied on for a
        // table with holes, which is also why names takes its length as an argument and prints '-'
        // for a missing entry.
        Run("function err(f, ...) return select(2, pcall(f, ...)) end "
            "function keys(t) local k = {} for i in pairs(t) do k[#k + 1] = i end table.sort(k) "
            "return table.concat(k, ',') end "
            "function names(t, n) local o = {} for i = 1, n do o[i] = t[i] and t[i]:get_name() or '-' end "
            "return table.concat(o, ',') end");
    }
    // Held by the fixture so that the objects outlast SetUp. gone is still needed after its
    // renderer has been destroyed, as the owner of that component.
    Ref<GameObject> go, other, gone;
    // Indexed directly by DestroyedMaterialLeavesAHole, so adding or reordering names in SetUp
    // changes which material that test destroys.
    std::vector<Ref<Material>> mats;
    // DestroyedMeshReadsNil takes the first entry and counts on it being mesh1.
    std::vector<Ref<Mesh>> meshes;
    Ref<Cubemap> cube;
};

// The log text is added to the message only when the comparison fails, which helps when a script
// broke off before giving a result.
TEST_P(RendererBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// StretchNarrowed prints 0.1 with 17 digits after it has been a float, hence 0.10000000149011612;
// 1e300 is beyond the float range and becomes inf. VertexStreams clears every bit with -1, then
// enables 1 + 4 = 5. Mask 1 is fully on, mask 3 is 1 + 2 and lacks the 2, so it answers false, and
// mask 7 returns the enabled part, 5. SetMeshes_2 without a count sets none, with count 1 it sets
// one of the two, and a count of 2 for a single mesh is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererBinding,
    ::testing::Values(
        // Exact against derived: the base's functions take every renderer, a subclass's only its own.
        RendererCase{"BaseTakesEveryRenderer",
                     "tostring(Renderer.get_enabled(mr)) .. tostring(Renderer.get_enabled(smr)) .. "
                     "tostring(Renderer.get_enabled(psr))",
                     "truetruetrue"},
        RendererCase{"SkinnedFailsTheMeshRenderers", "err(MeshRenderer.get_additionalVertexStreams, smr):sub(1, 12)",
                     "nullobj call"},
        RendererCase{"ParticleFailsTheMeshRenderers", "err(MeshRenderer.get_additionalVertexStreams, psr):sub(1, 12)",
                     "nullobj call"},
        RendererCase{"MeshRendererFailsTheParticles", "err(ParticleSystemRenderer.get_lengthScale, mr):sub(1, 12)",
                     "nullobj call"},
        RendererCase{"TransformFailsTheBase", "err(Renderer.get_enabled, tr):sub(1, 12)", "nullobj call"},
        RendererCase{"DestroyedFailsTheBase", "err(Renderer.set_enabled, dead, false):sub(1, 12)", "nullobj call"},
        RendererCase{"FilterIsNoRenderer", "err(Renderer.get_enabled, mf):sub(1, 12)", "nullobj call"},
        RendererCase{"ThroughTheSubclassTable",
                     "(function() smr:set_sortingOrder(7) return smr:get_sortingOrder() end)()", "7"},
        // Materials: nil passes null, another class is the error pair and the old one stays.
        RendererCase{"SharedMaterialNil",
                     "(function() mr:set_sharedMaterial(m1) mr:set_sharedMaterial(nil) "
                     "return tostring(mr:get_sharedMaterial()) end)()",
                     "nil"},
        RendererCase{"MaterialOfATexture",
                     "(function() mr:set_sharedMaterial(m1) local ok = pcall(mr.set_material, mr, cube) "
                     "return tostring(ok) .. mr:get_sharedMaterial():get_name() end)()",
                     "falsem1"},
        RendererCase{"OwnMaterialIsACopy",
                     "(function() mr:set_sharedMaterial(m1) local own = mr:get_material() "
                     "return own:get_name() .. ' ' .. tostring(own == m1) .. ' ' .. "
                     "tostring(mr:get_material() == own) end)()",
                     "m1 (Instance) false true"},
        RendererCase{"SetOwnMaterialIsKept",
                     "(function() mr:set_material(m2) return tostring(mr:get_material() == m2) end)()", "true"},
        // Material lists: a hole for a null or destroyed slot, nil within the length a null entry.
        RendererCase{"ListWithANilMiddle",
                     "(function() mr:set_sharedMaterials({m1, nil, m3}) local t = mr:get_sharedMaterials() "
                     "return keys(t) .. ' ' .. names(t, 3) end)()",
                     "1,3 m1,-,m3"},
        RendererCase{"ListFromNilAndEmpty",
                     "(function() mr:set_sharedMaterials({m1}) mr:set_sharedMaterials(nil) local a = "
                     "keys(mr:get_sharedMaterials()) mr:set_sharedMaterials({m1}) mr:set_sharedMaterials({}) "
                     "return '[' .. a .. '][' .. keys(mr:get_sharedMaterials()) .. ']' end)()",
                     "[][]"},
        RendererCase{"BadElementStopsTheList",
                     "(function() mr:set_sharedMaterials({m1, m2}) local ok = pcall(mr.set_materials, mr, "
                     "{m3, cube}) return tostring(ok) .. ' ' .. names(mr:get_sharedMaterials(), 2) end)()",
                     "false m1,m2"},
        RendererCase{"OwnListRoundTripWithAnEmptySlot",
                     "(function() mr:set_materials({m1, nil, m2}) local t = mr:get_materials() "
                     "return keys(t) .. ' ' .. tostring(t[1] == m1) .. tostring(t[3] == m2) end)()",
                     "1,3 truetrue"},
        // Values: new copies at every read; vectors without w; codes kept as given.
        RendererCase{"MatricesAreNewCopies",
                     "(function() local a, b = mr:get_localToWorldMatrix(), mr:get_localToWorldMatrix() "
                     "return tostring(rawequal(a, b)) .. type(a) end)()",
                     "falseuserdata"},
        RendererCase{"BoundsAreNewCopies",
                     "(function() local a, b = mr:get_bounds(), mr:get_bounds() return tostring(rawequal(a, b)) end)()",
                     "false"},
        RendererCase{"ScaleOffsetWithoutW",
                     "(function() mr:set_lightmapScaleOffset({x = 2, y = 3, z = 4}) local v = "
                     "mr:get_lightmapScaleOffset() return v.x .. v.y .. v.z .. v.w end)()",
                     "2340"},
        RendererCase{"RealtimeScaleOffsetApart",
                     "(function() mr:set_realtimeLightmapScaleOffset({x = 5, y = 6, z = 7, w = 8}) local v = "
                     "mr:get_lightmapScaleOffset() return v.x .. v.w .. ' ' .. mr:get_realtimeLightmapScaleOffset().w "
                     "end)()",
                     "10 8"},
        RendererCase{"ShadowCodeOutOfRangeKept",
                     "(function() mr:set_shadowCastingMode(42) return mr:get_shadowCastingMode() .. "
                     "tostring(mr:get_castShadows()) end)()",
                     "42true"},
        RendererCase{"CastShadowsOffAndOn",
                     "(function() mr:set_castShadows(false) local a = mr:get_shadowCastingMode() "
                     "mr:set_castShadows(1) return a .. mr:get_shadowCastingMode() end)()",
                     "01"},
        RendererCase{"ProbeUsageAndItsOlderForm",
                     "(function() mr:set_useLightProbes(false) local a = mr:get_lightProbeUsage() "
                     "mr:set_lightProbeUsage(2) return a .. tostring(mr:get_useLightProbes()) end)()",
                     "0true"},
        RendererCase{"AMissingIntegerIsZero",
                     "(function() mr:set_lightmapIndex(5) mr:set_lightmapIndex() return mr:get_lightmapIndex() end)()",
                     "0"},
        RendererCase{"NonNumberIndexIsZero",
                     "(function() mr:set_realtimeLightmapIndex('x') return mr:get_realtimeLightmapIndex() end)()", "0"},
        RendererCase{"ProbeObjects",
                     "(function() mr:set_probeAnchor(tr) mr:set_lightProbeProxyVolumeOverride(crate) "
                     "local a = tostring(mr:get_probeAnchor() == tr) mr:set_probeAnchor() "
                     "return a .. tostring(mr:get_probeAnchor()) .. tostring(pcall(mr.set_probeAnchor, mr, m1)) end)()",
                     "truenilfalse"},
        RendererCase{"SortingLayer",
                     "(function() mr:set_sortingLayerID(3) local a = '[' .. mr:get_sortingLayerName() .. ']' "
                     "mr:set_sortingLayerName('Anything') return a .. mr:get_sortingLayerName() .. "
                     "mr:get_sortingLayerID() end)()",
                     "[]Default0"},
        RendererCase{"StaticBatchAndVisibility",
                     "tostring(mr:get_isPartOfStaticBatch()) .. tostring(mr:get_isVisible())", "falsefalse"},
        // Mesh renderer and mesh filter.
        RendererCase{"ExtraStreamsNilAndRefused",
                     "(function() mr:set_additionalVertexStreams(mesh1) local a = mr:get_additionalVertexStreams() "
                     "== mesh1 local ok1 = pcall(mr.set_additionalVertexStreams, mr, m1) "
                     "local ok2 = pcall(mr.set_additionalVertexStreams, mr, 3) "
                     "local kept = mr:get_additionalVertexStreams() == mesh1 mr:set_additionalVertexStreams() "
                     "return tostring(a) .. tostring(ok1) .. tostring(ok2) .. tostring(kept) .. "
                     "tostring(mr:get_additionalVertexStreams()) end)()",
                     "truefalsefalsetruenil"},
        RendererCase{"FilterMeshes",
                     "(function() mf:set_sharedMesh(mesh1) local own = mf:get_mesh() local a = own:get_name() "
                     "mf:set_mesh(mesh2) local b = tostring(mf:get_sharedMesh() == mesh2) mf:set_sharedMesh(nil) "
                     "return a .. ' ' .. b .. tostring(mf:get_mesh()) end)()",
                     "mesh1 Instance truenil"},
        RendererCase{"FilterFailsTheRenderer", "err(MeshFilter.get_mesh, mr):sub(1, 12)", "nullobj call"},
        // Particle renderer.
        RendererCase{"DrawModeTable",
                     "(function() psr:set_renderMode(ParticleSystemRenderMode.Mesh) "
                     "return psr:get_renderMode() end)()",
                     "4"},
        RendererCase{"StretchNarrowed",
                     "(function() psr:set_lengthScale(0.1) return string.format('%.17g', "
                     "psr:get_lengthScale()) end)()",
                     "0.10000000149011612"},
        RendererCase{"HugeToInfinity",
                     "(function() psr:set_maxParticleSize(1e300) return psr:get_maxParticleSize() "
                     "end)()",
                     "inf"},
        RendererCase{"PivotWithoutZ",
                     "(function() psr:set_pivot({x = 1, y = 2}) local p = psr:get_pivot() return p.x .. p.y .. p.z "
                     "end)()",
                     "120"},
        RendererCase{"PivotNotATable", "(pcall(psr.set_pivot, psr, 5))", "false"},
        // The caller's table sizes the engine's list and is left as it was; the count comes back.
        RendererCase{"MeshesLeaveTheCallersTable",
                     "(function() psr:SetMeshes({mesh1, mesh2, mesh3}) local t = {mesh3, mesh3, mesh1, mesh1} "
                     "local n = psr:GetMeshes(t) return n .. ' ' .. names(t, 4) .. ' ' .. psr:get_meshCount() end)()",
                     "3 mesh3,mesh3,mesh1,mesh1 3"},
        RendererCase{"MeshesShorterTable",
                     "(function() psr:SetMeshes({mesh1, mesh2, mesh3}) local t = {mesh3} "
                     "return psr:GetMeshes(t) .. names(t, 1) end)()",
                     "1mesh3"},
        RendererCase{"MeshesNilTable", "(function() psr:SetMeshes({mesh1}) return psr:GetMeshes(nil) end)()", "0"},
        RendererCase{"MeshesEmptyTable",
                     "(function() psr:SetMeshes({mesh1}) local t = {} return psr:GetMeshes(t) .. keys(t) end)()", "0"},
        RendererCase{"MeshesBadElement",
                     "(function() psr:SetMeshes({mesh1}) local ok = pcall(psr.GetMeshes, psr, {m1}) "
                     "local ok2 = pcall(psr.SetMeshes, psr, {mesh2, m1}) return tostring(ok) .. tostring(ok2) .. "
                     "psr:get_mesh():get_name() end)()",
                     "falsefalsemesh1"},
        RendererCase{"SetMeshesWithoutACount",
                     "(function() psr:SetMeshes_2({mesh1, mesh2}) local a = psr:get_meshCount() "
                     "psr:SetMeshes_2({mesh1, mesh2}, 1) return a .. psr:get_meshCount() end)()",
                     "01"},
        RendererCase{"SetMeshesCountTooLarge", "(pcall(psr.SetMeshes_2, psr, {mesh1}, 2))", "false"},
        RendererCase{"ParticleMeshAndTrailRefused",
                     "(function() psr:set_mesh(mesh1) psr:set_trailMaterial(m1) local a = pcall(psr.set_mesh, psr, m1) "
                     "local b = pcall(psr.set_trailMaterial, psr, mesh1) return tostring(a) .. tostring(b) .. "
                     "psr:get_mesh():get_name() .. psr:get_trailMaterial():get_name() end)()",
                     "falsefalsemesh1m1"},
        RendererCase{"VertexStreams",
                     "(function() psr:DisableVertexStreams(-1) psr:EnableVertexStreams(1 + 4) "
                     "return tostring(psr:AreVertexStreamsEnabled(1)) .. tostring(psr:AreVertexStreamsEnabled(3)) .. "
                     "psr:GetEnabledVertexStreams(7) end)()",
                     "truefalse5"}),
    [](const auto& info) { return info.param.name; });

// A destroyed mesh reads as nil from every getter that hands one out.
TEST_F(RendererBinding, DestroyedMeshReadsNil) {
    // Puts mesh1 in three different holders at once. The particle renderer also gets mesh2, so
    // that its list has a living entry behind the one about to be destroyed.
    Run("mr:set_additionalVertexStreams(mesh1) mf:set_sharedMesh(mesh1) psr:SetMeshes({mesh1, mesh2})");
    // This is mesh1. Its slot in the particle renderer's list is not removed, as the count of 2
    // further down shows.
    Object::DestroyImmediate(meshes[0].Get());
    // Each nil is turned into text before joining, since Lua can't concatenate nil. The particle
    // renderer answers nil for its first mesh and doesn't move on to mesh2.
    EXPECT_EQ(Eval("tostring(mr:get_additionalVertexStreams()) .. tostring(mf:get_sharedMesh()) .. "
                   "tostring(psr:get_mesh())"),
              "nilnilnil");
    // The caller's table is left as it was: the count alone tells how many the renderer holds.
    EXPECT_EQ(Eval("(function() local t = {mesh3, mesh3} local n = psr:GetMeshes(t) "
                   "return n .. ' ' .. keys(t) .. tostring(rawequal(t[1], mesh3)) end)()"),
              "2 1,2true");
}

// A destroyed material in the engine's list leaves a hole in the result.
TEST_F(RendererBinding, DestroyedMaterialLeavesAHole) {
    // Three entries, so that the destroyed one lies between two living ones and a closed gap would
    // be noticed.
    Run("mr:set_sharedMaterials({m1, m2, m3})");
    // This is m2, the middle entry. It is destroyed from C++ after the script has stored the list,
    // so the hole arises when the list is read and not when it is set.
    Object::DestroyImmediate(mats[1].Get());
    // m3 must stay at index 3. Had the list been packed, the keys would read "1,2", and a script
    // that matches materials by position would get the wrong one.
    EXPECT_EQ(Eval("keys(mr:get_sharedMaterials())"), "1,3");
}

}  // namespace
}  // namespace BindingTest
