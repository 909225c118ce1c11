// The binding of UITooltip, the tooltip window's fields and the current tooltip's visibility and text.
#include "bindings/ui/UIBindings.h"

#include <optional>
#include <string>

#include "ui/toolkit/controls/UITooltip.h"

namespace LuaGenerated {
namespace {

// A text that is not one (nil, a table, a userdata) reaches the tooltip as none, which hides it.
void ShowText(const std::optional<std::string>& text) { UITooltip::ShowText(text.value_or(std::string())); }

constexpr LuaFunctionEntry kUITooltipFunctions[] = {
    {"get_uiCamera", &WrapGet<&UITooltip::uiCamera>},
    {"set_uiCamera", &WrapSet<&UITooltip::uiCamera>},
    {"get_text", &WrapGet<&UITooltip::text>},
    {"set_text", &WrapSet<&UITooltip::text>},
    {"get_background", &WrapGet<&UITooltip::background>},
    {"set_background", &WrapSet<&UITooltip::background>},
    {"get_appearSpeed", &WrapGet<&UITooltip::appearSpeed>},
    {"set_appearSpeed", &WrapSet<&UITooltip::appearSpeed>},
    {"get_scalingTransitions", &WrapGet<&UITooltip::scalingTransitions>},
    {"set_scalingTransitions", &WrapSet<&UITooltip::scalingTransitions>},
    {"get_isVisible", &WrapStatic<&UITooltip::isVisible>},
    {"ShowText", &WrapStatic<&ShowText>},
};

}  // namespace

const LuaClassBinding& LuaUITooltip::Binding() {
    static const LuaClassBinding s_binding{
        &UITooltip::StaticType, "UITooltip", kUITooltipFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
