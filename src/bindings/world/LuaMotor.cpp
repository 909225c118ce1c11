// The binding of Motor.
#include "bindings/world/WorldBindings.h"

#include "bindings/net/LuaObjectLookup.h"
#include "engine/core/GameObject.h"
#include "world/motion/Motor.h"

namespace LuaGenerated {
namespace {

using VornicEngine::GameObject;
using VornicEngine::Vector3;

// A point or a scene object as the destination, and the callback as a plain registry reference the
// motor owns: neither is a shape the binder reads.
int Fly(lua_State* L) {
    Motor& found = LuaNet::MapSelf<Motor>(L);
    // Holds the motor until the function returns, even if a call below drops its other references.
    const Ref<Motor> self(&found);
    const Vector3 from = LuaInterface::LuaStatic::ReadVector3FromLua(L, 2);
    Vector3 point;
    Ref<GameObject> target;
    if (LuaDLL::lua_istable(L, 3)) {
        point = LuaInterface::LuaStatic::ReadVector3FromLua(L, 3);
    } else if (LuaDLL::lua_isuserdata(L, 3)) {
        System::Object* obj = LuaNet::MapFind(L, 3);
        // The types are compared by address, so only an exact GameObject passes, not a derived
        // type; the static_cast below relies on this.
        if (obj == nullptr || &obj->GetType() != &GameObject::StaticType()) detail::ThrowInvalidCast();
        target = Ref<GameObject>(static_cast<GameObject*>(obj));
    } else {
        LuaNet::RaiseTraceback(L, "Motor.Fly #3 must be EC.Vector3 or " + GameObject::StaticType().FullName());
    }
    // Lua converts a missing or non-numeric argument to 0, so leaving out argument 6 gives a
    // tolerance of 0 rather than an error.
    const auto number = [L](int32_t index) { return static_cast<float>(LuaDLL::lua_tonumber(L, index)); };
    const float speed = number(4);
    const float duration = number(5);
    const float tolerance = number(6);
    // Checked before luaL_ref, so a call refused here leaves no registry reference behind.
    if (!LuaDLL::lua_isfunction(L, 7)) LuaNet::RaiseTraceback(L, "Motor.Fly #7 must be function");
    // luaL_ref pops the value it stores, hence the copy of argument 7.
    LuaDLL::lua_pushvalue(L, 7);
    const int32_t ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    // The target is set only in the userdata branch; a table leaves it null and selects the
    // overload that takes a fixed point.
    if (target) {
        self->Fly(from, target->transform(), speed, duration, tolerance, ref);
    } else {
        self->Fly(from, point, speed, duration, tolerance, ref);
    }
    return 0;
}

constexpr LuaFunctionEntry kMotorFunctions[] = {
    {"Fly", &Shim<&Fly>},
};

}  // namespace

const LuaClassBinding& LuaMotor::Binding() {
    static const LuaClassBinding s_binding{&Motor::StaticType, "Motor", kMotorFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
