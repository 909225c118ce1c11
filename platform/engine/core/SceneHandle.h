#pragma once
// VornicEngine::SceneHandle: the value the scripts hold for a scene: one integer handle naming a
// scene the engine knows (0 names none). Every question goes to the scene manager, so a handle of
// a scene that was unloaded answers as an invalid scene: no name, build index -1, not loaded.

#include <cstdint>
#include <string>
#include <vector>

#include "system/Boxed.h"
#include "system/Object.h"

namespace VornicEngine {

class GameObject;
class Scene;

struct SceneHandle {
    int32_t handle = 0;

    static SceneHandle Of(const Scene* scene);
    // The loaded scene this handle names, or null.
    Scene* scene() const;

    // The stand-in loads scenes by name, so a scene's path is its name.
    std::string path() const;
    std::string name() const;
    bool isLoaded() const;
    int32_t buildIndex() const;
    // Nothing edits a scene here: never dirty.
    bool isDirty() const { return false; }
    int32_t rootCount() const;
    bool IsValid() const { return scene() != nullptr; }
    // The root objects in order. An invalid scene throws System::ArgumentException.
    std::vector<GameObject*> GetRootGameObjects() const;
    // The same into the caller's list (cleared first).
    void GetRootGameObjects(std::vector<GameObject*>& rootGameObjects) const;
    int32_t GetHashCode() const { return handle; }
    // True for a boxed scene value with the same handle.
    bool Equals(const System::Object* other) const;

    friend bool operator==(const SceneHandle& a, const SceneHandle& b) { return a.handle == b.handle; }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::SceneHandle, "VornicEngine.SceneManagement.Scene");
