#pragma once
// VornicEngine::SkinnedMeshRenderer: a renderer whose mesh follows a list of bone transforms. Only
// the bone list is kept (no skinning is computed here); a bone that dies reads as null. A copied
// tree's renderer follows the copied bones.

#include <vector>

#include "engine/InstantiateMap.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "system/Ref.h"

namespace VornicEngine {

class SkinnedMeshRenderer : public Renderer {
    SYSTEM_TYPE(SkinnedMeshRenderer, Renderer, "VornicEngine.SkinnedMeshRenderer")
    COMPONENT_COPY(SkinnedMeshRenderer)
public:
    // A copy of the list, in order; dead bones are null.
    std::vector<Transform*> bones() const {
        std::vector<Transform*> out;
        out.reserve(m_bones.size());
        for (const Ref<Transform>& bone : m_bones) out.push_back(IsAlive(bone) ? bone.Get() : nullptr);
        return out;
    }
    void Setbones(const std::vector<Transform*>& bones) {
        m_bones.clear();
        m_bones.reserve(bones.size());
        for (Transform* bone : bones) m_bones.emplace_back(bone);
    }

    void RemapReferences(const InstantiateMap& map) override {
        for (Ref<Transform>& bone : m_bones) bone = map.Map(bone);
    }

private:
    std::vector<Ref<Transform>> m_bones;
};

}  // namespace VornicEngine
