// The binding of VornicEngine.AnimationClip.
#include "bindings/engine/EngineBindings.h"

#include <string>
#include <vector>

#include "bindings/system/RuntimeType.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::AnimationClip;
using VornicEngine::AnimationEvent;

// The events as a new table (keys 1..n): the engine hands out a copy of its list.
std::vector<Ref<AnimationEvent>> Events(AnimationClip& c) { return c.events(); }

// The scripts hand a type object of the type binding; the engine takes the type it stands for.
void SetCurve(AnimationClip& c, const std::string& path, const LuaSystem::RuntimeType* type,
              const std::string& property, Ref<VornicEngine::AnimationCurve> curve) {
    // A null type object is passed on as a null type, so Value() is called only on a real one. The
    // engine receives the address of that value, not a copy, while the curve reference is moved
    // and must not be used afterwards.
    c.SetCurve(path, type != nullptr ? &type->Value() : nullptr, property, std::move(curve));
}

// Changing the table returned by get_events does not change the clip, since it was filled from a
// copy; a script has to pass the changed table to set_events. Length and humanMotion have a getter
// but no setter. The last entry carries the class's own name and creates a new clip, in contrast
// to the others, which work on an existing one.
constexpr LuaFunctionEntry kAnimationClipFunctions[] = {
    {"get_length", &Wrap<&AnimationClip::length>},
    {"get_frameRate", &Wrap<&AnimationClip::frameRate>},
    {"set_frameRate", &Wrap<&AnimationClip::SetframeRate>},
    {"get_wrapMode", &Wrap<&AnimationClip::wrapMode>},
    {"set_wrapMode", &Wrap<&AnimationClip::SetwrapMode>},
    {"get_localBounds", &Wrap<&AnimationClip::localBounds>},
    {"set_localBounds", &Wrap<&AnimationClip::SetlocalBounds>},
    {"get_legacy", &Wrap<&AnimationClip::legacy>},
    {"set_legacy", &Wrap<&AnimationClip::Setlegacy>},
    {"get_humanMotion", &Wrap<&AnimationClip::humanMotion>},
    {"get_events", &WrapSelf<&Events>},
    {"set_events", &Wrap<&AnimationClip::Setevents>},
    {"SampleAnimation", &Wrap<&AnimationClip::SampleAnimation>},
    {"SetCurve", &WrapSelf<&SetCurve>},
    {"EnsureQuaternionContinuity", &Wrap<&AnimationClip::EnsureQuaternionContinuity>},
    {"ClearCurves", &Wrap<&AnimationClip::ClearCurves>},
    {"AddEvent", &Wrap<&AnimationClip::AddEvent>},
    {"AnimationClip", &Construct<AnimationClip>},
};

}  // namespace

// The binding joins the engine's type object, the script-side class name and the table above, so a
// new function only needs a table entry.
const LuaClassBinding& LuaAnimationClip::Binding() {
    // Built once, on the first call. The values are matched by position, so the empty braces must
    // stay to keep the last one in its place.
    static const LuaClassBinding s_binding{&AnimationClip::StaticType,
                                           "VornicEngine.AnimationClip",
                                           kAnimationClipFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
