#include "bindings/content/LuaCGLuaEventScreenTint.h"

#include "content/drama/CGLuaEventScreenTint.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"SetUISprite", &Wrap<&CGLuaEventScreenTint::SetUISprite>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventScreenTint::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventScreenTint::StaticType, "CGLuaEventScreenTint", kFunctions};
    return s_binding;
}

void LuaCGLuaEventScreenTint::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
