// The binding of TweenHeight, the tween of a widget's height.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaMemberOf.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenHeight.h"

namespace LuaGenerated {
namespace {

using namespace TweenStarters;

// Gives scripts the widget-height tween, which starts on a widget rather than on a game object. A
// null widget fails before the toolkit's Begin runs, and a null tween fails after it. Reading or
// writing the height, and copying it into either endpoint, first checks that the tween has a
// widget.
TweenHeight* BeginTweenHeight(UIWidget* widget, float duration, int32_t size) {
    return Started(TweenHeight::Begin(Require(widget), duration, size));
}

// Both height and value lead to the same DrivenValue functions, so keep the pairs in step. The
// from, to and updateTable entries bypass that widget check, as does cachedWidget.
constexpr LuaFunctionEntry kTweenHeightFunctions[] = {
    {"get_cachedWidget", &WrapOf<TweenHeight, &TweenHeight::cachedWidget>},
    {"get_height", &WrapSelf<&DrivenValue<TweenHeight>>},
    {"set_height", &WrapSelf<&SetDrivenValue<TweenHeight>>},
    {"get_value", &WrapSelf<&DrivenValue<TweenHeight>>},
    {"set_value", &WrapSelf<&SetDrivenValue<TweenHeight>>},
    {"get_from", &WrapGetOf<TweenHeight, &TweenHeight::from>},
    {"set_from", &WrapSetOf<TweenHeight, &TweenHeight::from>},
    {"get_to", &WrapGetOf<TweenHeight, &TweenHeight::to>},
    {"set_to", &WrapSetOf<TweenHeight, &TweenHeight::to>},
    {"get_updateTable", &WrapGetOf<TweenHeight, &TweenHeight::updateTable>},
    {"set_updateTable", &WrapSetOf<TweenHeight, &TweenHeight::updateTable>},
    {"Begin", &WrapStatic<&BeginTweenHeight>},
    {"SetStartToCurrentValue", &WrapSelf<&StartToDrivenValue<TweenHeight>>},
    {"SetEndToCurrentValue", &WrapSelf<&EndToDrivenValue<TweenHeight>>},
};

}  // namespace

const LuaClassBinding& LuaTweenHeight::Binding() {
    static const LuaClassBinding s_binding{
        &TweenHeight::StaticType, "TweenHeight", kTweenHeightFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
