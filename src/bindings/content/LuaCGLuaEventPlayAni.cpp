#include "bindings/content/LuaCGLuaEventPlayAni.h"

#include "content/drama/CGLuaEventTimed.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"SetEndTime", &Wrap<&CGLuaEventPlayAni::SetEndTime>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventPlayAni::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventPlayAni::StaticType, "CGLuaEventPlayAni", kFunctions};
    return s_binding;
}

void LuaCGLuaEventPlayAni::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
