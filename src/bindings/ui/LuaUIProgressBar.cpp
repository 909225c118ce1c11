// The binding of UIProgressBar, the progress bar.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaListField.h"
#include "ui/toolkit/layout/UIProgressBar.h"

namespace LuaGenerated {
namespace {

// `ForceUpdate` and `OnPan` are virtual: a slider's own versions run for a slider.
constexpr LuaFunctionEntry kUIProgressBarFunctions[] = {
    {"get_MinValue", &Wrap<&UIProgressBar::MinValue>},
    {"set_MinValue", &Wrap<&UIProgressBar::SetMinValue>},
    {"get_MaxValue", &Wrap<&UIProgressBar::MaxValue>},
    {"set_MaxValue", &Wrap<&UIProgressBar::SetMaxValue>},
    {"get_cachedTransform", &Wrap<&UIProgressBar::cachedTransform>},
    {"get_cachedCamera", &Wrap<&UIProgressBar::cachedCamera>},
    {"get_foregroundWidget", &Wrap<&UIProgressBar::foregroundWidget>},
    {"set_foregroundWidget", &Wrap<&UIProgressBar::SetforegroundWidget>},
    {"get_backgroundWidget", &Wrap<&UIProgressBar::backgroundWidget>},
    {"set_backgroundWidget", &Wrap<&UIProgressBar::SetbackgroundWidget>},
    {"get_fillDirection", &Wrap<&UIProgressBar::fillDirection>},
    {"set_fillDirection", &Wrap<&UIProgressBar::SetfillDirection>},
    {"get_value", &Wrap<&UIProgressBar::value>},
    {"set_value", &Wrap<&UIProgressBar::Setvalue>},
    {"get_normalizedValue", &Wrap<&UIProgressBar::normalizedValue>},
    {"get_alpha", &Wrap<&UIProgressBar::alpha>},
    {"set_alpha", &Wrap<&UIProgressBar::Setalpha>},
    {"get_current", &WrapStatic<&CurrentOf<&UIProgressBar::current>>},
    {"set_current", &WrapStatic<&SetCurrentOf<&UIProgressBar::current>>},
    {"get_thumb", &WrapGet<&UIProgressBar::thumb>},
    {"set_thumb", &WrapSet<&UIProgressBar::thumb>},
    {"get_numberOfSteps", &WrapGet<&UIProgressBar::numberOfSteps>},
    {"set_numberOfSteps", &WrapSet<&UIProgressBar::numberOfSteps>},
    {"get_autoprogress", &WrapGet<&UIProgressBar::autoprogress>},
    {"set_autoprogress", &WrapSet<&UIProgressBar::autoprogress>},
    {"get_onChange", &WrapGetList<&UIProgressBar::onChange>},
    {"set_onChange", &WrapSetList<&UIProgressBar::onChange>},
    {"AutoProgress", &Wrap<&UIProgressBar::AutoProgress>},
    {"Set", &Wrap<&UIProgressBar::Set>},
    {"Start", &Wrap<&UIProgressBar::Start>},
    {"ForceUpdate", &Wrap<&UIProgressBar::ForceUpdate>},
    {"OnPan", &Wrap<&UIProgressBar::OnPan>},
};

}  // namespace

// Supplies the progress bar's table together with its type. Value, range, alpha, fill direction
// and the two widgets are set through methods, whereas thumb, numberOfSteps and autoprogress are
// bound as fields. Lua names are case-sensitive, so get_autoprogress and set_autoprogress, which
// reach the field, stay distinct from AutoProgress, which calls a method. normalizedValue,
// cachedTransform and cachedCamera have getters only.
const LuaClassBinding& LuaUIProgressBar::Binding() {
    // Filled in on the first call and reused by later ones. The virtual entries need nothing
    // special here: calling through a pointer to a virtual member still picks the version of the
    // object's real class, so one table entry serves the bar and the classes derived from it.
    static const LuaClassBinding s_binding{
        &UIProgressBar::StaticType, "UIProgressBar", kUIProgressBarFunctions, {}, NoArgumentCall::LookupArgumentError};
    // The same instance comes back each time, so no caller owns it or should free it.
    return s_binding;
}

}  // namespace LuaGenerated
