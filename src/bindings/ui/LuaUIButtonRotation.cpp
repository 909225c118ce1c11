#include "bindings/ui/LuaUIButtonRotation.h"

#include "bindings/ui/LuaUIButtonMotion.h"
#include "ui/toolkit/controls/UIButtonRotation.h"

namespace LuaGenerated {
namespace {

constexpr auto& kFunctions = LuaUIButtonMotion<UIButtonRotation>::kFunctions;

}  // namespace

const LuaClassBinding& LuaUIButtonRotation::Binding() {
    static const LuaClassBinding s_binding{&UIButtonRotation::StaticType, "UIButtonRotation", kFunctions};
    return s_binding;
}

void LuaUIButtonRotation::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
