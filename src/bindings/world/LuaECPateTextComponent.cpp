// The binding of ECPateTextComponent.
#include "bindings/world/WorldBindings.h"

#include "world/entity/ECPateTextComponent.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Camera;
using VornicEngine::Transform;
using VornicEngine::Vector3;

// The shared settings are class-wide fields, read and set without an object.
Ref<Camera> GameCamera() { return ECPateTextComponent::gameCamera; }
void SetGameCamera(const Ref<Camera>& camera) { ECPateTextComponent::gameCamera = camera; }
Ref<Camera> UiCamera() { return ECPateTextComponent::uiCamera; }
void SetUiCamera(const Ref<Camera>& camera) { ECPateTextComponent::uiCamera = camera; }
Ref<Transform> HudRoot() { return ECPateTextComponent::hudRoot; }
void SetHudRoot(const Ref<Transform>& root) { ECPateTextComponent::hudRoot = root; }
Vector3 DelatPos() { return ECPateTextComponent::delatPos; }
void SetDelatPos(const Vector3& offset) { ECPateTextComponent::delatPos = offset; }

constexpr LuaFunctionEntry kFunctions[] = {
    {"get__isVisible", &Wrap<&ECPateTextComponent::isVisible>},
    {"set__isVisible", &Wrap<&ECPateTextComponent::SetisVisible>},
    {"get_gameCamera", &WrapStatic<&GameCamera>},
    {"set_gameCamera", &WrapStatic<&SetGameCamera>},
    {"get_uiCamera", &WrapStatic<&UiCamera>},
    {"set_uiCamera", &WrapStatic<&SetUiCamera>},
    {"get_hudRoot", &WrapStatic<&HudRoot>},
    {"set_hudRoot", &WrapStatic<&SetHudRoot>},
    {"get_delatPos", &WrapStatic<&DelatPos>},
    {"set_delatPos", &WrapStatic<&SetDelatPos>},
};

}  // namespace

const LuaClassBinding& LuaECPateTextComponent::Binding() {
    static const LuaClassBinding s_binding{&ECPateTextComponent::StaticType, "ECPateTextComponent", kFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
