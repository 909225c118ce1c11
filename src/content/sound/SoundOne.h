#pragma once
// SoundOne: one pooled sound instance, a component on a carrier object with an AudioSource. The
// pool (SoundCacheMan) hands it out under a sound type; its clip record (SoundClip) gives it the
// clip and takes it back when its life ends. It owns the volume and its fades, mute, the 3D
// distances, looping, and two script callbacks: clip ready (called once, no arguments) and life end
// (called once with whether the clip ran to its natural end).
//
// The fields are the ones the pool and the clip record read and write; the scripts see IsPlaying,
// volume, currentVolume, mute, minDistance, maxDistance, is3d, m_playing, m_type, Play and Stop.

#include <optional>
#include <string>

#include "bridge/LuaRegistryRef.h"
#include "content/sound/SoundEventHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

class SoundOne : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SoundOne, VornicEngine::MonoBehaviour, "SoundOne")
    COMPONENT_COPY(SoundOne)
public:
    using CallbackRef = Ref<LuaInterface::LuaRegistryRef>;

    SoundOne();

    // Starts the sound: fades in over `fadeTime` seconds (at once when 0 or less) to `volume`. A
    // looping sound takes no life-end callback: `cbref` is then refused with an error and released.
    void Play(float fadeTime, bool loop, CallbackRef cbref);
    // Ends the sound at once (fadeTime 0 or less) or fades it out over `fadeTime` seconds first.
    void Stop(float fadeTime);
    void ForceStop() { LifeEnd(false); }
    // The end of this sound's life: clip-ready callback, end handler (back to the pool), source
    // stopped, life-end callback with `isOver`.
    void LifeEnd(bool isOver);
    // The delayed call at the clip's end.
    void LifeEndNormal() { LifeEnd(m_playing); }
    // Starts the source once it has a clip; without one (still loading) the clip's arrival calls it.
    void PlayDo();

    void SetLoadedCB(CallbackRef ref);
    void ClearLoadedCallback();
    void ApplyLoadedCB();
    void SetEndHandler(SoundEventHandler handler) { m_OnLifeEnd = std::move(handler); }

    bool IsPlaying() const { return m_playing; }
    void SetIsPlaying(bool playing) { m_playing = playing; }
    // The target volume; a new value takes effect at the next Play or fade.
    float volume() const { return m_volume; }
    void Setvolume(float volume) { m_volume = volume; }
    float currentVolume() const { return m_currentVolume; }
    void SetcurrentVolume(float volume);
    bool mute() const { return m_mute; }
    void Setmute(bool mute);
    // Applied at the next Play.
    float minDistance() const { return m_minDistance; }
    void SetminDistance(float distance) { m_minDistance = distance; }
    float maxDistance() const { return m_maxDistance; }
    void SetmaxDistance(float distance) { m_maxDistance = distance; }
    bool is3d() const { return m_is3d; }
    void Setis3d(bool is3d) { m_is3d = is3d; }

    // The source gets volume 0 while muted, else the current volume.
    void UpdateAudioSourceVolume();
    // The carrier's source, or null when it has none (before the component woke, or destroyed).
    VornicEngine::AudioSource* audioSource() const;
    // The carrier's source, added when missing.
    VornicEngine::AudioSource& EnsureAudioSource();

    // The original's pool handler, its carrier's source, its play and its script callbacks: a copy
    // serves no pool, finds its own source when it wakes and starts stopped.
    VornicEngine::NotCopied<SoundEventHandler> m_OnLifeEnd;
    VornicEngine::NotCopied<Ref<VornicEngine::AudioSource>> m_audio;
    VornicEngine::NotCopied<bool> m_playing{false};
    float m_duration = 0.0f;
    bool m_loop = false;
    VornicEngine::NotCopied<CallbackRef> m_cbLoadedRef;
    VornicEngine::NotCopied<CallbackRef> m_cbref;
    float m_volume = 1.0f;
    float m_currentVolume = 1.0f;
    bool m_mute = false;
    float m_fadeDestVolume = 1.0f;
    // Volume units per second; 0 or less: no fade.
    float m_volumeSpeed = 1.0f;
    float m_minDistance = 1.0f;
    float m_maxDistance = 25.0f;
    bool m_is3d = true;
    std::optional<std::string> m_type;  // null until a request types the instance

    // The volume a resumed application restarts every active instance at.
    static constexpr float kResumeVolume = 0.1f;
    // Volume differences below this are rounding, not sound.
    static constexpr float kVolumeTolerance = 1e-5f;

protected:
    void Awake() override { EnsureAudioSource(); }
    // The fade step, and the end of a stopped sound once it is silent.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};
