/*
 * Drives a sound source's volume and its enabled state together. Reads and writes go through one
 * look-up that caches the source and disables the tween when there is none, so callers must accept
 * null.
 */
#include "ui/toolkit/tweens/TweenVolume.h"

#include "engine/core/Debug.h"

SYSTEM_TYPE_CREATABLE(TweenVolume);

using namespace VornicEngine;

AudioSource* TweenVolume::audioSource() {
    if (!IsAlive(mSource)) {
        mSource = Ref<AudioSource>(GetComponent<AudioSource>());
        if (!IsAlive(mSource)) {
            Debug::LogError("TweenVolume needs an AudioSource to work with");
            Setenabled(false);
            return nullptr;
        }
    }
    return mSource.get().Get();
}

float TweenVolume::value() {
    AudioSource* s = audioSource();
    return s != nullptr ? s->volume() : 0.0f;
}

void TweenVolume::Setvalue(float v) {
    if (AudioSource* s = audioSource()) s->Setvolume(v);
}

void TweenVolume::OnUpdate(float factor, bool /*isFinished*/) {
    Setvalue(from * (1.0f - factor) + to * factor);
    // Judged on the volume read back after the write, so this step's value decides.
    if (AudioSource* s = audioSource()) s->Setenabled(s->volume() > 0.01f);
}

TweenVolume* TweenVolume::Begin(GameObject* go, float duration, float targetVolume) {
    TweenVolume* comp = UITweener::Begin<TweenVolume>(go, duration);
    if (comp == nullptr) return nullptr;
    // Without a source this reads 0, and the look-up has already disabled the tween that the base
    // Begin enabled.
    comp->from = comp->value();
    comp->to = targetVolume;
    if (targetVolume > 0.0f) {
        if (AudioSource* s = comp->audioSource()) {
            s->Setenabled(true);
            s->Play();
        }
    }
    return comp;
}
