// The binding of UIDragDropContainer, the drop target's re-parenting transform.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/dragdrop/UIDragDropContainer.h"

namespace LuaGenerated {
namespace {

// Lets scripts read and write a drop container's reparentTarget. It is bound as a data member, so
// a set stores the value without running a method of the container. Binding() returns this table
// together with the class's type and script name.
constexpr LuaFunctionEntry kUIDragDropContainerFunctions[] = {
    {"get_reparentTarget", &WrapGet<&UIDragDropContainer::reparentTarget>},
    {"set_reparentTarget", &WrapSet<&UIDragDropContainer::reparentTarget>},
};

}  // namespace

const LuaClassBinding& LuaUIDragDropContainer::Binding() {
    // The initialiser goes by position: the empty braces fill the fourth place so that the
    // no-argument rule lands in the fifth.
    static const LuaClassBinding s_binding{&UIDragDropContainer::StaticType,
                                           "UIDragDropContainer",
                                           kUIDragDropContainerFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
