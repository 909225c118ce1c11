// The binding of TweenScale, the scale tween.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaMemberOf.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenScale.h"

namespace LuaGenerated {
namespace {

// Gives scripts the scale tween; its start turns a null object or a null tween into
// NullReferenceException, the first before the toolkit is called and the second after.
TweenScale* BeginTweenScale(VornicEngine::GameObject* go, float duration, const VornicEngine::Vector3& scale) {
    return TweenStarters::Started(TweenScale::Begin(TweenStarters::Require(go), duration, scale));
}

// This table has no from or to entries; the endpoints appear here through Begin and the two
// functions that copy the current value into them.
constexpr LuaFunctionEntry kTweenScaleFunctions[] = {
    {"get_cachedTransform", &Wrap<&TweenScale::cachedTransform>},
    {"set_cachedTransform", &Wrap<&TweenScale::SetcachedTransform>},
    {"get_value", &Wrap<&TweenScale::value>},
    {"set_value", &Wrap<&TweenScale::Setvalue>},
    {"Begin", &WrapStatic<&BeginTweenScale>},
    {"SetStartToCurrentValue", &WrapOf<TweenScale, &TweenScale::SetStartToCurrentValue>},
    {"SetEndToCurrentValue", &WrapOf<TweenScale, &TweenScale::SetEndToCurrentValue>},
};

}  // namespace

// The first call builds the binding and later ones reuse it.
const LuaClassBinding& LuaTweenScale::Binding() {
    static const LuaClassBinding s_binding{
        &TweenScale::StaticType, "TweenScale", kTweenScaleFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
