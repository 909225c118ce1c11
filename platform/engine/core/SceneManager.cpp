/*
 * Keeps the loaded scenes, the queue of loads and the registry of game objects in one shared
 * state. Loads by name are only queued; ApplyPendingLoads later makes the scenes, tears down the
 * replaced ones, tells the listeners and marks the operations done. CreateScene, UnloadScene and
 * MergeScenes act at once. Game objects enter through Register, which puts them in the active
 * scene, and leave through Unregister. The DontDestroyOnLoad scene stands outside the list of
 * loaded scenes, so a Single load leaves its objects alone.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/ListGrowth.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

// The operation LoadSceneAsync hands out; done when the load has completed.
class SceneLoadOperation final : public AsyncOperation {
public:
    using AsyncOperation::SetDone;
};

// Shares the operation with the caller, so it lives until the load is applied even if the caller
// drops it, as LoadScene does.
struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    Ref<SceneLoadOperation> operation;
};

struct SceneState {
    std::vector<Ref<Scene>> scenes;
    // Scenes taken out by UnloadScene; the reference held here keeps a raw Scene* to one pointing
    // at a scene that reports itself not loaded.
    std::vector<Ref<Scene>> unloaded;
    // Not owning: whatever removes the active scene from the list above must also set this anew.
    Scene* active = nullptr;
    Ref<Scene> dontDestroyOnLoad;
    // Each object's m_registrySlot is its index here; Register and Unregister keep the two in
    // step.
    std::vector<Ref<GameObject>> objects;
    std::vector<PendingLoad> pending;
    int32_t nextBuildIndex = 0;
    Event<Scene*, LoadSceneMode> loaded;

    SceneState() { StartOver(); }
    // Clearing the list may release the old active scene, so the pointer is set again right after.
    // "Main" takes build index 0, and the next scene gets 1.
    void StartOver() {
        scenes.clear();
        scenes.push_back(MakeRef<Scene>("Main", 0));
        active = scenes.front().Get();
        nextBuildIndex = 1;
    }
};

SceneState& Scenes() {
    static SceneState state;
    return state;
}

void DestroyRoots(Scene& scene) {
    // Walks the copy that GetRootGameObjects returns, since destroying roots changes the scene's
    // own list.
    for (GameObject* go : scene.GetRootGameObjects()) Object::DestroyImmediate(go);
}

}  // namespace

Scene* SceneManager::GetActiveScene() { return Scenes().active; }

// Accepts only scenes in the loaded list: null, an unloaded scene or the DontDestroyOnLoad scene
// returns false and changes nothing.
bool SceneManager::SetActiveScene(Scene* scene) {
    auto& s = Scenes();
    for (const auto& loaded : s.scenes) {
        if (loaded.Get() == scene) {
            s.active = scene;
            return true;
        }
    }
    return false;
}

int32_t SceneManager::sceneCount() { return static_cast<int32_t>(Scenes().scenes.size()); }

Scene* SceneManager::GetSceneAt(int32_t index) {
    auto& s = Scenes();
    if (index < 0 || index >= sceneCount()) {
        throw System::ArgumentOutOfRangeException("scene index " + std::to_string(index) + " is out of range");
    }
    return s.scenes[static_cast<size_t>(index)].Get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // Queued loads may repeat a name; the scene listed first wins.
    for (const auto& scene : Scenes().scenes) {
        if (scene->name() == name) return scene.Get();
    }
    return nullptr;
}

// No scene exists yet when this returns; it appears with the next ApplyPendingLoads.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }

Ref<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (name.empty()) throw System::ArgumentException("a scene needs a name");
    auto operation = MakeRef<SceneLoadOperation>();
    Scenes().pending.push_back({std::string(name), mode, operation});
    return operation;
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return Scenes().loaded; }

bool SceneManager::HasPendingLoads() { return !Scenes().pending.empty(); }

void SceneManager::ApplyPendingLoads() {
    auto& s = Scenes();
    if (s.pending.empty()) return;
    std::vector<PendingLoad> loads;
    // Takes the queue away whole, so a load requested by a handler during this pass waits for the
    // next call instead of growing the vector being walked. With only "Main" loaded, Single loads
    // of "A" and "B" in one batch get indices 1 and 2, and "A" is made, announced and then torn
    // down for "B".
    loads.swap(s.pending);
    for (auto& load : loads) {
        Ref<Scene> scene = MakeRef<Scene>(load.name, s.nextBuildIndex++);
        if (load.mode == LoadSceneMode::Single) {
            // The new scene is active first, so objects made while the old ones go land in it.
            std::vector<Ref<Scene>> unloading;
            // Once out of the list, the old scenes are no longer found by name, index or handle
            // while their objects are destroyed; the local vector keeps them alive until then.
            unloading.swap(s.scenes);
            s.scenes.push_back(scene);
            s.active = scene.Get();
            for (auto& old : unloading) {
                DestroyRoots(*old);
                old->m_loaded = false;
            }
        } else {
            // An additive load leaves the current active scene in place.
            s.scenes.push_back(scene);
            if (s.active == nullptr) s.active = scene.Get();
        }
        Time::MarkLevelLoaded();
        s.loaded.Invoke(scene.Get(), load.mode);
        // Comes after the listeners, so whoever waits on the operation goes on only when they have
        // run.
        load.operation->SetDone();
    }
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    auto& s = Scenes();
    // Made on first use. Build index -1 keeps it apart from the scenes numbered from 0.
    if (!s.dontDestroyOnLoad) s.dontDestroyOnLoad = MakeRef<Scene>("DontDestroyOnLoad", -1);
    return s.dontDestroyOnLoad.Get();
}

void SceneManager::DontDestroyOnLoad(Object* obj) {
    GameObject* go = System::As<GameObject>(obj);
    if (go == nullptr) {
        if (auto* component = System::As<Component>(obj)) go = component->gameObject();
    }
    if (go == nullptr || !IsAlive(go)) {
        Debug::LogWarning("DontDestroyOnLoad needs a live GameObject or a component on one.");
        return;
    }
    Transform* t = go->transform();
    if (t->parent() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    MoveGameObjectToScene(go, DontDestroyOnLoadScene());
}

// Moves a live root object; for any other it logs a warning and changes nothing. An object already
// in the scene keeps its place among the roots.
void SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) {
    if (go == nullptr || !IsAlive(go) || scene == nullptr) {
        Debug::LogWarning("MoveGameObjectToScene needs a live GameObject and a scene.");
        return;
    }
    Transform* t = go->transform();
    if (t->parent() != nullptr) {
        Debug::LogWarning("MoveGameObjectToScene only works for root GameObjects.");
        return;
    }
    if (go->scene() == scene) return;
    t->Unlink();
    // The scene changes between Unlink and Link: the transform is taken out while the object still
    // names the old scene, and put in once it names the new one.
    go->MoveToScene(scene);
    t->Link(nullptr, SIZE_MAX);
}

Scene* SceneManager::FindScene(int32_t handle) {
    auto& s = Scenes();
    if (handle == 0) return nullptr;
    for (const auto& scene : s.scenes) {
        if (scene->handle() == handle) return scene.Get();
    }
    // Checked separately because this scene is not in the list.
    return s.dontDestroyOnLoad && s.dontDestroyOnLoad->handle() == handle ? s.dontDestroyOnLoad.Get() : nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int32_t buildIndex) {
    for (const auto& scene : Scenes().scenes) {
        if (scene->buildIndex() == buildIndex) return scene.Get();
    }
    return nullptr;
}

void SceneManager::LoadScene(int32_t buildIndex, LoadSceneMode mode) { LoadSceneAsync(buildIndex, mode); }

// Refuses every index, even one GetSceneByBuildIndex would find, and returns null. A routine that
// awaits that null gets an ArgumentNullException.
Ref<AsyncOperation> SceneManager::LoadSceneAsync(int32_t buildIndex, LoadSceneMode) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded: there are no scenes in the build settings (scenes load by name)");
    return nullptr;
}

// Unlike a load, the scene is there on return, does not replace the active one and raises no
// sceneLoaded event. The name must be free among the loaded scenes.
Scene* SceneManager::CreateScene(std::string_view name) {
    auto& s = Scenes();
    if (name.empty()) throw System::ArgumentException("a scene needs a name");
    if (GetSceneByName(name) != nullptr) {
        throw System::ArgumentException("a scene named " + std::string(name) + " is loaded already");
    }
    s.scenes.push_back(MakeRef<Scene>(std::string(name), s.nextBuildIndex++));
    return s.scenes.back().Get();
}

bool SceneManager::UnloadScene(Scene* scene) {
    auto& s = Scenes();
    const auto at = std::find_if(s.scenes.begin(), s.scenes.end(), [scene](const Ref<Scene>& r) { return r == scene; });
    // The last loaded scene cannot go, so after the erase below there is still a front scene to
    // become active.
    if (scene == nullptr || at == s.scenes.end() || s.scenes.size() == 1) return false;
    // Holds the scene across the erase, which drops the list's own reference.
    Ref<Scene> held = *at;
    s.scenes.erase(at);
    if (s.active == scene) s.active = s.scenes.front().Get();
    s.unloaded.push_back(held);
    DestroyRoots(*held);
    // Set only after the roots are gone, so code run by their destruction still sees the scene as
    // loaded, though handles no longer find it.
    held->m_loaded = false;
    return true;
}

// The unload happens during the call; the operation returned is already done, and null means
// UnloadScene refused.
Ref<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!UnloadScene(scene)) return nullptr;
    auto operation = MakeRef<SceneLoadOperation>();
    operation->SetDone();
    return operation;
}

void SceneManager::MergeScenes(Scene* source, Scene* destination) {
    auto& s = Scenes();
    const auto loaded = [&s](const Scene* scene) {
        return std::any_of(s.scenes.begin(), s.scenes.end(), [scene](const Ref<Scene>& r) { return r == scene; });
    };
    if (source == nullptr || destination == nullptr || !loaded(source) || !loaded(destination)) {
        throw System::ArgumentException("MergeScenes needs two loaded scenes");
    }
    if (source == destination) throw System::ArgumentException("MergeScenes: a scene cannot merge into itself");
    for (GameObject* go : source->GetRootGameObjects()) MoveGameObjectToScene(go, destination);
    // With both scenes loaded, the source is never the last one. If it was active, the front scene
    // takes over, not necessarily the destination: with Main, A and B loaded, merging an active A
    // into B makes Main active.
    UnloadScene(source);
}

const std::vector<Ref<GameObject>>& SceneManager::AllObjects() { return Scenes().objects; }

void SceneManager::Register(GameObject* go) {
    auto& s = Scenes();
    if (s.active == nullptr) s.StartOver();
    go->m_scene = s.active;
    // The slot is the index the object is about to take, so it is read before the append.
    go->m_registrySlot = static_cast<uint32_t>(s.objects.size());
    RoomForOneMore(s.objects);
    s.objects.emplace_back(go);
}

// Removes in constant time by moving the last object into the gap, so the registry keeps no order:
// taking b from a, b, c, d leaves a, d, c, and d's slot becomes 1. The registry's reference passes
// to the caller, which decides when to let go.
Ref<GameObject> SceneManager::Unregister(GameObject* go) {
    auto& objects = Scenes().objects;
    const size_t slot = go->m_registrySlot;
    // An object not found at its recorded slot, such as one already removed, gives null.
    if (slot >= objects.size() || objects[slot].Get() != go) return nullptr;
    Ref<GameObject> removed = std::move(objects[slot]);
    if (slot + 1 != objects.size()) {
        objects[slot] = std::move(objects.back());
        objects[slot]->m_registrySlot = static_cast<uint32_t>(slot);
    }
    objects.pop_back();
    // The last object moves into the next slot freed, and learns its slot then: ask for it now.
    if (!objects.empty()) __builtin_prefetch(&objects.back()->m_registrySlot, 1);
    return removed;
}

void SceneManager::Reset() {
    auto& s = Scenes();
    s.pending.clear();
    // OnDestroy handlers may make new objects; those go too, a few rounds deep.
    for (int round = 0; round < 8 && !s.objects.empty(); ++round) {
        // A copy with its own references, as handlers run by the destruction may change the scene
        // list.
        std::vector<Ref<Scene>> scenes = s.scenes;
        if (s.dontDestroyOnLoad) scenes.push_back(s.dontDestroyOnLoad);
        for (auto& scene : scenes) DestroyRoots(*scene);
    }
    if (!s.objects.empty()) {
        // Objects that keep making objects as they die: keep their scenes alive rather than leave
        // them pointing at released ones.
        Debug::LogError("objects kept appearing while the scenes were torn down; " + std::to_string(s.objects.size()) +
                        " are left");
        return;
    }
    for (auto& scene : s.scenes) scene->m_loaded = false;
    s.dontDestroyOnLoad.Reset();
    // The new main scene takes over the emptied root list of the old active one, with its storage,
    // as the engine's other lists keep theirs from one run to the next.
    TransformList roots;
    // Must come before StartOver, which drops the list's reference to the old active scene. A list
    // that still holds roots is not carried over.
    if (s.active != nullptr && s.active->m_roots.empty()) roots = std::move(s.active->m_roots);
    s.StartOver();
    s.active->m_roots = std::move(roots);
}

}  // namespace VornicEngine
