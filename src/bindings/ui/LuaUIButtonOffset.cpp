#include "bindings/ui/LuaUIButtonOffset.h"

#include "bindings/ui/LuaUIButtonMotion.h"
#include "ui/toolkit/controls/UIButtonOffset.h"

namespace LuaGenerated {
namespace {

constexpr auto& kFunctions = LuaUIButtonMotion<UIButtonOffset>::kFunctions;

}  // namespace

const LuaClassBinding& LuaUIButtonOffset::Binding() {
    static const LuaClassBinding s_binding{&UIButtonOffset::StaticType, "UIButtonOffset", kFunctions};
    return s_binding;
}

void LuaUIButtonOffset::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
