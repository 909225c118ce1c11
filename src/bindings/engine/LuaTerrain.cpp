// The binding of VornicEngine.Terrain: drawing distances and levels, lightmap placement, material
// settings, the active terrains, height sampling, trees, neighbours, the splat property block and
// the creation of a terrain object (the behaviour base's functions come through the class link).
#include "bindings/engine/EngineBindings.h"

#include "engine/physics/Terrain.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::ReflectionProbeBlendInfo;
using VornicEngine::Terrain;

// Fills the caller's table with the probes that light the terrain and returns the count (a
// fill-a-list reader: every element is read and checked before the engine is asked).
int32_t GetClosestReflectionProbes(const Terrain& t, CallerList<ReflectionProbeBlendInfo>& probes) {
    // The engine works directly on the list that was read from the caller's table, so the entries
    // the script passed in are still there when the call starts. Whether they are kept or replaced
    // is up to the engine call.
    t.GetClosestReflectionProbes(probes.items);
    // The fill mark is set only after the engine has returned, because the size may have changed
    // during the call. If the script passes a table with one probe and the engine leaves three in
    // the list, filled becomes 3. An empty list gives 0.
    probes.filled = probes.items.size();
    // The count returned to the script is the same number as the fill mark, narrowed from the
    // list's size to int32_t. Taking it from filled keeps the two from drifting apart.
    return static_cast<int32_t>(probes.filled);
}

