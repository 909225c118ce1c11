// The binding of VornicEngine.AnimationEvent.
#include "bindings/engine/EngineBindings.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::AnimationEvent;

// Exposes an animation event to Lua as a set of readable and writable values. For each parameter a
// getter and a setter are made from the same member pointer, so both work on the same storage and
// no engine accessor runs in between. The animation state is the exception: it is read through
// Wrap and has no setter. A script can create an event with the last entry, fill it in through the
// setters, and then hand it to the AddEvent function of the clip binding.
constexpr LuaFunctionEntry kAnimationEventFunctions[] = {
    {"get_animationState", &Wrap<&AnimationEvent::animationState>},
    {"get_floatParameter", &WrapGet<&AnimationEvent::floatParameter>},
    {"set_floatParameter", &WrapSet<&AnimationEvent::floatParameter>},
    {"get_functionName", &WrapGet<&AnimationEvent::functionName>},
    {"set_functionName", &WrapSet<&AnimationEvent::functionName>},
    {"get_intParameter", &WrapGet<&AnimationEvent::intParameter>},
    {"set_intParameter", &WrapSet<&AnimationEvent::intParameter>},
    {"get_messageOptions", &WrapGet<&AnimationEvent::messageOptions>},
    {"set_messageOptions", &WrapSet<&AnimationEvent::messageOptions>},
    {"get_objectReferenceParameter", &WrapGet<&AnimationEvent::objectReferenceParameter>},
    {"set_objectReferenceParameter", &WrapSet<&AnimationEvent::objectReferenceParameter>},
    {"get_stringParameter", &WrapGet<&AnimationEvent::stringParameter>},
    {"set_stringParameter", &WrapSet<&AnimationEvent::stringParameter>},
    {"get_time", &WrapGet<&AnimationEvent::time>},
    {"set_time", &WrapSet<&AnimationEvent::time>},
    {"AnimationEvent", &Construct<AnimationEvent>},
};

}  // namespace

// Returns the same object on each call, so its address can serve as a lasting reference.
const LuaClassBinding& LuaAnimationEvent::Binding() {
    static const LuaClassBinding s_binding{&AnimationEvent::StaticType,
                                           "VornicEngine.AnimationEvent",
                                           kAnimationEventFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
