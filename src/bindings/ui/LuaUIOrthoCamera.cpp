// The binding of UIOrthoCamera, the orthographic-size keeper of a UI camera.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/root/UIOrthoCamera.h"

namespace LuaGenerated {

// No functions of its own: its objects answer what the script-component base and above answer.
const LuaClassBinding& LuaUIOrthoCamera::Binding() {
    static const LuaClassBinding s_binding{&UIOrthoCamera::StaticType, "UIOrthoCamera", {}};
    return s_binding;
}

}  // namespace LuaGenerated
