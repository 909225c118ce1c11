/*
 * Keeps playback as a flag and a start time on the unscaled clock; position and end are worked out
 * when asked for, so nothing here needs a per-frame update. Play sets both, Stop clears the flag,
 * and PlayDelayed and Settime move the start time. isPlaying, time and timeSamples derive their
 * answers from these two, the clip's length and the loop flag. One-shots go into a list of their
 * own and leave this state alone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "system/Exception.h"
#include "engine/core/Time.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(VornicEngine::AudioSource);

namespace VornicEngine {

// Setting the clip that is already set keeps it playing, as only a different pointer stops the
// source.
void AudioSource::Setclip(Ref<AudioClip> clip) {
    if (clip.Get() != m_clip.Get()) Stop();
    m_clip = std::move(clip);
}

// NaN is tested first because std::clamp would hand it back unchanged.
void AudioSource::Setvolume(float volume) { m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
// Mathf's bounds give the low end for NaN, where std::max and std::clamp would keep it.
void AudioSource::SetminDistance(float distance) { m_minDistance = Mathf::Max(distance, 0.0f); }
void AudioSource::SetmaxDistance(float distance) { m_maxDistance = Mathf::Max(distance, 0.0f); }
void AudioSource::SetspatialBlend(float blend) { m_spatialBlend = Mathf::Clamp01(blend); }
void AudioSource::SetdopplerLevel(float level) { m_dopplerLevel = Mathf::Clamp(level, 0.0f, 5.0f); }
void AudioSource::Setspread(float degrees) { m_spread = Mathf::Clamp(degrees, 0.0f, 360.0f); }
void AudioSource::Setpriority(int32_t priority) { m_priority = std::clamp(priority, 0, 255); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource.Play: the source on \"" + name() + "\" is not active and enabled");
        return;
    }
    if (clip() == nullptr) return;
    m_playing = true;
    // Calling Play on a playing source restarts it, as the position is counted from here.
    m_startTime = Time::unscaledTime();
}

void AudioSource::Stop() { m_playing = false; }

void AudioSource::Setpitch(float pitch) { m_pitch = std::isnan(pitch) ? 1.0f : std::max(pitch, 0.0f); }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource.PlayOneShot: the source on \"" + name() + "\" is not active and enabled");
        return;
    }
    if (!IsAlive(clip)) return;
    std::vector<OneShot>& shots = m_oneShots.get();
    // At the limit the oldest record makes room, so the list stays in play order with the newest
    // last.
    if (shots.size() >= kMaxOneShots) shots.erase(shots.begin());
    shots.push_back({Ref<AudioClip>(clip), Mathf::Clamp01(volumeScale), m_pitch});
}

float AudioSource::Elapsed() const { return Time::unscaledTime() - m_startTime; }

bool AudioSource::isPlaying() const {
    const AudioClip* playing = clip();
    if (!m_playing || playing == nullptr) return false;
    // The flag stays set when a clip runs out; the elapsed time decides the end. It is negative
    // before a delayed start, which also counts as playing.
    return m_loop || Elapsed() < playing->length();
}

float AudioSource::time() const {
    if (!isPlaying()) return 0.0f;
    const float length = clip()->length();
    const float elapsed = Elapsed();
    if (!(elapsed > 0.0f)) return 0.0f;  // a delayed start has not begun
    // A looping 3 second clip that started 7 seconds ago stands at 1.
    return m_loop && length > 0.0f ? std::fmod(elapsed, length) : elapsed;
}

void AudioSource::PlayDelayed(float delay) {
    Play();
    // Runs after Play, which has just set the start time to now. With a delay of 2 and a clip of 3
    // seconds, time() stays 0 for 2 seconds and isPlaying holds for 5.
    if (m_playing.get() && delay > 0.0f && std::isfinite(delay)) m_startTime = m_startTime.get() + delay;
}

void AudioSource::PlayScheduled(double time) {
    m_scheduledStart = time;
    Play();
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume) {
    if (!IsAlive(clip)) throw System::ArgumentNullException("PlayClipAtPoint needs a clip");
    auto go = MakeRef<GameObject>("One shot audio");
    go->transform()->Setposition(position);
    auto* source = go->AddComponent<AudioSource>();
    // The clip must be set before Play, which does nothing without one.
    source->Setclip(Ref<AudioClip>(clip));
    source->SetspatialBlend(1.0f);
    source->Setvolume(volume);
    source->Play();
    Object::Destroy(go.Get(), clip->length());
}

int32_t AudioSource::GetOutputData(std::vector<float>& samples, int32_t) const {
    std::fill(samples.begin(), samples.end(), 0.0f);
    return static_cast<int32_t>(samples.size());
}

int32_t AudioSource::GetSpectrumData(std::vector<float>& samples, int32_t, FFTWindow) const {
    std::fill(samples.begin(), samples.end(), 0.0f);
    return static_cast<int32_t>(samples.size());
}

void AudioSource::Settime(float seconds) {
    if (!isPlaying()) return;
    const float at = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
    // The start is moved back instead of storing a position: seeking to 2 makes Elapsed() answer 2
    // now and run on from there.
    m_startTime = Time::unscaledTime() - at;
}

int32_t AudioSource::timeSamples() const {
    const AudioClip* c = clip();
    // 1.5 seconds into a clip at 44100 samples per second gives 66150; the channel count plays no
    // part.
    return c != nullptr ? static_cast<int32_t>(time() * static_cast<float>(c->frequency())) : 0;
}

void AudioSource::SettimeSamples(int32_t samples) {
    const AudioClip* c = clip();
    if (c != nullptr && c->frequency() > 0) Settime(static_cast<float>(samples) / static_cast<float>(c->frequency()));
}

void AudioSource::InternalEnabledChanged() {
    if (!enabled()) Stop();
}

}  // namespace VornicEngine
