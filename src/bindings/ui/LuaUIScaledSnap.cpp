// The binding of the scaling snap UIScaledSnap.
#include "bindings/ui/UIBindings.h"

#include "bindings/ui/ContainerSnapFields.h"
#include "ui/UIScaledSnap.h"

namespace LuaGenerated {
namespace {

using Fields = ContainerSnapFields<UIScaledSnap>;

// The accessors come from ContainerSnapFields instantiated for UIScaledSnap and are bound with
// WrapSelf, as they take the snap as their argument. Reposition is the class's own method.
constexpr LuaFunctionEntry kUIScaledSnapFunctions[] = {
    {"get_container", &WrapSelf<&Fields::container>},     {"set_container", &WrapSelf<&Fields::Setcontainer>},
    {"get_runOnlyOnce", &WrapSelf<&Fields::runOnlyOnce>}, {"set_runOnlyOnce", &WrapSelf<&Fields::SetrunOnlyOnce>},
    {"Reposition", &Wrap<&UIScaledSnap::Reposition>},
};

}  // namespace

const LuaClassBinding& LuaUIScaledSnap::Binding() {
    // The empty braces keep the no-argument choice in fifth place.
    static const LuaClassBinding s_binding{
        &UIScaledSnap::StaticType, "UIScaledSnap", kUIScaledSnapFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
