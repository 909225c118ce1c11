#pragma once
// LuaStatic: the object cache that carries host objects to the scripts and back, the registry tables
// of class tables and metatables by type name, and the traceback helpers.
//
// Exactly one userdata per live host object while the scripts hold it: `luaObjs` maps an object (by
// identity) to the address of its userdata, `objs` maps that address back to the object and keeps
// the object alive. The weak userdata table (registry) maps each address to its userdata without
// holding it; the userdata's __gc (GameObjectGC) drops both map entries.

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/AddressMap.h"
#include "bridge/LuaDLL.h"
#include "system/Boxed.h"
#include "system/Exception.h"
#include "system/Object.h"
#include "system/Ref.h"
#include "system/Type.h"

namespace VornicEngine {
class Object;
struct Vector2;
struct Vector3;
struct Vector4;
struct Rect;
}  // namespace VornicEngine

namespace LuaInterface {

// A host hash table of objects as the scripts' key-value tables convert to (insertion order kept).
class LuaHashtable;

class LuaStatic {
public:
    using ObjectMap = AddressMap<int64_t, Ref<System::Object>>;
    // The userdata address of an object, and the object as an engine object (null for other
    // objects), worked out once at the first push so a cached push needs no type test.
    struct UserdataEntry {
        void* address;
        const VornicEngine::Object* engineObject;
    };

    // Never destroyed: a VM closed by another static's destructor at exit still collects its userdata
    // through them, whatever the order in which the statics of different files go.
    static AddressMap<const System::Object*, UserdataEntry>& luaObjs;
    static ObjectMap& objs;
    static int32_t m_WakeTableReference;
    static int32_t m_ClassTableReference;
    static int32_t m_ClassMetatableReference;
    static int32_t m_UserdataMetatableReference;
    // The metatable each pushed type resolved to (its own or its nearest registered base's, or
    // false for none), keyed by the type's address; emptied whenever a metatable is registered.
    static int32_t m_TypeMetatableCacheReference;

    // ---- registry tables ----
    static void MakeObjectReferenceTable(lua_State* L);
    static void RegisterClassTable(lua_State* L, const System::Type& type);
    static void GetClassTable(lua_State* L, const System::Type& type);
    static bool GetClassMetatable(lua_State* L, const System::Type* type);
    static void RegisterUserdataMetatable(lua_State* L, const System::Type& type);
    static void GetUserdataMetatable(lua_State* L, const System::Type& type);

    // ---- pushing objects ----
    // Pushes nil for null, a destroyed engine object or an object whose own equality says it equals null
    // (a property reference to nothing valid), else the object's one userdata. Returns 1.
    static int32_t AddGameObject2Lua(lua_State* L, const System::Object* obj);
    static int32_t AddGameObject2Lua(lua_State* L, const Ref<System::Object>& obj) {
        return AddGameObject2Lua(L, obj.Get());
    }
    // The same for an object the caller holds by a reference of its own (a result on its way to the
    // scripts). When that reference is the object's only one, the cache cannot hold the object (its
    // entries keep their objects alive), so the look-up is skipped and the new userdata made at once.
    static int32_t AddHeldGameObject2Lua(lua_State* L, const System::Object* obj);
    static bool FindAndPushUserData(lua_State* L, const System::Object* obj);
    // Pushes the weak table's userdata at `address` when it is still there.
    static bool FindAndPushUserData(lua_State* L, void* address);
    static void* pushNewUserdataToLua(lua_State* L, const System::Object* obj);
    static void SetUserdataMetaTable(lua_State* L, const System::Object* obj, void* userdata);
    // The object as an engine object, or null for any other object.
    static const VornicEngine::Object* AsEngineObject(const System::Object* obj);
    // True for null and for a destroyed engine object: the scripts see both as nil.
    static bool IsMissing(const System::Object* obj);

    // ---- reading objects ----
    static bool GetObj(int64_t address, Ref<System::Object>& obj);
    static bool GetObj(const void* address, Ref<System::Object>& obj) {
        return GetObj(reinterpret_cast<int64_t>(address), obj);
    }
    // The recorded object for the userdata at `index`, or null.
    static System::Object* FindObj(lua_State* L, int32_t index) {
        void* address = LuaDLL::lua_touserdata(L, index);
        if (address == nullptr) return nullptr;
        auto it = objs.find(reinterpret_cast<int64_t>(address));
        return it == objs.end() ? nullptr : it->second.Get();
    }

