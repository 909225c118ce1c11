#pragma once
// VornicEngine::Resources: the engine's table of loaded assets. Every asset a bundle produces is
// registered here; the table's own reference is the only one it adds. UnloadUnusedAssets frees every
// asset that no one else holds (its reference count is the table's alone): the asset is destroyed,
// so weak references (WeakReference) read as missing from then on. Main thread only.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/AsyncOperation.h"
#include "engine/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

class Resources {
public:
    static void RegisterAsset(const Ref<Object>& asset);
    // The registered asset with that instance id while it is alive, else null.
    static Ref<Object> FindAsset(int32_t instanceId);
    // Frees the unused assets now (repeating while freeing one frees others, as a material
    // releasing its textures); the operation is done in the next frame, as the engine's is.
    static Ref<AsyncOperation> UnloadUnusedAssets();
    static size_t LoadedAssetCount();

private:
    static std::unordered_map<int32_t, Ref<Object>>& Table();
};

}  // namespace VornicEngine
