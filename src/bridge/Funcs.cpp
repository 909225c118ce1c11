/*
 * Converts single values between the Lua stack and boxed objects. Reading is chosen by the Lua
 * type of the stack slot and, for a table, by the tag in its metatable; writing is chosen by the
 * exact runtime type of the object, with the general object push as the fallback. Both lookup maps
 * are static and filled on first use. Full userdata is resolved through the object maps in
 * LuaStatic, which ModifyValue also updates when it puts a new object behind an existing userdata.
 */
#include "bridge/Funcs.h"

#include "bridge/BoxedKinds.h"
#include "bridge/LuaStatic.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "system/Boxed.h"

namespace LuaInterface {

std::unordered_map<std::string, Funcs::SpecialTableGetter> Funcs::s_specialTableGetterMap;
// Keyed by the address of the type object, so a lookup matches the exact type and never a base.
std::unordered_map<const System::Type*, Funcs::SpecialTypeAdder> Funcs::s_specialTypeAdderMap;

namespace {

// The cast is unchecked: the object must be a Boxed<T> of exactly this T, which AddObj ensures by
// finding the adder through the object's own type.
template <typename T>
const T& Unbox(const System::Object* obj) {
    return static_cast<const System::Boxed<T>*>(obj)->Value;
}

// Integers of up to 32 bits fit a double exactly. A char16_t goes out as its code, so 'A' reaches
// the script as the number 65, not as text.
template <typename T>
void AddNumber(lua_State* L, const System::Object* obj) {
    LuaDLL::lua_pushnumber(L, static_cast<double>(Unbox<T>(obj)));
}

template <typename T>
void AddEntry(std::unordered_map<const System::Type*, Funcs::SpecialTypeAdder>& map, Funcs::SpecialTypeAdder adder) {
    map.emplace(&System::Boxed<T>::StaticType(), adder);
}

}  // namespace

// The keys must equal the tag text in the scripts' metatables, as GetOtherObj looks them up
// unchanged.
void Funcs::MakeSpecialTypeGetter() {
    s_specialTableGetterMap["Vector2"] = [](lua_State* L, int32_t i) -> Ref<System::Object> {
        return System::Box(LuaStatic::ReadVector2FromLua(L, i));
    };
    s_specialTableGetterMap["Vector3"] = [](lua_State* L, int32_t i) -> Ref<System::Object> {
        return System::Box(LuaStatic::ReadVector3FromLua(L, i));
    };
    s_specialTableGetterMap["Vector4"] = [](lua_State* L, int32_t i) -> Ref<System::Object> {
        return System::Box(LuaStatic::ReadVector4FromLua(L, i));
    };
    s_specialTableGetterMap["Rect"] = [](lua_State* L, int32_t i) -> Ref<System::Object> {
        return System::Box(LuaStatic::ReadRectFromLua(L, i));
    };
}

void Funcs::MakeSpecialTypeAdder() {
    auto& m = s_specialTypeAdderMap;
    AddEntry<int8_t>(m, &AddNumber<int8_t>);
    AddEntry<uint8_t>(m, &AddNumber<uint8_t>);
    AddEntry<int16_t>(m, &AddNumber<int16_t>);
    AddEntry<uint16_t>(m, &AddNumber<uint16_t>);
    AddEntry<int32_t>(m, &AddNumber<int32_t>);
    AddEntry<uint32_t>(m, &AddNumber<uint32_t>);
    AddEntry<char16_t>(m, &AddNumber<char16_t>);
    AddEntry<float>(m, &AddNumber<float>);
    AddEntry<double>(m, &AddNumber<double>);
    AddEntry<bool>(m, [](lua_State* L, const System::Object* o) { LuaDLL::lua_pushboolean(L, Unbox<bool>(o)); });
    AddEntry<std::string>(
        m, [](lua_State* L, const System::Object* o) { LuaDLL::lua_pushstring(L, Unbox<std::string>(o)); });
    // Pushed as a bare address with no entry in the object maps; GetOtherObj boxes it back as the
    // same pointer.
    AddEntry<void*>(m,
                    [](lua_State* L, const System::Object* o) { LuaDLL::lua_pushlightuserdata(L, Unbox<void*>(o)); });
    AddEntry<VornicEngine::Vector2>(m, [](lua_State* L, const System::Object* o) {
        LuaStatic::WriteVector2ToLua(L, Unbox<VornicEngine::Vector2>(o));
    });
    AddEntry<VornicEngine::Vector3>(m, [](lua_State* L, const System::Object* o) {
        LuaStatic::WriteVector3ToLua(L, Unbox<VornicEngine::Vector3>(o));
    });
    // A 4-component vector arrives in the scripts as a 3-component one: the fourth component is dropped.
    AddEntry<VornicEngine::Vector4>(m, [](lua_State* L, const System::Object* o) {
        const auto& v = Unbox<VornicEngine::Vector4>(o);
        LuaStatic::WriteVector3ToLua(L, VornicEngine::Vector3(v.x, v.y, v.z));
    });
    AddEntry<VornicEngine::Rect>(
        m, [](lua_State* L, const System::Object* o) { LuaStatic::WriteRectToLua(L, Unbox<VornicEngine::Rect>(o)); });
}

// Returns an empty text when there is no metatable or no string tag, which GetOtherObj treats as
// untagged.
std::string Funcs::GetTableSpecialType(lua_State* L, int32_t index) {
    const int32_t top = LuaDLL::lua_gettop(L);
    std::string tag;
    if (LuaDLL::lua_getmetatable(L, index) && LuaDLL::lua_istable(L, -1)) {
        LuaDLL::lua_getfield(L, -1, "__wlua_sp_type");
        // The type is tested first because lua_tostring would also accept a number and convert it.
        if (LuaDLL::lua_type(L, -1) == LuaTypes::LUA_TSTRING) tag = *LuaDLL::lua_tostring(L, -1);
    }
    // Drops whatever was pushed, be it nothing, the metatable alone or the metatable and the
    // field.
    LuaDLL::lua_settop(L, top);
    return tag;
}

Ref<System::Object> Funcs::GetOtherObj(lua_State* L, int32_t index) {
    switch (LuaDLL::lua_type(L, index)) {
        case LuaTypes::LUA_TNONE:  // an index above the top reads as a missing argument
        case LuaTypes::LUA_TNIL:
            return nullptr;
        case LuaTypes::LUA_TBOOLEAN:
            return System::Box(LuaDLL::lua_toboolean(L, index));
        case LuaTypes::LUA_TLIGHTUSERDATA:
            return System::Box(LuaDLL::lua_touserdata(L, index));
        // Numbers are boxed as double whatever they were before: an int32_t 7 sent out by AddObj
        // comes back as 7.0.
        case LuaTypes::LUA_TNUMBER:
            return System::Box(LuaDLL::lua_tonumber(L, index));
        case LuaTypes::LUA_TSTRING:
            return System::Box(*LuaDLL::lua_tostring(L, index));
        case LuaTypes::LUA_TUSERDATA: {
            // The key is the address of the userdata block itself, not of the object it stands
            // for.
            auto it = LuaStatic::objs.find(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, index)));
            // luaL_argerror does not return, so the iterator is valid on the next line.
            if (it == LuaStatic::objs.end()) LuaDLL::luaL_argerror(L, index, "GetObj: obj not exist");
            return it->second;
        }
        case LuaTypes::LUA_TTABLE: {
            if (s_specialTableGetterMap.empty()) MakeSpecialTypeGetter();
            const std::string tag = GetTableSpecialType(L, index);
            if (tag.empty()) LuaDLL::luaL_argerror(L, index, "GetObj: table with no wlua special type");
            auto getter = s_specialTableGetterMap.find(tag);
            if (getter == s_specialTableGetterMap.end()) {
                LuaDLL::luaL_argerror(L, index, "GetObj: table with invalid wlua special type: " + tag);
            }
            return getter->second(L, index);
        }
        // Functions and coroutines end up here.
        default:
            LuaDLL::luaL_argerror(L, index, "GetObj: has wrong value type: " + LuaDLL::luaL_typename(L, index));
    }
}

