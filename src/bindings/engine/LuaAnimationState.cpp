// The binding of VornicEngine.AnimationState.
#include "bindings/engine/EngineBindings.h"

#include <string>

#include "engine/animation/AnimationState.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::AnimationState;

// Exposes the playback state of a single clip to Lua: its timing, speed, weight, layer, blending
// and mixing transforms. Each entry is bound straight to an engine member, so reads and writes go
// through the engine's own accessors. Length and clip can be read but not set. There is no
// constructor entry, unlike in the clip and event tables; scripts obtain states from the Animation
// binding, through State or the queued play and fade functions.
constexpr LuaFunctionEntry kAnimationStateFunctions[] = {
    {"get_enabled", &Wrap<&AnimationState::enabled>},
    {"set_enabled", &Wrap<&AnimationState::Setenabled>},
    {"get_weight", &Wrap<&AnimationState::weight>},
    {"set_weight", &Wrap<&AnimationState::Setweight>},
    {"get_wrapMode", &Wrap<&AnimationState::wrapMode>},
    {"set_wrapMode", &Wrap<&AnimationState::SetwrapMode>},
    {"get_time", &Wrap<&AnimationState::time>},
    {"set_time", &Wrap<&AnimationState::Settime>},
    {"get_normalizedTime", &Wrap<&AnimationState::normalizedTime>},
    {"set_normalizedTime", &Wrap<&AnimationState::SetnormalizedTime>},
    {"get_speed", &Wrap<&AnimationState::speed>},
    {"set_speed", &Wrap<&AnimationState::Setspeed>},
    {"get_normalizedSpeed", &Wrap<&AnimationState::normalizedSpeed>},
    {"set_normalizedSpeed", &Wrap<&AnimationState::SetnormalizedSpeed>},
    {"get_length", &Wrap<&AnimationState::length>},
    {"get_layer", &Wrap<&AnimationState::layer>},
    {"set_layer", &Wrap<&AnimationState::Setlayer>},
    {"get_clip", &Wrap<&AnimationState::clip>},
    {"get_name", &Wrap<&AnimationState::name>},
    {"set_name", &Wrap<&AnimationState::Setname>},
    {"get_blendMode", &Wrap<&AnimationState::blendMode>},
    {"set_blendMode", &Wrap<&AnimationState::SetblendMode>},
    {"AddMixingTransform", &Wrap<&AnimationState::AddMixingTransform>},
    {"RemoveMixingTransform", &Wrap<&AnimationState::RemoveMixingTransform>},
};

}  // namespace

// The table above becomes reachable through this function, which pairs it with the engine type and
// the script-side name.
const LuaClassBinding& LuaAnimationState::Binding() {
    // Constructed on first use and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const LuaClassBinding s_binding{&AnimationState::StaticType,
                                           "VornicEngine.AnimationState",
                                           kAnimationStateFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
