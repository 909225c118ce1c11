#pragma once
// Caller arrays: a script table handed to an engine member that fills it. The table is read element
// by element (keys 1..n, n its length, each element by its own kind, so a bad element fails the call
// before the engine runs); after the call the entries the engine filled are written back under keys
// 1..count (a null object leaves a hole) and the count is what the function returns.

#include <cstddef>
#include <vector>

#include "bindings/LuaArg.h"
#include "bindings/LuaResult.h"

namespace LuaGenerated::LuaVornicEngine {

template <typename T>
std::vector<T> ReadCallerArray(lua_State* L, int32_t index) {
    return LuaArg<std::vector<T>>::Read(L, index);
}

// Writes the first `count` entries of `items` into the table at `index` (nothing when it is no table).
template <typename T>
void WriteBackCallerArray(lua_State* L, int32_t index, const std::vector<T>& items, size_t count) {
    if (!LuaDLL::lua_istable(L, index)) return;
    for (size_t k = 0; k < count && k < items.size(); ++k) {
        LuaDLL::lua_pushnumber(L, static_cast<double>(k + 1));
        LuaResult<T>::Push(L, items[k]);
        LuaDLL::lua_settable(L, index);
    }
}

}  // namespace LuaGenerated::LuaVornicEngine