void Funcs::AddObj(lua_State* L, const System::Object* obj) {
    if (s_specialTypeAdderMap.empty()) MakeSpecialTypeAdder();
    if (obj == nullptr) {
        LuaDLL::lua_pushnil(L);
        return;
    }
    // A type without an adder of its own, such as a scene object, goes to the general push below.
    auto it = s_specialTypeAdderMap.find(&obj->GetType());
    if (it != s_specialTypeAdderMap.end()) {
        it->second(L, obj);
        return;
    }
    LuaStatic::AddGameObject2Lua(L, obj);
}

// Gives an existing userdata a new object, so the script's variable shows the changed value while
// its address stays the same. An argument that is no userdata, or one not in the map, is left
// alone.
void Funcs::ModifyValue(lua_State* L, int32_t index, const Ref<System::Object>& obj) {
    void* address = LuaDLL::lua_touserdata(L, index);
    if (address == nullptr) return;
    auto it = LuaStatic::objs.find(reinterpret_cast<int64_t>(address));
    if (it == LuaStatic::objs.end()) return;
    // The replaced value's reverse entry moves to the new value, so the cache never names an address
    // for an object that no longer stands behind it.
    auto back = LuaStatic::luaObjs.find(it->second.Get());
    // The address is compared because the old object's reverse entry may name another userdata,
    // and that entry must stay.
    if (back != LuaStatic::luaObjs.end() && back->second.address == address) LuaStatic::luaObjs.erase(back);
    // Comes after the reverse lookup, which needs the old object still in this slot.
    it->second = obj;
    // A null leaves the slot empty with no reverse entry. If the new object already has one,
    // emplace keeps it: an object recorded at address A and now also placed at B is still found at
    // A.
    if (obj)
        LuaStatic::luaObjs.emplace(obj.Get(), LuaStatic::UserdataEntry{address, LuaStatic::AsEngineObject(obj.Get())});
}

}  // namespace LuaInterface
