#pragma once
// VornicAssist::AnimationClipList: clips set in the authoring tools, found by name. The name map is
// built at the first look-up (empty entries skipped; a name seen twice keeps its first clip, with a
// warning); an empty clip is reported once per name.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

namespace VornicAssist {

struct OneAnimationClip {
    Ref<VornicEngine::AnimationClip> clip;
};

class AnimationClipList : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(AnimationClipList, VornicEngine::MonoBehaviour, "VornicAssist.AnimationClipList")
    COMPONENT_COPY(AnimationClipList)
public:
    // The clip of that name, or null.
    VornicEngine::AnimationClip* Find(const std::string& clipName);
    // Warns "Empty AnimationClip: <name>  @ <object>", once per name.
    void Message_EmptyClip(const std::string& name);

    std::vector<OneAnimationClip> m_Clips;

private:
    VornicEngine::NotCopied<bool> m_built{false};
    VornicEngine::NotCopied<std::map<std::string, Ref<VornicEngine::AnimationClip>>> m_clipMap;
    VornicEngine::NotCopied<std::set<std::string>> loggedEmptyClipSet;
};

}  // namespace VornicAssist
