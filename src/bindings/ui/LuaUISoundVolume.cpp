#include "bindings/ui/LuaUISoundVolume.h"

#include "ui/toolkit/controls/UISoundVolume.h"

namespace LuaGenerated {

// Exposed as a type only: its objects answer to the functions of their bases.
const LuaClassBinding& LuaUISoundVolume::Binding() {
    static const LuaClassBinding s_binding{&UISoundVolume::StaticType, "UISoundVolume", {}};
    return s_binding;
}

void LuaUISoundVolume::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
