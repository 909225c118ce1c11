// The binding of CGLuaEventUITween.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEventUITween.h"

namespace LuaGenerated {
namespace {

// Lets scripts call SetTweenTransform on a CGLuaEventUITween. The member is wrapped without an
// adapter, and Binding returns the single description that carries this table.
constexpr LuaFunctionEntry kCGLuaEventUITweenFunctions[] = {
    {"SetTweenTransform", &Wrap<&CGLuaEventUITween::SetTweenTransform>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventUITween::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventUITween::StaticType, "CGLuaEventUITween",
                                           kCGLuaEventUITweenFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
