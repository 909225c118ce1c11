// FeskTools: interface sounds through one shared listener.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneManager.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"

using VornicEngine::AudioListener;
using VornicEngine::IsAlive;

namespace {

// The listener that PlaySound found last, kept between calls and looked up again once it is
// destroyed or inactive.
Ref<AudioListener> s_listener;
bool s_loaded = false;
float s_globalVolume = 1.0f;
// Time of the last call that got past the repeat check, whether or not it went on to make a sound.
float s_lastTimestamp = 0.0f;
Ref<VornicEngine::AudioClip> s_lastClip;

// Takes the first enabled listener on an active object. Failing that, it adds one to the main
// camera, or to the first listed camera when there is no main one; null when no camera is found
// either.
AudioListener* FindListener() {
    for (const auto& go : VornicEngine::SceneManager::AllObjects()) {
        if (!IsAlive(go) || !go->activeInHierarchy()) continue;
        if (AudioListener* l = go->GetComponent<AudioListener>(); l != nullptr && l->enabled()) return l;
    }
    VornicEngine::Camera* cam = VornicEngine::Camera::main();
    if (cam == nullptr) {
        const auto all = VornicEngine::Camera::allCameras();
        if (!all.empty()) cam = all.front();
    }
    return cam != nullptr ? cam->gameObject()->AddComponent<AudioListener>() : nullptr;
}

}  // namespace

float FeskTools::soundVolume() {
    s_loaded = true;
    return s_globalVolume;
}

void FeskTools::SetsoundVolume(float value) {
    if (s_globalVolume == value) return;
    s_loaded = true;
    s_globalVolume = value;
}

void FeskTools::ResetSound() {
    s_listener = Ref<AudioListener>();
    s_loaded = false;
    s_globalVolume = 1.0f;
    s_lastTimestamp = 0.0f;
    s_lastClip = Ref<VornicEngine::AudioClip>();
    mGlobalSoundToggle = true;
}

VornicEngine::AudioSource* FeskTools::PlaySound(VornicEngine::AudioClip* clip, float volume, float pitch,
                                                VornicEngine::AudioMixerGroup* mixerGroup) {
    const float time = RealTime::time();
    // A clip is refused for 0.1 s after its last accepted call, and a refused call leaves the
    // timestamp alone: accepted at 2.00, it is dropped at 2.05 and accepted at 2.12. Another clip
    // in between ends the wait.
    if (clip != nullptr && s_lastClip.Get() == clip && time < s_lastTimestamp + 0.1f) return nullptr;
    s_lastClip = Ref<VornicEngine::AudioClip>(clip);
    s_lastTimestamp = time;
    volume *= soundVolume();
    if (!mGlobalSoundToggle) volume = 0.0f;
    // Tests the scaled volume: 0.1 at a global volume of 0.05 gives 0.005, so the call ends before
    // a listener is searched for or added.
    if (clip == nullptr || volume <= 0.01f) return nullptr;
    if (!IsAlive(s_listener) || !s_listener->isActiveAndEnabled()) s_listener = Ref<AudioListener>(FindListener());
    // Checked again because the search can return null or add a listener to an inactive camera
    // object.
    if (!IsAlive(s_listener) || !s_listener->isActiveAndEnabled()) return nullptr;
    VornicEngine::GameObject* go = s_listener->gameObject();
    auto* source = go->GetComponent<VornicEngine::AudioSource>();
    if (source == nullptr) source = go->AddComponent<VornicEngine::AudioSource>();
    source->Setpriority(50);
    source->Setpitch(pitch);
    source->SetoutputAudioMixerGroup(Ref<VornicEngine::AudioMixerGroup>(mixerGroup));
    // Interface sounds overlap: each is one shot over what the source plays.
    source->PlayOneShot(clip, volume);
    return source;
}
