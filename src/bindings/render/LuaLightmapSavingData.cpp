// The binding of LightmapSavingData.
#include "bindings/render/RenderBindings.h"

#include "assets/lightmap/LightmapSavingData.h"

namespace LuaGenerated {
namespace {

// Makes five methods of LightmapSavingData callable from Lua on an instance. The table has no get_
// or set_ rows, so it offers scripts whole operations and no access to single fields; Binding()
// attaches it to the type and the class name.
constexpr LuaFunctionEntry kLightmapSavingDataFunctions[] = {
    {"LoadData", &Wrap<&LightmapSavingData::LoadData>},
    {"ClearLightMapAndLoadData", &Wrap<&LightmapSavingData::ClearLightMapAndLoadData>},
    {"LoadLightmapIndex", &Wrap<&LightmapSavingData::LoadLightmapIndex>},
    {"ReplaceData", &Wrap<&LightmapSavingData::ReplaceData>},
    {"ApplyLightMapSettings", &Wrap<&LightmapSavingData::ApplyLightMapSettings>},
};

}  // namespace

const LuaClassBinding& LuaLightmapSavingData::Binding() {
    static const LuaClassBinding s_binding{&LightmapSavingData::StaticType, "LightmapSavingData",
                                           kLightmapSavingDataFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
