// The binding of VornicEngine.SceneManagement.SceneManager (static functions only).
#include "bindings/engine/EngineBindings.h"

#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneHandle.h"
#include "engine/core/SceneManager.h"

namespace LuaGenerated::LuaVornicEngine::LuaSceneManagement {
namespace {

using VornicEngine::GameObject;
using VornicEngine::LoadSceneMode;
using VornicEngine::SceneHandle;
using VornicEngine::SceneManager;

// SceneManager is no script object: only its static members are bound.
const System::Type& SceneManagerType() {
    // The type is made on the first call, which also calls the base type's function at that moment
    // and so does not depend on the order in which files set up their globals. Its name is the
    // same text as in the binding below; change both together.
    static const System::Type s_type("VornicEngine.SceneManagement.SceneManager", &System::Object::StaticType());
    return s_type;
}

// The engine keeps scenes as records; the scripts hold them as handle values, so every scene
// crosses through SceneHandle.
SceneHandle GetActiveScene() { return SceneHandle::Of(SceneManager::GetActiveScene()); }
// The way in is the reverse of SceneHandle::Of: scene() takes the engine's scene back out of the
// handle, and the result of that is passed on unchecked.
bool SetActiveScene(const SceneHandle& scene) { return SceneManager::SetActiveScene(scene.scene()); }
SceneHandle GetSceneByPath(const std::string& path) { return SceneHandle::Of(SceneManager::GetSceneByName(path)); }
SceneHandle GetSceneByName(const std::string& name) { return SceneHandle::Of(SceneManager::GetSceneByName(name)); }
// The build index and the index of GetSceneAt below are different numberings: this one goes to the
// build-index look-up, the other runs from 0 to sceneCount - 1.
SceneHandle GetSceneByBuildIndex(int32_t index) { return SceneHandle::Of(SceneManager::GetSceneByBuildIndex(index)); }
SceneHandle GetSceneAt(int32_t index) { return SceneHandle::Of(SceneManager::GetSceneAt(index)); }
// Makes a fresh list of handles on each call, so a scene added or removed later does not change a
// list already returned.
std::vector<SceneHandle> GetAllScenes() {
    std::vector<SceneHandle> all;
    // The count is read again on each pass. With two scenes, i takes 0 and 1 and the list keeps
    // the engine's order; with none, the loop is skipped and the list is empty.
    for (int32_t i = 0; i < SceneManager::sceneCount(); ++i)
        all.push_back(SceneHandle::Of(SceneManager::GetSceneAt(i)));
    return all;
}
// The engine's loads take a view of the name; the forms without a mode load it alone.
void LoadScene(const std::string& name) { SceneManager::LoadScene(name); }
// The load forms are numbered name, name and mode, index, index and mode; the asynchronous ones
// below use the same order.
void LoadScene2(const std::string& name, LoadSceneMode mode) { SceneManager::LoadScene(name, mode); }
void LoadScene3(int32_t index) { SceneManager::LoadScene(index); }
void LoadScene4(int32_t index, LoadSceneMode mode) { SceneManager::LoadScene(index, mode); }
Ref<VornicEngine::AsyncOperation> LoadSceneAsync(const std::string& name) { return SceneManager::LoadSceneAsync(name); }
// The asynchronous forms return the engine's operation object through a Ref, where the plain loads
// return nothing.
Ref<VornicEngine::AsyncOperation> LoadSceneAsync2(const std::string& name, LoadSceneMode mode) {
    return SceneManager::LoadSceneAsync(name, mode);
}
Ref<VornicEngine::AsyncOperation> LoadSceneAsync3(int32_t index) { return SceneManager::LoadSceneAsync(index); }
Ref<VornicEngine::AsyncOperation> LoadSceneAsync4(int32_t index, LoadSceneMode mode) {
    return SceneManager::LoadSceneAsync(index, mode);
}
SceneHandle CreateScene(const std::string& name) { return SceneHandle::Of(SceneManager::CreateScene(name)); }
bool UnloadScene(const SceneHandle& scene) { return SceneManager::UnloadScene(scene.scene()); }
// The index is a build index, not a position in the list of scenes. It is resolved to a scene
// first, and the outcome of that look-up goes to the unload as it is.
bool UnloadScene2(int32_t index) { return SceneManager::UnloadScene(SceneManager::GetSceneByBuildIndex(index)); }
bool UnloadScene3(const std::string& name) { return SceneManager::UnloadScene(SceneManager::GetSceneByName(name)); }
// The numbering differs from UnloadScene: here the bare name takes an index, 2 a name and 3 a
// handle, while UnloadScene takes a handle, 2 an index and 3 a name. Scripts depend on these
// suffixes, so do not align them.
Ref<VornicEngine::AsyncOperation> UnloadSceneAsync(int32_t index) {
    return SceneManager::UnloadSceneAsync(SceneManager::GetSceneByBuildIndex(index));
}
Ref<VornicEngine::AsyncOperation> UnloadSceneAsync2(const std::string& name) {
    return SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName(name));
}
Ref<VornicEngine::AsyncOperation> UnloadSceneAsync3(const SceneHandle& scene) {
    return SceneManager::UnloadSceneAsync(scene.scene());
}
// Source comes first and destination second; both have one type, so a swap would compile and merge
// the wrong way round.
void MergeScenes(const SceneHandle& source, const SceneHandle& destination) {
    SceneManager::MergeScenes(source.scene(), destination.scene());
}
// The object crosses as a plain pointer and no reference is taken here; just the scene needs
// unwrapping.
void MoveGameObjectToScene(GameObject* go, const SceneHandle& scene) {
    SceneManager::MoveGameObjectToScene(go, scene.scene());
}

// The two counts are bound straight to the engine because no scene handle is involved; the rest go
// through the adapters above. In this block an unqualified LoadScene or GetActiveScene means the
// local adapter, not the member of SceneManager.
constexpr LuaFunctionEntry kSceneManagerFunctions[] = {
    {"get_sceneCount", &WrapStatic<&SceneManager::sceneCount>},
    {"get_sceneCountInBuildSettings", &WrapStatic<&SceneManager::sceneCountInBuildSettings>},
    {"GetActiveScene", &WrapStatic<&GetActiveScene>},
    {"SetActiveScene", &WrapStatic<&SetActiveScene>},
    {"GetSceneByPath", &WrapStatic<&GetSceneByPath>},
    {"GetSceneByName", &WrapStatic<&GetSceneByName>},
    {"GetSceneByBuildIndex", &WrapStatic<&GetSceneByBuildIndex>},
    {"GetSceneAt", &WrapStatic<&GetSceneAt>},
    {"GetAllScenes", &WrapStatic<&GetAllScenes>},
    {"LoadScene", &WrapStatic<&LoadScene>},
    {"LoadScene_2", &WrapStatic<&LoadScene2>},
    {"LoadScene_3", &WrapStatic<&LoadScene3>},
    {"LoadScene_4", &WrapStatic<&LoadScene4>},
    {"LoadSceneAsync", &WrapStatic<&LoadSceneAsync>},
    {"LoadSceneAsync_2", &WrapStatic<&LoadSceneAsync2>},
    {"LoadSceneAsync_3", &WrapStatic<&LoadSceneAsync3>},
    {"LoadSceneAsync_4", &WrapStatic<&LoadSceneAsync4>},
    {"CreateScene", &WrapStatic<&CreateScene>},
    {"UnloadScene", &WrapStatic<&UnloadScene>},
    {"UnloadScene_2", &WrapStatic<&UnloadScene2>},
    {"UnloadScene_3", &WrapStatic<&UnloadScene3>},
    {"UnloadSceneAsync", &WrapStatic<&UnloadSceneAsync>},
    {"UnloadSceneAsync_2", &WrapStatic<&UnloadSceneAsync2>},
    {"UnloadSceneAsync_3", &WrapStatic<&UnloadSceneAsync3>},
    {"MergeScenes", &WrapStatic<&MergeScenes>},
    {"MoveGameObjectToScene", &WrapStatic<&MoveGameObjectToScene>},
};

}  // namespace

const LuaClassBinding& LuaSceneManager::Binding() {
    // The metamethods and the argument-error setting are left out, so both take their defaults.
    // SceneManagerType is given by address, and the type is made when that function is first
    // called.
    static const LuaClassBinding s_binding{&SceneManagerType, "VornicEngine.SceneManagement.SceneManager",
                                           kSceneManagerFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine::LuaSceneManagement
