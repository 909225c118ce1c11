/*
 * Counts the instances attached to one clip and feeds them the loaded asset. Touch checks the
 * caps, then attaches the clip or queues the instance until OnClipLoaded delivers it. Each
 * accepted instance gets an end handler leading to OnSoundLifeEnd, which undoes the count, so
 * every increment in Touch is paired with that one handler call.
 */
#include "content/sound/SoundClip.h"

#include <algorithm>
#include <utility>

#include "assets/ResourceManager.h"
#include "content/sound/SoundCacheMan.h"
#include "content/sound/SoundOne.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using VornicEngine::AudioClip;
using VornicEngine::IsAlive;

namespace {

void Forget(std::vector<Ref<SoundOne>>& list, const SoundOne* one) {
    std::erase_if(list, [one](const Ref<SoundOne>& s) { return s.Get() == one; });
}

}  // namespace

void SoundClip::InitWithPrefab(std::string name) {
    m_name = std::move(name);
    Ref<SoundClip> self(this);
    AssetUtility::ResourceManager::AsyncLoadResourceAndCleanUp(
        m_name, false, false, [self](const Ref<VornicEngine::Object>& asset) { self->OnClipLoaded(asset); });
}

void SoundClip::OnClipLoaded(const Ref<VornicEngine::Object>& asset) {
    m_loading = false;
    // Taken out first: a waiting instance that starts may run script code that touches this clip.
    std::vector<Ref<SoundOne>> waiting = std::exchange(m_deferGetSounds, {});
    // With no asset, m_clip stays null and later touches are refused.
    if (!asset || m_destroy) return;
    m_clip = System::RefAs<AudioClip>(asset);
    for (const Ref<SoundOne>& one : waiting) {
        if (!IsAlive(one)) continue;
        one->EnsureAudioSource().Setclip(m_clip);
        // An instance not yet told to play only receives the clip; its own Play starts it.
        if (one->m_playing) one->PlayDo();
    }
}

bool SoundClip::Touch(SoundOne* one) {
    if (!IsAlive(one)) return false;
    VornicEngine::AudioSource& source = one->EnsureAudioSource();
    source.Setclip(nullptr);
    one->SetEndHandler(nullptr);

    const float now = VornicEngine::Time::time();
    // After a start at 1.0 s, a touch at 1.1 s is refused. Refusals do not update the time, so
    // they never prolong the gap.
    if (now - m_lastTouchTime < m_touchGap) return false;
    // Tested before replacement, so the oldest is replaced only when the simultaneous cap is below
    // this one.
    if (m_usedCount >= m_maxInstanceCount) return false;
    if (!m_loading && !IsAlive(m_clip)) return false;
    if (m_usedCount >= m_maxSimulExist && m_canReplace == 0) return false;

    if (m_loading) {
        m_deferGetSounds.push_back(Ref<SoundOne>(one));
    } else {
        source.Setclip(m_clip);
    }
    one->gameObject()->Setname(m_name);
    one->SetEndHandler(
        [self = Ref<SoundClip>(this)](SoundOne* sender, bool isDestroy) { self->OnSoundLifeEnd(sender, isDestroy); });

    ++m_usedCount;
    // With a cap of 2 and two attached, the count reaches 3 here, and ending the oldest brings it
    // back to 2.
    if (m_usedCount > m_maxSimulExist) {
        ReplaceFirstSound(one);
    } else {
        m_SoundOneList.push_back(Ref<SoundOne>(one));
    }

    VornicEngine::Transform* carrier = one->transform();
    carrier->SetlocalPosition(VornicEngine::Vector3::zero());
    carrier->SetlocalRotation(VornicEngine::Quaternion::identity());
    carrier->SetlocalScale(VornicEngine::Vector3::one());
    m_lastTouchTime = now;
    return true;
}

void SoundClip::ReplaceFirstSound(SoundOne* one) {
    if (m_SoundOneList.empty()) return;
    Ref<SoundOne> oldest = std::move(m_SoundOneList.front());
    // Removed before LifeEnd, whose handler edits this same list.
    m_SoundOneList.pop_front();
    oldest->LifeEnd(false);
    m_SoundOneList.push_back(Ref<SoundOne>(one));
}

void SoundClip::OnSoundLifeEnd(SoundOne* one, bool isDestroy) {
    if (--m_usedCount < 0) VornicEngine::Debug::LogError("OnSoundLifeEnd: m_usedCount < 0!!");
    lastReleaseTime = VornicEngine::Time::time();
    if (VornicEngine::AudioSource* source = one->audioSource()) source->Setclip(nullptr);
    // Without a handler, a second end cannot lower the count again.
    one->SetEndHandler(nullptr);
    m_SoundOneList.remove_if([one](const Ref<SoundOne>& s) { return s.Get() == one; });
    // An instance that ends before the clip arrives must not be started by that arrival later,
    // when it may already play another clip.
    Forget(m_deferGetSounds, one);
    if (!isDestroy) SoundCacheMan::Instance().GiveBack(one);
}

void SoundClip::OnDestroy() {
    // Tells a load still under way to discard its result.
    m_destroy = true;
    m_deferGetSounds.clear();
    m_SoundOneList.clear();
}
