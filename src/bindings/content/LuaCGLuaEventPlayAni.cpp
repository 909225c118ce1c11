// The binding of CGLuaEventPlayAni.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEventTimed.h"

namespace LuaGenerated {
namespace {

// Lets scripts call SetEndTime on a CGLuaEventPlayAni, through a one-row table that Binding joins
// to the class's type and script name.
constexpr LuaFunctionEntry kCGLuaEventPlayAniFunctions[] = {
    {"SetEndTime", &Wrap<&CGLuaEventPlayAni::SetEndTime>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventPlayAni::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventPlayAni::StaticType, "CGLuaEventPlayAni",
                                           kCGLuaEventPlayAniFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
