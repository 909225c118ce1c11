#pragma once
// SoundClip: the record of one clip path, a component under the sound pool's "clips" object. It
// loads the clip once, asynchronously, through the asset manager, and decides whether one more
// instance may play it: a minimum gap between two starts, a cap on instances, and a cap on
// simultaneous ones that either refuses or ends the oldest.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

class SoundOne;

class SoundClip : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SoundClip, VornicEngine::MonoBehaviour, "SoundClip")
    COMPONENT_COPY(SoundClip)
public:
    const std::string& SoundName() const { return m_name; }
    void SetSoundName(std::string name) { m_name = std::move(name); }

    // Stores the path and asks the asset manager for the clip; instances touched meanwhile wait.
    void InitWithPrefab(std::string name);
    // Attaches `one` to this clip when the caps allow it: true when it may play.
    bool Touch(SoundOne* one);
    // Ends the oldest counted instance and counts `one` in its place.
    void ReplaceFirstSound(SoundOne* one);
    // The end handler of every attached instance: uncounts it and, unless it is being destroyed,
    // gives it back to the pool.
    void OnSoundLifeEnd(SoundOne* one, bool isDestroy);

    std::string m_name;
    Ref<VornicEngine::AudioClip> m_clip;
    // True until the load has finished (with or without a clip).
    bool m_loading = true;
    bool m_destroy = false;
    float m_lastTouchTime = -1.0f;
    // Instances touched while the clip loads.
    VornicEngine::NotCopied<std::vector<Ref<SoundOne>>>
        m_deferGetSounds;  // not taken by a copy: the original's pool bookkeeping
    // The counted instances, oldest first.
    VornicEngine::NotCopied<std::list<Ref<SoundOne>>>
        m_SoundOneList;  // not taken by a copy: the original's pool bookkeeping
    int32_t m_maxSimulExist = 5;
    int32_t m_canReplace = 0;
    VornicEngine::NotCopied<int32_t> m_usedCount{0};  // not taken by a copy: the original's pool bookkeeping
    float lastReleaseTime = 0.0f;
    float m_touchGap = 0.2f;
    int32_t m_maxInstanceCount = 5;

protected:
    void OnDestroy() override;

private:
    void OnClipLoaded(const Ref<VornicEngine::Object>& asset);
};
