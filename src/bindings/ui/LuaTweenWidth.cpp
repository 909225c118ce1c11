// The binding of TweenWidth, the tween of a widget's width.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaMemberOf.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenWidth.h"

namespace LuaGenerated {
namespace {

using namespace TweenStarters;

// Gives scripts the widget-width tween, started on a widget that must not be null. The driven
// width is reached through helpers that check the tween's widget on each call and throw without
// one, so a failed write or endpoint copy stops before the tween's own method runs.
TweenWidth* BeginTweenWidth(UIWidget* widget, float duration, int32_t size) {
    return Started(TweenWidth::Begin(Require(widget), duration, size));
}

// The width and value names share one getter and one setter. The setter's argument type is taken
// from what value() returns, so a change to that return type changes what scripts pass in.
constexpr LuaFunctionEntry kTweenWidthFunctions[] = {
    {"get_cachedWidget", &WrapOf<TweenWidth, &TweenWidth::cachedWidget>},
    {"get_width", &WrapSelf<&DrivenValue<TweenWidth>>},
    {"set_width", &WrapSelf<&SetDrivenValue<TweenWidth>>},
    {"get_value", &WrapSelf<&DrivenValue<TweenWidth>>},
    {"set_value", &WrapSelf<&SetDrivenValue<TweenWidth>>},
    {"get_from", &WrapGetOf<TweenWidth, &TweenWidth::from>},
    {"set_from", &WrapSetOf<TweenWidth, &TweenWidth::from>},
    {"get_to", &WrapGetOf<TweenWidth, &TweenWidth::to>},
    {"set_to", &WrapSetOf<TweenWidth, &TweenWidth::to>},
    {"get_updateTable", &WrapGetOf<TweenWidth, &TweenWidth::updateTable>},
    {"set_updateTable", &WrapSetOf<TweenWidth, &TweenWidth::updateTable>},
    {"Begin", &WrapStatic<&BeginTweenWidth>},
    {"SetStartToCurrentValue", &WrapSelf<&StartToDrivenValue<TweenWidth>>},
    {"SetEndToCurrentValue", &WrapSelf<&EndToDrivenValue<TweenWidth>>},
};

}  // namespace

const LuaClassBinding& LuaTweenWidth::Binding() {
    static const LuaClassBinding s_binding{
        &TweenWidth::StaticType, "TweenWidth", kTweenWidthFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