    // Typed reads of an object argument. Errors are the VM's argument errors (they do not return).
    template <typename T>
    static Ref<T> CheckObj(lua_State* L, int32_t index) {
        if (LuaDLL::lua_isnoneornil(L, index)) {
            LuaDLL::luaL_argerror(L, index, T::StaticType().FullName() + " expected, got nil");
        }
        return OptObj<T>(L, index);
    }
    template <typename T>
    static void CheckObj(lua_State* L, int32_t index, Ref<T>& result) {
        result = nullptr;
        result = CheckObj<T>(L, index);
    }
    // The value behind a boxed argument (the engine's quaternion, its spherical-harmonics value).
    template <typename V>
    static void CheckObj(lua_State* L, int32_t index, V& result) {
        result = V{};
        Ref<System::Boxed<V>> boxed = CheckObj<System::Boxed<V>>(L, index);
        if (boxed) result = boxed->Value;
    }
    template <typename T>
    static Ref<T> OptObj(lua_State* L, int32_t index) {
        if (LuaDLL::lua_isnoneornil(L, index)) return nullptr;
        auto it = objs.find(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, index)));
        if (it == objs.end()) {
            LuaDLL::luaL_argerror(L, index, T::StaticType().FullName() + " expected, got invalid userdata");
        }
        System::Object* found = it->second.Get();
        if (found == nullptr) return nullptr;
        if (T* typed = System::As<T>(found)) return Ref<T>(typed);
        LuaDLL::luaL_argerror(L, index, T::StaticType().FullName() + " expected, got " + found->GetType().FullName());
    }
    static void CheckFunction(lua_State* L, int32_t index);

    // ---- collection ----
    static int GameObjectGC(lua_State* L);
    static void RemoveGameObjectOnGC(int64_t address) { RemoveGameObject(address); }
    static void RemoveGameObject(int64_t address);
    static int removeGameObjectFrameCache(lua_State* L);
    static void Clear();

    // ---- tracebacks ----
    // Pushes debug.traceback(err, 1); returns 1.
    static int32_t traceback(lua_State* L, const std::string& err);
    // The text of debug.traceback(err, 1); the stack is left as it was.
    static std::string GetTraceBack(lua_State* L, const std::string& err);

    // ---- vectors, rectangles, lists, hash tables ----
    static VornicEngine::Vector3 ReadVector2FromLua(lua_State* L, int32_t index);
    static VornicEngine::Vector3 ReadVector3FromLua(lua_State* L, int32_t index);
    static VornicEngine::Vector4 ReadVector4FromLua(lua_State* L, int32_t index);
    static VornicEngine::Rect ReadRectFromLua(lua_State* L, int32_t index);
    static void WriteVector2ToLua(lua_State* L, const VornicEngine::Vector2& v);
    static void WriteVector3ToLua(lua_State* L, const VornicEngine::Vector3& v);
    static void WriteVector4ToLua(lua_State* L, const VornicEngine::Vector4& v);
    static void WriteRectToLua(lua_State* L, const VornicEngine::Rect& r);
    static std::vector<Ref<System::Object>> ReadArrayListFromLua(lua_State* L, int32_t index);
    static void WriteArrayListToLua(lua_State* L, const std::vector<Ref<System::Object>>& list);
    static Ref<LuaHashtable> ReadHashtableFromLua(lua_State* L, int32_t index);
    static void WriteHashtableToLua(lua_State* L, const LuaHashtable& table);

private:
    static void CheckTableOnTop(lua_State* L);
    // The push of both AddGameObject2Lua forms; `mayBeCached` false skips the cache look-up.
    static int32_t PushObject(lua_State* L, const System::Object* obj, bool mayBeCached);
    // `engineObject` is AsEngineObject(obj), found once by the caller.
    static void Record(void* address, const System::Object* obj, const VornicEngine::Object* engineObject);
    static void* PushNewUserdata(lua_State* L, const System::Object* obj, const VornicEngine::Object* engineObject);
};

}  // namespace LuaInterface
