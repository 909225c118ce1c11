// The binding of AnimatedColor, the animated colour carrier of a widget.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/tweens/AnimatedColor.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kAnimatedColorFunctions[] = {
    {"get_color", &WrapGet<&AnimatedColor::color>},
    {"set_color", &WrapSet<&AnimatedColor::color>},
};

}  // namespace

const LuaClassBinding& LuaAnimatedColor::Binding() {
    static const LuaClassBinding s_binding{
        &AnimatedColor::StaticType, "AnimatedColor", kAnimatedColorFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
