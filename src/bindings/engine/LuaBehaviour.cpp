// The binding of VornicEngine.Behaviour, the enable-able component base.
#include "bindings/engine/EngineBindings.h"

#include "engine/core/Behaviour.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Behaviour;

// The enabled flag is the whole of this table. Collider does not rely on it: that class lists an
// enabled pair of its own.
constexpr LuaFunctionEntry kBehaviourFunctions[] = {
    {"get_enabled", &Wrap<&Behaviour::enabled>},
    {"set_enabled", &Wrap<&Behaviour::Setenabled>},
};

}  // namespace

const LuaClassBinding& LuaBehaviour::Binding() {
    // With three arguments the metamethod list and the no-argument mode keep their defaults.
    static const LuaClassBinding s_binding{&Behaviour::StaticType, "VornicEngine.Behaviour", kBehaviourFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
