#include "bindings/ui/LuaTweenRotation360.h"

#include "ui/toolkit/tweens/TweenRotation360.h"

namespace LuaGenerated {

// Exposed as a type only: its objects answer to the functions of their bases.
const LuaClassBinding& LuaTweenRotation360::Binding() {
    static const LuaClassBinding s_binding{&TweenRotation360::StaticType, "TweenRotation360", {}};
    return s_binding;
}

void LuaTweenRotation360::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
