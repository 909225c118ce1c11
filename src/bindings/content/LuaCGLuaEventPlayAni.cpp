// The binding of CGLuaEventPlayAni.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEventTimed.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"SetEndTime", &Wrap<&CGLuaEventPlayAni::SetEndTime>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventPlayAni::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventPlayAni::StaticType, "CGLuaEventPlayAni", kFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
