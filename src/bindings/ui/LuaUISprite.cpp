#include "bindings/ui/LuaUISprite.h"

#include "ui/toolkit/sprites/UIAtlas.h"
#include "ui/toolkit/sprites/UISprite.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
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
    {"get_isCustomUV", &WrapGet<&UISprite::isCustomUV>},
    {"set_isCustomUV", &WrapSet<&UISprite::isCustomUV>},
    {"get_customUScale", &WrapGet<&UISprite::customUScale>},
    {"set_customUScale", &WrapSet<&UISprite::customUScale>},
    {"get_customVScale", &WrapGet<&UISprite::customVScale>},
    {"set_customVScale", &WrapSet<&UISprite::customVScale>},
    {"get_customUOffset", &WrapGet<&UISprite::customUOffset>},
    {"set_customUOffset", &WrapSet<&UISprite::customUOffset>},
    {"get_customVOffset", &WrapGet<&UISprite::customVOffset>},
    {"set_customVOffset", &WrapSet<&UISprite::customVOffset>},
    {"GetAtlasSprite", &Wrap<&UISprite::GetAtlasSprite>},
    {"MakePixelPerfect", &Wrap<&UISprite::MakePixelPerfect>},
};

}  // namespace

const LuaClassBinding& LuaUISprite::Binding() {
    static const LuaClassBinding s_binding{&UISprite::StaticType, "UISprite", kFunctions};
    return s_binding;
}

void LuaUISprite::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
