// The binding of UIPlaySound, the component that plays a UI sound on a trigger.
#include "bindings/ui/UIBindings.h"

#include "ui/toolkit/controls/UIPlaySound.h"

namespace LuaGenerated {
namespace {

// Lets scripts configure and fire a UIPlaySound. The clip, mixer group, trigger, volume and pitch
// are bound as fields, so no setter method of the class is named for them, and Play is the one
// entry that calls a method. Binding() wraps the table with the type and the script-side class
// name.
constexpr LuaFunctionEntry kUIPlaySoundFunctions[] = {
    {"get_audioClip", &WrapGet<&UIPlaySound::audioClip>},
    {"set_audioClip", &WrapSet<&UIPlaySound::audioClip>},
    {"get_audioMixerGroup", &WrapGet<&UIPlaySound::audioMixerGroup>},
    {"set_audioMixerGroup", &WrapSet<&UIPlaySound::audioMixerGroup>},
    {"get_trigger", &WrapGet<&UIPlaySound::trigger>},
    {"set_trigger", &WrapSet<&UIPlaySound::trigger>},
    {"get_volume", &WrapGet<&UIPlaySound::volume>},
    {"set_volume", &WrapSet<&UIPlaySound::volume>},
    {"get_pitch", &WrapGet<&UIPlaySound::pitch>},
    {"set_pitch", &WrapSet<&UIPlaySound::pitch>},
    {"Play", &Wrap<&UIPlaySound::Play>},
};

}  // namespace

const LuaClassBinding& LuaUIPlaySound::Binding() {
    // The table is a constexpr array with static storage, so the binding can refer to it for as
    // long as it lives.
    static const LuaClassBinding s_binding{
        &UIPlaySound::StaticType, "UIPlaySound", kUIPlaySoundFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
