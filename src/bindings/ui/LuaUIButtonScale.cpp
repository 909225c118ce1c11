#include "bindings/ui/LuaUIButtonScale.h"

#include "bindings/ui/LuaUIButtonMotion.h"
#include "ui/toolkit/controls/UIButtonScale.h"

namespace LuaGenerated {
namespace {

constexpr auto& kFunctions = LuaUIButtonMotion<UIButtonScale>::kFunctions;

}  // namespace

const LuaClassBinding& LuaUIButtonScale::Binding() {
    static const LuaClassBinding s_binding{&UIButtonScale::StaticType, "UIButtonScale", kFunctions};
    return s_binding;
}

void LuaUIButtonScale::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
