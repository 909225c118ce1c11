#include "bindings/ui/LuaUIWidgetContainer.h"

#include "ui/toolkit/widgets/UIWidgetContainer.h"

namespace LuaGenerated {

// No functions of its own: its objects answer what the script-component base and above answer.
const LuaClassBinding& LuaUIWidgetContainer::Binding() {
    static const LuaClassBinding s_binding{&UIWidgetContainer::StaticType, "UIWidgetContainer", {}};
    return s_binding;
}

void LuaUIWidgetContainer::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
