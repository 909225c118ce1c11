// The binding of VornicEngine.AudioClip.
#include "bindings/engine/EngineBindings.h"

#include "engine/audio/AudioClip.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::AudioClip;

// All five entries are getters that run on a clip instance. Nothing here loads, changes or plays a
// clip; playing goes through the AudioSource table, whose clip property takes one.
constexpr LuaFunctionEntry kAudioClipFunctions[] = {
    {"get_channels", &Wrap<&AudioClip::channels>},
    {"get_frequency", &Wrap<&AudioClip::frequency>},
    {"get_isReadyToPlay", &Wrap<&AudioClip::isReadyToPlay>},
    {"get_length", &Wrap<&AudioClip::length>},
    {"get_samples", &Wrap<&AudioClip::samples>},
};

}  // namespace

const LuaClassBinding& LuaAudioClip::Binding() {
    // The empty braces are the metamethod list. They must be written out because the no-argument
    // mode comes after them.
    static const LuaClassBinding s_binding{
        &AudioClip::StaticType, "VornicEngine.AudioClip", kAudioClipFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
