#include "bindings/engine/LuaMonoBehaviour.h"

#include "engine/core/MonoBehaviour.h"

namespace LuaGenerated::LuaVornicEngine {

// No functions: the class table keeps the chain unbroken for the application's script components,
// which link to it or carry its object metatable.
const LuaClassBinding& LuaMonoBehaviour::Binding() {
    static const LuaClassBinding s_binding{&VornicEngine::MonoBehaviour::StaticType, "VornicEngine.MonoBehaviour", {}};
    return s_binding;
}

void LuaMonoBehaviour::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaVornicEngine
