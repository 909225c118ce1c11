#include "content/sound/SoundOne.h"

#include <cmath>

#include "content/sound/SoundScriptCallback.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "system/Exception.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(SoundOne);

using VornicEngine::AudioSource;

SoundOne::SoundOne() { RegisterMessage<&SoundOne::LifeEndNormal>("LifeEndNormal"); }

AudioSource* SoundOne::audioSource() const { return VornicEngine::IsAlive(m_audio) ? m_audio.Get() : nullptr; }

AudioSource& SoundOne::EnsureAudioSource() {
    if (AudioSource* source = audioSource()) return *source;
    if (gameObject() == nullptr) throw System::InvalidOperationException("SoundOne: the instance is on no object");
    AudioSource* source = gameObject()->GetComponent<AudioSource>();
    if (source == nullptr) source = gameObject()->AddComponent<AudioSource>();
    m_audio = Ref<AudioSource>(source);
    return *source;
}

void SoundOne::Play(float fadeTime, bool loop, CallbackRef cbref) {
    SoundScriptCallback::Release(m_cbref);
    m_playing = true;
    m_loop = loop;
    AudioSource& source = EnsureAudioSource();
    source.Setloop(loop);
    source.SetmaxDistance(m_maxDistance);
    source.SetminDistance(m_minDistance);
    source.SetspatialBlend(m_is3d ? 1.0f : 0.0f);
    if (fadeTime > 0.0f) {
        SetcurrentVolume(0.0f);
        m_fadeDestVolume = m_volume;
        m_volumeSpeed = m_volume / fadeTime;
    } else {
        m_fadeDestVolume = m_volume;
        SetcurrentVolume(m_volume);
        m_volumeSpeed = 0.0f;
    }
    if (cbref && cbref->hasNonNilRef() && m_loop) {
        VornicEngine::Debug::LogError("Loop sound should not be set over callback!");
        SoundScriptCallback::Release(cbref);
    } else {
        m_cbref = std::move(cbref);
    }
    PlayDo();
}

void SoundOne::PlayDo() {
    AudioSource* source = audioSource();
    if (source == nullptr || source->clip() == nullptr) return;
    ApplyLoadedCB();
    source->Play();
    CancelInvoke();
    m_duration = source->clip()->length();
    if (!m_loop) Invoke("LifeEndNormal", m_duration);
}

void SoundOne::Stop(float fadeTime) {
    ApplyLoadedCB();
    if (!m_playing) return;
    m_playing = false;
    if (fadeTime <= 0.0f) {
        LifeEnd(false);
    } else {
        m_fadeDestVolume = 0.0f;
        m_volumeSpeed = m_currentVolume / fadeTime;
    }
}

void SoundOne::LifeEnd(bool isOver) {
    ApplyLoadedCB();
    m_playing = false;
    // Whichever way the life ends, a pending end-of-clip call must not reach the instance's next sound.
    CancelInvoke();
    // A copy: the handler clears this instance's handler while it runs.
    if (SoundEventHandler handler = m_OnLifeEnd) handler(this, false);
    if (AudioSource* source = audioSource()) source->Stop();
    SoundScriptCallback::CallOnce(m_cbref, isOver);
}

void SoundOne::SetLoadedCB(CallbackRef ref) {
    SoundScriptCallback::Release(m_cbLoadedRef);
    m_cbLoadedRef = std::move(ref);
}

void SoundOne::ClearLoadedCallback() { SoundScriptCallback::Release(m_cbLoadedRef); }

void SoundOne::ApplyLoadedCB() { SoundScriptCallback::CallOnce(m_cbLoadedRef, std::nullopt); }

void SoundOne::SetcurrentVolume(float volume) {
    m_currentVolume = volume;
    UpdateAudioSourceVolume();
}

void SoundOne::Setmute(bool mute) {
    m_mute = mute;
    UpdateAudioSourceVolume();
}

void SoundOne::UpdateAudioSourceVolume() {
    if (AudioSource* source = audioSource()) source->Setvolume(m_mute ? 0.0f : m_currentVolume);
}

void SoundOne::Update() {
    if (m_volumeSpeed > 0.0f && m_currentVolume != m_fadeDestVolume) {
        const float remaining = m_fadeDestVolume - m_currentVolume;
        const float step = m_volumeSpeed * (remaining > 0.0f ? 1.0f : -1.0f) * VornicEngine::Time::deltaTime();
        // Within a rounding error of the target counts as there, so a fade ends in the frame its
        // length says rather than one frame late on float residue.
        const bool arrives = std::fabs(step) >= std::fabs(remaining) - kVolumeTolerance;
        m_currentVolume = arrives ? m_fadeDestVolume : m_currentVolume + step;
        UpdateAudioSourceVolume();
    }
    if (!m_playing && m_fadeDestVolume == 0.0f && m_currentVolume == 0.0f) LifeEnd(false);
}

void SoundOne::OnApplicationPause(bool paused) {
    if (paused) return;
    SetcurrentVolume(kResumeVolume);
}

void SoundOne::OnDestroy() {
    ClearLoadedCallback();
    // The life-end callback goes too: nothing will call it once the instance is gone.
    SoundScriptCallback::Release(m_cbref);
    m_playing = false;
    CancelInvoke();
    // Not only a playing instance is still counted by its clip record: one fading out (after a stop
    // or an eviction) or handed out and not played yet is too, and must be let go, or the record's
    // caps fill up with instances that no longer exist.
    if (SoundEventHandler handler = m_OnLifeEnd) handler(this, true);
    m_OnLifeEnd = nullptr;
}
