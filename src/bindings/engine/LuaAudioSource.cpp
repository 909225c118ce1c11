// The binding of VornicEngine.AudioSource.
#include "bindings/engine/EngineBindings.h"

#include "engine/audio/AudioSource.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::AudioSource;
using VornicEngine::FFTWindow;

// The sample and spectrum reads: the table only sizes the host array the engine fills, which is then
// dropped; the caller's table is never written and nothing comes back.
void GetOutputData(AudioSource& s, CallerList<float>& samples, int32_t channel) {
    // The engine fills samples.items in place and reports a count, which is kept in `filled` next
    // to the items it describes. The function itself returns void, so the count is no result of
    // the call.
    samples.filled = static_cast<size_t>(s.GetOutputData(samples.items, channel));
}
// Follows the same path as GetOutputData, with the window as one more argument. The source comes
// first in both signatures because WrapSelf binds free functions that take the object as their
// first parameter; a script therefore passes the samples, the channel and the window after the
// source.
void GetSpectrumData(AudioSource& s, CallerList<float>& samples, int32_t channel, FFTWindow window) {
    // The vector goes to the engine at the size it was read with, so the length of the script's
    // table decides how many values are asked for: a table of 256 numbers gives a host array of
    // 256.
    samples.filled = static_cast<size_t>(s.GetSpectrumData(samples.items, channel, window));
}

// Three wrapper forms appear here and must fit what they bind: Wrap for members of AudioSource,
// WrapSelf for the two free functions above, and WrapStatic for PlayClipAtPoint, which is called
// without a source. Each property is a separate get_ and set_ entry, so leaving out the set_ line
// is what makes one read-only. isPlaying is the only such property; scripts affect it through
// calls such as Play, Pause and Stop.
constexpr LuaFunctionEntry kAudioSourceFunctions[] = {
    {"get_bypassEffects", &Wrap<&AudioSource::bypassEffects>},
    {"set_bypassEffects", &Wrap<&AudioSource::SetbypassEffects>},
    {"get_clip", &Wrap<&AudioSource::clip>},
    {"set_clip", &Wrap<&AudioSource::Setclip>},
    {"get_dopplerLevel", &Wrap<&AudioSource::dopplerLevel>},
    {"set_dopplerLevel", &Wrap<&AudioSource::SetdopplerLevel>},
    {"get_ignoreListenerPause", &Wrap<&AudioSource::ignoreListenerPause>},
    {"set_ignoreListenerPause", &Wrap<&AudioSource::SetignoreListenerPause>},
    {"get_ignoreListenerVolume", &Wrap<&AudioSource::ignoreListenerVolume>},
    {"set_ignoreListenerVolume", &Wrap<&AudioSource::SetignoreListenerVolume>},
    {"get_isPlaying", &Wrap<&AudioSource::isPlaying>},
    {"get_loop", &Wrap<&AudioSource::loop>},
    {"set_loop", &Wrap<&AudioSource::Setloop>},
    {"get_maxDistance", &Wrap<&AudioSource::maxDistance>},
    {"set_maxDistance", &Wrap<&AudioSource::SetmaxDistance>},
    {"get_minDistance", &Wrap<&AudioSource::minDistance>},
    {"set_minDistance", &Wrap<&AudioSource::SetminDistance>},
    {"get_mute", &Wrap<&AudioSource::mute>},
    {"set_mute", &Wrap<&AudioSource::Setmute>},
    {"get_pitch", &Wrap<&AudioSource::pitch>},
    {"set_pitch", &Wrap<&AudioSource::Setpitch>},
    {"get_playOnAwake", &Wrap<&AudioSource::playOnAwake>},
    {"set_playOnAwake", &Wrap<&AudioSource::SetplayOnAwake>},
    {"get_priority", &Wrap<&AudioSource::priority>},
    {"set_priority", &Wrap<&AudioSource::Setpriority>},
    {"get_rolloffMode", &Wrap<&AudioSource::rolloffMode>},
    {"set_rolloffMode", &Wrap<&AudioSource::SetrolloffMode>},
    {"get_spread", &Wrap<&AudioSource::spread>},
    {"set_spread", &Wrap<&AudioSource::Setspread>},
    {"get_time", &Wrap<&AudioSource::time>},
    {"set_time", &Wrap<&AudioSource::Settime>},
    {"get_timeSamples", &Wrap<&AudioSource::timeSamples>},
    {"set_timeSamples", &Wrap<&AudioSource::SettimeSamples>},
    {"get_velocityUpdateMode", &Wrap<&AudioSource::velocityUpdateMode>},
    {"set_velocityUpdateMode", &Wrap<&AudioSource::SetvelocityUpdateMode>},
    {"get_volume", &Wrap<&AudioSource::volume>},
    {"set_volume", &Wrap<&AudioSource::Setvolume>},
    {"GetOutputData", &WrapSelf<&GetOutputData>},
    {"GetSpectrumData", &WrapSelf<&GetSpectrumData>},
    {"Pause", &Wrap<&AudioSource::Pause>},
    {"Play", &Wrap<&AudioSource::Play>},
    {"PlayDelayed", &Wrap<&AudioSource::PlayDelayed>},
    {"PlayOneShot", &Wrap<&AudioSource::PlayOneShot>},
    {"PlayScheduled", &Wrap<&AudioSource::PlayScheduled>},
    {"SetScheduledEndTime", &Wrap<&AudioSource::SetScheduledEndTime>},
    {"SetScheduledStartTime", &Wrap<&AudioSource::SetScheduledStartTime>},
    {"Stop", &Wrap<&AudioSource::Stop>},
    {"PlayClipAtPoint", &WrapStatic<&AudioSource::PlayClipAtPoint>},
};

}  // namespace

const LuaClassBinding& LuaAudioSource::Binding() {
    // A source has no metamethods, hence the empty fourth argument, which is there only so that
    // the fifth can be given. The static is initialised once, even if several threads make the
    // first call together.
    static const LuaClassBinding s_binding{&AudioSource::StaticType,
                                           "VornicEngine.AudioSource",
                                           kAudioSourceFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
