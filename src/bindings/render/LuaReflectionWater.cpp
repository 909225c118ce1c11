// The binding of the planar water reflection.
#include "bindings/render/RenderBindings.h"

#include <optional>
#include <string>

#include "content/render/ReflectionWater.h"
#include "engine/core/LayerMask.h"

namespace LuaGenerated::LuaVornicStandardAssets::LuaWater {
namespace {

using VornicEngine::Camera;
using VornicEngine::LayerMask;
using VornicStandardAssets::Water::ReflectionWater;

// The source camera is one static field for every water component.
Camera* SourceCamera() { return ReflectionWater::camera.Get(); }
void SetSourceCamera(Camera* camera) { ReflectionWater::camera = Ref<Camera>(camera); }

// The layers cross as a boxed layer mask (nil: no layer), as the scripts get them from other masks.
LayerMask ReflectionMask(ReflectionWater& self) { return LayerMask{self.reflectionMask}; }
void SetReflectionMask(ReflectionWater& self, const LayerMask& mask) { self.reflectionMask = mask.value; }

// The sampler name as a string, or nil for no text: the binder's text result refuses no text.
int ReflectionSampler(lua_State* L) {
    const Ref<System::Object> self = detail::ReadReferenceSelf(L, ReflectionWater::StaticType());
    const std::string& name = static_cast<ReflectionWater*>(self.Get())->reflectionSampler;
    if (name.empty()) {
        LuaDLL::lua_pushnil(L);
    } else {
        LuaDLL::lua_pushstring(L, name);
    }
    return 1;
}
// No text stores the empty name.
void SetReflectionSampler(ReflectionWater& self, const std::optional<std::string>& name) {
    self.reflectionSampler = name.value_or(std::string());
}

constexpr LuaFunctionEntry kReflectionWaterFunctions[] = {
    {"get_camera", &WrapStatic<&SourceCamera>},
    {"set_camera", &WrapStatic<&SetSourceCamera>},
    {"get_reflectionMask", &WrapSelf<&ReflectionMask>},
    {"set_reflectionMask", &WrapSelf<&SetReflectionMask>},
    {"get_clearColor", &WrapGet<&ReflectionWater::clearColor>},
    {"set_clearColor", &WrapSet<&ReflectionWater::clearColor>},
    {"get_reflectionSampler", &Shim<&ReflectionSampler>},
    {"set_reflectionSampler", &WrapSelf<&SetReflectionSampler>},
    {"get_clipPlaneOffset", &WrapGet<&ReflectionWater::clipPlaneOffset>},
    {"set_clipPlaneOffset", &WrapSet<&ReflectionWater::clipPlaneOffset>},
    {"get_material", &WrapGet<&ReflectionWater::material>},
    {"set_material", &WrapSet<&ReflectionWater::material>},
    {"get_quality", &WrapGet<&ReflectionWater::quality>},
    {"set_quality", &WrapSet<&ReflectionWater::quality>},
    {"get_clearFlag", &WrapGet<&ReflectionWater::clearFlag>},
    {"set_clearFlag", &WrapSet<&ReflectionWater::clearFlag>},
    {"OnWillRenderObject", &Wrap<&ReflectionWater::OnWillRenderObject>},
    {"RenderHelpCameras", &Wrap<&ReflectionWater::RenderHelpCameras>},
    {"LateUpdate", &Wrap<&ReflectionWater::LateUpdate>},
    {"WaterTileBeingRendered", &Wrap<&ReflectionWater::WaterTileBeingRendered>},
};

}  // namespace

const LuaClassBinding& LuaReflectionWater::Binding() {
    static const LuaClassBinding s_binding{&ReflectionWater::StaticType, "VornicStandardAssets.Water.ReflectionWater",
                                           kReflectionWaterFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicStandardAssets::LuaWater
