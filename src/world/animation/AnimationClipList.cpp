/*
 * Looks clips up by name through a map filled once, on the first Find; clips added to m_Clips or
 * renamed afterwards are not picked up.
 */
#include "world/animation/AnimationClipList.h"

#include "engine/core/Debug.h"

SYSTEM_TYPE_CREATABLE(VornicAssist::AnimationClipList);

namespace VornicAssist {

VornicEngine::AnimationClip* AnimationClipList::Find(const std::string& clipName) {
    if (!m_built) {
        m_built = true;
        for (const OneAnimationClip& one : m_Clips) {
            if (!VornicEngine::IsAlive(one.clip)) continue;
            if (!m_clipMap.emplace(one.clip->name(), one.clip).second)
                VornicEngine::Debug::LogWarning("duplicated clip name '" + one.clip->name() +
                                                "' in AnimationClip on: " + name());
        }
    }
    const auto it = m_clipMap.find(clipName);
    // A clip can be destroyed after the map was built, so it is checked again here.
    return it != m_clipMap.end() && VornicEngine::IsAlive(it->second) ? it->second.Get() : nullptr;
}

void AnimationClipList::Message_EmptyClip(const std::string& clipName) {
    // The insert fails for a name already reported, which ends the call.
    if (!loggedEmptyClipSet.insert(clipName).second) return;
    VornicEngine::Debug::LogWarning("Empty AnimationClip: " + clipName + "  @ " + name());
}

}  // namespace VornicAssist
