#include "bindings/ui/LuaUIOrthoCamera.h"

#include "ui/toolkit/root/UIOrthoCamera.h"

namespace LuaGenerated {

// No functions of its own: its objects answer what the script-component base and above answer.
const LuaClassBinding& LuaUIOrthoCamera::Binding() {
    static const LuaClassBinding s_binding{&UIOrthoCamera::StaticType, "UIOrthoCamera", {}};
    return s_binding;
}

void LuaUIOrthoCamera::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
