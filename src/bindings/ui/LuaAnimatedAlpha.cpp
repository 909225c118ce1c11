// The binding of AnimatedAlpha, the animated alpha carrier of a widget and panel.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/tweens/AnimatedAlpha.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kAnimatedAlphaFunctions[] = {
    {"get_alpha", &WrapGet<&AnimatedAlpha::alpha>},
    {"set_alpha", &WrapSet<&AnimatedAlpha::alpha>},
};

}  // namespace

const LuaClassBinding& LuaAnimatedAlpha::Binding() {
    static const LuaClassBinding s_binding{
        &AnimatedAlpha::StaticType, "AnimatedAlpha", kAnimatedAlphaFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
