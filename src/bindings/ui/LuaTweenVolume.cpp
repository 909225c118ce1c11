// The binding of TweenVolume, the sound-volume tween.
#include "bindings/ui/UIBindings.h"

#include "bindings/LuaMemberOf.h"
#include "bindings/ui/LuaTweenStarters.h"
#include "engine/audio/AudioSource.h"
#include "ui/toolkit/tweens/TweenVolume.h"

namespace LuaGenerated {
namespace {

// A volume above 0 needs a source to start: without one (the toolkit logged it) the start fails.
TweenVolume* BeginTweenVolume(VornicEngine::GameObject* go, float duration, float targetVolume) {
    TweenVolume* tween = TweenStarters::Started(TweenVolume::Begin(TweenStarters::Require(go), duration, targetVolume));
    if (targetVolume > 0.0f && go->GetComponent<VornicEngine::AudioSource>() == nullptr) {
        TweenStarters::ThrowNullReference();
    }
    return tween;
}

constexpr LuaFunctionEntry kTweenVolumeFunctions[] = {
    {"get_audioSource", &Wrap<&TweenVolume::audioSource>},
    {"get_value", &Wrap<&TweenVolume::value>},
    {"set_value", &Wrap<&TweenVolume::Setvalue>},
    {"Begin", &WrapStatic<&BeginTweenVolume>},
    {"SetStartToCurrentValue", &WrapOf<TweenVolume, &TweenVolume::SetStartToCurrentValue>},
    {"SetEndToCurrentValue", &WrapOf<TweenVolume, &TweenVolume::SetEndToCurrentValue>},
};

}  // namespace

const LuaClassBinding& LuaTweenVolume::Binding() {
    static const LuaClassBinding s_binding{
        &TweenVolume::StaticType, "TweenVolume", kTweenVolumeFunctions, {}, NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated
