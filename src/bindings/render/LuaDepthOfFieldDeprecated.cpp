// The binding of the depth-of-field image effect: its 27 settings.
#include "bindings/render/RenderBindings.h"

#include "content/render/DepthOfFieldDeprecated.h"

namespace LuaGenerated::LuaVornicStandardAssets::LuaImageEffects {
namespace {

using VornicStandardAssets::ImageEffects::DepthOfFieldDeprecated;

// Each setting takes two rows, and both name the same member pointer, so 27 settings make 54 rows.
// The pointer is checked by the compiler: renaming or removing a field breaks the build here. The
// string beside it is not checked, so a mistyped name would still compile and scripts would not
// find the function they ask for. That also makes the spelling part of the script interface:
// bluriness is written alike in the field and in both strings, and scripts have to use that form.
// The array takes its length from its rows, so a new field needs two more rows and no count to
// update.
constexpr LuaFunctionEntry kDepthOfFieldDeprecatedFunctions[] = {
    {"get_quality", &WrapGet<&DepthOfFieldDeprecated::quality>},
    {"set_quality", &WrapSet<&DepthOfFieldDeprecated::quality>},
    {"get_resolution", &WrapGet<&DepthOfFieldDeprecated::resolution>},
    {"set_resolution", &WrapSet<&DepthOfFieldDeprecated::resolution>},
    {"get_simpleTweakMode", &WrapGet<&DepthOfFieldDeprecated::simpleTweakMode>},
    {"set_simpleTweakMode", &WrapSet<&DepthOfFieldDeprecated::simpleTweakMode>},
    {"get_focalPoint", &WrapGet<&DepthOfFieldDeprecated::focalPoint>},
    {"set_focalPoint", &WrapSet<&DepthOfFieldDeprecated::focalPoint>},
    {"get_smoothness", &WrapGet<&DepthOfFieldDeprecated::smoothness>},
    {"set_smoothness", &WrapSet<&DepthOfFieldDeprecated::smoothness>},
    {"get_focalZDistance", &WrapGet<&DepthOfFieldDeprecated::focalZDistance>},
    {"set_focalZDistance", &WrapSet<&DepthOfFieldDeprecated::focalZDistance>},
    {"get_focalZStartCurve", &WrapGet<&DepthOfFieldDeprecated::focalZStartCurve>},
    {"set_focalZStartCurve", &WrapSet<&DepthOfFieldDeprecated::focalZStartCurve>},
    {"get_focalZEndCurve", &WrapGet<&DepthOfFieldDeprecated::focalZEndCurve>},
    {"set_focalZEndCurve", &WrapSet<&DepthOfFieldDeprecated::focalZEndCurve>},
    {"get_objectFocus", &WrapGet<&DepthOfFieldDeprecated::objectFocus>},
    {"set_objectFocus", &WrapSet<&DepthOfFieldDeprecated::objectFocus>},
    {"get_focalSize", &WrapGet<&DepthOfFieldDeprecated::focalSize>},
    {"set_focalSize", &WrapSet<&DepthOfFieldDeprecated::focalSize>},
    {"get_bluriness", &WrapGet<&DepthOfFieldDeprecated::bluriness>},
    {"set_bluriness", &WrapSet<&DepthOfFieldDeprecated::bluriness>},
    {"get_maxBlurSpread", &WrapGet<&DepthOfFieldDeprecated::maxBlurSpread>},
    {"set_maxBlurSpread", &WrapSet<&DepthOfFieldDeprecated::maxBlurSpread>},
    {"get_foregroundBlurExtrude", &WrapGet<&DepthOfFieldDeprecated::foregroundBlurExtrude>},
    {"set_foregroundBlurExtrude", &WrapSet<&DepthOfFieldDeprecated::foregroundBlurExtrude>},
    {"get_dofBlurShader", &WrapGet<&DepthOfFieldDeprecated::dofBlurShader>},
    {"set_dofBlurShader", &WrapSet<&DepthOfFieldDeprecated::dofBlurShader>},
    {"get_dofShader", &WrapGet<&DepthOfFieldDeprecated::dofShader>},
    {"set_dofShader", &WrapSet<&DepthOfFieldDeprecated::dofShader>},
    {"get_visualize", &WrapGet<&DepthOfFieldDeprecated::visualize>},
    {"set_visualize", &WrapSet<&DepthOfFieldDeprecated::visualize>},
    {"get_bokehDestination", &WrapGet<&DepthOfFieldDeprecated::bokehDestination>},
    {"set_bokehDestination", &WrapSet<&DepthOfFieldDeprecated::bokehDestination>},
    {"get_bokeh", &WrapGet<&DepthOfFieldDeprecated::bokeh>},
    {"set_bokeh", &WrapSet<&DepthOfFieldDeprecated::bokeh>},
    {"get_bokehSupport", &WrapGet<&DepthOfFieldDeprecated::bokehSupport>},
    {"set_bokehSupport", &WrapSet<&DepthOfFieldDeprecated::bokehSupport>},
    {"get_bokehShader", &WrapGet<&DepthOfFieldDeprecated::bokehShader>},
    {"set_bokehShader", &WrapSet<&DepthOfFieldDeprecated::bokehShader>},
    {"get_bokehTexture", &WrapGet<&DepthOfFieldDeprecated::bokehTexture>},
    {"set_bokehTexture", &WrapSet<&DepthOfFieldDeprecated::bokehTexture>},
    {"get_bokehScale", &WrapGet<&DepthOfFieldDeprecated::bokehScale>},
    {"set_bokehScale", &WrapSet<&DepthOfFieldDeprecated::bokehScale>},
    {"get_bokehIntensity", &WrapGet<&DepthOfFieldDeprecated::bokehIntensity>},
    {"set_bokehIntensity", &WrapSet<&DepthOfFieldDeprecated::bokehIntensity>},
    {"get_bokehThresholdContrast", &WrapGet<&DepthOfFieldDeprecated::bokehThresholdContrast>},
    {"set_bokehThresholdContrast", &WrapSet<&DepthOfFieldDeprecated::bokehThresholdContrast>},
    {"get_bokehThresholdLuminance", &WrapGet<&DepthOfFieldDeprecated::bokehThresholdLuminance>},
    {"set_bokehThresholdLuminance", &WrapSet<&DepthOfFieldDeprecated::bokehThresholdLuminance>},
    {"get_bokehDownsample", &WrapGet<&DepthOfFieldDeprecated::bokehDownsample>},
    {"set_bokehDownsample", &WrapSet<&DepthOfFieldDeprecated::bokehDownsample>},
    {"get_debugPass", &WrapGet<&DepthOfFieldDeprecated::debugPass>},
    {"set_debugPass", &WrapSet<&DepthOfFieldDeprecated::debugPass>},
};

}  // namespace

// Needs no effect object, because it describes the class and not one instance. The first call
// builds the record and later calls return a reference to the same one, so a caller may keep the
// reference instead of copying the record.
const LuaClassBinding& LuaDepthOfFieldDeprecated::Binding() {
    // The type goes in as the address of StaticType, without a call. The name is the full dotted
    // path and leaves out the Lua prefix that the C++ namespaces here carry:
    // LuaVornicStandardAssets::LuaImageEffects in C++ is VornicStandardAssets.ImageEffects in the
    // string. Nothing derives one from the other, so moving the class means changing both by hand.
    static const LuaClassBinding s_binding{&DepthOfFieldDeprecated::StaticType,
                                           "VornicStandardAssets.ImageEffects.DepthOfFieldDeprecated",
                                           kDepthOfFieldDeprecatedFunctions};
    // Returning a reference is valid because s_binding is static and outlives the call; with a
    // local that is not static it would dangle.
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicStandardAssets::LuaImageEffects
