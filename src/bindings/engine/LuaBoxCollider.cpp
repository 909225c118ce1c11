// The binding of VornicEngine.BoxCollider.
#include "bindings/engine/EngineBindings.h"

#include "engine/physics/BoxCollider.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::BoxCollider;

// Only the centre and size are listed, each readable and writable. What colliders share, such as
// isTrigger, bounds and the materials, is in the table of LuaCollider and is not repeated here.
constexpr LuaFunctionEntry kBoxColliderFunctions[] = {
    {"get_center", &Wrap<&BoxCollider::center>},
    {"set_center", &Wrap<&BoxCollider::Setcenter>},
    {"get_size", &Wrap<&BoxCollider::size>},
    {"set_size", &Wrap<&BoxCollider::Setsize>},
};

}  // namespace

const LuaClassBinding& LuaBoxCollider::Binding() {
    // The fourth argument, the metamethods, is empty; the fifth selects the same no-argument mode
    // as the Collider binding.
    static const LuaClassBinding s_binding{&BoxCollider::StaticType,
                                           "VornicEngine.BoxCollider",
                                           kBoxColliderFunctions,
                                           {},
                                           NoArgumentCall::LookupArgumentError};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
