// The binding of VornicEngine.Resources (the engine's built-in resources): load by path, unload one
// asset, unload every unused one.
#include "bindings/engine/EngineBindings.h"

#include <string>

#include "engine/assets/Resources.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Resources;

// Resources is no script object: only its static members are bound.
const System::Type& ResourcesType() {
    static const System::Type s_type("VornicEngine.Resources", &System::Object::StaticType());
    return s_type;
}

// The resource at the path (a texture, or a new copy of a template), or nil; the engine refuses a
// path that leaves its resources folder.
Ref<VornicEngine::Object> Load(const std::string& path) { return Resources::Load(path); }

constexpr LuaFunctionEntry kResourcesFunctions[] = {
    {"Load", &WrapStatic<&Load>},
    {"UnloadAsset", &WrapStatic<&Resources::UnloadAsset>},
    {"UnloadUnusedAssets", &WrapStatic<&Resources::UnloadUnusedAssets>},
};

}  // namespace

const LuaClassBinding& LuaResources::Binding() {
    static const LuaClassBinding s_binding{&ResourcesType, "VornicEngine.Resources", kResourcesFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
