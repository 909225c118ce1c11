// The binding of ECInputCtrl.
#include "bindings/world/WorldBindings.h"

#include "world/input/ECInputCtrl.h"

namespace LuaGenerated {
namespace {

// The controller is no script object: a type of the binding's own gives it its name.
const System::Type& ECInputCtrlType() {
    static const System::Type s_type("ECInputCtrl", &System::Object::StaticType());
    return s_type;
}

constexpr LuaFunctionEntry kECInputCtrlFunctions[] = {
    {"set_ForceEndState", &WrapStatic<&ECInputCtrl::set_ForceEndState>},
    {"enable_curFilter", &WrapStatic<&ECInputCtrl::enable_curFilter>},
};

}  // namespace

const LuaClassBinding& LuaECInputCtrl::Binding() {
    static const LuaClassBinding s_binding{&ECInputCtrlType, "ECInputCtrl", kECInputCtrlFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