// The wrapper has to fit the kind of function. Wrap takes a member of Terrain and calls it on the
// terrain the script passes. WrapSelf is for GetClosestReflectionProbes, a free function of this
// file whose first parameter is the terrain. WrapStatic is for the active-terrain readers and
// CreateTerrainGameObject, which work without a terrain object. The two active-terrain readers are
// the only get_ entries with no set_ partner, so scripts cannot assign them.
constexpr LuaFunctionEntry kTerrainFunctions[] = {
    {"get_terrainData", &Wrap<&Terrain::terrainData>},
    {"set_terrainData", &Wrap<&Terrain::SetterrainData>},
    {"get_treeDistance", &Wrap<&Terrain::treeDistance>},
    {"set_treeDistance", &Wrap<&Terrain::SettreeDistance>},
    {"get_treeBillboardDistance", &Wrap<&Terrain::treeBillboardDistance>},
    {"set_treeBillboardDistance", &Wrap<&Terrain::SettreeBillboardDistance>},
    {"get_treeCrossFadeLength", &Wrap<&Terrain::treeCrossFadeLength>},
    {"set_treeCrossFadeLength", &Wrap<&Terrain::SettreeCrossFadeLength>},
    {"get_treeMaximumFullLODCount", &Wrap<&Terrain::treeMaximumFullLODCount>},
    {"set_treeMaximumFullLODCount", &Wrap<&Terrain::SettreeMaximumFullLODCount>},
    {"get_detailObjectDistance", &Wrap<&Terrain::detailObjectDistance>},
    {"set_detailObjectDistance", &Wrap<&Terrain::SetdetailObjectDistance>},
    {"get_detailObjectDensity", &Wrap<&Terrain::detailObjectDensity>},
    {"set_detailObjectDensity", &Wrap<&Terrain::SetdetailObjectDensity>},
    {"get_heightmapPixelError", &Wrap<&Terrain::heightmapPixelError>},
    {"set_heightmapPixelError", &Wrap<&Terrain::SetheightmapPixelError>},
    {"get_heightmapMaximumLOD", &Wrap<&Terrain::heightmapMaximumLOD>},
    {"set_heightmapMaximumLOD", &Wrap<&Terrain::SetheightmapMaximumLOD>},
    {"get_basemapDistance", &Wrap<&Terrain::basemapDistance>},
    {"set_basemapDistance", &Wrap<&Terrain::SetbasemapDistance>},
    {"get_lightmapIndex", &Wrap<&Terrain::lightmapIndex>},
    {"set_lightmapIndex", &Wrap<&Terrain::SetlightmapIndex>},
    {"get_realtimeLightmapIndex", &Wrap<&Terrain::realtimeLightmapIndex>},
    {"set_realtimeLightmapIndex", &Wrap<&Terrain::SetrealtimeLightmapIndex>},
    {"get_lightmapScaleOffset", &Wrap<&Terrain::lightmapScaleOffset>},
    {"set_lightmapScaleOffset", &Wrap<&Terrain::SetlightmapScaleOffset>},
    {"get_realtimeLightmapScaleOffset", &Wrap<&Terrain::realtimeLightmapScaleOffset>},
    {"set_realtimeLightmapScaleOffset", &Wrap<&Terrain::SetrealtimeLightmapScaleOffset>},
    {"get_castShadows", &Wrap<&Terrain::castShadows>},
    {"set_castShadows", &Wrap<&Terrain::SetcastShadows>},
    {"get_reflectionProbeUsage", &Wrap<&Terrain::reflectionProbeUsage>},
    {"set_reflectionProbeUsage", &Wrap<&Terrain::SetreflectionProbeUsage>},
    {"get_materialType", &Wrap<&Terrain::materialType>},
    {"set_materialType", &Wrap<&Terrain::SetmaterialType>},
    {"get_materialTemplate", &Wrap<&Terrain::materialTemplate>},
    {"set_materialTemplate", &Wrap<&Terrain::SetmaterialTemplate>},
    {"get_legacySpecular", &Wrap<&Terrain::legacySpecular>},
    {"set_legacySpecular", &Wrap<&Terrain::SetlegacySpecular>},
    {"get_legacyShininess", &Wrap<&Terrain::legacyShininess>},
    {"set_legacyShininess", &Wrap<&Terrain::SetlegacyShininess>},
    {"get_drawHeightmap", &Wrap<&Terrain::drawHeightmap>},
    {"set_drawHeightmap", &Wrap<&Terrain::SetdrawHeightmap>},
    {"get_drawTreesAndFoliage", &Wrap<&Terrain::drawTreesAndFoliage>},
    {"set_drawTreesAndFoliage", &Wrap<&Terrain::SetdrawTreesAndFoliage>},
    {"get_treeLODBiasMultiplier", &Wrap<&Terrain::treeLODBiasMultiplier>},
    {"set_treeLODBiasMultiplier", &Wrap<&Terrain::SettreeLODBiasMultiplier>},
    {"get_collectDetailPatches", &Wrap<&Terrain::collectDetailPatches>},
    {"set_collectDetailPatches", &Wrap<&Terrain::SetcollectDetailPatches>},
    {"get_editorRenderFlags", &Wrap<&Terrain::editorRenderFlags>},
    {"set_editorRenderFlags", &Wrap<&Terrain::SeteditorRenderFlags>},
    {"get_activeTerrain", &WrapStatic<&Terrain::activeTerrain>},
    {"get_activeTerrains", &WrapStatic<&Terrain::activeTerrains>},
    {"GetClosestReflectionProbes", &WrapSelf<&GetClosestReflectionProbes>},
    {"SampleHeight", &Wrap<&Terrain::SampleHeight>},
    {"ApplyDelayedHeightmapModification", &Wrap<&Terrain::ApplyDelayedHeightmapModification>},
    {"AddTreeInstance", &Wrap<&Terrain::AddTreeInstance>},
    {"SetNeighbors", &Wrap<&Terrain::SetNeighbors>},
    {"GetPosition", &Wrap<&Terrain::GetPosition>},
    {"Flush", &Wrap<&Terrain::Flush>},
    {"SetSplatMaterialPropertyBlock", &Wrap<&Terrain::SetSplatMaterialPropertyBlock>},
    {"GetSplatMaterialPropertyBlock", &Wrap<&Terrain::GetSplatMaterialPropertyBlock>},
    {"CreateTerrainGameObject", &WrapStatic<&Terrain::CreateTerrainGameObject>},
};

}  // namespace

// The binding is built on the first call and shared afterwards. It is returned as const, so
// callers can read it but not add functions to it; new ones belong in kTerrainFunctions.
const LuaClassBinding& LuaTerrain::Binding() {
    // Terrain brings its own StaticType, and its address is passed rather than its result, so the
    // type is asked for only when the function is called. The empty braces hold the metamethod
    // place and cannot be dropped while the no-argument-call mode follows them.
    static const LuaClassBinding s_binding{
        &Terrain::StaticType, "VornicEngine.Terrain", kTerrainFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
