// The binding of UIDragDropRoot, the class-wide root under which dragged items travel.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/dragdrop/UIDragDropRoot.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kUIDragDropRootFunctions[] = {
    {"get_root", &WrapStatic<&UIDragDropRoot::root>},
    {"set_root", &WrapStatic<&UIDragDropRoot::Setroot>},
};

}  // namespace

const LuaClassBinding& LuaUIDragDropRoot::Binding() {
    static const LuaClassBinding s_binding{&UIDragDropRoot::StaticType,
                                           "UIDragDropRoot",
                                           kUIDragDropRootFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
