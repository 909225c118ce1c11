// The binding of UITexture, the texture widget.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/widgets/UITexture.h"

namespace LuaGenerated {
namespace {

// Opens the texture widget to the scripts, with its rows calling member functions so that a write
// to the texture, material, shader, border or UV rectangle runs the widget's own setter. The
// drawing dimensions and the premultiplied-alpha flag can only be read.
constexpr LuaFunctionEntry kUITextureFunctions[] = {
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

// The same object is returned on each call, built by the first.
const LuaClassBinding& LuaUITexture::Binding() {
    static const LuaClassBinding s_binding{&UITexture::StaticType, "UITexture", kUITextureFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
