// The binding of VornicEngine.MonoBehaviour, the script component base (no functions of its own).
#include "bindings/engine/EngineBindings.h"

#include "engine/core/MonoBehaviour.h"

namespace LuaGenerated::LuaVornicEngine {

// No functions: the class table keeps the chain unbroken for the application's script components,
// which link to it or carry its object metatable.
const LuaClassBinding& LuaMonoBehaviour::Binding() {
    static const LuaClassBinding s_binding{&VornicEngine::MonoBehaviour::StaticType, "VornicEngine.MonoBehaviour", {}};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
