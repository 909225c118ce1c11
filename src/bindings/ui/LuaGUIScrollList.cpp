#include "bindings/ui/LuaGUIScrollList.h"

#include "ui/GUIScrollList.h"

namespace LuaGenerated {

// No functions of its own: its objects cross with their own metatable and answer what the
// script-component base and above answer.
const LuaClassBinding& LuaGUIScrollList::Binding() {
    static const LuaClassBinding s_binding{&GUIScrollList::StaticType, "GUIScrollList", {}};
    return s_binding;
}

void LuaGUIScrollList::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
