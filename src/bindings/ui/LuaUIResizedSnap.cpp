// The binding of the resizing snap UIResizedSnap.
#include "bindings/ui/UIBindings.h"

#include "bindings/ui/ContainerSnapFields.h"
#include "ui/UIResizedSnap.h"

namespace LuaGenerated {
namespace {

using Fields = ContainerSnapFields<UIResizedSnap>;

// container and runOnlyOnce go through ContainerSnapFields, a template that the UIScaledSnap
// binding uses too, so a change there reaches both classes. Reposition is bound directly.
constexpr LuaFunctionEntry kUIResizedSnapFunctions[] = {
    {"get_container", &WrapSelf<&Fields::container>},     {"set_container", &WrapSelf<&Fields::Setcontainer>},
    {"get_runOnlyOnce", &WrapSelf<&Fields::runOnlyOnce>}, {"set_runOnlyOnce", &WrapSelf<&Fields::SetrunOnlyOnce>},
    {"Reposition", &Wrap<&UIResizedSnap::Reposition>},
};

}  // namespace

const LuaClassBinding& LuaUIResizedSnap::Binding() {
    // Created on first use; the fifth member selects how a call without arguments is treated.
    static const LuaClassBinding s_binding{
        &UIResizedSnap::StaticType, "UIResizedSnap", kUIResizedSnapFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
