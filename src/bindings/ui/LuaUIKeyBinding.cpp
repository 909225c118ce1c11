// The binding of UIKeyBinding, a key with a modifier tied to its scene object, and the key-text helpers.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/events/UIKeyBinding.h"

namespace LuaGenerated {
namespace {

// Publishes the key binding to Lua as a constant table that Binding() returns with the runtime
// type and class name. The key code, modifier and action are read and written as plain fields,
// while the caption and ToString go through the object's methods. The WrapStatic entries need no
// object; among them IsModifierActive is overloaded, so Pick names the version that takes a single
// Modifier.
constexpr LuaFunctionEntry kUIKeyBindingFunctions[] = {
    {"get_captionText", &Wrap<&UIKeyBinding::captionText>},
    {"get_keyCode", &WrapGet<&UIKeyBinding::keyCode>},
    {"set_keyCode", &WrapSet<&UIKeyBinding::keyCode>},
    {"get_modifier", &WrapGet<&UIKeyBinding::modifier>},
    {"set_modifier", &WrapSet<&UIKeyBinding::modifier>},
    {"get_action", &WrapGet<&UIKeyBinding::action>},
    {"set_action", &WrapSet<&UIKeyBinding::action>},
    {"IsBound", &WrapStatic<&UIKeyBinding::IsBound>},
    {"IsModifierActive", &WrapStatic<Pick<bool(UIKeyBinding::Modifier)>(&UIKeyBinding::IsModifierActive)>},
    {"ToString", &Wrap<&UIKeyBinding::ToString>},
    {"GetString", &WrapStatic<&UIKeyBinding::GetString>},
    {"GetKeyCode", &WrapStatic<&UIKeyBinding::GetKeyCode>},
    {"GetActiveModifier", &WrapStatic<&UIKeyBinding::GetActiveModifier>},
};

}  // namespace

const LuaClassBinding& LuaUIKeyBinding::Binding() {
    static const LuaClassBinding s_binding{
        &UIKeyBinding::StaticType, "UIKeyBinding", kUIKeyBindingFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
