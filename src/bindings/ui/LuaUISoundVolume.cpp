// The binding of UISoundVolume, the slider link to the global UI sound volume (a type without functions).
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UISoundVolume.h"

namespace LuaGenerated {

// Exposed as a type only: its objects answer to the functions of their bases.
const LuaClassBinding& LuaUISoundVolume::Binding() {
    static const LuaClassBinding s_binding{
        &UISoundVolume::StaticType, "UISoundVolume", {}, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
