// The binding of UIButton, the button: state sprites, the click list and the button whose click list runs.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaListField.h"
#include "ui/toolkit/controls/UIButton.h"

namespace LuaGenerated {
namespace {

// The namesakes of the colour binding (`isEnabled`, `SetState`) call the same virtual members but
// take only a button.
constexpr LuaFunctionEntry kUIButtonFunctions[] = {
    {"get_isEnabled", &Wrap<&UIButton::isEnabled>},
    {"set_isEnabled", &Wrap<&UIButton::SetisEnabled>},
    {"get_normalSprite", &Wrap<&UIButton::normalSprite>},
    {"set_normalSprite", &Wrap<&UIButton::SetnormalSprite>},
    {"get_normalSprite2D", &Wrap<&UIButton::normalSprite2D>},
    {"set_normalSprite2D", &Wrap<&UIButton::SetnormalSprite2D>},
    {"get_donotSetSprite", &Wrap<&UIButton::donotSetSprite>},
    {"set_donotSetSprite", &Wrap<&UIButton::SetdonotSetSprite>},
    {"get_current", &WrapStatic<&CurrentOf<&UIButton::current>>},
    {"set_current", &WrapStatic<&SetCurrentOf<&UIButton::current>>},
    {"get_dragHighlight", &WrapGet<&UIButton::dragHighlight>},
    {"set_dragHighlight", &WrapSet<&UIButton::dragHighlight>},
    {"get_hoverSprite", &WrapGet<&UIButton::hoverSprite>},
    {"set_hoverSprite", &WrapSet<&UIButton::hoverSprite>},
    {"get_pressedSprite", &WrapGet<&UIButton::pressedSprite>},
    {"set_pressedSprite", &WrapSet<&UIButton::pressedSprite>},
    {"get_disabledSprite", &WrapGet<&UIButton::disabledSprite>},
    {"set_disabledSprite", &WrapSet<&UIButton::disabledSprite>},
    {"get_hoverSprite2D", &WrapGet<&UIButton::hoverSprite2D>},
    {"set_hoverSprite2D", &WrapSet<&UIButton::hoverSprite2D>},
    {"get_pressedSprite2D", &WrapGet<&UIButton::pressedSprite2D>},
    {"set_pressedSprite2D", &WrapSet<&UIButton::pressedSprite2D>},
    {"get_disabledSprite2D", &WrapGet<&UIButton::disabledSprite2D>},
    {"set_disabledSprite2D", &WrapSet<&UIButton::disabledSprite2D>},
    {"get_pixelSnap", &WrapGet<&UIButton::pixelSnap>},
    {"set_pixelSnap", &WrapSet<&UIButton::pixelSnap>},
    {"get_onClick", &WrapGetList<&UIButton::onClick>},
    {"set_onClick", &WrapSetList<&UIButton::onClick>},
    {"SetState", &Wrap<&UIButton::SetState>},
};

}  // namespace

// Pairs the button's type with the function table above. In that table the normal sprites go
// through accessor methods, while the hover, pressed and disabled sprites are bound as plain
// fields. The current button belongs to the class, so its two entries use WrapStatic and take no
// receiver. The click list has wrappers of its own for lists in both directions, unlike the
// single-value fields around it.
const LuaClassBinding& LuaUIButton::Binding() {
    // StaticType is passed as a function address, so building the binding does not itself call it.
    // The initializer is positional: type, script name, functions, an empty fourth member, then
    // the argument-error mode. Swapping or dropping one shifts the rest.
    static const LuaClassBinding s_binding{
        &UIButton::StaticType, "UIButton", kUIButtonFunctions, {}, NoArgumentCall::LookupArgumentError};
    // The reference stays valid after the return because the object has static storage.
    return s_binding;
}

}  // namespace LuaGenerated
