// The binding of VornicEngine.QualitySettings: the quality levels and the single settings of
// the level in use, all static.
#include "bindings/engine/EngineBindings.h"

#include "engine/core/Object.h"
#include "engine/render/QualitySettings.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::QualitySettings;

// QualitySettings is no script object: only its static members are bound. The engine declares it
// under its object base, so its class table reaches the object binding's functions.
const System::Type& QualitySettingsType() {
    // A function-local static is built on the first call and kept until the program ends, so each
    // call hands out the same object and its address can stand for the class. Building it here
    // rather than at namespace scope also means Object::StaticType() runs on first use, not during
    // start-up, where the order of initialisation between source files is not fixed. The second
    // argument links the type to the object base.
    static const System::Type s_type("VornicEngine.QualitySettings", &VornicEngine::Object::StaticType());
    // Returning a reference is sound because the object has static storage. A copy would be a
    // second type object with an address of its own.
    return s_type;
}

// Each row pairs the name a script calls with a wrapper instantiated for one C++ member. The
// compiler checks the member but not the string, so a misspelt name still builds and only shows
// when a script asks for it. names, desiredColorSpace and activeColorSpace have a get_ row and no
// set_ row, which leaves them read-only through this table. Overloaded members need Pick to select
// one signature, and each overload gets its own Lua name: SetQualityLevel takes the level and a
// bool, SetQualityLevel_2 the level alone. IncreaseLevel and DecreaseLevel follow the same
// pattern, with the bool form under the plain name.
constexpr LuaFunctionEntry kQualitySettingsFunctions[] = {
    {"get_names", &WrapStatic<&QualitySettings::names>},
    {"get_currentLevel", &WrapStatic<&QualitySettings::currentLevel>},
    {"set_currentLevel", &WrapStatic<&QualitySettings::SetcurrentLevel>},
    {"get_pixelLightCount", &WrapStatic<&QualitySettings::pixelLightCount>},
    {"set_pixelLightCount", &WrapStatic<&QualitySettings::SetpixelLightCount>},
    {"get_shadows", &WrapStatic<&QualitySettings::shadows>},
    {"set_shadows", &WrapStatic<&QualitySettings::Setshadows>},
    {"get_shadowProjection", &WrapStatic<&QualitySettings::shadowProjection>},
    {"set_shadowProjection", &WrapStatic<&QualitySettings::SetshadowProjection>},
    {"get_shadowCascades", &WrapStatic<&QualitySettings::shadowCascades>},
    {"set_shadowCascades", &WrapStatic<&QualitySettings::SetshadowCascades>},
    {"get_shadowDistance", &WrapStatic<&QualitySettings::shadowDistance>},
    {"set_shadowDistance", &WrapStatic<&QualitySettings::SetshadowDistance>},
    {"get_shadowResolution", &WrapStatic<&QualitySettings::shadowResolution>},
    {"set_shadowResolution", &WrapStatic<&QualitySettings::SetshadowResolution>},
    {"get_shadowNearPlaneOffset", &WrapStatic<&QualitySettings::shadowNearPlaneOffset>},
    {"set_shadowNearPlaneOffset", &WrapStatic<&QualitySettings::SetshadowNearPlaneOffset>},
    {"get_shadowCascade2Split", &WrapStatic<&QualitySettings::shadowCascade2Split>},
    {"set_shadowCascade2Split", &WrapStatic<&QualitySettings::SetshadowCascade2Split>},
    {"get_shadowCascade4Split", &WrapStatic<&QualitySettings::shadowCascade4Split>},
    {"set_shadowCascade4Split", &WrapStatic<&QualitySettings::SetshadowCascade4Split>},
    {"get_masterTextureLimit", &WrapStatic<&QualitySettings::masterTextureLimit>},
    {"set_masterTextureLimit", &WrapStatic<&QualitySettings::SetmasterTextureLimit>},
    {"get_anisotropicFiltering", &WrapStatic<&QualitySettings::anisotropicFiltering>},
    {"set_anisotropicFiltering", &WrapStatic<&QualitySettings::SetanisotropicFiltering>},
    {"get_lodBias", &WrapStatic<&QualitySettings::lodBias>},
    {"set_lodBias", &WrapStatic<&QualitySettings::SetlodBias>},
    {"get_maximumLODLevel", &WrapStatic<&QualitySettings::maximumLODLevel>},
    {"set_maximumLODLevel", &WrapStatic<&QualitySettings::SetmaximumLODLevel>},
    {"get_particleRaycastBudget", &WrapStatic<&QualitySettings::particleRaycastBudget>},
    {"set_particleRaycastBudget", &WrapStatic<&QualitySettings::SetparticleRaycastBudget>},
    {"get_softParticles", &WrapStatic<&QualitySettings::softParticles>},
    {"set_softParticles", &WrapStatic<&QualitySettings::SetsoftParticles>},
    {"get_softVegetation", &WrapStatic<&QualitySettings::softVegetation>},
    {"set_softVegetation", &WrapStatic<&QualitySettings::SetsoftVegetation>},
    {"get_realtimeReflectionProbes", &WrapStatic<&QualitySettings::realtimeReflectionProbes>},
    {"set_realtimeReflectionProbes", &WrapStatic<&QualitySettings::SetrealtimeReflectionProbes>},
    {"get_billboardsFaceCameraPosition", &WrapStatic<&QualitySettings::billboardsFaceCameraPosition>},
    {"set_billboardsFaceCameraPosition", &WrapStatic<&QualitySettings::SetbillboardsFaceCameraPosition>},
    {"get_maxQueuedFrames", &WrapStatic<&QualitySettings::maxQueuedFrames>},
    {"set_maxQueuedFrames", &WrapStatic<&QualitySettings::SetmaxQueuedFrames>},
    {"get_vSyncCount", &WrapStatic<&QualitySettings::vSyncCount>},
    {"set_vSyncCount", &WrapStatic<&QualitySettings::SetvSyncCount>},
    {"get_antiAliasing", &WrapStatic<&QualitySettings::antiAliasing>},
    {"set_antiAliasing", &WrapStatic<&QualitySettings::SetantiAliasing>},
    {"get_desiredColorSpace", &WrapStatic<&QualitySettings::desiredColorSpace>},
    {"get_activeColorSpace", &WrapStatic<&QualitySettings::activeColorSpace>},
    {"get_blendWeights", &WrapStatic<&QualitySettings::blendWeights>},
    {"set_blendWeights", &WrapStatic<&QualitySettings::SetblendWeights>},
    {"get_asyncUploadTimeSlice", &WrapStatic<&QualitySettings::asyncUploadTimeSlice>},
    {"set_asyncUploadTimeSlice", &WrapStatic<&QualitySettings::SetasyncUploadTimeSlice>},
    {"get_asyncUploadBufferSize", &WrapStatic<&QualitySettings::asyncUploadBufferSize>},
    {"set_asyncUploadBufferSize", &WrapStatic<&QualitySettings::SetasyncUploadBufferSize>},
    {"GetQualityLevel", &WrapStatic<&QualitySettings::GetQualityLevel>},
    {"SetQualityLevel", &WrapStatic<Pick<void(int32_t, bool)>(&QualitySettings::SetQualityLevel)>},
    {"SetQualityLevel_2", &WrapStatic<Pick<void(int32_t)>(&QualitySettings::SetQualityLevel)>},
    {"IncreaseLevel", &WrapStatic<Pick<void(bool)>(&QualitySettings::IncreaseLevel)>},
    {"IncreaseLevel_2", &WrapStatic<Pick<void()>(&QualitySettings::IncreaseLevel)>},
    {"DecreaseLevel", &WrapStatic<Pick<void(bool)>(&QualitySettings::DecreaseLevel)>},
    {"DecreaseLevel_2", &WrapStatic<Pick<void()>(&QualitySettings::DecreaseLevel)>},
};

}  // namespace

// Ties the type, the class name and the function table together in one descriptor. The class name
// is spelt out here and again in QualitySettingsType(), so a rename has to change both places. A
// new setting needs no change here, because a row added to the table is picked up with the array.
const LuaClassBinding& LuaQualitySettings::Binding() {
    // The type is given as the function's address, not as the result of a call, so nothing in this
    // body builds it. The table is a constexpr array at namespace scope and lives as long as this
    // static does, so a descriptor that refers to it cannot outlast it.
    static const LuaClassBinding s_binding{&QualitySettingsType, "VornicEngine.QualitySettings",
                                           kQualitySettingsFunctions};
    // The reference stays valid for the rest of the run, and repeated calls yield the same
    // descriptor.
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
