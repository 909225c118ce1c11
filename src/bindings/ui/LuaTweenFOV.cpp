// The binding of TweenFOV, the tween of a camera's field of view.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaMemberOf.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenFOV.h"

namespace LuaGenerated {
namespace {

using namespace TweenStarters;

// Gives scripts the field-of-view tween, routing its start and driven values through the shared
// camera checks. The fov and value names share the same functions, so they give the same result,
// and both throw when the tween has no camera. Begin on an object without a camera also throws,
// but only after the tween was added or found, so that tween stays on the object.
constexpr LuaFunctionEntry kTweenFOVFunctions[] = {
    {"get_cachedCamera", &Wrap<&TweenFOV::cachedCamera>},
    {"get_fov", &WrapSelf<&DrivenValue<TweenFOV>>},
    {"set_fov", &WrapSelf<&SetDrivenValue<TweenFOV>>},
    {"get_value", &WrapSelf<&DrivenValue<TweenFOV>>},
    {"set_value", &WrapSelf<&SetDrivenValue<TweenFOV>>},
    {"get_from", &WrapGetOf<TweenFOV, &TweenFOV::from>},
    {"set_from", &WrapSetOf<TweenFOV, &TweenFOV::from>},
    {"get_to", &WrapGetOf<TweenFOV, &TweenFOV::to>},
    {"set_to", &WrapSetOf<TweenFOV, &TweenFOV::to>},
    {"Begin", &WrapStatic<&CameraBegin<TweenFOV>>},
    {"SetStartToCurrentValue", &WrapSelf<&StartToDrivenValue<TweenFOV>>},
    {"SetEndToCurrentValue", &WrapSelf<&EndToDrivenValue<TweenFOV>>},
};

}  // namespace

// The returned reference stays valid until program exit, since the binding is a function-local
// static.
const LuaClassBinding& LuaTweenFOV::Binding() {
    static const LuaClassBinding s_binding{
        &TweenFOV::StaticType, "TweenFOV", kTweenFOVFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
