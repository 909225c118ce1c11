#include "bindings/engine/LuaBoxCollider.h"

#include "engine/physics/BoxCollider.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::BoxCollider;

constexpr LuaFunctionEntry kFunctions[] = {
    {"get_center", &Wrap<&BoxCollider::center>},
    {"set_center", &Wrap<&BoxCollider::Setcenter>},
    {"get_size", &Wrap<&BoxCollider::size>},
    {"set_size", &Wrap<&BoxCollider::Setsize>},
};

}  // namespace

const LuaClassBinding& LuaBoxCollider::Binding() {
    static const LuaClassBinding s_binding{&BoxCollider::StaticType, "VornicEngine.BoxCollider", kFunctions};
    return s_binding;
}

void LuaBoxCollider::Initialize(lua_State* L, int32_t pass) { LuaGenerated::Initialize(L, pass, Binding()); }

}  // namespace LuaGenerated::LuaVornicEngine
