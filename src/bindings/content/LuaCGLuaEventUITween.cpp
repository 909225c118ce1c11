#include "bindings/content/LuaCGLuaEventUITween.h"

#include "content/drama/CGLuaEventUITween.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"SetTweenTransform", &Wrap<&CGLuaEventUITween::SetTweenTransform>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventUITween::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventUITween::StaticType, "CGLuaEventUITween", kFunctions};
    return s_binding;
}

void LuaCGLuaEventUITween::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
