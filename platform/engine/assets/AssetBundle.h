#pragma once
// VornicEngine::AssetBundle: a loaded bundle container (BundleContainer) and the named assets it
// makes: text, textures (PNG or JPEG), materials with texture slots, audio clips, scene-object
// templates and audio mixers with groups. Created from memory or from a file at a byte offset, at
// once or as a request that completes over frames. An asset made once is handed out again while it
// lives; after UnloadUnusedAssets freed it, a load makes it anew. Unload(false) lets the bundle go
// and keeps the objects already loaded from it. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/BundleContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/assets/WeakReference.h"
#include "system/Ref.h"

namespace VornicEngine {

class AssetBundle : public Object {
    SYSTEM_TYPE(AssetBundle, Object, "VornicEngine.AssetBundle")
public:
    // Templates name their components by type name: a full name, or a short name only one class
    // has. A component class that can be made by type alone (System::Type::CanCreate) needs nothing
    // registered; RegisterComponentType adds a builder for any other name (a set of components, a
    // configured one), and a builder wins over the class of the same name. A template that names
    // the rectangle transform is made with one in place of its plain transform.
    using ComponentFactory = std::function<void(GameObject&)>;
    static void RegisterComponentType(const std::string& typeName, ComponentFactory factory);
    // Adds the component a template names to `go` (a registered builder, else the class made by type
    // alone); System::FormatException for a name that is neither.
    static void AddTemplateComponent(GameObject& go, const std::string& typeName);

    // Null (and a warning naming the reason) when the bytes or the file are not a container.
    static Ref<AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes);
    static Ref<AssetBundle> LoadFromFile(const std::string& path, uint64_t offset = 0);
    static Ref<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<uint8_t> bytes);
    static Ref<AssetBundleCreateRequest> LoadFromFileAsync(std::string path, uint64_t offset = 0);
    // Bundles created and not yet unloaded.
    static int32_t LoadedBundleCount() { return s_loadedCount; }

    explicit AssetBundle(BundleContainer container);
    ~AssetBundle() override;

    bool isStreamedSceneAssetBundle() const { return (m_container.flags & BundleContainer::kFlagStreamedScene) != 0; }
    std::vector<std::string> GetAllAssetNames() const;
    // Every asset in stored order; empty (with an error) after Unload.
    std::vector<Ref<Object>> LoadAllAssets();
    Ref<AssetBundleRequest> LoadAllAssetsAsync();
    // The asset of that name, or null.
    Ref<Object> LoadAsset(const std::string& name);
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return m_unloaded; }

private:
    Ref<Object> Make(size_t index);

    BundleContainer m_container;
    std::vector<WeakReference> m_made;
    bool m_unloaded = false;
    static inline int32_t s_loadedCount = 0;
};

}  // namespace VornicEngine
