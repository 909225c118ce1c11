// The binding of RQK.WEventMove.
#include "bindings/content/ContentBindings.h"

#include "bindings/content/LuaPathMoveFields.h"
#include "content/drama/WEventMove.h"

namespace LuaGenerated::LuaRQK {
namespace {

using RQK::WEventMove;

// The path-move templates are instantiated here for WEventMove. Both getters can give nil; the
// driver is read through driver() but written straight to mDriver.
constexpr LuaFunctionEntry kWEventMoveFunctions[] = {
    {"get_mTarget", &WrapSelf<&PathTarget<WEventMove>>},
    {"set_mTarget", &WrapSelf<&SetPathTarget<WEventMove>>},
    {"get_mDriver", &WrapSelf<&PathDriver<WEventMove>>},
    {"set_mDriver", &WrapSelf<&SetPathDriver<WEventMove>>},
};

}  // namespace

// The script name carries the RQK prefix, matching the C++ namespace of the event.
const LuaClassBinding& LuaWEventMove::Binding() {
    static const LuaClassBinding s_binding{&WEventMove::StaticType, "RQK.WEventMove", kWEventMoveFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaRQK
