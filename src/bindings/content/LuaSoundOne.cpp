// The binding of SoundOne.
#include "bindings/content/ContentBindings.h"

#include "content/sound/SoundOne.h"

namespace LuaGenerated {
namespace {

// The playing flag is kept as an engine-managed value the binder does not read; m_playing is the
// same flag as IsPlaying.
bool Playing(SoundOne& self) { return self.IsPlaying(); }
// Goes through SetIsPlaying and writes no field itself, so set_m_playing and set_IsPlaying have
// the same effect.
void SetPlaying(SoundOne& self, bool playing) { self.SetIsPlaying(playing); }

// Most properties are method pairs bound with Wrap. The m_playing pair needs WrapSelf because
// Playing and SetPlaying are free functions that take the sound as their first parameter. m_type
// is the one property bound directly to a field.
constexpr LuaFunctionEntry kSoundOneFunctions[] = {
    {"get_IsPlaying", &Wrap<&SoundOne::IsPlaying>},
    {"set_IsPlaying", &Wrap<&SoundOne::SetIsPlaying>},
    {"get_volume", &Wrap<&SoundOne::volume>},
    {"set_volume", &Wrap<&SoundOne::Setvolume>},
    {"get_currentVolume", &Wrap<&SoundOne::currentVolume>},
    {"set_currentVolume", &Wrap<&SoundOne::SetcurrentVolume>},
    {"get_mute", &Wrap<&SoundOne::mute>},
    {"set_mute", &Wrap<&SoundOne::Setmute>},
    {"get_minDistance", &Wrap<&SoundOne::minDistance>},
    {"set_minDistance", &Wrap<&SoundOne::SetminDistance>},
    {"get_maxDistance", &Wrap<&SoundOne::maxDistance>},
    {"set_maxDistance", &Wrap<&SoundOne::SetmaxDistance>},
    {"get_is3d", &Wrap<&SoundOne::is3d>},
    {"set_is3d", &Wrap<&SoundOne::Setis3d>},
    {"get_m_playing", &WrapSelf<&Playing>},
    {"set_m_playing", &WrapSelf<&SetPlaying>},
    {"get_m_type", &WrapGet<&SoundOne::m_type>},
    {"set_m_type", &WrapSet<&SoundOne::m_type>},
    {"Play", &Wrap<&SoundOne::Play>},
    {"Stop", &Wrap<&SoundOne::Stop>},
};

}  // namespace

// The static local is initialised at the first call only, so every caller sees the same binding.
const LuaClassBinding& LuaSoundOne::Binding() {
    static const LuaClassBinding s_binding{&SoundOne::StaticType, "SoundOne", kSoundOneFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
