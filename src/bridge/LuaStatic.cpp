/*
 * Ties native objects to the script userdata that stand for them, and converts vectors,
 * rectangles, lists and hash tables both ways. Each userdata's address keys objs, which holds a
 * reference to the object, while luaObjs leads from the object back to that address. A push
 * consults luaObjs, then the weak wake table in the registry, and otherwise makes, records and
 * gives a metatable to a new userdata. Metatables are found by type full name in registry tables,
 * so MakeObjectReferenceTable has to run on a VM before types are registered or objects pushed,
 * and Clear forgets it all again.
 */
#include "bridge/LuaStatic.h"

#include "bridge/Funcs.h"
#include "bridge/LuaException.h"
#include "bridge/LuaHashtable.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/core/TrackedReference.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace LuaInterface {

// Allocated once and not deleted, so both maps stay usable while other statics are destroyed at
// exit. The keys here are plain pointers: the references in objs keep the objects alive.
AddressMap<const System::Object*, LuaStatic::UserdataEntry>& LuaStatic::luaObjs =
    *new AddressMap<const System::Object*, LuaStatic::UserdataEntry>();
LuaStatic::ObjectMap& LuaStatic::objs = *new LuaStatic::ObjectMap();
// Registry slots filled by MakeObjectReferenceTable. 0 means not made yet, a number luaL_ref does
// not hand out.
int32_t LuaStatic::m_WakeTableReference = 0;
int32_t LuaStatic::m_ClassTableReference = 0;
int32_t LuaStatic::m_ClassMetatableReference = 0;
int32_t LuaStatic::m_UserdataMetatableReference = 0;
int32_t LuaStatic::m_TypeMetatableCacheReference = 0;

namespace {

constexpr const char* kNotMetatable = "Lua state does not contain metatable!";

// Raw read of registry table `ref` at the type's full name; leaves the value alone on the stack.
void RawGetByName(lua_State* L, int32_t ref, const std::string& name) {
    // The stack goes from table, to table and name, to table and value, to the value alone. An
    // unregistered name leaves nil, so the caller still has one value to pop.
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    LuaDLL::lua_pushstring(L, name);
    LuaDLL::lua_rawget(L, -2);
    LuaDLL::lua_remove(L, -2);
}

// Raw write of the value on top into registry table `ref` under `name`; the value stays on top.
void RawSetByName(lua_State* L, int32_t ref, const std::string& name) {
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    LuaDLL::lua_pushstring(L, name);
    // With value, table and name on the stack, the value is at -3. Once its copy is pushed the
    // table is at -3, which is where lua_rawset needs it.
    LuaDLL::lua_pushvalue(L, -3);
    LuaDLL::lua_rawset(L, -3);
    LuaDLL::lua_pop(L, 1);
}

}  // namespace

// Each luaL_ref pops the table it stores, so the stack ends as it began.
void LuaStatic::MakeObjectReferenceTable(lua_State* L) {
    LuaDLL::lua_newtable(L);
    LuaDLL::lua_newtable(L);
    // Weak values: the wake table finds a userdata again without keeping it from being collected.
    // The tables made after it are ordinary ones and hold on to their contents.
    LuaDLL::lua_pushstring(L, "v");
    LuaDLL::lua_setfield(L, -2, "__mode");
    LuaDLL::lua_setmetatable(L, -2);
    m_WakeTableReference = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    LuaDLL::lua_newtable(L);
    m_ClassTableReference = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    LuaDLL::lua_newtable(L);
    m_ClassMetatableReference = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    LuaDLL::lua_newtable(L);
    m_UserdataMetatableReference = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    LuaDLL::lua_newtable(L);
    m_TypeMetatableCacheReference = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
}

void LuaStatic::CheckTableOnTop(lua_State* L) {
    if (!LuaDLL::lua_istable(L, -1)) LuaDLL::luaL_error_vexmoor(L, kNotMetatable);
}

