#pragma once
// VornicEngine::Resources: the engine's table of loaded assets. Every asset a bundle produces is
// registered here; the table's own reference is the only one it adds. UnloadUnusedAssets frees every
// asset that no one else holds (its reference count is the table's alone): the asset is destroyed,
// so weak references (WeakReference) read as missing from then on. Load reads the built-in
// resources under Application::resourcesPath() by path. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

class Resources {
public:
    // The built-in resource at `path` ('/'-separated, without extension) under
    // Application::resourcesPath(): "<path>.png" or "<path>.jpg" as a Texture2D, or
    // "<path>.prefab" (a scene-object template, README.md "Resource templates") as a new, active
    // copy of the template's objects. Null when there is none (as the engine's is) or when the
    // file does not decode (an error names it). A path that would leave the folder (a ".."
    // component, an absolute path) is refused: null and a warning.
    static Ref<Object> Load(std::string_view path);
    // Load, null as well when the resource is not a T.
    template <typename T>
    static Ref<T> Load(std::string_view path) {
        return System::RefAs<T>(Load(path));
    }

    static void RegisterAsset(const Ref<Object>& asset);
    // The registered asset with that instance id while it is alive, else null.
    static Ref<Object> FindAsset(int32_t instanceId);
    // Frees the unused assets now (repeating while freeing one frees others, as a material
    // releasing its textures); the operation is done in the next frame, as the engine's is.
    static Ref<AsyncOperation> UnloadUnusedAssets();
    // Frees one asset now: it leaves the table and is destroyed. Null does nothing; a scene object
    // or a component is refused with ArgumentException (they are destroyed, not unloaded).
    static void UnloadAsset(Object* asset);
    static size_t LoadedAssetCount();

private:
    static std::unordered_map<int32_t, Ref<Object>>& Table();
};

}  // namespace VornicEngine
