// The binding of UIButtonColor, the button colour: the state tints, the tween target and duration, and the state.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UIButtonColor.h"

namespace LuaGenerated {
namespace {

// `isEnabled` and `SetState` are virtual: on a button they reach the button's own versions.
constexpr LuaFunctionEntry kUIButtonColorFunctions[] = {
    {"get_state", &Wrap<&UIButtonColor::state>},
    {"set_state", &Wrap<&UIButtonColor::Setstate>},
    {"get_defaultColor", &Wrap<&UIButtonColor::defaultColor>},
    {"set_defaultColor", &Wrap<&UIButtonColor::SetdefaultColor>},
    {"get_isEnabled", &Wrap<&UIButtonColor::isEnabled>},
    {"set_isEnabled", &Wrap<&UIButtonColor::SetisEnabled>},
    {"get_tweenTarget", &WrapGet<&UIButtonColor::tweenTarget>},
    {"set_tweenTarget", &WrapSet<&UIButtonColor::tweenTarget>},
    {"get_hover", &WrapGet<&UIButtonColor::hover>},
    {"set_hover", &WrapSet<&UIButtonColor::hover>},
    {"get_pressed", &WrapGet<&UIButtonColor::pressed>},
    {"set_pressed", &WrapSet<&UIButtonColor::pressed>},
    {"get_disabledColor", &WrapGet<&UIButtonColor::disabledColor>},
    {"set_disabledColor", &WrapSet<&UIButtonColor::disabledColor>},
    {"get_duration", &WrapGet<&UIButtonColor::duration>},
    {"set_duration", &WrapSet<&UIButtonColor::duration>},
    {"ResetDefaultColor", &Wrap<&UIButtonColor::ResetDefaultColor>},
    {"CacheDefaultColor", &Wrap<&UIButtonColor::CacheDefaultColor>},
    {"SetState", &Wrap<&UIButtonColor::SetState>},
    {"UpdateColor", &Wrap<&UIButtonColor::UpdateColor>},
};

}  // namespace

const LuaClassBinding& LuaUIButtonColor::Binding() {
    static const LuaClassBinding s_binding{
        &UIButtonColor::StaticType, "UIButtonColor", kUIButtonColorFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
