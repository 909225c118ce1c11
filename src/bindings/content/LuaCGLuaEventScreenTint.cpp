// The binding of CGLuaEventScreenTint.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEventScreenTint.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"SetUISprite", &Wrap<&CGLuaEventScreenTint::SetUISprite>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventScreenTint::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventScreenTint::StaticType, "CGLuaEventScreenTint", kFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
