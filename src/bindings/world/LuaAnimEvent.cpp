// The binding of AnimEvent.
#include "bindings/world/WorldBindings.h"

#include "bindings/net/LuaObjectLookup.h"
#include "world/animation/AnimEvent.h"

namespace LuaGenerated {
namespace {

// The two tables become plain registry references the component keeps; the binder only makes
// reference holders. Self by the object map (a destroyed component is still found).
int SetAnimMsgTable(lua_State* L) {
    return LuaNet::RaisingFailures(L, [L] {
        AnimEvent& self = LuaNet::MapSelf<AnimEvent>(L);
        const Ref<AnimEvent> held(&self);
        if (!LuaDLL::lua_istable(L, 2)) LuaNet::RaiseTraceback(L, "SetMsgTable #2 must be a table");
        if (!LuaDLL::lua_istable(L, 3)) LuaNet::RaiseTraceback(L, "SetMsgTable #3 must be a table");
        LuaDLL::lua_pushvalue(L, 2);
        const int32_t msgTableRef = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
        LuaDLL::lua_pushvalue(L, 3);
        const int32_t instanceRef = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
        held->SetMsgTable(msgTableRef, instanceRef);
        return 0;
    });
}

constexpr LuaFunctionEntry kAnimEventFunctions[] = {
    {"SetMsgTable", &Shim<&SetAnimMsgTable>},
};

}  // namespace

const LuaClassBinding& LuaAnimEvent::Binding() {
    static const LuaClassBinding s_binding{&AnimEvent::StaticType, "AnimEvent", kAnimEventFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
