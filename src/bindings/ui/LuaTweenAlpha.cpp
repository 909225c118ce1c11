// The binding of TweenAlpha, the opacity tween.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaMemberOf.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenAlpha.h"

namespace LuaGenerated {
namespace {

// Exposes the opacity tween to scripts, with the start guarded on both sides: a null object fails
// before the toolkit's Begin runs, and a null tween from Begin fails before it can reach the
// script.
TweenAlpha* BeginTweenAlpha(VornicEngine::GameObject* go, float duration, float alpha) {
    return TweenStarters::Started(TweenAlpha::Begin(TweenStarters::Require(go), duration, alpha));
}

// The class is spelled out in the Of wrappers because C++ gives a pointer to an inherited member
// the type of the base that declares it, so the pointer alone need not name TweenAlpha.
constexpr LuaFunctionEntry kTweenAlphaFunctions[] = {
    {"get_alpha", &Wrap<&TweenAlpha::alpha>},
    {"set_alpha", &Wrap<&TweenAlpha::Setalpha>},
    {"get_value", &Wrap<&TweenAlpha::value>},
    {"set_value", &Wrap<&TweenAlpha::Setvalue>},
    {"get_from", &WrapGetOf<TweenAlpha, &TweenAlpha::from>},
    {"set_from", &WrapSetOf<TweenAlpha, &TweenAlpha::from>},
    {"get_to", &WrapGetOf<TweenAlpha, &TweenAlpha::to>},
    {"set_to", &WrapSetOf<TweenAlpha, &TweenAlpha::to>},
    {"Begin", &WrapStatic<&BeginTweenAlpha>},
    {"SetStartToCurrentValue", &WrapOf<TweenAlpha, &TweenAlpha::SetStartToCurrentValue>},
    {"SetEndToCurrentValue", &WrapOf<TweenAlpha, &TweenAlpha::SetEndToCurrentValue>},
};

}  // namespace

const LuaClassBinding& LuaTweenAlpha::Binding() {
    static const LuaClassBinding s_binding{
        &TweenAlpha::StaticType, "TweenAlpha", kTweenAlphaFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
