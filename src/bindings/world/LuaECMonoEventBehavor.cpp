// The binding of ECMonoEventBehavor.
#include "bindings/world/WorldBindings.h"

#include "world/entity/ECMonoEventBehavor.h"

namespace LuaGenerated {
namespace {

// SetCallBack needs no hand-written argument reading, so the general binder wraps the method
// directly.
constexpr LuaFunctionEntry kECMonoEventBehavorFunctions[] = {
    {"SetCallBack", &Wrap<&ECMonoEventBehavor::SetCallBack>},
};

}  // namespace

const LuaClassBinding& LuaECMonoEventBehavor::Binding() {
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const LuaClassBinding s_binding{&ECMonoEventBehavor::StaticType, "ECMonoEventBehavor",
                                           kECMonoEventBehavorFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
