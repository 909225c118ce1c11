#include "bindings/engine/LuaBehaviour.h"

#include "engine/core/Behaviour.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Behaviour;

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_enabled", &Wrap<&Behaviour::enabled>},
    {"set_enabled", &Wrap<&Behaviour::Setenabled>},
};

}  // namespace

const LuaClassBinding& LuaBehaviour::Binding() {
    static const LuaClassBinding s_binding{&Behaviour::StaticType, "VornicEngine.Behaviour", kFunctions};
    return s_binding;
}

void LuaBehaviour::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaVornicEngine
