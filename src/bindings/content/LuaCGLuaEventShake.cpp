// The binding of CGLuaEventShake.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEventShake.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"Shake", &Wrap<&CGLuaEventShake::Shake>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventShake::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventShake::StaticType, "CGLuaEventShake", kFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
