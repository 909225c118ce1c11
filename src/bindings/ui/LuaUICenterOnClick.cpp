// The binding of UICenterOnClick, the centre-on-click helper of a scroll view's children.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/layout/UICenterOnClick.h"

namespace LuaGenerated {

// No functions of its own: its objects answer what the script-component base and above answer.
const LuaClassBinding& LuaUICenterOnClick::Binding() {
    static const LuaClassBinding s_binding{&UICenterOnClick::StaticType, "UICenterOnClick", {}};
    return s_binding;
}

}  // namespace LuaGenerated
