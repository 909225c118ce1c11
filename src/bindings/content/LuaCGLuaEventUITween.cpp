// The binding of CGLuaEventUITween.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEventUITween.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"SetTweenTransform", &Wrap<&CGLuaEventUITween::SetTweenTransform>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventUITween::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventUITween::StaticType, "CGLuaEventUITween", kFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
