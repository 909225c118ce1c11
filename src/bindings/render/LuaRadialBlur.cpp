// The binding of RadialBlur.
#include "bindings/render/RenderBindings.h"

#include "content/render/RadialBlur.h"

namespace LuaGenerated {

// No functions of its own: the type is known by name, and its objects answer the script component base's.
const LuaClassBinding& LuaRadialBlur::Binding() {
    static const LuaClassBinding s_binding{&RadialBlur::StaticType, "RadialBlur", {}};
    return s_binding;
}

}  // namespace LuaGenerated
