// The binding of VornicEngine.LightmapSettings: the scene's light-map records, modes, baked
// colour space and light probes, as static properties.
#include "bindings/engine/EngineBindings.h"

#include <vector>

#include "engine/render/LightmapSettings.h"
#include "engine/core/Object.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::LightmapData;
using VornicEngine::LightmapSettings;

// LightmapSettings is no script object: only its static members are bound.
const System::Type& LightmapSettingsType() {
    static const System::Type s_type("VornicEngine.LightmapSettings", &VornicEngine::Object::StaticType());
    return s_type;
}

// The engine keeps no legacy mode: it reads 0 and takes nothing.
int32_t LegacyMode() { return 0; }
void SetLegacyMode(int32_t) {}
// The baked colour space follows the engine's own; the setter takes nothing.
void SetBakedColorSpace(VornicEngine::ColorSpace) {}

// The whole list is converted before the engine sees it, so a bad element leaves the scene's
// light maps as they were; a nil element within the length is an empty entry at its position.
void SetLightmaps(const std::vector<Ref<LightmapData>>& records) { LightmapSettings::Setlightmaps(records); }

constexpr LuaFunctionEntry kLightmapSettingsFunctions[] = {
    {"get_lightmaps", &WrapStatic<&LightmapSettings::lightmaps>},
    {"set_lightmaps", &WrapStatic<&SetLightmaps>},
    {"get_lightmapsModeLegacy", &WrapStatic<&LegacyMode>},
    {"set_lightmapsModeLegacy", &WrapStatic<&SetLegacyMode>},
    {"get_lightmapsMode", &WrapStatic<&LightmapSettings::lightmapsMode>},
    {"set_lightmapsMode", &WrapStatic<&LightmapSettings::SetlightmapsMode>},
    {"get_bakedColorSpace", &WrapStatic<&LightmapSettings::bakedColorSpace>},
    {"set_bakedColorSpace", &WrapStatic<&SetBakedColorSpace>},
    {"get_lightProbes", &WrapStatic<&LightmapSettings::lightProbes>},
    {"set_lightProbes", &WrapStatic<&LightmapSettings::SetlightProbes>},
};

}  // namespace

const LuaClassBinding& LuaLightmapSettings::Binding() {
    static const LuaClassBinding s_binding{&LightmapSettingsType,
                                           "VornicEngine.LightmapSettings",
                                           kLightmapSettingsFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
