#include "bindings/ui/LuaUI2DSprite.h"

#include "ui/toolkit/widgets/UI2DSprite.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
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

const LuaClassBinding& LuaUI2DSprite::Binding() {
    static const LuaClassBinding s_binding{&UI2DSprite::StaticType, "UI2DSprite", kFunctions};
    return s_binding;
}

void LuaUI2DSprite::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
