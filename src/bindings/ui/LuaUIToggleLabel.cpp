// The binding of the toggle label restyler UIToggleLabel.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/controls/UIToggleLabel.h"
#include "ui/toolkit/text/UILabel.h"

namespace LuaGenerated {
namespace {

// Each name is the string a script calls by, so renaming an entry breaks scripts while the C++
// still compiles. Every field takes two entries, and WrapGet and WrapSet receive the same member
// pointer, so a pair must name one field in both lines. The normal and select groups mirror each
// other with the same six settings: font size, position, text colour, effect style, effect colour
// and effect distance. A setting added to one group needs its twin in the other.
constexpr LuaFunctionEntry kUIToggleLabelFunctions[] = {
    {"get_targetLabel", &WrapGet<&UIToggleLabel::targetLabel>},
    {"set_targetLabel", &WrapSet<&UIToggleLabel::targetLabel>},
    {"get_ChangeFontSize", &WrapGet<&UIToggleLabel::ChangeFontSize>},
    {"set_ChangeFontSize", &WrapSet<&UIToggleLabel::ChangeFontSize>},
    {"get_ChangeFontPosition", &WrapGet<&UIToggleLabel::ChangeFontPosition>},
    {"set_ChangeFontPosition", &WrapSet<&UIToggleLabel::ChangeFontPosition>},
    {"get_normalFontSize", &WrapGet<&UIToggleLabel::normalFontSize>},
    {"set_normalFontSize", &WrapSet<&UIToggleLabel::normalFontSize>},
    {"get_normalPosition", &WrapGet<&UIToggleLabel::normalPosition>},
    {"set_normalPosition", &WrapSet<&UIToggleLabel::normalPosition>},
    {"get_normalTextColor", &WrapGet<&UIToggleLabel::normalTextColor>},
    {"set_normalTextColor", &WrapSet<&UIToggleLabel::normalTextColor>},
    {"get_normalEffectStyle", &WrapGet<&UIToggleLabel::normalEffectStyle>},
    {"set_normalEffectStyle", &WrapSet<&UIToggleLabel::normalEffectStyle>},
    {"get_normalEffectColor", &WrapGet<&UIToggleLabel::normalEffectColor>},
    {"set_normalEffectColor", &WrapSet<&UIToggleLabel::normalEffectColor>},
    {"get_normalEffectDistance", &WrapGet<&UIToggleLabel::normalEffectDistance>},
    {"set_normalEffectDistance", &WrapSet<&UIToggleLabel::normalEffectDistance>},
    {"get_selectFontSize", &WrapGet<&UIToggleLabel::selectFontSize>},
    {"set_selectFontSize", &WrapSet<&UIToggleLabel::selectFontSize>},
    {"get_selectPosition", &WrapGet<&UIToggleLabel::selectPosition>},
    {"set_selectPosition", &WrapSet<&UIToggleLabel::selectPosition>},
    {"get_selectTextColor", &WrapGet<&UIToggleLabel::selectTextColor>},
    {"set_selectTextColor", &WrapSet<&UIToggleLabel::selectTextColor>},
    {"get_selectEffectStyle", &WrapGet<&UIToggleLabel::selectEffectStyle>},
    {"set_selectEffectStyle", &WrapSet<&UIToggleLabel::selectEffectStyle>},
    {"get_selectEffectColor", &WrapGet<&UIToggleLabel::selectEffectColor>},
    {"set_selectEffectColor", &WrapSet<&UIToggleLabel::selectEffectColor>},
    {"get_selectEffectDistance", &WrapGet<&UIToggleLabel::selectEffectDistance>},
    {"set_selectEffectDistance", &WrapSet<&UIToggleLabel::selectEffectDistance>},
    {"SetToggleLabel", &Wrap<&UIToggleLabel::SetToggleLabel>},
};

}  // namespace

// The binding is a function-local static: the first call builds it, later calls return the same
// object, and C++ guarantees a single initialisation even when threads race.
const LuaClassBinding& LuaUIToggleLabel::Binding() {
    // StaticType is passed as a function pointer, not called, so building the binding does not ask
    // for the type yet. The empty braces hold the fourth place only so that the fifth, the
    // NoArgumentCall choice, can be given by position; removing them would shift that value into
    // the wrong member.
    static const LuaClassBinding s_binding{
        &UIToggleLabel::StaticType, "UIToggleLabel", kUIToggleLabelFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
