// The binding of ECPateTextComponent.
#include "bindings/world/WorldBindings.h"

#include "world/entity/ECPateTextComponent.h"

namespace LuaGenerated {
namespace {

using VornicEngine::Camera;
using VornicEngine::Transform;
using VornicEngine::Vector3;

// The shared settings are class-wide fields, read and set without an object.
Ref<Camera> PateGameCamera() { return ECPateTextComponent::gameCamera; }
// A script's camera replaces the one shared by the whole class; it is passed on as it comes, with
// no null check here.
void SetPateGameCamera(const Ref<Camera>& camera) { ECPateTextComponent::gameCamera = camera; }
Ref<Camera> PateUiCamera() { return ECPateTextComponent::uiCamera; }
void SetPateUiCamera(const Ref<Camera>& camera) { ECPateTextComponent::uiCamera = camera; }
Ref<Transform> HudRoot() { return ECPateTextComponent::hudRoot; }
void SetHudRoot(const Ref<Transform>& root) { ECPateTextComponent::hudRoot = root; }
// The offset is returned by value: a script that changes the vector it received must pass it to
// set_delatPos before the class sees the change.
Vector3 DelatPos() { return ECPateTextComponent::delatPos; }
void SetDelatPos(const Vector3& offset) { ECPateTextComponent::delatPos = offset; }

// Only the two _isVisible entries work on an object, through Wrap; the others go through
// WrapStatic and take no self. The double underscore is "get_" or "set_" followed by a name that
// itself starts with an underscore.
constexpr LuaFunctionEntry kECPateTextComponentFunctions[] = {
    {"get__isVisible", &Wrap<&ECPateTextComponent::isVisible>},
    {"set__isVisible", &Wrap<&ECPateTextComponent::SetisVisible>},
    {"get_gameCamera", &WrapStatic<&PateGameCamera>},
    {"set_gameCamera", &WrapStatic<&SetPateGameCamera>},
    {"get_uiCamera", &WrapStatic<&PateUiCamera>},
    {"set_uiCamera", &WrapStatic<&SetPateUiCamera>},
    {"get_hudRoot", &WrapStatic<&HudRoot>},
    {"set_hudRoot", &WrapStatic<&SetHudRoot>},
    {"get_delatPos", &WrapStatic<&DelatPos>},
    {"set_delatPos", &WrapStatic<&SetDelatPos>},
};

}  // namespace

const LuaClassBinding& LuaECPateTextComponent::Binding() {
    // Holds a view of the table above and is built once, on the first call.
    static const LuaClassBinding s_binding{&ECPateTextComponent::StaticType, "ECPateTextComponent",
                                           kECPateTextComponentFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
