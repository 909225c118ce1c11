#include "bindings/content/LuaCGLuaEventShake.h"

#include "content/drama/CGLuaEventShake.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"Shake", &Wrap<&CGLuaEventShake::Shake>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventShake::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventShake::StaticType, "CGLuaEventShake", kFunctions};
    return s_binding;
}

void LuaCGLuaEventShake::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
