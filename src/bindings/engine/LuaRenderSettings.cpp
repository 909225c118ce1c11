// The binding of VornicEngine.RenderSettings: the scene's fog, ambient light, reflections, halo,
// flares, sky box and sun, as static properties.
#include "bindings/engine/EngineBindings.h"

#include "engine/core/Object.h"
#include "engine/render/RenderSettings.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::RenderSettings;

// RenderSettings is no script object: only its static members are bound.
const System::Type& RenderSettingsType() {
    // The type object is created on the first call and then reused, so the class keeps one
    // identity for the whole run. Its base is the engine's object type, which is fetched at that
    // moment and not during static initialisation.
    static const System::Type s_type("VornicEngine.RenderSettings", &VornicEngine::Object::StaticType());
    // The caller gets a reference to the static object, never a copy, so comparing addresses
    // remains meaningful.
    return s_type;
}

// Each property here has both a get_ and a set_ row, so all of them can be read and written by
// scripts. The naming is regular: the getter is the bare member, as in fogColor, and the setter is
// that name with Set in front, as in SetfogColor, the case of the first letter being kept. All
// rows use WrapStatic because no instance is involved, and none needs Pick because each member is
// named without choosing an overload. A new property needs its pair of rows here and nothing else
// in this binding.
constexpr LuaFunctionEntry kRenderSettingsFunctions[] = {
    {"get_fog", &WrapStatic<&RenderSettings::fog>},
    {"set_fog", &WrapStatic<&RenderSettings::Setfog>},
    {"get_fogMode", &WrapStatic<&RenderSettings::fogMode>},
    {"set_fogMode", &WrapStatic<&RenderSettings::SetfogMode>},
    {"get_fogColor", &WrapStatic<&RenderSettings::fogColor>},
    {"set_fogColor", &WrapStatic<&RenderSettings::SetfogColor>},
    {"get_fogDensity", &WrapStatic<&RenderSettings::fogDensity>},
    {"set_fogDensity", &WrapStatic<&RenderSettings::SetfogDensity>},
    {"get_fogStartDistance", &WrapStatic<&RenderSettings::fogStartDistance>},
    {"set_fogStartDistance", &WrapStatic<&RenderSettings::SetfogStartDistance>},
    {"get_fogEndDistance", &WrapStatic<&RenderSettings::fogEndDistance>},
    {"set_fogEndDistance", &WrapStatic<&RenderSettings::SetfogEndDistance>},
    {"get_ambientMode", &WrapStatic<&RenderSettings::ambientMode>},
    {"set_ambientMode", &WrapStatic<&RenderSettings::SetambientMode>},
    {"get_ambientSkyColor", &WrapStatic<&RenderSettings::ambientSkyColor>},
    {"set_ambientSkyColor", &WrapStatic<&RenderSettings::SetambientSkyColor>},
    {"get_ambientEquatorColor", &WrapStatic<&RenderSettings::ambientEquatorColor>},
    {"set_ambientEquatorColor", &WrapStatic<&RenderSettings::SetambientEquatorColor>},
    {"get_ambientGroundColor", &WrapStatic<&RenderSettings::ambientGroundColor>},
    {"set_ambientGroundColor", &WrapStatic<&RenderSettings::SetambientGroundColor>},
    {"get_ambientLight", &WrapStatic<&RenderSettings::ambientLight>},
    {"set_ambientLight", &WrapStatic<&RenderSettings::SetambientLight>},
    {"get_ambientIntensity", &WrapStatic<&RenderSettings::ambientIntensity>},
    {"set_ambientIntensity", &WrapStatic<&RenderSettings::SetambientIntensity>},
    {"get_ambientProbe", &WrapStatic<&RenderSettings::ambientProbe>},
    {"set_ambientProbe", &WrapStatic<&RenderSettings::SetambientProbe>},
    {"get_reflectionIntensity", &WrapStatic<&RenderSettings::reflectionIntensity>},
    {"set_reflectionIntensity", &WrapStatic<&RenderSettings::SetreflectionIntensity>},
    {"get_reflectionBounces", &WrapStatic<&RenderSettings::reflectionBounces>},
    {"set_reflectionBounces", &WrapStatic<&RenderSettings::SetreflectionBounces>},
    {"get_haloStrength", &WrapStatic<&RenderSettings::haloStrength>},
    {"set_haloStrength", &WrapStatic<&RenderSettings::SethaloStrength>},
    {"get_flareStrength", &WrapStatic<&RenderSettings::flareStrength>},
    {"set_flareStrength", &WrapStatic<&RenderSettings::SetflareStrength>},
    {"get_flareFadeSpeed", &WrapStatic<&RenderSettings::flareFadeSpeed>},
    {"set_flareFadeSpeed", &WrapStatic<&RenderSettings::SetflareFadeSpeed>},
    {"get_skybox", &WrapStatic<&RenderSettings::skybox>},
    {"set_skybox", &WrapStatic<&RenderSettings::Setskybox>},
    {"get_sun", &WrapStatic<&RenderSettings::sun>},
    {"set_sun", &WrapStatic<&RenderSettings::Setsun>},
    {"get_defaultReflectionMode", &WrapStatic<&RenderSettings::defaultReflectionMode>},
    {"set_defaultReflectionMode", &WrapStatic<&RenderSettings::SetdefaultReflectionMode>},
    {"get_defaultReflectionResolution", &WrapStatic<&RenderSettings::defaultReflectionResolution>},
    {"set_defaultReflectionResolution", &WrapStatic<&RenderSettings::SetdefaultReflectionResolution>},
    {"get_customReflection", &WrapStatic<&RenderSettings::customReflection>},
    {"set_customReflection", &WrapStatic<&RenderSettings::SetcustomReflection>},
};

}  // namespace

// Hands out the one descriptor for the class. The type function, the name and the table all have
// static lifetime, so the descriptor holds nothing that could expire before it does.
const LuaClassBinding& LuaRenderSettings::Binding() {
    // The class name repeats the text given to the type in RenderSettingsType(), and a rename has
    // to keep the two alike. The empty braces mean no metamethods; they are written out only
    // because the value after them is positional and would otherwise land in the wrong place. As
    // for ReflectionProbe, that value replaces the default NoArgumentCall choice.
    static const LuaClassBinding s_binding{&RenderSettingsType,
                                           "VornicEngine.RenderSettings",
                                           kRenderSettingsFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    // Initialisation of the static is complete before any caller gets here, even when two threads
    // make the first call together.
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
