#include "bindings/ui/LuaAnimatedColor.h"

#include "ui/toolkit/tweens/AnimatedColor.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_color", &WrapGet<&AnimatedColor::color>},
    {"set_color", &WrapSet<&AnimatedColor::color>},
};

}  // namespace

const LuaClassBinding& LuaAnimatedColor::Binding() {
    static const LuaClassBinding s_binding{&AnimatedColor::StaticType, "AnimatedColor", kFunctions};
    return s_binding;
}

void LuaAnimatedColor::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
