// The binding of TweenRotation360, the full-turn rotation tween (a type without functions of its own).
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/tweens/TweenRotation360.h"

namespace LuaGenerated {

// Exposed as a type only: its objects answer to the functions of their bases.
const LuaClassBinding& LuaTweenRotation360::Binding() {
    static const LuaClassBinding s_binding{
        &TweenRotation360::StaticType, "TweenRotation360", {}, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
