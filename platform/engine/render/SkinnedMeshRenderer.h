#pragma once
// VornicEngine::SkinnedMeshRenderer: a renderer whose mesh follows a list of bone transforms. The
// bone list, root bone, mesh, local bounds, quality flags and blend-shape weights are kept as data
// (no skinning is computed here); a bone that dies reads as null. A copied tree's renderer follows
// the copied bones.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/core/InstantiateMap.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"

namespace VornicEngine {

// How many bones act on each vertex (the engine's numbering).
enum class SkinQuality : int32_t { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };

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

    Transform* rootBone() const { return IsAlive(m_rootBone) ? m_rootBone.Get() : nullptr; }
    void SetrootBone(Transform* bone) { m_rootBone = Ref<Transform>(bone); }
    SkinQuality quality() const { return m_quality; }
    void Setquality(SkinQuality quality) { m_quality = quality; }
    Mesh* sharedMesh() const { return IsAlive(m_sharedMesh) ? m_sharedMesh.Get() : nullptr; }
    void SetsharedMesh(Mesh* mesh) { m_sharedMesh = Ref<Mesh>(mesh); }
    bool updateWhenOffscreen() const { return m_updateWhenOffscreen; }
    void SetupdateWhenOffscreen(bool on) { m_updateWhenOffscreen = on; }
    bool skinnedMotionVectors() const { return m_skinnedMotionVectors; }
    void SetskinnedMotionVectors(bool on) { m_skinnedMotionVectors = on; }
    const Bounds& localBounds() const { return m_localBounds; }
    void SetlocalBounds(const Bounds& bounds) { m_localBounds = bounds; }
    // Writes the current pose into `mesh`: with no skinning computed, the shared mesh's vertices and
    // triangles as they are. A null target throws System::ArgumentNullException; no shared mesh
    // empties the target.
    void BakeMesh(Mesh* mesh) const;
    // A weight per blend-shape index, 0 until set. A negative index throws
    // System::ArgumentOutOfRangeException (the stand-in's meshes carry no blend shapes to count).
    float GetBlendShapeWeight(int32_t index) const;
    void SetBlendShapeWeight(int32_t index, float value);

    void RemapReferences(const InstantiateMap& map) override {
        for (Ref<Transform>& bone : m_bones) bone = map.Map(bone);
        m_rootBone = map.Map(m_rootBone);
    }

private:
    std::vector<Ref<Transform>> m_bones;
    Ref<Transform> m_rootBone;
    Ref<Mesh> m_sharedMesh;
    Bounds m_localBounds;
    std::map<int32_t, float> m_blendShapeWeights;
    SkinQuality m_quality = SkinQuality::Auto;
    bool m_updateWhenOffscreen = false;
    bool m_skinnedMotionVectors = true;
};

}  // namespace VornicEngine
