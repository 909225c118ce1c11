// The binding of UIPlayTween, the trigger that plays a target's tweens on a UI event.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaListField.h"
#include "ui/toolkit/controls/UIPlayTween.h"

namespace LuaGenerated {
namespace {

// Publishes UIPlayTween to Lua: a constant table pairs each script name with a wrapper for one
// native member, and Binding() joins it to the class's type. The settings are bound as fields, the
// shared current through static wrappers that need no instance, and onFinished through the list
// wrappers. Play is not overloaded here, so its address needs no Pick and it has a single script
// name.
constexpr LuaFunctionEntry kUIPlayTweenFunctions[] = {
    {"get_current", &WrapStatic<&CurrentOf<&UIPlayTween::current>>},
    {"set_current", &WrapStatic<&SetCurrentOf<&UIPlayTween::current>>},
    {"get_tweenTarget", &WrapGet<&UIPlayTween::tweenTarget>},
    {"set_tweenTarget", &WrapSet<&UIPlayTween::tweenTarget>},
    {"get_tweenGroup", &WrapGet<&UIPlayTween::tweenGroup>},
    {"set_tweenGroup", &WrapSet<&UIPlayTween::tweenGroup>},
    {"get_trigger", &WrapGet<&UIPlayTween::trigger>},
    {"set_trigger", &WrapSet<&UIPlayTween::trigger>},
    {"get_playDirection", &WrapGet<&UIPlayTween::playDirection>},
    {"set_playDirection", &WrapSet<&UIPlayTween::playDirection>},
    {"get_resetOnPlay", &WrapGet<&UIPlayTween::resetOnPlay>},
    {"set_resetOnPlay", &WrapSet<&UIPlayTween::resetOnPlay>},
    {"get_resetIfDisabled", &WrapGet<&UIPlayTween::resetIfDisabled>},
    {"set_resetIfDisabled", &WrapSet<&UIPlayTween::resetIfDisabled>},
    {"get_ifDisabledOnPlay", &WrapGet<&UIPlayTween::ifDisabledOnPlay>},
    {"set_ifDisabledOnPlay", &WrapSet<&UIPlayTween::ifDisabledOnPlay>},
    {"get_disableWhenFinished", &WrapGet<&UIPlayTween::disableWhenFinished>},
    {"set_disableWhenFinished", &WrapSet<&UIPlayTween::disableWhenFinished>},
    {"get_includeChildren", &WrapGet<&UIPlayTween::includeChildren>},
    {"set_includeChildren", &WrapSet<&UIPlayTween::includeChildren>},
    {"get_onFinished", &WrapGetList<&UIPlayTween::onFinished>},
    {"set_onFinished", &WrapSetList<&UIPlayTween::onFinished>},
    {"Play", &Wrap<&UIPlayTween::Play>},
};

}  // namespace

const LuaClassBinding& LuaUIPlayTween::Binding() {
    // Initialised once, even if several threads make the first call together, because C++ guards
    // the setup of a local static. The type is passed as the address of StaticType, so building
    // the binding does not itself call it.
    static const LuaClassBinding s_binding{
        &UIPlayTween::StaticType, "UIPlayTween", kUIPlayTweenFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
