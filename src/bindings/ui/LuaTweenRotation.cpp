// The binding of TweenRotation, the rotation tween.
#include "bindings/ui/UIBindings.h"

#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenRotation.h"

namespace LuaGenerated {
namespace {

// Gives scripts the rotation tween, whose start takes its target as a quaternion. The object is
// checked before the toolkit's Begin and the tween after it, and either one being null raises
// NullReferenceException.
TweenRotation* BeginTweenRotation(VornicEngine::GameObject* go, float duration, const VornicEngine::Quaternion& rot) {
    return TweenStarters::Started(TweenRotation::Begin(TweenStarters::Require(go), duration, rot));
}

// The rotation and value entries call accessor methods of the tween, while from, to and
// quaternionLerp use the plain field wrappers. An entry must keep the wrapper that suits its
// member: Wrap for a method, WrapGet or WrapSet for a field.
constexpr LuaFunctionEntry kTweenRotationFunctions[] = {
    {"get_cachedTransform", &Wrap<&TweenRotation::cachedTransform>},
    {"set_cachedTransform", &Wrap<&TweenRotation::SetcachedTransform>},
    {"get_rotation", &Wrap<&TweenRotation::rotation>},
    {"set_rotation", &Wrap<&TweenRotation::Setrotation>},
    {"get_value", &Wrap<&TweenRotation::value>},
    {"set_value", &Wrap<&TweenRotation::Setvalue>},
    {"get_from", &WrapGet<&TweenRotation::from>},
    {"set_from", &WrapSet<&TweenRotation::from>},
    {"get_to", &WrapGet<&TweenRotation::to>},
    {"set_to", &WrapSet<&TweenRotation::to>},
    {"get_quaternionLerp", &WrapGet<&TweenRotation::quaternionLerp>},
    {"set_quaternionLerp", &WrapSet<&TweenRotation::quaternionLerp>},
    {"Begin", &WrapStatic<&BeginTweenRotation>},
    {"SetStartToCurrentValue", &Wrap<&TweenRotation::SetStartToCurrentValue>},
    {"SetEndToCurrentValue", &Wrap<&TweenRotation::SetEndToCurrentValue>},
};

}  // namespace

// The same binding object is returned on each call, so its address can serve callers for the rest
// of the run.
const LuaClassBinding& LuaTweenRotation::Binding() {
    static const LuaClassBinding s_binding{
        &TweenRotation::StaticType, "TweenRotation", kTweenRotationFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
