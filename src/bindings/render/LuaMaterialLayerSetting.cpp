// The binding of a level's material-layer map.
#include "bindings/render/RenderBindings.h"

#include <string>
#include <vector>

#include "content/maps/MaterialLayerSetting.h"

namespace LuaGenerated::LuaMaterialLayer {
namespace {

using MaterialLayer::MaterialLayerSetting;
using VornicEngine::Vector2;

// GetCellIndex is overloaded, so its bare address would be ambiguous; Pick selects one overload by
// its written signature, const included. The form with one point returns a single index and keeps
// the name, while the form with two points returns a vector of indices and becomes GetCellIndexEx.
// If a signature changes in the class, it must change here too.
constexpr LuaFunctionEntry kMaterialLayerSettingFunctions[] = {
    {"get_CurrentHeight", &Wrap<&MaterialLayerSetting::CurrentHeight>},
    {"GetMaterialIndex", &Wrap<&MaterialLayerSetting::GetMaterialIndex>},
    {"TryDeserialize",
     &WrapStatic<Pick<Ref<MaterialLayerSetting>(const std::string&)>(&MaterialLayerSetting::TryDeserialize)>},
    {"GetCellIndex", &Wrap<Pick<int32_t(const Vector2&) const>(&MaterialLayerSetting::GetCellIndex)>},
    {"GetCellIndexEx",
     &Wrap<Pick<std::vector<int32_t>(const Vector2&, const Vector2&) const>(&MaterialLayerSetting::GetCellIndex)>},
};

}  // namespace

const LuaClassBinding& LuaMaterialLayerSetting::Binding() {
    static const LuaClassBinding s_binding{&MaterialLayerSetting::StaticType, "MaterialLayer.MaterialLayerSetting",
                                           kMaterialLayerSettingFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaMaterialLayer
