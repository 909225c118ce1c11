/*
 * Turns the userdata at a stack index into the object recorded under its address in the shared
 * objs map. The two lookups differ in how a missing record fails: one raises a script error, the
 * other throws a C++ exception.
 */
#include "bindings/net/LuaObjectLookup.h"

namespace LuaGenerated::LuaNet {

void RaiseTraceback(lua_State* L, const std::string& title) {
    LuaInterface::LuaStatic::traceback(L, title);
    LuaDLL::lua_error(L);
}

System::Object* MapLookup(lua_State* L, int32_t index) {
    void* address = LuaDLL::lua_touserdata(L, index);
    auto it = LuaInterface::LuaStatic::objs.find(reinterpret_cast<int64_t>(address));
    // RaiseTraceback does not return, so the end iterator never reaches the dereference below.
    if (address == nullptr || it == LuaInterface::LuaStatic::objs.end()) RaiseTraceback(L, "Lua traceback:");
    return it->second.Get();
}

System::Object* MapFind(lua_State* L, int32_t index) {
    auto it = LuaInterface::LuaStatic::objs.find(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, index)));
    if (it == LuaInterface::LuaStatic::objs.end()) {
        throw System::KeyNotFoundException("The given key was not present in the dictionary.");
    }
    return it->second.Get();
}

}  // namespace LuaGenerated::LuaNet
