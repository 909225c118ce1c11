// The binding of VornicEngine.AudioListener.
#include "bindings/engine/EngineBindings.h"

#include "engine/audio/AudioListener.h"

namespace LuaGenerated::LuaVornicEngine {

// No functions of its own: a listener answers what the behaviour base and above answer.
const LuaClassBinding& LuaAudioListener::Binding() {
    static const LuaClassBinding s_binding{&VornicEngine::AudioListener::StaticType,
                                           "VornicEngine.AudioListener",
                                           {},
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
