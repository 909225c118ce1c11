#include "bindings/engine/LuaFlareLayer.h"

#include "engine/render/FlareLayer.h"

namespace LuaGenerated::LuaVornicEngine {

// No functions of its own: a flare layer answers what the behaviour base and above answer.
const LuaClassBinding& LuaFlareLayer::Binding() {
    static const LuaClassBinding s_binding{&VornicEngine::FlareLayer::StaticType, "VornicEngine.FlareLayer", {}};
    return s_binding;
}

void LuaFlareLayer::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaVornicEngine
