/*
 * Hands out sound instances and takes them back, using the scene tree as the bookkeeping: an
 * instance under a type's object is in use, one under the unused child is free. A request makes
 * room in its type, finds or creates the path's clip record, takes an instance and lets the record
 * accept or refuse it. An accepted instance comes back when its life ends, through the end handler
 * the clip record installed, which calls GiveBack. Upkeep runs from the frame update and removes
 * idle clip records and surplus instances.
 */
#include "content/sound/SoundCacheMan.h"

#include <exception>

#include "assets/ResourceManager.h"
#include "content/sound/SoundScriptCallback.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "system/Exception.h"

using VornicEngine::GameObject;
using VornicEngine::IsAlive;
using VornicEngine::Transform;

namespace {

void Warn(const char* what, const std::exception& e) {
    VornicEngine::Debug::LogWarning(std::string("SoundCacheMan: GetAudioSourceFromCache ") + what + e.what());
}

}  // namespace

// Looks in three places: the remembered pointer, then the loaded scenes, which finds a pool that
// has not registered itself yet, then a new object. EnsureChildren does nothing for children that
// are alive, so calling it again after Awake is harmless.
SoundCacheMan& SoundCacheMan::Instance() {
    if (IsAlive(s_instance)) return *s_instance;
    for (const Ref<GameObject>& go : VornicEngine::SceneManager::AllObjects()) {
        if (auto* found = go->GetComponent<SoundCacheMan>(); IsAlive(found)) {
            s_instance = found;
            found->EnsureChildren();
            return *found;
        }
    }
    auto go = MakeRef<GameObject>("SoundMan");
    SoundCacheMan* made = go->AddComponent<SoundCacheMan>();
    s_instance = made;
    made->EnsureChildren();
    return *made;
}

void SoundCacheMan::Awake() {
    // The first live pool stays registered; a second one does not displace it.
    if (!IsAlive(s_instance)) s_instance = this;
    EnsureChildren();
}

void SoundCacheMan::OnDestroy() {
    // Only the registered pool clears the pointer, so destroying a duplicate leaves the real one
    // reachable.
    if (s_instance == this) s_instance = nullptr;
}

Ref<Transform> SoundCacheMan::MakeChild(const std::string& name) {
    auto child = MakeRef<GameObject>(name);
    child->transform()->SetParent(transform(), false);
    return Ref<Transform>(child->transform());
}

// Run before the children are dereferenced, because code elsewhere may have destroyed them. A
// replacement starts empty.
void SoundCacheMan::EnsureChildren() {
    if (!IsAlive(m_unusedSoundOne)) m_unusedSoundOne = MakeChild("unused SoundOne");
    if (!IsAlive(m_clips)) m_clips = MakeChild("clips");
}

void SoundCacheMan::SetmaxUnusedSoundCount(int32_t count) {
    if (count >= 1) m_maxUnusedSoundone = count;
}

SoundType& SoundCacheMan::GetSoundType(const std::string& soundType) {
    // A reference into the map, so the assignment below stores the new record. A record whose
    // object was destroyed is replaced by one with default mute and cap.
    Ref<SoundType>& entry = m_SoundTypes[soundType];
    if (!IsAlive(entry)) {
        auto go = MakeRef<GameObject>(soundType);
        go->transform()->SetParent(transform(), false);
        entry = Ref<SoundType>(go->AddComponent<SoundType>());
    }
    return *entry;
}

