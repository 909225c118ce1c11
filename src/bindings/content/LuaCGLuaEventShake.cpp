// The binding of CGLuaEventShake.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEventShake.h"

namespace LuaGenerated {
namespace {

// Lets scripts call Shake on a CGLuaEventShake, through a one-row table that Binding pairs with
// the class's type and script name.
constexpr LuaFunctionEntry kCGLuaEventShakeFunctions[] = {
    {"Shake", &Wrap<&CGLuaEventShake::Shake>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventShake::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventShake::StaticType, "CGLuaEventShake", kCGLuaEventShakeFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
