// The binding of UIButtonScale, the button companion that scales its target on hover and press.
#include "bindings/ui/UIBindings.h"

#include "bindings/ui/LuaUIButtonMotion.h"
#include "ui/toolkit/controls/UIButtonScale.h"

namespace LuaGenerated {
namespace {

constexpr auto& kUIButtonScaleFunctions = LuaUIButtonMotion<UIButtonScale>::kFunctions;

}  // namespace

const LuaClassBinding& LuaUIButtonScale::Binding() {
    static const LuaClassBinding s_binding{
        &UIButtonScale::StaticType, "UIButtonScale", kUIButtonScaleFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