Ref<SoundOne> SoundCacheMan::RequestSound(const std::string& name, const std::string& soundType, int32_t priority,
                                          int32_t audioMixerGroupIndex, bool canReplace, int32_t maxSimulExist,
                                          Ref<LuaInterface::LuaRegistryRef> cbLoadedRef) {
    EnsureChildren();
    SoundType& type = GetSoundType(soundType);
    Transform* typeTransform = type.transform();

    // The type's playing sounds, and the least important of them (the first on ties).
    activeList.clear();
    // Starting at -1 lets a priority of 0 be picked, and the strict comparison keeps the first of
    // equals. Instances that are fading out or not yet played are skipped, so they take no place
    // under the type's cap.
    SoundOne* leastImportant = nullptr;
    int32_t largestPriority = -1;
    for (int32_t i = 0; i < typeTransform->childCount(); ++i) {
        auto* one = typeTransform->GetChild(i)->gameObject()->GetComponent<SoundOne>();
        if (one == nullptr || !one->m_playing) continue;
        activeList.push_back(Ref<SoundOne>(one));
        const VornicEngine::AudioSource* source = one->audioSource();
        const int32_t value = source != nullptr ? source->priority() : 0;
        if (value > largestPriority) {
            largestPriority = value;
            leastImportant = one;
        }
    }
    // A larger number means less important. With a cap of 2 and sounds at 50 and 200 playing, a
    // request at 100 or 200 evicts the 200, while one at 250 is refused. With a cap of 0 and
    // nothing playing, -1 is below any non-negative priority, so the request is refused.
    if (static_cast<int64_t>(activeList.size()) >= type.m_maxCount) {
        if (largestPriority < priority) {
            SoundScriptCallback::Release(cbLoadedRef);
            return nullptr;
        }
        // Its loaded callback runs, then it fades out and ends through its own frame step.
        if (leastImportant != nullptr) leastImportant->Stop(kEvictFadeSeconds);
    }

    Ref<SoundClip> clip;
    if (auto found = m_SoundClips.find(name); found != m_SoundClips.end() && IsAlive(found->second)) {
        clip = found->second;
    } else {
        auto go = MakeRef<GameObject>(name);
        go->transform()->SetParent(m_clips.Get(), false);
        clip = Ref<SoundClip>(go->AddComponent<SoundClip>());
        m_SoundClips[name] = clip;
        // The caps are written once, here; a later request for the same path finds the record and
        // leaves them alone.
        clip->m_maxSimulExist = maxSimulExist;
        clip->m_canReplace = canReplace ? 1 : 0;
        clip->InitWithPrefab(name);
        go->SetActive(false);
    }

    Ref<SoundOne> holder = GetAudioSourceFromCache();
    if (!holder) {
        SoundScriptCallback::Release(cbLoadedRef);
        return nullptr;
    }
    // Set on every request, since a pooled instance still carries the mute flag of the type it
    // last served.
    holder->Setmute(type.m_mute);
    VornicEngine::AudioSource& source = holder->EnsureAudioSource();
    source.Setpriority(priority);
    holder->m_type = soundType;
    // This takes a reused instance out of the unused list, so the next request cannot pick it
    // again.
    holder->transform()->SetParent(typeTransform, false);
    // From here a refusal must go through GiveBack, which runs the callback, instead of releasing
    // it as the earlier exits do.
    holder->SetLoadedCB(std::move(cbLoadedRef));

    if (m_amgs) {
        const auto& groups = *m_amgs;
        // With three groups, indexes 1 and 2 select one; 0, 3 and negative values clear the output
        // group. Until a mixer is loaded the source's group is left untouched.
        const bool inRange = audioMixerGroupIndex >= 1 && static_cast<size_t>(audioMixerGroupIndex) < groups.size();
        source.SetoutputAudioMixerGroup(inRange ? groups[static_cast<size_t>(audioMixerGroupIndex)] : nullptr);
    }

    // A refusing record has not counted the instance and has already cleared its end handler, so
    // it goes straight back to the pool without being uncounted.
    if (!clip->Touch(holder.Get())) {
        GiveBack(holder.Get());
        return nullptr;
    }
    return holder;
}

// The new instance has no parent yet; RequestSound places it under its type. Exceptions become a
// warning and null, which the caller treats as a refusal.
Ref<SoundOne> SoundCacheMan::MakeHolder() {
    try {
        Ref<GameObject> go;
        if (IsAlive(goPrefab)) {
            go = Object::Instantiate(goPrefab.Get());
            go->Setname("sound");
        } else {
            go = MakeRef<GameObject>("sound");
        }
        return Ref<SoundOne>(go->AddComponent<SoundOne>());
    } catch (const System::ArgumentException& e) {
        Warn("ArgumentException! ", e);
    } catch (const std::exception& e) {
        Warn("Exception_0! ", e);
    }
    return nullptr;
}

