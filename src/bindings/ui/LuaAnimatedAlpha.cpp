#include "bindings/ui/LuaAnimatedAlpha.h"

#include "ui/toolkit/tweens/AnimatedAlpha.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_alpha", &WrapGet<&AnimatedAlpha::alpha>},
    {"set_alpha", &WrapSet<&AnimatedAlpha::alpha>},
};

}  // namespace

const LuaClassBinding& LuaAnimatedAlpha::Binding() {
    static const LuaClassBinding s_binding{&AnimatedAlpha::StaticType, "AnimatedAlpha", kFunctions};
    return s_binding;
}

void LuaAnimatedAlpha::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
