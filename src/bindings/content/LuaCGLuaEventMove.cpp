// The binding of CGLuaEventMove.
#include "bindings/content/ContentBindings.h"

#include "bindings/content/LuaPathMoveFields.h"
#include "content/drama/CGLuaEventMove.h"

namespace LuaGenerated {
namespace {

// Exposes the target, driver and position offset of CGLuaEventMove to scripts as get and set
// pairs. Target and driver go through the path-move helper templates instantiated for this class,
// while the offset uses the class's own member functions.
constexpr LuaFunctionEntry kCGLuaEventMoveFunctions[] = {
    {"get_mTarget", &WrapSelf<&PathTarget<CGLuaEventMove>>},
    {"set_mTarget", &WrapSelf<&SetPathTarget<CGLuaEventMove>>},
    {"get_mDriver", &WrapSelf<&PathDriver<CGLuaEventMove>>},
    {"set_mDriver", &WrapSelf<&SetPathDriver<CGLuaEventMove>>},
    {"get_mPosOffset", &Wrap<&CGLuaEventMove::GetPosOffset>},
    {"set_mPosOffset", &Wrap<&CGLuaEventMove::SetPosOffset>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventMove::Binding() {
    // Constructed once, on first use; later calls return this same object.
    static const LuaClassBinding s_binding{&CGLuaEventMove::StaticType, "CGLuaEventMove", kCGLuaEventMoveFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
