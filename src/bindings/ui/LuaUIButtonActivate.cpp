// The binding of UIButtonActivate, the button that activates or deactivates a target object when clicked.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UIButtonActivate.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kUIButtonActivateFunctions[] = {
    {"get_target", &WrapGet<&UIButtonActivate::target>},
    {"set_target", &WrapSet<&UIButtonActivate::target>},
    {"get_state", &WrapGet<&UIButtonActivate::state>},
    {"set_state", &WrapSet<&UIButtonActivate::state>},
};

}  // namespace

const LuaClassBinding& LuaUIButtonActivate::Binding() {
    static const LuaClassBinding s_binding{&UIButtonActivate::StaticType,
                                           "UIButtonActivate",
                                           kUIButtonActivateFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
