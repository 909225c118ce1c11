// The binding of UIImageButton, the image button: one atlas sprite per state.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UIImageButton.h"

namespace LuaGenerated {
namespace {

// Gives scripts an image button's enabled state, its target, one sprite setting per state and the
// pixel-snap flag. The isEnabled pair runs the class's accessor methods. The others are bound to
// data members, so setting normalSprite, for example, stores the value and runs no button method.
// Binding() returns the table with the class's type and script name.
constexpr LuaFunctionEntry kUIImageButtonFunctions[] = {
    {"get_isEnabled", &Wrap<&UIImageButton::isEnabled>},
    {"set_isEnabled", &Wrap<&UIImageButton::SetisEnabled>},
    {"get_target", &WrapGet<&UIImageButton::target>},
    {"set_target", &WrapSet<&UIImageButton::target>},
    {"get_normalSprite", &WrapGet<&UIImageButton::normalSprite>},
    {"set_normalSprite", &WrapSet<&UIImageButton::normalSprite>},
    {"get_hoverSprite", &WrapGet<&UIImageButton::hoverSprite>},
    {"set_hoverSprite", &WrapSet<&UIImageButton::hoverSprite>},
    {"get_pressedSprite", &WrapGet<&UIImageButton::pressedSprite>},
    {"set_pressedSprite", &WrapSet<&UIImageButton::pressedSprite>},
    {"get_disabledSprite", &WrapGet<&UIImageButton::disabledSprite>},
    {"set_disabledSprite", &WrapSet<&UIImageButton::disabledSprite>},
    {"get_pixelSnap", &WrapGet<&UIImageButton::pixelSnap>},
    {"set_pixelSnap", &WrapSet<&UIImageButton::pixelSnap>},
};

}  // namespace

const LuaClassBinding& LuaUIImageButton::Binding() {
    // The empty fourth place has to stay as long as the fifth is given, since the values are
    // matched by position.
    static const LuaClassBinding s_binding{
        &UIImageButton::StaticType, "UIImageButton", kUIImageButtonFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