// Stores the class table on top under the type's name, together with a metatable whose __index is
// that class table. GetClassMetatable later hands this metatable to derived types, which inherit
// the members through it.
void LuaStatic::RegisterClassTable(lua_State* L, const System::Type& type) {
    CheckTableOnTop(L);
    RawSetByName(L, m_ClassTableReference, type.FullName());
    LuaDLL::lua_newtable(L);
    LuaDLL::lua_pushvalue(L, -2);
    LuaDLL::lua_setfield(L, -2, "__index");
    RawSetByName(L, m_ClassMetatableReference, type.FullName());
    // Drops only the new metatable; the class table stays on top for the caller.
    LuaDLL::lua_pop(L, 1);
}

void LuaStatic::GetClassTable(lua_State* L, const System::Type& type) {
    RawGetByName(L, m_ClassTableReference, type.FullName());
}

// Pushes the metatable of the nearest registered base and returns true, or returns false with the
// stack unchanged. The walk starts at the base because the type's own metatable has the type's own
// class table as __index, and a lookup of an absent name would go round in a circle. For C derived
// from B derived from A, with only A registered, C gets A's metatable.
bool LuaStatic::GetClassMetatable(lua_State* L, const System::Type* type) {
    if (type == nullptr) return false;
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, m_ClassMetatableReference);
    for (const System::Type* base = type->BaseType(); base != nullptr; base = base->BaseType()) {
        LuaDLL::lua_pushstring(L, base->FullName());
        LuaDLL::lua_rawget(L, -2);
        if (LuaDLL::lua_istable(L, -1)) {
            LuaDLL::lua_remove(L, -2);
            return true;
        }
        LuaDLL::lua_pop(L, 1);
    }
    LuaDLL::lua_pop(L, 1);
    return false;
}

void LuaStatic::RegisterUserdataMetatable(lua_State* L, const System::Type& type) {
    CheckTableOnTop(L);
    RawSetByName(L, m_UserdataMetatableReference, type.FullName());
    // What a type resolved to may change with this registration.
    if (m_TypeMetatableCacheReference != 0) {
        // A fresh table goes into the same slot, so the reference number stays valid. Without
        // this, a derived type that had resolved to its base's metatable, or to none, would keep
        // that answer after registering its own. Userdata already made keep the metatable they
        // have.
        LuaDLL::lua_newtable(L);
        LuaDLL::lua_rawseti(L, LUA_REGISTRYINDEX, m_TypeMetatableCacheReference);
    }
}

void LuaStatic::GetUserdataMetatable(lua_State* L, const System::Type& type) {
    RawGetByName(L, m_UserdataMetatableReference, type.FullName());
}

const VornicEngine::Object* LuaStatic::AsEngineObject(const System::Object* obj) {
    // The run-time type walk is cheaper than a dynamic_cast.
    return System::As<VornicEngine::Object>(obj);
}

bool LuaStatic::IsMissing(const System::Object* obj) {
    if (obj == nullptr) return true;
    if (const VornicEngine::Object* engineObject = AsEngineObject(obj)) return !VornicEngine::IsAlive(engineObject);
    // A tracked reference (an animation state) is missing once its handle is 0.
    const auto* tracked = System::As<VornicEngine::TrackedReference>(obj);
    // An object that is neither an engine object nor a tracked reference is never missing.
    return tracked != nullptr && !VornicEngine::IsTracked(tracked);
}

int32_t LuaStatic::AddGameObject2Lua(lua_State* L, const System::Object* obj) { return PushObject(L, obj, true); }

// For callers that hold a reference themselves. objs holds one for each recorded object, so a
// recorded object counts at least 2 here; a count of 1 means it cannot be in the maps and the
// lookup is skipped.
int32_t LuaStatic::AddHeldGameObject2Lua(lua_State* L, const System::Object* obj) {
    return PushObject(L, obj, obj != nullptr && obj->RefCount() != 1);
}

