#pragma once
// TweenVolume: tweens the volume of the sound source on its object, without clamping the
// factor; the source is switched on exactly while its volume is above 0.01. Without a source the
// error "TweenVolume needs an AudioSource to work with" is logged at each look-up and the tween
// disables itself.

#include "engine/audio/AudioSource.h"
#include "ui/toolkit/tweens/ValueTween.h"

class TweenVolume : public ValueTween<TweenVolume, float> {
    SYSTEM_TYPE(TweenVolume, UITweener, "TweenVolume")
    COMPONENT_COPY(TweenVolume)
public:
    TweenVolume() : ValueTween(1.0f, 1.0f) {}

    VornicEngine::AudioSource* audioSource();
    // 0 without a source.
    float value();
    void Setvalue(float v);
    float volume() { return value(); }
    void Setvolume(float v) { Setvalue(v); }

    // Never jumps to the end: a target above 0 switches the source on and starts it playing.
    static TweenVolume* Begin(VornicEngine::GameObject* go, float duration, float targetVolume);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    VornicEngine::NotCopied<Ref<VornicEngine::AudioSource>> mSource;
};
