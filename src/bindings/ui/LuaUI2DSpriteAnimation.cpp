#include "bindings/ui/LuaUI2DSpriteAnimation.h"

#include "ui/toolkit/widgets/UI2DSpriteAnimation.h"

namespace LuaGenerated {

// No functions of its own: its objects answer what the script-component base and above answer.
const LuaClassBinding& LuaUI2DSpriteAnimation::Binding() {
    static const LuaClassBinding s_binding{&UI2DSpriteAnimation::StaticType, "UI2DSpriteAnimation", {}};
    return s_binding;
}

void LuaUI2DSpriteAnimation::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
