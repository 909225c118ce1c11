// The binding of UIButtonOffset, the button companion that moves its target on hover and press.
#include "bindings/ui/UIBindings.h"

#include "bindings/ui/LuaUIButtonMotion.h"
#include "ui/toolkit/controls/UIButtonOffset.h"

namespace LuaGenerated {
namespace {

constexpr auto& kUIButtonOffsetFunctions = LuaUIButtonMotion<UIButtonOffset>::kFunctions;

}  // namespace

const LuaClassBinding& LuaUIButtonOffset::Binding() {
    static const LuaClassBinding s_binding{&UIButtonOffset::StaticType,
                                           "UIButtonOffset",
                                           kUIButtonOffsetFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
