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

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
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
    // The scene of that handle among the loaded ones and the one never unloaded; null for any other.
    static Scene* FindScene(int32_t handle);
    // No build list is kept: scenes load by name, and a scene's build index is its place in the
    // order of loading. Loads by build index log an error and load nothing (the asynchronous form
    // answers null).
    static int32_t sceneCountInBuildSettings() { return 0; }
    // The loaded scene of that build index, or null.
    static Scene* GetSceneByBuildIndex(int32_t buildIndex);
    static void LoadScene(int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static Ref<AsyncOperation> LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // A new, empty, loaded scene. An empty name or the name of a loaded scene throws ArgumentException.
    static Scene* CreateScene(std::string_view name);
    // Destroys the scene's objects and takes it out of the loaded scenes (the active one moves to the
    // first left). False, changing nothing, for null, a scene not loaded, the last loaded scene and
    // the one never unloaded. An unloaded scene's record stays, so objects still held keep a scene.
    static bool UnloadScene(Scene* scene);
    // The same, done at once; null when the scene cannot be unloaded.
    static Ref<AsyncOperation> UnloadSceneAsync(Scene* scene);
    // Moves every root object of `source` into `destination`, then unloads `source`. Both must be
    // loaded and different, else ArgumentException.
    static void MergeScenes(Scene* source, Scene* destination);

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same; the operation is done once the load has completed.
    static Ref<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    // True while a load waits for the next frame.
    static bool HasPendingLoads();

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
    // Takes the object out of the list of live objects and hands over the list's hold on it (null
    // when the list does not hold it).
    static Ref<GameObject> Unregister(GameObject* go);
    static Scene* DontDestroyOnLoadScene();
};

}  // namespace VornicEngine
