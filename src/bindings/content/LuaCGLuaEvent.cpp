// The binding of CGLuaEvent.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEvent.h"

namespace LuaGenerated {

// No functions: the cutscene kinds without a binding of their own reach the scripts with this
// metatable, answering Finish and the component base's functions.
const LuaClassBinding& LuaCGLuaEvent::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEvent::StaticType, "CGLuaEvent", {}};
    return s_binding;
}

}  // namespace LuaGenerated
