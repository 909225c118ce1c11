// The binding of ECTextItemComponent.
#include "bindings/ui/UIBindings.h"

#include "ui/chat/ECTextItemComponent.h"

namespace LuaGenerated {

// No functions: the type name, class table and metatable only; its rich-text base has no binding,
// so its objects answer the script-component base's functions.
const LuaClassBinding& LuaECTextItemComponent::Binding() {
    static const LuaClassBinding s_binding{&ECTextItemComponent::StaticType, "ECTextItemComponent", {}};
    return s_binding;
}

}  // namespace LuaGenerated
