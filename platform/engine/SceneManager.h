#pragma once
// VornicEngine::SceneManager: the loaded scenes, the active one, and the objects that survive scene
// loads. It owns every live GameObject (the hierarchy links are raw). A scene load, as in the
// engine, completes at the start of the next frame: a single load destroys every object not marked
// DontDestroyOnLoad, then makes the new, empty scene active and raises sceneLoaded, whose handlers
// fill it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Event.h"
#include "system/Ref.h"

namespace VornicEngine {

class GameObject;
class Object;
class Scene;

enum class LoadSceneMode : int32_t {
    Single = 0,
    Additive = 1,
};

class SceneManager {
public:
    static Scene* GetActiveScene();
    // False (and no change) for a scene that is not loaded.
    static bool SetActiveScene(Scene* scene);
    static int32_t sceneCount();
    // Throws ArgumentOutOfRangeException outside [0, sceneCount).
    static Scene* GetSceneAt(int32_t index);
    // Null when no loaded scene has that name.
    static Scene* GetSceneByName(std::string_view name);

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same; the operation is done once the load has completed.
    static Ref<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Event<Scene*, LoadSceneMode>& sceneLoaded();

    // Moves a root object (or the object of a component on a root) to the scene that is never
    // unloaded. Anything else is refused with a warning, as the engine refuses it.
    static void DontDestroyOnLoad(Object* obj);
    // Moves a root object and its subtree into a loaded scene; anything else is refused with a
    // warning.
    static void MoveGameObjectToScene(GameObject* go, Scene* scene);

    // Every live object, in no particular order.
    static const std::vector<Ref<GameObject>>& AllObjects();

    // The Player's calls: complete the pending loads; start over with one empty scene.
    static void ApplyPendingLoads();
    static void Reset();

private:
    friend class GameObject;
    friend class Transform;

    static void Register(GameObject* go);
    static void Unregister(GameObject* go);
    static Scene* DontDestroyOnLoadScene();
};

}  // namespace VornicEngine
