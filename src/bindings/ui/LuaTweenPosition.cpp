// The binding of TweenPosition, the position tween.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaMemberOf.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenPosition.h"

namespace LuaGenerated {
namespace {

using TweenStarters::Require;
using TweenStarters::Started;
using VornicEngine::GameObject;
using VornicEngine::Vector3;

// Gives scripts the position tween with two ways to start it, one leaving the space to the toolkit
// and one naming it. Both starts reject a null object before calling the toolkit and a null tween
// after it, so a script that gets past the call holds a real tween.
TweenPosition* BeginTweenPosition(GameObject* go, float duration, const Vector3& pos) {
    return Started(TweenPosition::Begin(Require(go), duration, pos));
}

// A separate wrapper fixes which Begin overload is called, since the address of an overloaded
// function does not pick one by itself.
TweenPosition* BeginInSpace(GameObject* go, float duration, const Vector3& pos, bool worldSpace) {
    return Started(TweenPosition::Begin(Require(go), duration, pos, worldSpace));
}

// A script picks the overload by name, not by argument count: Begin takes three arguments, and
// Begin_2 takes a fourth, worldSpace. Renaming either entry breaks the scripts that call it.
constexpr LuaFunctionEntry kTweenPositionFunctions[] = {
    {"get_cachedTransform", &Wrap<&TweenPosition::cachedTransform>},
    {"set_cachedTransform", &Wrap<&TweenPosition::SetcachedTransform>},
    {"get_position", &Wrap<&TweenPosition::position>},
    {"set_position", &Wrap<&TweenPosition::Setposition>},
    {"get_value", &Wrap<&TweenPosition::value>},
    {"set_value", &Wrap<&TweenPosition::Setvalue>},
    {"get_from", &WrapGetOf<TweenPosition, &TweenPosition::from>},
    {"set_from", &WrapSetOf<TweenPosition, &TweenPosition::from>},
    {"get_to", &WrapGetOf<TweenPosition, &TweenPosition::to>},
    {"set_to", &WrapSetOf<TweenPosition, &TweenPosition::to>},
    {"get_worldSpace", &WrapGet<&TweenPosition::worldSpace>},
    {"set_worldSpace", &WrapSet<&TweenPosition::worldSpace>},
    {"Begin", &WrapStatic<&BeginTweenPosition>},
    {"Begin_2", &WrapStatic<&BeginInSpace>},
    {"SetStartToCurrentValue", &WrapOf<TweenPosition, &TweenPosition::SetStartToCurrentValue>},
    {"SetEndToCurrentValue", &WrapOf<TweenPosition, &TweenPosition::SetEndToCurrentValue>},
};

}  // namespace

const LuaClassBinding& LuaTweenPosition::Binding() {
    static const LuaClassBinding s_binding{
        &TweenPosition::StaticType, "TweenPosition", kTweenPositionFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
