// The binding of CGLuaEventScale.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEventTimed.h"

namespace LuaGenerated {
namespace {

// The tween is the class's own, taking no event; the scripts call it on one.
void Scale(CGLuaEventScale&, VornicEngine::GameObject* object, float scale, float time) {
    CGLuaEventScale::Scale(object, scale, time);
}

constexpr LuaFunctionEntry kCGLuaEventScaleFunctions[] = {
    {"GetEventType", &Wrap<&CGLuaEventScale::GetEventType>},
    {"Scale", &WrapSelf<&Scale>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventScale::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventScale::StaticType, "CGLuaEventScale", kCGLuaEventScaleFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