// Leaves exactly one value, the userdata or nil, and returns 1 as the result count.
int32_t LuaStatic::PushObject(lua_State* L, const System::Object* obj, bool mayBeCached) {
    if (obj == nullptr) {
        LuaDLL::lua_pushnil(L);
        return 1;
    }
    // A cached object: its entry already says whether it is an engine object; any other object's kind
    // is looked up once, for the check and for its new entry.
    const VornicEngine::Object* engineObject = nullptr;
    // With mayBeCached false the iterator is end, so the object takes the branch for unrecorded
    // ones.
    if (auto it = mayBeCached ? luaObjs.find(obj) : luaObjs.end(); it != luaObjs.end()) {
        engineObject = it->second.engineObject;
        if (engineObject != nullptr && engineObject->IsDestroyed()) {
            LuaDLL::lua_pushnil(L);
            return 1;
        }
        if (engineObject == nullptr && obj->Equals(nullptr)) {
            LuaDLL::lua_pushnil(L);
            return 1;
        }
        // This can fail although the entry exists: the collector may have cleared the weak slot
        // before the entry was removed. Control then falls through to a new userdata, reusing the
        // engine pointer from the entry.
        if (FindAndPushUserData(L, it->second.address)) return 1;
    } else {
        engineObject = AsEngineObject(obj);
        // An object whose own equality says it equals null (a reference to nothing valid) is nil too.
        if (engineObject != nullptr ? !VornicEngine::IsAlive(engineObject) : obj->Equals(nullptr)) {
            LuaDLL::lua_pushnil(L);
            return 1;
        }
    }
    void* userdata = PushNewUserdata(L, obj, engineObject);
    SetUserdataMetaTable(L, obj, userdata);
    return 1;
}

bool LuaStatic::FindAndPushUserData(lua_State* L, const System::Object* obj) {
    auto it = luaObjs.find(obj);
    return it != luaObjs.end() && FindAndPushUserData(L, it->second.address);
}

// Pushes the userdata and returns true, or pushes nothing and returns false.
bool LuaStatic::FindAndPushUserData(lua_State* L, void* address) {
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, m_WakeTableReference);
    // The key is the bare address as light userdata, which does not keep the full userdata at that
    // address alive.
    LuaDLL::lua_pushlightuserdata(L, address);
    LuaDLL::lua_rawget(L, -2);
    LuaDLL::lua_remove(L, -2);
    if (LuaDLL::lua_type(L, -1) == LuaTypes::LUA_TUSERDATA) return true;
    LuaDLL::lua_pop(L, 1);
    return false;
}

void LuaStatic::Record(void* address, const System::Object* obj, const VornicEngine::Object* engineObject) {
    const auto key = reinterpret_cast<int64_t>(address);
    // The earlier object at a reused address is let go only once both maps are consistent.
    Ref<System::Object> earlier;
    // emplace leaves an existing entry alone, so inserted is false when the VM has reused the
    // address of a userdata whose entry is still here.
    auto [it, inserted] = objs.emplace(key, Ref<System::Object>(const_cast<System::Object*>(obj)));
    if (!inserted) {
        // An earlier object at a reused address: its reverse entry must not keep naming this address.
        earlier = std::move(it->second);
        // Say A was recorded at address 16 and B is now made there: A's reverse entry goes only if
        // it still says 16. If A has since got a userdata at 32, that entry stays.
        auto back = luaObjs.find(earlier.Get());
        if (back != luaObjs.end() && back->second.address == address) luaObjs.erase(back);
        it->second = Ref<System::Object>(const_cast<System::Object*>(obj));
    }
    // Overwrites any older address of the same object, so the reverse entry names the newest
    // userdata, while objs may still hold the older address until it is removed.
    luaObjs[obj] = UserdataEntry{address, engineObject};
}

// Leaves the userdata on top without a metatable; SetUserdataMetaTable is the separate next step.
void* LuaStatic::pushNewUserdataToLua(lua_State* L, const System::Object* obj) {
    return PushNewUserdata(L, obj, AsEngineObject(obj));
}

void* LuaStatic::PushNewUserdata(lua_State* L, const System::Object* obj, const VornicEngine::Object* engineObject) {
    // The block is a single byte because only its address matters, as the key into objs and the
    // wake table.
    auto* userdata = static_cast<uint8_t*>(LuaDLL::lua_newuserdata(L, 1));
    *userdata = 1;
    Record(userdata, obj, engineObject);
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, m_WakeTableReference);
    LuaDLL::lua_pushlightuserdata(L, userdata);
    // Below the wake table and the key, the new userdata is at -3. After the pop it is on top
    // again.
    LuaDLL::lua_pushvalue(L, -3);
    LuaDLL::lua_rawset(L, -3);
    LuaDLL::lua_pop(L, 1);
    return userdata;
}

