/*
 * Maps instance ids to assets, holding one reference to each, so a count of 1 means nobody else
 * uses it. Lookups skip destroyed entries, which stay in the table until an unload sweeps them
 * out.
 */
#include "engine/Resources.h"

#include <vector>

#include "engine/FrameOperation.h"

namespace VornicEngine {

std::unordered_map<int32_t, Ref<Object>>& Resources::Table() {
    static std::unordered_map<int32_t, Ref<Object>> table;
    return table;
}

void Resources::RegisterAsset(const Ref<Object>& asset) {
    if (asset) Table()[asset->GetInstanceID()] = asset;
}

Ref<Object> Resources::FindAsset(int32_t instanceId) {
    auto& table = Table();
    auto it = table.find(instanceId);
    if (it == table.end() || !IsAlive(it->second)) return {};
    return it->second;
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto& table = Table();
    // A texture held by an unused material has a count of 2 and survives this pass; destroying the
    // material drops it to 1, so the next pass frees it.
    for (bool freed = true; freed;) {
        freed = false;
        std::vector<Ref<Object>> unused;
        for (auto it = table.begin(); it != table.end();) {
            if (it->second->RefCount() == 1 || !IsAlive(it->second)) {
                unused.push_back(std::move(it->second));
                it = table.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& asset : unused) {
            if (IsAlive(asset)) Object::DestroyImmediate(asset);
            freed = true;
        }
    }
    return MakeRef<FrameOperation>();
}

size_t Resources::LoadedAssetCount() { return Table().size(); }

}  // namespace VornicEngine
