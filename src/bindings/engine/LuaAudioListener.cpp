#include "bindings/engine/LuaAudioListener.h"

#include "engine/audio/AudioListener.h"

namespace LuaGenerated::LuaVornicEngine {

// No functions of its own: a listener answers what the behaviour base and above answer.
const LuaClassBinding& LuaAudioListener::Binding() {
    static const LuaClassBinding s_binding{&VornicEngine::AudioListener::StaticType, "VornicEngine.AudioListener", {}};
    return s_binding;
}

void LuaAudioListener::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaVornicEngine
