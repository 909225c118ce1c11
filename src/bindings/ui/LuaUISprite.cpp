// The binding of UISprite, the atlas sprite widget.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace LuaGenerated {
namespace {

// Gives the scripts the properties of the atlas sprite and two of its methods through one table of
// names and wrappers, which Binding() joins with the runtime type. Its rows call member functions,
// not bare fields, so a script write runs the sprite's own setter. The name is read through
// scriptSpriteName but written through SetspriteName, so the two directions do not mirror each
// other by name. Properties such as border, minWidth and isValid have a getter row only.
constexpr LuaFunctionEntry kUISpriteFunctions[] = {
    {"get_material", &Wrap<&UISprite::material>},
    {"get_atlas", &Wrap<&UISprite::atlas>},
    {"set_atlas", &Wrap<&UISprite::Setatlas>},
    {"get_spriteName", &Wrap<&UISprite::scriptSpriteName>},
    {"set_spriteName", &Wrap<&UISprite::SetspriteName>},
    {"get_isValid", &Wrap<&UISprite::isValid>},
    {"get_border", &Wrap<&UISprite::border>},
    {"get_pixelSize", &Wrap<&UISprite::pixelSize>},
    {"get_minWidth", &Wrap<&UISprite::minWidth>},
    {"get_minHeight", &Wrap<&UISprite::minHeight>},
    {"get_drawingDimensions", &Wrap<&UISprite::drawingDimensions>},
    {"get_premultipliedAlpha", &Wrap<&UISprite::premultipliedAlpha>},
    {"get_isCustomUV", &Wrap<&UISprite::isCustomUV>},
    {"set_isCustomUV", &Wrap<&UISprite::SetisCustomUV>},
    {"get_customUScale", &Wrap<&UISprite::customUScale>},
    {"set_customUScale", &Wrap<&UISprite::SetcustomUScale>},
    {"get_customVScale", &Wrap<&UISprite::customVScale>},
    {"set_customVScale", &Wrap<&UISprite::SetcustomVScale>},
    {"get_customUOffset", &Wrap<&UISprite::customUOffset>},
    {"set_customUOffset", &Wrap<&UISprite::SetcustomUOffset>},
    {"get_customVOffset", &Wrap<&UISprite::customVOffset>},
    {"set_customVOffset", &Wrap<&UISprite::SetcustomVOffset>},
    {"GetAtlasSprite", &Wrap<&UISprite::GetAtlasSprite>},
    {"MakePixelPerfect", &Wrap<&UISprite::MakePixelPerfect>},
};

}  // namespace

// Returns the one binding object, built on the first call from the table above.
const LuaClassBinding& LuaUISprite::Binding() {
    static const LuaClassBinding s_binding{&UISprite::StaticType, "UISprite", kUISpriteFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
