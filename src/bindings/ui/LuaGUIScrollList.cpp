// The binding of GUIScrollList, the scroll list's script connector (no functions of its own).
#include "bindings/ui/UIBindings.h"

#include "ui/GUIScrollList.h"

namespace LuaGenerated {

// No functions of its own: its objects cross with their own metatable and answer what the
// script-component base and above answer.
const LuaClassBinding& LuaGUIScrollList::Binding() {
    static const LuaClassBinding s_binding{
        &GUIScrollList::StaticType, "GUIScrollList", {}, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
