#include "bindings/ui/LuaUITexture.h"

#include "ui/toolkit/widgets/UITexture.h"

namespace LuaGenerated {
namespace {

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_mainTexture", &Wrap<&UITexture::mainTexture>},
    {"set_mainTexture", &Wrap<&UITexture::SetmainTexture>},
    {"get_material", &Wrap<&UITexture::material>},
    {"set_material", &Wrap<&UITexture::Setmaterial>},
    {"get_shader", &Wrap<&UITexture::shader>},
    {"set_shader", &Wrap<&UITexture::Setshader>},
    {"get_premultipliedAlpha", &Wrap<&UITexture::premultipliedAlpha>},
    {"get_border", &Wrap<&UITexture::border>},
    {"set_border", &Wrap<&UITexture::Setborder>},
    {"get_uvRect", &Wrap<&UITexture::uvRect>},
    {"set_uvRect", &Wrap<&UITexture::SetuvRect>},
    {"get_drawingDimensions", &Wrap<&UITexture::drawingDimensions>},
    {"MakePixelPerfect", &Wrap<&UITexture::MakePixelPerfect>},
};

}  // namespace

const LuaClassBinding& LuaUITexture::Binding() {
    static const LuaClassBinding s_binding{&UITexture::StaticType, "UITexture", kFunctions};
    return s_binding;
}

void LuaUITexture::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated
