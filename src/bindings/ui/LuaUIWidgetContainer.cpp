// The binding of UIWidgetContainer, the invisible container of widgets (the class the drag-and-drop and scroll scripts link to).
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/widgets/UIWidgetContainer.h"

namespace LuaGenerated {

// No functions of its own: its objects answer what the script-component base and above answer.
const LuaClassBinding& LuaUIWidgetContainer::Binding() {
    static const LuaClassBinding s_binding{&UIWidgetContainer::StaticType, "UIWidgetContainer", {}};
    return s_binding;
}

}  // namespace LuaGenerated
