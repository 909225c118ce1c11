#pragma once
// VornicEngine::Scene: a loaded scene: a name, a build index and its root objects in order. The
// scripts hold scenes as values that name one by its handle (SceneHandle).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TransformList.h"
#include "system/Object.h"

namespace VornicEngine {

class GameObject;
class Transform;

class Scene final : public System::Object {
    SYSTEM_TYPE(Scene, System::Object, "VornicEngine.Scene")
public:
    Scene(std::string name, int32_t buildIndex);

    // A number naming this scene, never given to another scene in the run (0 names none).
    int32_t handle() const { return m_handle; }
    const std::string& name() const { return m_name; }
    int32_t buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded; }
    int32_t rootCount() const { return static_cast<int32_t>(m_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

    std::string ToString() const override { return m_name; }

private:
    friend class Transform;
    friend class SceneManager;
    friend class GameObject;

    std::string m_name;
    int32_t m_handle;
    int32_t m_buildIndex;
    bool m_loaded = true;
    TransformList m_roots;
};

}  // namespace VornicEngine
