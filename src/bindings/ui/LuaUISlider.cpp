// The binding of UISlider, the slider (a progress bar moved by the pointer).
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UISlider.h"

namespace LuaGenerated {
namespace {

// `OnPan` is the progress bar's namesake: the same virtual member, taking only a slider.
constexpr LuaFunctionEntry kUISliderFunctions[] = {
    {"get_isColliderEnabled", &Wrap<&UISlider::isColliderEnabled>},
    {"get_sliderValue", &Wrap<&UISlider::sliderValue>},
    {"set_sliderValue", &Wrap<&UISlider::SetsliderValue>},
    {"get_inverted", &Wrap<&UISlider::inverted>},
    {"set_inverted", &Wrap<&UISlider::Setinverted>},
    {"OnPan", &Wrap<&UISlider::OnPan>},
};

}  // namespace

const LuaClassBinding& LuaUISlider::Binding() {
    static const LuaClassBinding s_binding{
        &UISlider::StaticType, "UISlider", kUISliderFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
