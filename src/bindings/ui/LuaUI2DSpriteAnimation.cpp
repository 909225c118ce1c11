// The binding of UI2DSpriteAnimation, the 2D sprite's frame animation.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/widgets/UI2DSpriteAnimation.h"

namespace LuaGenerated {

// No functions of its own: its objects answer what the script-component base and above answer.
const LuaClassBinding& LuaUI2DSpriteAnimation::Binding() {
    static const LuaClassBinding s_binding{&UI2DSpriteAnimation::StaticType, "UI2DSpriteAnimation", {}};
    return s_binding;
}

}  // namespace LuaGenerated