Ref<SoundOne> SoundCacheMan::TakeUnusedHolder() {
    try {
        // GiveBack appends at the end, so the last child is the most recently returned one. The
        // caller has checked that there is at least one child.
        GameObject* last = m_unusedSoundOne->GetChild(m_unusedSoundOne->childCount() - 1)->gameObject();
        auto* one = last->GetComponent<SoundOne>();
        if (one == nullptr) throw System::NullReferenceException("\"" + last->name() + "\" has no SoundOne");
        return Ref<SoundOne>(one);
    } catch (const System::ArgumentException& e) {
        Warn("ArgumentException_1! ", e);
    } catch (const std::exception& e) {
        Warn("Exception_1! ", e);
    }
    return nullptr;
}

Ref<SoundOne> SoundCacheMan::GetAudioSourceFromCache() {
    EnsureChildren();
    Ref<SoundOne> holder = m_unusedSoundOne->childCount() == 0 ? MakeHolder() : TakeUnusedHolder();
    if (!holder) return nullptr;
    try {
        // Switching the source off and on again starts it afresh.
        VornicEngine::AudioSource& source = holder->EnsureAudioSource();
        source.Setenabled(false);
        holder->gameObject()->SetActive(true);
        source.Setenabled(true);
    } catch (const std::exception& e) {
        Warn("Exception_2! ", e);
        return nullptr;
    }
    return holder;
}

// Reached from a clip record when a life ends and from RequestSound on a refusal. Null or
// destroyed instances are ignored.
void SoundCacheMan::GiveBack(SoundOne* soundone) {
    if (!IsAlive(soundone) || soundone->gameObject() == nullptr) return;
    EnsureChildren();
    soundone->ApplyLoadedCB();
    GameObject* go = soundone->gameObject();
    go->Setname("sound");
    go->transform()->SetParent(m_unusedSoundOne.Get(), false);
    go->transform()->SetAsLastSibling();
    go->SetActive(false);
}

void SoundCacheMan::SetMute(const std::string& soundType, bool bMute, bool instant) {
    SoundType& type = GetSoundType(soundType);
    type.m_mute = bMute;
    if (!instant) return;
    Transform* typeTransform = type.transform();
    // Walks all children, not just playing ones, so instances fading out are muted too.
    for (int32_t i = 0; i < typeTransform->childCount(); ++i) {
        if (auto* one = typeTransform->GetChild(i)->gameObject()->GetComponent<SoundOne>()) one->Setmute(bMute);
    }
}

bool SoundCacheMan::LoadAudioMixer(const std::string& path) {
    Ref<VornicEngine::AudioMixer> mixer =
        System::RefAs<VornicEngine::AudioMixer>(AssetUtility::ResourceManager::LoadResourceAndCleanUp(path));
    if (!IsAlive(mixer)) {
        VornicEngine::Debug::LogWarning("Fail to load AudioMixer");
        return false;
    }
    m_amgs = mixer->FindMatchingGroups("Master");
    return true;
}

void SoundCacheMan::Update() {
    if (VornicEngine::Time::frameCount() % kUpkeepFrames != 0) return;
    EnsureChildren();
    RemoveIdleClip();
    TrimUnused();
}

void SoundCacheMan::RemoveIdleClip() {
    const float now = VornicEngine::Time::time();
    for (int32_t i = 0; i < m_clips->childCount(); ++i) {
        GameObject* go = m_clips->GetChild(i)->gameObject();
        auto* clip = go->GetComponent<SoundClip>();
        // Records with a counted instance are kept however old they are. One last released at 5.0
        // s becomes removable once the time passes 15.0 s.
        if (clip == nullptr || clip->m_usedCount >= 1 || !(now - clip->lastReleaseTime > kClipIdleSeconds)) continue;
        // Dropped from the map along with its object, so the next request for the path builds a
        // new record and loads again.
        RemoveSound(clip->m_name);
        Object::Destroy(go);
        return;
    }
}

void SoundCacheMan::TrimUnused() {
    // With 13 unused and a limit of 10, children 0 to 2 go, those returned longest ago. At or
    // below the limit the surplus is zero or negative and the loop does not run.
    const int32_t surplus = m_unusedSoundOne->childCount() - m_maxUnusedSoundone;
    for (int32_t i = 0; i < surplus; ++i) Object::Destroy(m_unusedSoundOne->GetChild(i)->gameObject());
}
