// The binding of VornicEngine.SceneManagement.Scene, a value the scripts hold boxed.
#include "bindings/engine/EngineBindings.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneHandle.h"

namespace LuaGenerated::LuaVornicEngine::LuaSceneManagement {
namespace {

using VornicEngine::GameObject;
using VornicEngine::SceneHandle;

// The list-filling root look-up: the caller's sequence is read as a list of scene objects (each
// element checked), the engine fills that list, and it is dropped: nothing is returned.
void GetRootGameObjectsInto(SceneHandle& self, const std::vector<Ref<GameObject>>& list) {
    std::vector<GameObject*> filled = PlainPointers(list);
    self.GetRootGameObjects(filled);
}
bool NotEqual(const SceneHandle& a, const SceneHandle& b) { return !(a == b); }
bool Equal(const SceneHandle& a, const SceneHandle& b) { return a == b; }

constexpr LuaFunctionEntry kSceneFunctions[] = {
    {"get_path", &WrapRead<&SceneHandle::path>},
    {"get_name", &WrapRead<&SceneHandle::name>},
    {"get_isLoaded", &WrapRead<&SceneHandle::isLoaded>},
    {"get_buildIndex", &WrapRead<&SceneHandle::buildIndex>},
    {"get_isDirty", &WrapRead<&SceneHandle::isDirty>},
    {"get_rootCount", &WrapRead<&SceneHandle::rootCount>},
    {"IsValid", &Wrap<&SceneHandle::IsValid>},
    {"GetRootGameObjects", &Wrap<Pick<std::vector<GameObject*>() const>(&SceneHandle::GetRootGameObjects)>},
    {"GetRootGameObjects_2", &WrapSelf<&GetRootGameObjectsInto>},
    {"op_Inequality", &WrapStatic<&NotEqual>},
    {"GetHashCode", &Wrap<&SceneHandle::GetHashCode>},
    {"Equals", &Wrap<&SceneHandle::Equals>},
};

constexpr LuaFunctionEntry kSceneMetamethods[] = {
    {"__eq", &WrapStatic<&Equal>},
};

const System::Type& SceneType() { return System::Boxed<SceneHandle>::StaticType(); }

}  // namespace

const LuaClassBinding& LuaScene::Binding() {
    static const LuaClassBinding s_binding{&SceneType, "VornicEngine.SceneManagement.Scene", kSceneFunctions,
                                           kSceneMetamethods};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine::LuaSceneManagement
