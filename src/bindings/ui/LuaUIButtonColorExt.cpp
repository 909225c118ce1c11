// The binding of the multi-target button tint UIButtonColorExt.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaListField.h"
#include "engine/core/GameObject.h"
#include "ui/toolkit/controls/UIButtonColorExt.h"

namespace LuaGenerated {
namespace {

// Lets Lua scripts set up a UIButtonColorExt and drive its press and hover handling by hand. The
// default colour goes through accessor methods, and the tints and duration are bound as plain
// fields. The target list is read with the ordinary field getter but written with the list setter.
// Binding() hands the table out with the class's type and name.
constexpr LuaFunctionEntry kUIButtonColorExtFunctions[] = {
    {"get_defaultColor", &Wrap<&UIButtonColorExt::defaultColor>},
    {"set_defaultColor", &Wrap<&UIButtonColorExt::SetdefaultColor>},
    {"get_tweenTargets", &WrapGet<&UIButtonColorExt::tweenTargets>},
    {"set_tweenTargets", &WrapSetList<&UIButtonColorExt::tweenTargets>},
    {"get_hover", &WrapGet<&UIButtonColorExt::hover>},
    {"set_hover", &WrapSet<&UIButtonColorExt::hover>},
    {"get_pressed", &WrapGet<&UIButtonColorExt::pressed>},
    {"set_pressed", &WrapSet<&UIButtonColorExt::pressed>},
    {"get_duration", &WrapGet<&UIButtonColorExt::duration>},
    {"set_duration", &WrapSet<&UIButtonColorExt::duration>},
    {"OnPress", &Wrap<&UIButtonColorExt::OnPress>},
    {"OnHover", &Wrap<&UIButtonColorExt::OnHover>},
};

}  // namespace

const LuaClassBinding& LuaUIButtonColorExt::Binding() {
    // Constructed on the first call only; every later call returns this same object by reference.
    static const LuaClassBinding s_binding{&UIButtonColorExt::StaticType,
                                           "UIButtonColorExt",
                                           kUIButtonColorExtFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