// Expects the userdata on top and leaves it there. The cache has three answers for a type: a table
// is its metatable, false means an earlier walk found none, and nil means no walk was made yet.
void LuaStatic::SetUserdataMetaTable(lua_State* L, const System::Object* obj, void* /*userdata*/) {
    const System::Type* pushed = &obj->GetType();
    // The type's resolved metatable, when an earlier push of the same type cached it.
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, m_TypeMetatableCacheReference);
    // When the slot holds no table, the walk below still works and merely stores nothing.
    const bool cacheable = LuaDLL::lua_istable(L, -1);
    if (cacheable) {
        // Keyed by the address of the type pushed, not of the base that supplied the metatable, so
        // each derived type has its own entry.
        LuaDLL::lua_pushlightuserdata(L, const_cast<System::Type*>(pushed));
        LuaDLL::lua_rawget(L, -2);
        if (LuaDLL::lua_istable(L, -1)) {
            LuaDLL::lua_remove(L, -2);
            LuaDLL::lua_setmetatable(L, -2);
            return;
        }
        const bool none = LuaDLL::lua_type(L, -1) == LuaTypes::LUA_TBOOLEAN;
        LuaDLL::lua_pop(L, 1);
        if (none) {
            LuaDLL::lua_pop(L, 1);
            return;
        }
    }
    // Stack: userdata, cache (or what stood in its place). The walk over the type and its bases.
    for (const System::Type* type = pushed; type != nullptr; type = type->BaseType()) {
        GetUserdataMetatable(L, *type);
        if (!LuaDLL::lua_isnil(L, -1)) {
            if (cacheable) {
                LuaDLL::lua_pushlightuserdata(L, const_cast<System::Type*>(pushed));
                LuaDLL::lua_pushvalue(L, -2);
                // The stack is userdata, cache, metatable, key, copy, which puts the cache at -4.
                LuaDLL::lua_rawset(L, -4);
            }
            LuaDLL::lua_remove(L, -2);
            LuaDLL::lua_setmetatable(L, -2);
            return;
        }
        LuaDLL::lua_pop(L, 1);
    }
    if (cacheable) {
        LuaDLL::lua_pushlightuserdata(L, const_cast<System::Type*>(pushed));
        // A nil could not be stored as an entry, so false marks the fruitless walk and spares
        // later pushes from repeating it.
        LuaDLL::lua_pushboolean(L, false);
        LuaDLL::lua_rawset(L, -3);
    }
    LuaDLL::lua_pop(L, 1);
}

// The address is that of the userdata. A miss also clears obj, so the caller cannot go on with a
// stale object.
bool LuaStatic::GetObj(int64_t address, Ref<System::Object>& obj) {
    auto it = objs.find(address);
    if (it == objs.end()) {
        obj = nullptr;
        return false;
    }
    obj = it->second;
    return true;
}

void LuaStatic::CheckFunction(lua_State* L, int32_t index) {
    if (!LuaDLL::lua_isfunction(L, index)) LuaDLL::luaL_typerror(L, index, "function");
}

