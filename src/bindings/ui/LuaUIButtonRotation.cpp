// The binding of UIButtonRotation, the button companion that turns its target on hover and press.
#include "bindings/ui/UIBindings.h"

#include "bindings/ui/LuaUIButtonMotion.h"
#include "ui/toolkit/controls/UIButtonRotation.h"

namespace LuaGenerated {
namespace {

constexpr auto& kUIButtonRotationFunctions = LuaUIButtonMotion<UIButtonRotation>::kFunctions;

}  // namespace

const LuaClassBinding& LuaUIButtonRotation::Binding() {
    static const LuaClassBinding s_binding{&UIButtonRotation::StaticType,
                                           "UIButtonRotation",
                                           kUIButtonRotationFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
