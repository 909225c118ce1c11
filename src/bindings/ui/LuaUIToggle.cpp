// The binding of UIToggle, the check box or radio toggle.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaListField.h"
#include "ui/toolkit/controls/UIToggle.h"

namespace LuaGenerated {
namespace {

// Opens a toggle to the scripts: its state, its settings, its change callbacks, and the class-wide
// list and current toggle. The state goes through accessor pairs, while most settings are bound as
// data members. This function returns UIToggle::list by reference, not as a copy, and both the
// list getter and the list setter are built on it, so they work on the same class-wide object.
BetterList<UIToggle*>& ToggleList() { return UIToggle::list; }

// The list, current and GetActiveToggle rows belong to the class and take no toggle. The onChange
// rows use the list wrappers, WrapGetList and WrapSetList, where the other data members use
// WrapGet and WrapSet.
constexpr LuaFunctionEntry kUIToggleFunctions[] = {
    {"get_value", &Wrap<&UIToggle::value>},
    {"set_value", &Wrap<&UIToggle::Setvalue>},
    {"get_isColliderEnabled", &Wrap<&UIToggle::isColliderEnabled>},
    {"get_isChecked", &Wrap<&UIToggle::isChecked>},
    {"set_isChecked", &Wrap<&UIToggle::SetisChecked>},
    {"get_list", &WrapGetStaticList<&ToggleList>},
    {"set_list", &WrapSetStaticList<&ToggleList>},
    {"get_current", &WrapStatic<&CurrentOf<&UIToggle::current>>},
    {"set_current", &WrapStatic<&SetCurrentOf<&UIToggle::current>>},
    {"get_group", &WrapGet<&UIToggle::group>},
    {"set_group", &WrapSet<&UIToggle::group>},
    {"get_activeSprite", &WrapGet<&UIToggle::activeSprite>},
    {"set_activeSprite", &WrapSet<&UIToggle::activeSprite>},
    {"get_toggleTarget", &WrapGet<&UIToggle::toggleTarget>},
    {"set_toggleTarget", &WrapSet<&UIToggle::toggleTarget>},
    {"get_invertSpriteState", &WrapGet<&UIToggle::invertSpriteState>},
    {"set_invertSpriteState", &WrapSet<&UIToggle::invertSpriteState>},
    {"get_activeAnimation", &WrapGet<&UIToggle::activeAnimation>},
    {"set_activeAnimation", &WrapSet<&UIToggle::activeAnimation>},
    {"get_animator", &WrapGet<&UIToggle::animator>},
    {"set_animator", &WrapSet<&UIToggle::animator>},
    {"get_tween", &WrapGet<&UIToggle::tween>},
    {"set_tween", &WrapSet<&UIToggle::tween>},
    {"get_startsActive", &WrapGet<&UIToggle::startsActive>},
    {"set_startsActive", &WrapSet<&UIToggle::startsActive>},
    {"get_instantTween", &WrapGet<&UIToggle::instantTween>},
    {"set_instantTween", &WrapSet<&UIToggle::instantTween>},
    {"get_optionCanBeNone", &WrapGet<&UIToggle::optionCanBeNone>},
    {"set_optionCanBeNone", &WrapSet<&UIToggle::optionCanBeNone>},
    {"get_disableToggle", &WrapGet<&UIToggle::disableToggle>},
    {"set_disableToggle", &WrapSet<&UIToggle::disableToggle>},
    {"get_onChange", &WrapGetList<&UIToggle::onChange>},
    {"set_onChange", &WrapSetList<&UIToggle::onChange>},
    {"GetActiveToggle", &WrapStatic<&UIToggle::GetActiveToggle>},
    {"Start", &Wrap<&UIToggle::Start>},
    {"Set", &Wrap<&UIToggle::Set>},
};

}  // namespace

const LuaClassBinding& LuaUIToggle::Binding() {
    // The fourth argument is left empty so that the fifth can replace the default with
    // LookupArgumentError.
    static const LuaClassBinding s_binding{
        &UIToggle::StaticType, "UIToggle", kUIToggleFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
