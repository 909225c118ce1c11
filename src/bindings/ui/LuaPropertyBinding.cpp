// The binding of PropertyBinding, the component that copies one property reference to another.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/tweens/PropertyBinding.h"

namespace LuaGenerated {
namespace {

// Getter and setter of a pair name the same data member, so a set stores the value without running
// a PropertyBinding method. The script name is a separate string, and a name paired with the wrong
// member of a fitting type would still compile.
constexpr LuaFunctionEntry kPropertyBindingFunctions[] = {
    {"get_source", &WrapGet<&PropertyBinding::source>},       {"set_source", &WrapSet<&PropertyBinding::source>},
    {"get_target", &WrapGet<&PropertyBinding::target>},       {"set_target", &WrapSet<&PropertyBinding::target>},
    {"get_direction", &WrapGet<&PropertyBinding::direction>}, {"set_direction", &WrapSet<&PropertyBinding::direction>},
    {"get_update", &WrapGet<&PropertyBinding::update>},       {"set_update", &WrapSet<&PropertyBinding::update>},
    {"get_editMode", &WrapGet<&PropertyBinding::editMode>},   {"set_editMode", &WrapSet<&PropertyBinding::editMode>},
    {"UpdateTarget", &Wrap<&PropertyBinding::UpdateTarget>},
};

}  // namespace

const LuaClassBinding& LuaPropertyBinding::Binding() {
    // StaticType is passed by address, not called here, so building the binding does not itself
    // ask for the type. Later calls return this same object.
    static const LuaClassBinding s_binding{&PropertyBinding::StaticType,
                                           "PropertyBinding",
                                           kPropertyBindingFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
