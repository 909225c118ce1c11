// The binding of UI2DSprite, the widget that draws an engine sprite.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/widgets/UI2DSprite.h"

namespace LuaGenerated {
namespace {

// Gives scripts the sprite widget through its accessor methods, so reads and writes run the
// widget's own code instead of touching its fields. The main texture, premultiplied-alpha flag and
// drawing dimensions have getters but no setters in this table.
constexpr LuaFunctionEntry kUI2DSpriteFunctions[] = {
    {"get_sprite2D", &Wrap<&UI2DSprite::sprite2D>},
    {"set_sprite2D", &Wrap<&UI2DSprite::Setsprite2D>},
    {"get_material", &Wrap<&UI2DSprite::material>},
    {"set_material", &Wrap<&UI2DSprite::Setmaterial>},
    {"get_shader", &Wrap<&UI2DSprite::shader>},
    {"set_shader", &Wrap<&UI2DSprite::Setshader>},
    {"get_mainTexture", &Wrap<&UI2DSprite::mainTexture>},
    {"get_premultipliedAlpha", &Wrap<&UI2DSprite::premultipliedAlpha>},
    {"get_drawingDimensions", &Wrap<&UI2DSprite::drawingDimensions>},
    {"get_border", &Wrap<&UI2DSprite::border>},
    {"set_border", &Wrap<&UI2DSprite::Setborder>},
    {"MakePixelPerfect", &Wrap<&UI2DSprite::MakePixelPerfect>},
};

}  // namespace

// The binding is created on first use and shared afterwards; only the type, name and functions are
// given, so the remaining settings keep their defaults.
const LuaClassBinding& LuaUI2DSprite::Binding() {
    static const LuaClassBinding s_binding{&UI2DSprite::StaticType, "UI2DSprite", kUI2DSpriteFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
