// The binding of VornicEngine.StaticBatchingUtility (static functions only): combining the meshes
// below a root, or of a list of scene objects under a root (`CombineEx`), for static batching.
#include "bindings/engine/EngineBindings.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/StaticBatchingUtility.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::GameObject;
using VornicEngine::StaticBatchingUtility;

// StaticBatchingUtility is no script object: only its static members are bound.
const System::Type& StaticBatchingUtilityType() {
    static const System::Type s_type("VornicEngine.StaticBatchingUtility", &System::Object::StaticType());
    return s_type;
}

// The scripts see no result: the combined mesh stays with the renderers.
void Combine(GameObject* root) { StaticBatchingUtility::Combine(root); }
// Every entry is read (nil keeps its place as an empty entry) before the root, and before the
// engine combines anything.
void CombineEx(const std::vector<Ref<GameObject>>& gos, GameObject* staticBatchRoot) {
    StaticBatchingUtility::Combine(PlainPointers(gos), staticBatchRoot);
}

constexpr LuaFunctionEntry kStaticBatchingUtilityFunctions[] = {
    {"Combine", &WrapStatic<&Combine>},
    {"CombineEx", &WrapStatic<&CombineEx>},
};

}  // namespace

const LuaClassBinding& LuaStaticBatchingUtility::Binding() {
    static const LuaClassBinding s_binding{&StaticBatchingUtilityType,
                                           "VornicEngine.StaticBatchingUtility",
                                           kStaticBatchingUtilityFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
