// The binding of DynamicObj.
#include "bindings/world/WorldBindings.h"

#include "world/entity/DynamicObj.h"

namespace LuaGenerated {

// No functions: the type name, class table and metatable only; its objects answer the component base's.
const LuaClassBinding& LuaDynamicObj::Binding() {
    static const LuaClassBinding s_binding{&DynamicObj::StaticType, "DynamicObj", {}};
    return s_binding;
}

}  // namespace LuaGenerated
