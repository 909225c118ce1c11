// The binding of VornicEngine.ReflectionProbe: box, capture, effect and refresh settings, textures,
// rendering on demand and the cube-map blend.
#include "bindings/engine/EngineBindings.h"

#include "engine/render/ReflectionProbe.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::ReflectionProbe;
using VornicEngine::RenderTexture;

// Rows with Wrap act on a probe passed by the script, while WrapStatic marks those that need none:
// the two baked cube-map resolution limits and BlendCubemap. bounds, texture and the two limits
// have no set_ row, so scripts can only read them. RenderProbe takes the target texture and
// RenderProbe_2 takes nothing; both return an int32_t. IsFinishedRendering is a separate call, so
// a script can start a render and ask about it later. Pick is needed only for RenderProbe, whose
// name alone would not tell the compiler which overload is meant.
constexpr LuaFunctionEntry kReflectionProbeFunctions[] = {
    {"get_hdr", &Wrap<&ReflectionProbe::hdr>},
    {"set_hdr", &Wrap<&ReflectionProbe::Sethdr>},
    {"get_size", &Wrap<&ReflectionProbe::size>},
    {"set_size", &Wrap<&ReflectionProbe::Setsize>},
    {"get_center", &Wrap<&ReflectionProbe::center>},
    {"set_center", &Wrap<&ReflectionProbe::Setcenter>},
    {"get_nearClipPlane", &Wrap<&ReflectionProbe::nearClipPlane>},
    {"set_nearClipPlane", &Wrap<&ReflectionProbe::SetnearClipPlane>},
    {"get_farClipPlane", &Wrap<&ReflectionProbe::farClipPlane>},
    {"set_farClipPlane", &Wrap<&ReflectionProbe::SetfarClipPlane>},
    {"get_shadowDistance", &Wrap<&ReflectionProbe::shadowDistance>},
    {"set_shadowDistance", &Wrap<&ReflectionProbe::SetshadowDistance>},
    {"get_resolution", &Wrap<&ReflectionProbe::resolution>},
    {"set_resolution", &Wrap<&ReflectionProbe::Setresolution>},
    {"get_cullingMask", &Wrap<&ReflectionProbe::cullingMask>},
    {"set_cullingMask", &Wrap<&ReflectionProbe::SetcullingMask>},
    {"get_clearFlags", &Wrap<&ReflectionProbe::clearFlags>},
    {"set_clearFlags", &Wrap<&ReflectionProbe::SetclearFlags>},
    {"get_backgroundColor", &Wrap<&ReflectionProbe::backgroundColor>},
    {"set_backgroundColor", &Wrap<&ReflectionProbe::SetbackgroundColor>},
    {"get_intensity", &Wrap<&ReflectionProbe::intensity>},
    {"set_intensity", &Wrap<&ReflectionProbe::Setintensity>},
    {"get_blendDistance", &Wrap<&ReflectionProbe::blendDistance>},
    {"set_blendDistance", &Wrap<&ReflectionProbe::SetblendDistance>},
    {"get_boxProjection", &Wrap<&ReflectionProbe::boxProjection>},
    {"set_boxProjection", &Wrap<&ReflectionProbe::SetboxProjection>},
    {"get_bounds", &Wrap<&ReflectionProbe::bounds>},
    {"get_mode", &Wrap<&ReflectionProbe::mode>},
    {"set_mode", &Wrap<&ReflectionProbe::Setmode>},
    {"get_importance", &Wrap<&ReflectionProbe::importance>},
    {"set_importance", &Wrap<&ReflectionProbe::Setimportance>},
    {"get_refreshMode", &Wrap<&ReflectionProbe::refreshMode>},
    {"set_refreshMode", &Wrap<&ReflectionProbe::SetrefreshMode>},
    {"get_timeSlicingMode", &Wrap<&ReflectionProbe::timeSlicingMode>},
    {"set_timeSlicingMode", &Wrap<&ReflectionProbe::SettimeSlicingMode>},
    {"get_bakedTexture", &Wrap<&ReflectionProbe::bakedTexture>},
    {"set_bakedTexture", &Wrap<&ReflectionProbe::SetbakedTexture>},
    {"get_customBakedTexture", &Wrap<&ReflectionProbe::customBakedTexture>},
    {"set_customBakedTexture", &Wrap<&ReflectionProbe::SetcustomBakedTexture>},
    {"get_texture", &Wrap<&ReflectionProbe::texture>},
    {"get_minBakedCubemapResolution", &WrapStatic<&ReflectionProbe::minBakedCubemapResolution>},
    {"get_maxBakedCubemapResolution", &WrapStatic<&ReflectionProbe::maxBakedCubemapResolution>},
    {"RenderProbe", &Wrap<Pick<int32_t(RenderTexture*)>(&ReflectionProbe::RenderProbe)>},
    {"RenderProbe_2", &Wrap<Pick<int32_t()>(&ReflectionProbe::RenderProbe)>},
    {"IsFinishedRendering", &Wrap<&ReflectionProbe::IsFinishedRendering>},
    {"BlendCubemap", &WrapStatic<&ReflectionProbe::BlendCubemap>},
};

}  // namespace

// ReflectionProbe has a StaticType of its own, so its address goes into the descriptor directly,
// with no local type function in between. The descriptor is created once, on the first call, and
// every caller receives the same one.
const LuaClassBinding& LuaReflectionProbe::Binding() {
    // The entries are positional. The empty braces fill the place where the Quaternion binding
    // passes its metamethods, and they have to stay so that the last value lands in the fifth
    // place. That value selects LookupArgumentError as this class's NoArgumentCall behaviour;
    // bindings that stop after the function table leave the choice at its default.
    static const LuaClassBinding s_binding{&ReflectionProbe::StaticType,
                                           "VornicEngine.ReflectionProbe",
                                           kReflectionProbeFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
