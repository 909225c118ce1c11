#include "bindings/ui/LuaECTextItemComponent.h"

#include "ui/chat/ECTextItemComponent.h"

namespace LuaGenerated {

// No functions: the type name, class table and metatable only; its rich-text base has no binding,
// so its objects answer the script-component base's functions.
const LuaClassBinding& LuaECTextItemComponent::Binding() {
    static const LuaClassBinding s_binding{&ECTextItemComponent::StaticType, "ECTextItemComponent", {}};
    return s_binding;
}

void LuaECTextItemComponent::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
