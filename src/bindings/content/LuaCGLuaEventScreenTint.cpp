// The binding of CGLuaEventScreenTint.
#include "bindings/content/ContentBindings.h"

#include "content/drama/CGLuaEventScreenTint.h"

namespace LuaGenerated {
namespace {

// Lets scripts call SetUISprite on a CGLuaEventScreenTint. The member is wrapped directly, and
// Binding hands out one shared description holding the type, name and table.
constexpr LuaFunctionEntry kCGLuaEventScreenTintFunctions[] = {
    {"SetUISprite", &Wrap<&CGLuaEventScreenTint::SetUISprite>},
};

}  // namespace

const LuaClassBinding& LuaCGLuaEventScreenTint::Binding() {
    static const LuaClassBinding s_binding{&CGLuaEventScreenTint::StaticType, "CGLuaEventScreenTint",
                                           kCGLuaEventScreenTintFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
