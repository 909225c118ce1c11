#include "bindings/ui/LuaUIDragDropContainer.h"

#include "ui/toolkit/dragdrop/UIDragDropContainer.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_reparentTarget", &WrapGet<&UIDragDropContainer::reparentTarget>},
    {"set_reparentTarget", &WrapSet<&UIDragDropContainer::reparentTarget>},
};

}  // namespace

const LuaClassBinding& LuaUIDragDropContainer::Binding() {
    static const LuaClassBinding s_binding{&UIDragDropContainer::StaticType, "UIDragDropContainer", kFunctions};
    return s_binding;
}

void LuaUIDragDropContainer::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
