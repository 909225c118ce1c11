// The binding of LinearMotor.
#include "bindings/world/WorldBindings.h"

#include "world/motion/LinearMotor.h"

namespace LuaGenerated {

// No functions: the type name, class table and metatable only; its objects find Fly through Motor.
const LuaClassBinding& LuaLinearMotor::Binding() {
    static const LuaClassBinding s_binding{&LinearMotor::StaticType, "LinearMotor", {}};
    return s_binding;
}

}  // namespace LuaGenerated
