#pragma once
// UV2ShareManager: the scene component for meshes that share one baked lightmap layout. A target
// renderer uses the second UV set (the lightmap coordinates) of a source renderer and needs only
// its own lightmap index and scale-offset to show its part of the baked lighting. The records are
// authored with the scene; Load applies them and can gather the targets into batch groups, one per
// relative lightmap index and material, which CombineOneByOne then has the engine combine into
// static batches, one group per frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/core/CopiedEach.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/physics/Terrain.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector4.h"
#include "system/Ref.h"

class UV2ShareManager : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UV2ShareManager, VornicEngine::MonoBehaviour, "UV2ShareManager")
    COMPONENT_COPY(UV2ShareManager)
public:
    // One target that shares the second UV set of a source.
    class UV2Data : public System::Object {
        SYSTEM_TYPE(UV2Data, System::Object, "UV2ShareManager+UV2Data")
    public:
        int32_t sourceObjInstanceID = 0;
        Ref<VornicEngine::MeshRenderer> sourceObj;
        int32_t targetObjInstanceID = 0;
        Ref<VornicEngine::MeshRenderer> targetObj;
        // Relative to the manager's first lightmap.
        int32_t lightmapIndex = 0;
        // Scale x, scale y, offset x, offset y of the lightmap coordinates.
        VornicEngine::Vector4 lightmapScaleOffset;
        bool canCombine = true;

        // Equal when the other is a UV2Data with the same target object (two missing targets are
        // equal, a destroyed target counting as missing); the hash follows the target, so equal
        // records hash alike.
        bool Equals(const System::Object* other) const override;
        int32_t GetHashCode() const override;
        bool operator==(const UV2Data& other) const { return Equals(&other); }
        // Seven lines, each ended by "\r\n": target, its id, index, scale-offset ("f6"), source,
        // its id, canCombine.
        std::string ToString() const override;
        // Takes everything but the target from `other`.
        void UpdateValue(const UV2Data& other);
    };

    Ref<VornicEngine::MeshRenderer> index0Renderer;
    Ref<VornicEngine::Terrain> index0Terrain;
    // A copy has its own records (RemapReferences re-points them), with the same values.
    VornicEngine::CopiedEach<UV2Data> data;
    // The batch groups Load made, in order of creation; never emptied.
    std::vector<Ref<VornicEngine::Transform>> batchRoots;

    // Lights every record's target (enabled, index lightmapStartIndex + lightmapIndex, the
    // scale-offset). A start index of -2 takes the current index of index0Renderer, else of
    // index0Terrain, else reports an error and uses 0. With wantBatch, each combinable target with
    // a shared material moves under the group "BatchGroup<index>:<material>" made under this
    // component's object, and CombineOneByOne starts.
    void Load(bool wantBatch, int32_t lightmapStartIndex);
    // Statically batches each batch root that still exists, one per frame, up to the last one
    // (roots added meanwhile included).
    VornicEngine::Routine CombineOneByOne();

    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

private:
    int32_t StartIndex(int32_t lightmapStartIndex) const;
};
