#include "bindings/engine/LuaHelperForms.h"

#include "bridge/LuaStatic.h"

namespace LuaGenerated::LuaVornicEngine {

using LuaInterface::LuaStatic;
using VornicEngine::GameObject;

Ref<GameObject> LuaHelperForms::CheckGameObject(lua_State* L) {
    if (LuaDLL::lua_isnoneornil(L, 1)) {
        LuaDLL::luaL_argerror(L, 1, GameObject::StaticType().FullName() + " expected, got nil");
    }
    // Anything the bridge has not recorded (a foreign userdata, a number) is the traceback error, and
    // a recorded object of another class the cast failure, as the map lookup of the other forms.
    auto it = LuaStatic::objs.find(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, 1)));
    if (it == LuaStatic::objs.end()) RaiseWithTraceback(L, "Lua traceback:");
    auto* go = System::As<GameObject>(it->second.Get());
    if (go == nullptr) detail::ThrowInvalidCast();
    return Ref<GameObject>(go);
}

Ref<GameObject> LuaHelperForms::LiveGameObject(lua_State* L) {
    detail::RaiseIfAbsent(L, 1);
    Ref<System::Object> obj = LuaDLL::lua_isnil(L, 1) ? nullptr : LuaInterface::Funcs::GetObj(L, 1);
    auto* go = System::As<GameObject>(obj.Get());
    if (go == nullptr || !VornicEngine::IsAlive(go)) detail::RaiseNullObjCall(L);
    return Ref<GameObject>(go);
}

Ref<GameObject> LuaHelperForms::MappedGameObject(lua_State* L, bool live) {
    void* address = LuaDLL::lua_touserdata(L, 1);
    auto it = LuaStatic::objs.find(reinterpret_cast<int64_t>(address));
    if (address == nullptr || it == LuaStatic::objs.end()) RaiseWithTraceback(L, "Lua traceback:");
    auto* go = System::As<GameObject>(it->second.Get());
    if (go == nullptr) detail::ThrowInvalidCast();
    if (live && !VornicEngine::IsAlive(go)) detail::RaiseNullObjCall(L);
    return Ref<GameObject>(go);
}

void LuaHelperForms::RaiseWithTraceback(lua_State* L, const std::string& text) {
    LuaStatic::traceback(L, text);
    LuaDLL::lua_error(L);
}

}  // namespace LuaGenerated::LuaVornicEngine
