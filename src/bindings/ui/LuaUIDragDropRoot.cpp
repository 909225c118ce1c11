#include "bindings/ui/LuaUIDragDropRoot.h"

#include "ui/toolkit/dragdrop/UIDragDropRoot.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_root", &WrapStatic<&UIDragDropRoot::root>},
    {"set_root", &WrapStatic<&UIDragDropRoot::Setroot>},
};

}  // namespace

const LuaClassBinding& LuaUIDragDropRoot::Binding() {
    static const LuaClassBinding s_binding{&UIDragDropRoot::StaticType, "UIDragDropRoot", kFunctions};
    return s_binding;
}

void LuaUIDragDropRoot::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
