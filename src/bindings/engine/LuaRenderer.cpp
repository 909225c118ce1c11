// The binding of VornicEngine.Renderer.
#include "bindings/engine/EngineBindings.h"

#include "engine/render/Renderer.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Renderer;

// Scripts see properties as pairs of functions: get_enabled reads through enabled and set_enabled
// writes through Setenabled, and the other setters follow the same spelling. Five properties have
// no setter entry and so are read-only from this table: isPartOfStaticBatch, the two matrices,
// bounds and isVisible. The material and sharedMaterial families go to separate engine members, as
// do castShadows and shadowCastingMode, so an entry must not be pointed at its neighbour as if
// they were one. The targets are plain members, which is why no adapter functions stand above the
// table.
constexpr LuaFunctionEntry kRendererFunctions[] = {
    {"get_isPartOfStaticBatch", &Wrap<&Renderer::isPartOfStaticBatch>},
    {"get_worldToLocalMatrix", &Wrap<&Renderer::worldToLocalMatrix>},
    {"get_localToWorldMatrix", &Wrap<&Renderer::localToWorldMatrix>},
    {"get_enabled", &Wrap<&Renderer::enabled>},
    {"set_enabled", &Wrap<&Renderer::Setenabled>},
    {"get_shadowCastingMode", &Wrap<&Renderer::shadowCastingMode>},
    {"set_shadowCastingMode", &Wrap<&Renderer::SetshadowCastingMode>},
    {"get_castShadows", &Wrap<&Renderer::castShadows>},
    {"set_castShadows", &Wrap<&Renderer::SetcastShadows>},
    {"get_receiveShadows", &Wrap<&Renderer::receiveShadows>},
    {"set_receiveShadows", &Wrap<&Renderer::SetreceiveShadows>},
    {"get_material", &Wrap<&Renderer::material>},
    {"set_material", &Wrap<&Renderer::Setmaterial>},
    {"get_sharedMaterial", &Wrap<&Renderer::sharedMaterial>},
    {"set_sharedMaterial", &Wrap<&Renderer::SetsharedMaterial>},
    {"get_materials", &Wrap<&Renderer::materials>},
    {"set_materials", &Wrap<&Renderer::Setmaterials>},
    {"get_sharedMaterials", &Wrap<&Renderer::sharedMaterials>},
    {"set_sharedMaterials", &Wrap<&Renderer::SetsharedMaterials>},
    {"get_bounds", &Wrap<&Renderer::bounds>},
    {"get_lightmapIndex", &Wrap<&Renderer::lightmapIndex>},
    {"set_lightmapIndex", &Wrap<&Renderer::SetlightmapIndex>},
    {"get_realtimeLightmapIndex", &Wrap<&Renderer::realtimeLightmapIndex>},
    {"set_realtimeLightmapIndex", &Wrap<&Renderer::SetrealtimeLightmapIndex>},
    {"get_lightmapScaleOffset", &Wrap<&Renderer::lightmapScaleOffset>},
    {"set_lightmapScaleOffset", &Wrap<&Renderer::SetlightmapScaleOffset>},
    {"get_motionVectorGenerationMode", &Wrap<&Renderer::motionVectorGenerationMode>},
    {"set_motionVectorGenerationMode", &Wrap<&Renderer::SetmotionVectorGenerationMode>},
    {"get_realtimeLightmapScaleOffset", &Wrap<&Renderer::realtimeLightmapScaleOffset>},
    {"set_realtimeLightmapScaleOffset", &Wrap<&Renderer::SetrealtimeLightmapScaleOffset>},
    {"get_isVisible", &Wrap<&Renderer::isVisible>},
    {"get_useLightProbes", &Wrap<&Renderer::useLightProbes>},
    {"set_useLightProbes", &Wrap<&Renderer::SetuseLightProbes>},
    {"get_lightProbeUsage", &Wrap<&Renderer::lightProbeUsage>},
    {"set_lightProbeUsage", &Wrap<&Renderer::SetlightProbeUsage>},
    {"get_lightProbeProxyVolumeOverride", &Wrap<&Renderer::lightProbeProxyVolumeOverride>},
    {"set_lightProbeProxyVolumeOverride", &Wrap<&Renderer::SetlightProbeProxyVolumeOverride>},
    {"get_probeAnchor", &Wrap<&Renderer::probeAnchor>},
    {"set_probeAnchor", &Wrap<&Renderer::SetprobeAnchor>},
    {"get_reflectionProbeUsage", &Wrap<&Renderer::reflectionProbeUsage>},
    {"set_reflectionProbeUsage", &Wrap<&Renderer::SetreflectionProbeUsage>},
    {"get_sortingLayerName", &Wrap<&Renderer::sortingLayerName>},
    {"set_sortingLayerName", &Wrap<&Renderer::SetsortingLayerName>},
    {"get_sortingLayerID", &Wrap<&Renderer::sortingLayerID>},
    {"set_sortingLayerID", &Wrap<&Renderer::SetsortingLayerID>},
    {"get_sortingOrder", &Wrap<&Renderer::sortingOrder>},
    {"set_sortingOrder", &Wrap<&Renderer::SetsortingOrder>},
};

}  // namespace

// The table above has internal linkage, so this accessor is how code outside the file reaches it.
// Repeated calls return the same object.
const LuaClassBinding& LuaRenderer::Binding() {
    // A function-local static is initialised once, even when several threads arrive together, and
    // the type function is stored by address. The fourth field, the metamethods, is left empty so
    // that the fifth can be given; dropping the braces would shift the argument-error setting into
    // the wrong place.
    static const LuaClassBinding s_binding{
        &Renderer::StaticType, "VornicEngine.Renderer", kRendererFunctions, {}, NoArgumentCall::LookupArgumentError};
    // Callers get a reference to the static and do not own it; it must not be turned into a local
    // object.
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
