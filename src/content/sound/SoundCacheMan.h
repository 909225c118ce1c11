#pragma once
// SoundCacheMan: the sound instance pool. Sounds are requested by clip path and by sound type (a
// category the scripts name). It hands out SoundOne instances from a pool of unused ones (the most
// recently returned first), keeps one SoundClip per path (the clip is loaded once and its caps
// apply), and one SoundType per type with its mute switch and its cap on simultaneous sounds,
// fading out the least important playing sound of a full type for a more important request. It
// also keeps the output groups of the loaded audio mixer. Every 60th frame it removes at most one
// clip record idle for more than 10 seconds and trims the unused instances to their limit.
// Main thread only.
//
// Scene layout: "SoundMan" (this) with the children "unused SoundOne" (inactive instances named
// "sound"), "clips" (one inactive object per clip path) and one object per sound type holding the
// instances in use.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bridge/LuaRegistryRef.h"
#include "content/sound/SoundClip.h"
#include "content/sound/SoundOne.h"
#include "content/sound/SoundType.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

class SoundCacheMan : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SoundCacheMan, VornicEngine::MonoBehaviour, "SoundCacheMan")
    COMPONENT_COPY(SoundCacheMan)
public:
    // A record holding one scene object.
    struct REC {
        explicit REC(VornicEngine::GameObject* gameObject) : go(gameObject) {}
        Ref<VornicEngine::GameObject> go;
    };

    // The pool of the scene: the existing one, else a new object "SoundMan" with the component.
    static SoundCacheMan& Instance();

    // A template for new instances (a copy of it named "sound" gets the SoundOne); null: a plain
    // object. Set by the scripts; a destroyed template counts as none.
    static inline Ref<VornicEngine::GameObject> goPrefab;

    // The unused-instance limit; a value below 1 is ignored.
    int32_t maxUnusedSoundCount() const { return m_maxUnusedSoundone; }
    void SetmaxUnusedSoundCount(int32_t count);

    // An instance attached to the clip `name` under the type `soundType`, or null when the type is
    // full of more important sounds, no instance can be had, or the clip refuses. `canReplace` and
    // `maxSimulExist` apply only when this request creates the path's clip record. The loaded
    // callback is the instance's from here on; a request refused before it has an instance
    // releases it without calling it.
    Ref<SoundOne> RequestSound(const std::string& name, const std::string& soundType, int32_t priority,
                               int32_t audioMixerGroupIndex, bool canReplace, int32_t maxSimulExist,
                               Ref<LuaInterface::LuaRegistryRef> cbLoadedRef);
    // The type's record, created on first use (not muted, one sound at a time).
    SoundType& GetSoundType(const std::string& soundType);
    // An unused instance, active; null (with a warning) when none can be made or activated.
    Ref<SoundOne> GetAudioSourceFromCache();
    // Takes an instance back: its loaded callback runs, and it goes inactive under "unused SoundOne".
    void GiveBack(SoundOne* soundone);
    void RemoveSound(const std::string& name) { m_SoundClips.erase(name); }

    bool GetMute(const std::string& soundType) { return GetSoundType(soundType).m_mute; }
    // With `instant`, every instance of the type takes the flag now; otherwise later requests do.
    void SetMute(const std::string& soundType, bool bMute, bool instant);
    void SetVolumeMaxCount(const std::string& soundType, int32_t maxCount) {
        GetSoundType(soundType).m_maxCount = maxCount;
    }
    // Loads the mixer at `path` and keeps its groups that match "Master"; false (with the warning
    // "Fail to load AudioMixer") when it cannot be loaded, keeping the groups it had.
    bool LoadAudioMixer(const std::string& path);

    std::unordered_map<std::string, Ref<SoundClip>> m_SoundClips;
    std::unordered_map<std::string, Ref<SoundType>> m_SoundTypes;
    // The two children, held so that the pool can tell when code outside it destroyed them.
    Ref<VornicEngine::Transform> m_unusedSoundOne;
    Ref<VornicEngine::Transform> m_clips;
    int32_t m_maxUnusedSoundone = 10;
    // None until a mixer has been loaded.
    std::optional<std::vector<Ref<VornicEngine::AudioMixerGroup>>> m_amgs;
    // The playing instances of the type of the last request.
    VornicEngine::NotCopied<std::vector<Ref<SoundOne>>>
        activeList;  // not taken by a copy: the original's pool bookkeeping

    static constexpr int32_t kUpkeepFrames = 60;
    static constexpr float kClipIdleSeconds = 10.0f;
    static constexpr float kEvictFadeSeconds = 1.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Creates "unused SoundOne" and "clips" when they are missing.
    void EnsureChildren();
    Ref<VornicEngine::Transform> MakeChild(const std::string& name);
    Ref<SoundOne> MakeHolder();
    Ref<SoundOne> TakeUnusedHolder();
    void RemoveIdleClip();
    void TrimUnused();

    static inline SoundCacheMan* s_instance = nullptr;
};
