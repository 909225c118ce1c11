#pragma once
// VornicEngine::AudioSource: plays an AudioClip on its object. No sound is produced on this machine:
// playing is a flag and a position in time (unscaled time since Play, as sound runs on through a
// time-scale change), and the settings are kept as data for whoever routes or inspects them.
// Deactivating the object or disabling the source stops it, as the engine does.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

namespace VornicEngine {

// Engine codes.
enum class AudioRolloffMode : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };
enum class AudioVelocityUpdateMode : int32_t { Auto = 0, Fixed = 1, Dynamic = 2 };
enum class FFTWindow : int32_t {
    Rectangular = 0,
    Triangle = 1,
    Hamming = 2,
    Hanning = 3,
    Blackman = 4,
    BlackmanHarris = 5
};

class AudioSource : public Behaviour {
    SYSTEM_TYPE(AudioSource, Behaviour, "VornicEngine.AudioSource")
    COMPONENT_COPY(AudioSource)
public:
    // Null when none is set or it was destroyed.
    AudioClip* clip() const { return IsAlive(m_clip) ? m_clip.Get() : nullptr; }
    // A new clip stops what is playing.
    void Setclip(Ref<AudioClip> clip);

    float volume() const { return m_volume; }
    void Setvolume(float volume);  // clamped to 0..1; no number gives 0
    bool loop() const { return m_loop; }
    void Setloop(bool loop) { m_loop = loop; }
    // A muted source plays on without being heard.
    bool mute() const { return m_mute; }
    void Setmute(bool mute) { m_mute = mute; }
    float minDistance() const { return m_minDistance; }
    void SetminDistance(float distance);  // 0 or more
    float maxDistance() const { return m_maxDistance; }
    void SetmaxDistance(float distance);  // 0 or more
    // 0 flat, 1 fully positional; clamped to 0..1.
    float spatialBlend() const { return m_spatialBlend; }
    void SetspatialBlend(float blend);
    // 0 (most important) to 255 (least); clamped.
    int32_t priority() const { return m_priority; }
    void Setpriority(int32_t priority);
    // Null when none is set or it was destroyed.
    AudioMixerGroup* outputAudioMixerGroup() const { return IsAlive(m_output) ? m_output.Get() : nullptr; }
    void SetoutputAudioMixerGroup(Ref<AudioMixerGroup> group) { m_output = std::move(group); }

    // 0 or more (a negative pitch would play backwards, which no caller here asks for).
    float pitch() const { return m_pitch; }
    void Setpitch(float pitch);

    // One sound played over whatever the source plays, as the engine mixes it: recorded with the
    // clip, the volume scale (clamped to 0..1; NaN gives 0) and the source's pitch at that moment. Nothing is recorded without a
    // clip or on a source that is not active and enabled (a warning). The last kMaxOneShots are kept.
    static constexpr size_t kMaxOneShots = 64;
    struct OneShot {
        Ref<AudioClip> clip;
        float volumeScale = 1.0f;
        float pitch = 1.0f;
    };
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    const std::vector<OneShot>& oneShots() const { return m_oneShots.get(); }
    void ClearOneShots() { m_oneShots.get().clear(); }

    // Starts the clip from its beginning. Nothing plays without a clip or on a source that is not
    // active and enabled (that case is logged as a warning).
    void Play();
    void Stop();
    // Play, with the clip's start `delay` seconds later (NaN or negative: none); isPlaying holds from now.
    void PlayDelayed(float delay);
    // Pause stops playback (Play starts again from the beginning: nothing is resumed here).
    void Pause() { Stop(); }
    // Scheduled playback on the audio clock, in doubles: the stand-in has no audio clock, so
    // PlayScheduled records the start time and plays at once; the end time is recorded only.
    void PlayScheduled(double time);
    void SetScheduledStartTime(double time) { m_scheduledStart = time; }
    void SetScheduledEndTime(double time) { m_scheduledEnd = time; }
    double scheduledStartTime() const { return m_scheduledStart; }
    double scheduledEndTime() const { return m_scheduledEnd; }
    // A temporary object "One shot audio" at `position` playing `clip` once at `volume`, destroyed
    // after the clip's length; a null clip throws ArgumentNullException.
    static void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1.0f);
    // No sound is produced: the output and its spectrum are silence. Each fills `samples` with
    // zeros and returns how many it filled.
    int32_t GetOutputData(std::vector<float>& samples, int32_t channel) const;
    int32_t GetSpectrumData(std::vector<float>& samples, int32_t channel, FFTWindow window) const;

    // Settings kept as data.
    bool bypassEffects() const { return m_bypassEffects; }
    void SetbypassEffects(bool v) { m_bypassEffects = v; }
    // 0 (none) to 5; clamped, NaN gives 0.
    float dopplerLevel() const { return m_dopplerLevel; }
    void SetdopplerLevel(float v);
    bool ignoreListenerPause() const { return m_ignoreListenerPause; }
    void SetignoreListenerPause(bool v) { m_ignoreListenerPause = v; }
    bool ignoreListenerVolume() const { return m_ignoreListenerVolume; }
    void SetignoreListenerVolume(bool v) { m_ignoreListenerVolume = v; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetplayOnAwake(bool v) { m_playOnAwake = v; }
    AudioRolloffMode rolloffMode() const { return m_rolloffMode; }
    void SetrolloffMode(AudioRolloffMode mode) { m_rolloffMode = mode; }
    // Degrees, 0 to 360; clamped, NaN gives 0.
    float spread() const { return m_spread; }
    void Setspread(float v);
    AudioVelocityUpdateMode velocityUpdateMode() const { return m_velocityUpdateMode; }
    void SetvelocityUpdateMode(AudioVelocityUpdateMode mode) { m_velocityUpdateMode = mode; }
    // Moves the playing position (NaN or negative: the start); nothing while stopped.
    void Settime(float seconds);
    // The playing position in samples of the clip.
    int32_t timeSamples() const;
    void SettimeSamples(int32_t samples);
    // True from Play until Stop, or until the clip's length has passed (never ends while looping).
    bool isPlaying() const;
    // Seconds into the clip: wraps while looping; 0 when not playing.
    float time() const;

protected:
    void InternalDeactivate() override { Stop(); }
    void InternalEnabledChanged() override;

private:
    // Unscaled seconds since Play.
    float Elapsed() const;

    Ref<AudioClip> m_clip;
    Ref<AudioMixerGroup> m_output;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    float m_spatialBlend = 0.0f;
    float m_pitch = 1.0f;
    NotCopied<std::vector<OneShot>> m_oneShots;
    int32_t m_priority = 128;
    bool m_bypassEffects = false;
    float m_dopplerLevel = 1.0f;
    bool m_ignoreListenerPause = false;
    bool m_ignoreListenerVolume = false;
    bool m_playOnAwake = true;
    AudioRolloffMode m_rolloffMode = AudioRolloffMode::Logarithmic;
    float m_spread = 0.0f;
    AudioVelocityUpdateMode m_velocityUpdateMode = AudioVelocityUpdateMode::Auto;
    NotCopied<double> m_scheduledStart{0.0};
    NotCopied<double> m_scheduledEnd{0.0};
    // What the original is playing; a copy starts stopped.
    NotCopied<bool> m_playing{false};
    NotCopied<float> m_startTime{0.0f};
};

}  // namespace VornicEngine
