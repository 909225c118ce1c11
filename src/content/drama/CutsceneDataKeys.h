#pragma once
// The data tables of the cutscene kinds, table-driven: each kind lists its keys once, in the order
// the scripts receive them, each with the push that reads its field. A push that returns false
// leaves its key out (an object set "only when set"). PushKeys sets them into the table on top of
// the stack.
#include <span>
#include <string>
#include <type_traits>

#include "bridge/LuaDLL.h"
#include "bridge/LuaStatic.h"
#include "engine/math/Color.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"
#include "system/Ref.h"

namespace CutsceneData {

template <typename Kind>
struct Key {
    const char* name;
    bool (*push)(lua_State* L, const Kind& kind);
};

template <typename M>
struct MemberOf;
template <typename C, typename T>
struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};
template <auto M>
using ClassOf = typename MemberOf<decltype(M)>::Class;

// A string field, as UTF-8 text.
template <auto M>
bool String(lua_State* L, const ClassOf<M>& kind) {
    LuaInterface::LuaDLL::lua_pushstring(L, kind.*M);
    return true;
}

// A number field: integers and enumeration values as integers, the rest as numbers.
template <auto M>
bool Number(lua_State* L, const ClassOf<M>& kind) {
    using T = typename MemberOf<decltype(M)>::Type;
    if constexpr (std::is_enum_v<T>) {
        LuaInterface::LuaDLL::lua_pushinteger(L, static_cast<int32_t>(kind.*M));
    } else if constexpr (std::is_integral_v<T>) {
        LuaInterface::LuaDLL::lua_pushinteger(L, static_cast<int32_t>(kind.*M));
    } else {
        LuaInterface::LuaDLL::lua_pushnumber(L, static_cast<double>(kind.*M));
    }
    return true;
}

template <auto M>
bool Boolean(lua_State* L, const ClassOf<M>& kind) {
    LuaInterface::LuaDLL::lua_pushboolean(L, kind.*M);
    return true;
}

// The bridge's vector value.
template <auto M>
bool Vector(lua_State* L, const ClassOf<M>& kind) {
    LuaInterface::LuaStatic::WriteVector3ToLua(L, kind.*M);
    return true;
}

// A scene node's cached userdata, or nil when it is missing.
template <auto M>
bool Object(lua_State* L, const ClassOf<M>& kind) {
    LuaInterface::LuaStatic::AddGameObject2Lua(L, (kind.*M).Get());
    return true;
}

// The same, with the key left out while the node is missing.
template <auto M>
bool ObjectIfSet(lua_State* L, const ClassOf<M>& kind) {
    if (!VornicEngine::IsAlive(kind.*M)) return false;
    LuaInterface::LuaStatic::AddGameObject2Lua(L, (kind.*M).Get());
    return true;
}

// A colour, as a boxed colour object.
template <auto M>
bool ColorObject(lua_State* L, const ClassOf<M>& kind) {
    LuaInterface::LuaStatic::AddGameObject2Lua(L, System::Box(kind.*M).Get());
    return true;
}

template <typename Kind, size_t N>
void PushKeys(lua_State* L, const Kind& kind, const Key<Kind> (&keys)[N]) {
    for (const Key<Kind>& key : keys) {
        if (key.push(L, kind)) LuaInterface::LuaDLL::lua_setfield(L, -2, key.name);
    }
}

}  // namespace CutsceneData

// Declares a cutscene kind: its type (named after the class), its copy, its type name for the
// scripts and its data push.
#define CUTSCENE_KIND(Kind, Base)                               \
    SYSTEM_TYPE(Kind, Base, #Kind)                              \
    COMPONENT_COPY(Kind)                                        \
public:                                                         \
    std::string GetEventType() const override { return #Kind; } \
    void PushDataToLua(lua_State* L) override;                  \
                                                                \
private:
