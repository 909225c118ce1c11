// The binding of UIBasicSprite, the shared base of the sprite widgets.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/widgets/UIBasicSprite.h"

namespace LuaGenerated {
namespace {

// Lets Lua scripts read and set a UIBasicSprite through a table of named entries, which Binding()
// hands out together with the class's type and script name. Entries made with Wrap go through the
// sprite's own accessor methods, so a script write runs the setter. The five part types, from
// centerType to topType, are bound to the data members themselves, with no setter method named.
// Minimum size, border, premultiplied alpha and pixel size have a getter only.
constexpr LuaFunctionEntry kUIBasicSpriteFunctions[] = {
    {"get_type", &Wrap<&UIBasicSprite::type>},
    {"set_type", &Wrap<&UIBasicSprite::Settype>},
    {"get_flip", &Wrap<&UIBasicSprite::flip>},
    {"set_flip", &Wrap<&UIBasicSprite::Setflip>},
    {"get_fillDirection", &Wrap<&UIBasicSprite::fillDirection>},
    {"set_fillDirection", &Wrap<&UIBasicSprite::SetfillDirection>},
    {"get_fillAmount", &Wrap<&UIBasicSprite::fillAmount>},
    {"set_fillAmount", &Wrap<&UIBasicSprite::SetfillAmount>},
    {"get_minWidth", &Wrap<&UIBasicSprite::minWidth>},
    {"get_minHeight", &Wrap<&UIBasicSprite::minHeight>},
    {"get_invert", &Wrap<&UIBasicSprite::invert>},
    {"set_invert", &Wrap<&UIBasicSprite::Setinvert>},
    {"get_hasBorder", &Wrap<&UIBasicSprite::hasBorder>},
    {"get_premultipliedAlpha", &Wrap<&UIBasicSprite::premultipliedAlpha>},
    {"get_pixelSize", &Wrap<&UIBasicSprite::pixelSize>},
    {"get_centerType", &WrapGet<&UIBasicSprite::centerType>},
    {"set_centerType", &WrapSet<&UIBasicSprite::centerType>},
    {"get_leftType", &WrapGet<&UIBasicSprite::leftType>},
    {"set_leftType", &WrapSet<&UIBasicSprite::leftType>},
    {"get_rightType", &WrapGet<&UIBasicSprite::rightType>},
    {"set_rightType", &WrapSet<&UIBasicSprite::rightType>},
    {"get_bottomType", &WrapGet<&UIBasicSprite::bottomType>},
    {"set_bottomType", &WrapSet<&UIBasicSprite::bottomType>},
    {"get_topType", &WrapGet<&UIBasicSprite::topType>},
    {"set_topType", &WrapSet<&UIBasicSprite::topType>},
};

}  // namespace

const LuaClassBinding& LuaUIBasicSprite::Binding() {
    // Built on the first call and kept for the rest of the program; it names no argument-error
    // mode and so keeps the binding type's default.
    static const LuaClassBinding s_binding{&UIBasicSprite::StaticType, "UIBasicSprite", kUIBasicSpriteFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
