#pragma once
// Funcs: conversion between script values and host values when the static type is open:
// GetObj reads any script value as a host object, AddObj pushes any host value, ModifyValue writes a
// changed value type back behind its userdata. Vectors and rectangles cross as tagged script tables
// (metatable field "__wlua_sp_type").

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "bridge/LuaDLL.h"
#include "bridge/LuaStatic.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace LuaInterface {

class Funcs {
public:
    using SpecialTableGetter = std::function<Ref<System::Object>(lua_State*, int32_t)>;
    using SpecialTypeAdder = void (*)(lua_State*, const System::Object*);

    // The host value of the script value at `index` (null for none and nil). Values the bridge cannot
    // convert are the VM's argument errors (they do not return). A userdata the object cache knows
    // (every bound call's self, every object argument) is read here, inline; every other value in
    // GetOtherObj.
    static Ref<System::Object> GetObj(lua_State* L, int32_t index) {
        if (LuaDLL::lua_type(L, index) == LuaTypes::LUA_TUSERDATA) {
            auto it = LuaStatic::objs.find(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, index)));
            if (it != LuaStatic::objs.end()) return it->second;
        }
        return GetOtherObj(L, index);
    }
    // Pushes exactly one value for `obj`.
    static void AddObj(lua_State* L, const System::Object* obj);
    static void AddObj(lua_State* L, const Ref<System::Object>& obj) { AddObj(L, obj.Get()); }
    // Replaces the object recorded for the userdata at `index` by `obj`.
    static void ModifyValue(lua_State* L, int32_t index, const Ref<System::Object>& obj);

    // The tag of the table at `index`, or empty when it has none.
    static std::string GetTableSpecialType(lua_State* L, int32_t index);

private:
    static Ref<System::Object> GetOtherObj(lua_State* L, int32_t index);
    static void MakeSpecialTypeGetter();
    static void MakeSpecialTypeAdder();

    static std::unordered_map<std::string, SpecialTableGetter> s_specialTableGetterMap;
    static std::unordered_map<const System::Type*, SpecialTypeAdder> s_specialTypeAdderMap;
};

}  // namespace LuaInterface
