// The binding of TweenOrthoSize, the tween of a camera's orthographic size.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaMemberOf.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "ui/toolkit/tweens/TweenOrthoSize.h"

namespace LuaGenerated {
namespace {

using namespace TweenStarters;

// Gives scripts the orthographic-size tween, with the camera checked before the size is read,
// written or copied to an endpoint. The orthoSize and value names are two spellings of the same
// functions. Begin throws for a null object before touching anything, but for an object without a
// camera it throws only once the tween has been started there.
constexpr LuaFunctionEntry kTweenOrthoSizeFunctions[] = {
    {"get_cachedCamera", &Wrap<&TweenOrthoSize::cachedCamera>},
    {"get_orthoSize", &WrapSelf<&DrivenValue<TweenOrthoSize>>},
    {"set_orthoSize", &WrapSelf<&SetDrivenValue<TweenOrthoSize>>},
    {"get_value", &WrapSelf<&DrivenValue<TweenOrthoSize>>},
    {"set_value", &WrapSelf<&SetDrivenValue<TweenOrthoSize>>},
    {"get_from", &WrapGetOf<TweenOrthoSize, &TweenOrthoSize::from>},
    {"set_from", &WrapSetOf<TweenOrthoSize, &TweenOrthoSize::from>},
    {"get_to", &WrapGetOf<TweenOrthoSize, &TweenOrthoSize::to>},
    {"set_to", &WrapSetOf<TweenOrthoSize, &TweenOrthoSize::to>},
    {"Begin", &WrapStatic<&CameraBegin<TweenOrthoSize>>},
    {"SetStartToCurrentValue", &WrapSelf<&StartToDrivenValue<TweenOrthoSize>>},
    {"SetEndToCurrentValue", &WrapSelf<&EndToDrivenValue<TweenOrthoSize>>},
};

}  // namespace

// Built once, on first use. The function table it is given is a constexpr array at namespace
// scope, so it lasts as long as the binding does.
const LuaClassBinding& LuaTweenOrthoSize::Binding() {
    static const LuaClassBinding s_binding{&TweenOrthoSize::StaticType,
                                           "TweenOrthoSize",
                                           kTweenOrthoSizeFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
