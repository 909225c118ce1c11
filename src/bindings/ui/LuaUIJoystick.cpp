// The binding of the on-screen joystick UIJoystick.
#include "bindings/ui/UIBindings.h"

#include "ui/UIJoystick.h"

namespace LuaGenerated {
namespace {

// The stick's value is held apart from a copy of the stick; the scripts read and write it directly.
VornicEngine::Vector3 JoyStickValue(const UIJoystick& j) { return j.JoyStickValue.get(); }
void SetJoyStickValue(UIJoystick& j, const VornicEngine::Vector3& v) { j.JoyStickValue = v; }

constexpr LuaFunctionEntry kUIJoystickFunctions[] = {
    {"get_JoyStickValue", &WrapSelf<&JoyStickValue>},
    {"set_JoyStickValue", &WrapSelf<&SetJoyStickValue>},
};

}  // namespace

const LuaClassBinding& LuaUIJoystick::Binding() {
    static const LuaClassBinding s_binding{
        &UIJoystick::StaticType, "UIJoystick", kUIJoystickFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
