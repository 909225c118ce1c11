#include "bindings/ui/LuaUICenterOnClick.h"

#include "ui/toolkit/layout/UICenterOnClick.h"

namespace LuaGenerated {

// No functions of its own: its objects answer what the script-component base and above answer.
const LuaClassBinding& LuaUICenterOnClick::Binding() {
    static const LuaClassBinding s_binding{&UICenterOnClick::StaticType, "UICenterOnClick", {}};
    return s_binding;
}

void LuaUICenterOnClick::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
