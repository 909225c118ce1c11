// The binding of TweenColor, the colour tween.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaMemberOf.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenColor.h"

namespace LuaGenerated {
namespace {

// Exposes the colour tween to scripts through a table of names and wrapped functions. Begin passes
// the object through Require before the toolkit sees it and the new tween through Started
// afterwards, so a null on either side becomes a NullReferenceException at the script's call.
TweenColor* BeginTweenColor(VornicEngine::GameObject* go, float duration, const VornicEngine::Color& color) {
    return TweenStarters::Started(TweenColor::Begin(TweenStarters::Require(go), duration, color));
}

// The color and value pairs are bound to separate accessors of the tween, so a change made to one
// pair in the toolkit does not reach the other by itself.
constexpr LuaFunctionEntry kTweenColorFunctions[] = {
    {"get_color", &Wrap<&TweenColor::color>},
    {"set_color", &Wrap<&TweenColor::Setcolor>},
    {"get_value", &Wrap<&TweenColor::value>},
    {"set_value", &Wrap<&TweenColor::Setvalue>},
    {"get_from", &WrapGetOf<TweenColor, &TweenColor::from>},
    {"set_from", &WrapSetOf<TweenColor, &TweenColor::from>},
    {"get_to", &WrapGetOf<TweenColor, &TweenColor::to>},
    {"set_to", &WrapSetOf<TweenColor, &TweenColor::to>},
    {"Begin", &WrapStatic<&BeginTweenColor>},
    {"SetStartToCurrentValue", &WrapOf<TweenColor, &TweenColor::SetStartToCurrentValue>},
    {"SetEndToCurrentValue", &WrapOf<TweenColor, &TweenColor::SetEndToCurrentValue>},
};

}  // namespace

const LuaClassBinding& LuaTweenColor::Binding() {
    static const LuaClassBinding s_binding{
        &TweenColor::StaticType, "TweenColor", kTweenColorFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