int LuaStatic::GameObjectGC(lua_State* L) {
    try {
        RemoveGameObjectOnGC(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, 1)));
        LuaDLL::lua_pushboolean(L, true);
        return 1;
    } catch (const std::exception& e) {
        // The exception becomes a Lua error here instead of passing through the VM's own frames.
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

void LuaStatic::RemoveGameObject(int64_t address) {
    auto it = objs.find(address);
    // An unknown address is ignored, so removing the same one twice does no harm.
    if (it == objs.end()) return;
    // Keep the object alive until both entries are gone.
    Ref<System::Object> obj = std::move(it->second);
    objs.erase(it);
    // Only while the object's entry still names this address: a newer userdata of the same object
    // (made after the old one left the weak table but before its late __gc) keeps its entry.
    auto back = luaObjs.find(obj.Get());
    if (back != luaObjs.end() && reinterpret_cast<int64_t>(back->second.address) == address) luaObjs.erase(back);
}

// Lets a script release the object before its userdata is collected. The next push of that object
// finds no reverse entry and makes a new userdata.
int LuaStatic::removeGameObjectFrameCache(lua_State* L) {
    try {
        RemoveGameObject(reinterpret_cast<int64_t>(LuaDLL::lua_touserdata(L, 1)));
        return 0;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

void LuaStatic::Clear() {
    // The plain pointers go first, since clearing objs may destroy the objects they name.
    luaObjs.clear();
    objs.clear();
    // These numbers have meaning only in the VM that issued them, so MakeObjectReferenceTable must
    // run before the next use.
    m_WakeTableReference = 0;
    m_ClassTableReference = 0;
    m_ClassMetatableReference = 0;
    m_UserdataMetatableReference = 0;
    m_TypeMetatableCacheReference = 0;
}

// Calls debug.traceback(err, 1) and leaves its result on top. The call is unprotected, so a
// failure inside it goes on to the caller's handler.
int32_t LuaStatic::traceback(lua_State* L, const std::string& err) {
    LuaDLL::lua_getglobal(L, "debug");
    LuaDLL::lua_getfield(L, -1, "traceback");
    LuaDLL::lua_remove(L, -2);
    LuaDLL::lua_pushstring(L, err);
    LuaDLL::lua_pushnumber(L, 1);
    LuaDLL::lua_call(L, 2, 1);
    return 1;
}

std::string LuaStatic::GetTraceBack(lua_State* L, const std::string& err) {
    const int32_t top = LuaDLL::lua_gettop(L);
    // The peak is three slots: the function, the text and the level.
    LuaDLL::lua_checkstack(L, 3);
    traceback(L, err);
    // Copied out before lua_settop, after which the VM may collect the string.
    std::string text = LuaDLL::lua_tostring(L, -1).value_or(std::string());
    LuaDLL::lua_settop(L, top);
    return text;
}

// ---- vectors and rectangles ----

namespace {

// Field `name` of the table at `index` as a float; a missing field reads 0.
float ReadField(lua_State* L, int32_t index, const char* name) {
    // The field is popped again before returning, so a caller can use the same negative index for
    // one field after another.
    LuaDLL::lua_getfield(L, index, name);
    const float value = LuaDLL::lua_tofloat(L, -1);
    LuaDLL::lua_pop(L, 1);
    return value;
}

// Calls the script constructor `ctor` with the components under a protected call, leaving its one
// result on the stack. A failing constructor is not a success: its message is raised as LuaException.
void CallConstructor(lua_State* L, const char* ctor, std::initializer_list<float> components) {
    // An undefined constructor pushes nil here; the protected call then fails and is reported like
    // any other failure.
    LuaDLL::lua_getglobal(L, ctor);
    for (float c : components) LuaDLL::lua_pushnumber(L, c);
    if (LuaDLL::lua_pcall(L, static_cast<int32_t>(components.size()), 1, 0) != 0) {
        // The message is copied before the pop, and popped before the throw, so the stack is back
        // at its starting level.
        std::string message = LuaDLL::lua_tostring(L, -1).value_or("(error object is not a string)");
        LuaDLL::lua_pop(L, 1);
        throw LuaException(message);
    }
}

}  // namespace

// Returned as a Vector3 whose z is fixed at 0, whatever the table holds.
VornicEngine::Vector3 LuaStatic::ReadVector2FromLua(lua_State* L, int32_t index) {
    return {ReadField(L, index, "x"), ReadField(L, index, "y"), 0.0f};
}

VornicEngine::Vector3 LuaStatic::ReadVector3FromLua(lua_State* L, int32_t index) {
    return {ReadField(L, index, "x"), ReadField(L, index, "y"), ReadField(L, index, "z")};
}

VornicEngine::Vector4 LuaStatic::ReadVector4FromLua(lua_State* L, int32_t index) {
    return {ReadField(L, index, "x"), ReadField(L, index, "y"), ReadField(L, index, "z"), ReadField(L, index, "w")};
}

VornicEngine::Rect LuaStatic::ReadRectFromLua(lua_State* L, int32_t index) {
    return {ReadField(L, index, "x"), ReadField(L, index, "y"), ReadField(L, index, "width"),
            ReadField(L, index, "height")};
}

void LuaStatic::WriteVector2ToLua(lua_State* L, const VornicEngine::Vector2& v) {
    CallConstructor(L, "_Vector2Ctor_", {v.x, v.y});
}

void LuaStatic::WriteVector3ToLua(lua_State* L, const VornicEngine::Vector3& v) {
    CallConstructor(L, "_Vector3Ctor_", {v.x, v.y, v.z});
}

void LuaStatic::WriteVector4ToLua(lua_State* L, const VornicEngine::Vector4& v) {
    CallConstructor(L, "_Vector4Ctor_", {v.x, v.y, v.z, v.w});
}

void LuaStatic::WriteRectToLua(lua_State* L, const VornicEngine::Rect& r) {
    CallConstructor(L, "_RectCtor_", {r.x, r.y, r.width, r.height});
}

// ---- lists and hash tables ----

namespace {

// A relative index moves one down while one more value is pushed.
int32_t Shifted(int32_t index) { return index < 0 && index > LUA_REGISTRYINDEX ? index - 1 : index; }

}  // namespace

std::vector<Ref<System::Object>> LuaStatic::ReadArrayListFromLua(lua_State* L, int32_t index) {
    std::vector<Ref<System::Object>> list;
    const size_t n = LuaDLL::lua_objlen(L, index);
    list.reserve(n);
    for (size_t i = 1; i <= n; ++i) {
        LuaDLL::lua_pushnumber(L, static_cast<double>(i));
        // With the key pushed, a table given as -1 is now at -2, which Shifted supplies; an
        // absolute index such as 3 is unchanged.
        LuaDLL::lua_gettable(L, Shifted(index));
        // A nil element becomes a null entry rather than being dropped, so script element i is at
        // i - 1 in the list.
        list.push_back(LuaDLL::lua_isnil(L, -1) ? nullptr : Funcs::GetObj(L, -1));
        LuaDLL::lua_pop(L, 1);
    }
    return list;
}

void LuaStatic::WriteArrayListToLua(lua_State* L, const std::vector<Ref<System::Object>>& list) {
    LuaDLL::lua_newtable(L);
    for (size_t i = 0; i < list.size(); ++i) {
        Funcs::AddObj(L, list[i].Get());
        // Script arrays count from 1, so list[0] goes to slot 1. The store also pops the value.
        LuaDLL::lua_rawseti(L, -2, static_cast<int32_t>(i + 1));
    }
}

Ref<LuaHashtable> LuaStatic::ReadHashtableFromLua(lua_State* L, int32_t index) {
    auto table = MakeRef<LuaHashtable>();
    // One shift is enough for the whole loop: at each lua_next just the key lies above the table,
    // so -1 becomes -2 throughout.
    const int32_t at = Shifted(index);
    LuaDLL::lua_pushnil(L);
    while (LuaDLL::lua_next(L, at)) {
        Ref<System::Object> key = Funcs::GetObj(L, -2);
        Ref<System::Object> value = Funcs::GetObj(L, -1);
        table->Add(std::move(key), std::move(value));
        // Only the value is popped, as lua_next needs the key to continue. After the last pair it
        // pops the key and pushes nothing, which leaves the stack level.
        LuaDLL::lua_pop(L, 1);
    }
    return table;
}

void LuaStatic::WriteHashtableToLua(lua_State* L, const LuaHashtable& table) {
    LuaDLL::lua_newtable(L);
    for (const auto& [key, value] : table.Entries()) {
        Funcs::AddObj(L, key.Get());
        Funcs::AddObj(L, value.Get());
        // A table cannot have nil as a key, and lua_settable would raise an error, so such a pair
        // is skipped.
        if (LuaDLL::lua_isnil(L, -2)) {
            LuaDLL::lua_pop(L, 2);
            continue;
        }
        LuaDLL::lua_settable(L, -3);
    }
}

}  // namespace LuaInterface
