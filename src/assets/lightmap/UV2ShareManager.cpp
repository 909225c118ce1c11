/*
 * Applies authored lightmap records to their target renderers and, on request, gathers the targets
 * under group objects for static batching. Load resolves the start index, lights each live target
 * and moves the combinable ones under a group; the groups go into batchRoots, which
 * CombineOneByOne then works through over several frames. Record equality and hashing rest on the
 * target alone.
 */
#include "assets/lightmap/UV2ShareManager.h"

#include <map>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "engine/render/Material.h"
#include "engine/render/StaticBatchingUtility.h"
#include "system/Format.h"

using VornicEngine::IsAlive;
using VornicEngine::Transform;

namespace {

// The target as the engine's equality sees it: a destroyed one is missing.
const VornicEngine::Object* LiveTarget(const UV2ShareManager::UV2Data& d) {
    return IsAlive(d.targetObj) ? d.targetObj.Get() : nullptr;
}

std::string TextOf(const System::Object* obj) { return obj != nullptr ? obj->ToString() : std::string(); }

}  // namespace

bool UV2ShareManager::UV2Data::Equals(const System::Object* other) const {
    const auto* o = System::As<UV2Data>(other);
    return o != nullptr && LiveTarget(*o) == LiveTarget(*this);
}

int32_t UV2ShareManager::UV2Data::GetHashCode() const {
    const VornicEngine::Object* target = LiveTarget(*this);
    // A missing target hashes to 0, in line with Equals, which treats two missing targets as
    // equal.
    return target != nullptr ? target->GetHashCode() : 0;
}

std::string UV2ShareManager::UV2Data::ToString() const {
    const VornicEngine::Vector4& s = lightmapScaleOffset;
    std::string text;
    text += "targetObj:" + TextOf(targetObj.Get()) + "\r\n";
    text += "targetObjInstanceID:" + std::to_string(targetObjInstanceID) + "\r\n";
    text += "lightmapIndex:" + std::to_string(lightmapIndex) + "\r\n";
    text += System::Format::String("lightmapScaleOffset:({0:f6}, {1:f6}, {2:f6}, {3:f6})\r\n", s.x, s.y, s.z, s.w);
    text += "sourceObj:" + TextOf(sourceObj.Get()) + "\r\n";
    text += "sourceObjInstanceID:" + std::to_string(sourceObjInstanceID) + "\r\n";
    text += System::Format::String("canCombine:{0}\r\n", canCombine);
    return text;
}

// The target stays, so the record keeps its equality and hash while the other values change.
void UV2ShareManager::UV2Data::UpdateValue(const UV2Data& other) {
    sourceObj = other.sourceObj;
    sourceObjInstanceID = other.sourceObjInstanceID;
    lightmapIndex = other.lightmapIndex;
    lightmapScaleOffset = other.lightmapScaleOffset;
    canCombine = other.canCombine;
}

int32_t UV2ShareManager::StartIndex(int32_t lightmapStartIndex) const {
    // Only -2 asks for a lookup; any other value, negative ones included, is used as given.
    if (lightmapStartIndex != -2) return lightmapStartIndex;
    if (IsAlive(index0Renderer)) return index0Renderer->lightmapIndex();
    if (IsAlive(index0Terrain)) return index0Terrain->lightmapIndex();
    VornicEngine::Debug::LogError(
        "UV2ShareManager.Load: field index0Renderer and index0Terrain is null,Set lightmapStartIndex to 0!");
    return 0;
}

void UV2ShareManager::Load(bool wantBatch, int32_t lightmapStartIndex) {
    const int32_t start = StartIndex(lightmapStartIndex);
    // The groups of this call, by relative lightmap index and material.
    std::map<std::pair<int32_t, const VornicEngine::Material*>, Transform*> groups;
    for (const Ref<UV2Data>& record : data) {
        // Empty records and lost targets are passed over without a message.
        if (!record || !IsAlive(record->targetObj)) continue;
        VornicEngine::MeshRenderer& target = *record->targetObj;
        target.Setenabled(true);
        target.SetlightmapIndex(start + record->lightmapIndex);
        target.SetlightmapScaleOffset(record->lightmapScaleOffset);
        if (!wantBatch || !record->canCombine) continue;

        const VornicEngine::Material* material = target.sharedMaterial();
        // By now the target is already lit; without a material it just joins no group.
        if (material == nullptr) continue;
        // The reference points into the map, where a new key starts as null, so assigning group
        // below also records it for later targets. The key holds the material's address: two
        // materials of the same name get separate groups, though the group objects are named
        // alike.
        Transform*& group = groups[{record->lightmapIndex, material}];
        if (group == nullptr) {
            auto go = MakeRef<VornicEngine::GameObject>("BatchGroup" + std::to_string(record->lightmapIndex) + ":" +
                                                        material->name());
            group = go->transform();
            group->Setparent(transform());
            batchRoots.emplace_back(group);
        }
        target.transform()->Setparent(group);
    }
    if (wantBatch) StartCoroutine(CombineOneByOne());
}

VornicEngine::Routine UV2ShareManager::CombineOneByOne() {
    // Goes by index and rereads the size each time, because a Load during a pause may append to
    // batchRoots, which would invalidate iterators. The copied reference likewise does not depend
    // on the vector's storage.
    for (size_t i = 0; i < batchRoots.size(); ++i) {
        const Ref<Transform> root = batchRoots[i];
        if (IsAlive(root)) VornicEngine::StaticBatchingUtility::Combine(root->gameObject());
        co_yield nullptr;
    }
}

void UV2ShareManager::RemapReferences(const VornicEngine::InstantiateMap& map) {
    index0Renderer = map.Map(index0Renderer);
    index0Terrain = map.Map(index0Terrain);
    for (const Ref<UV2Data>& record : data) {
        if (!record) continue;
        record->sourceObj = map.Map(record->sourceObj);
        record->targetObj = map.Map(record->targetObj);
    }
    // The groups are mapped as well, so that CombineOneByOne works on the roots that belong to
    // this component.
    for (Ref<Transform>& root : batchRoots) root = map.Map(root);
}
