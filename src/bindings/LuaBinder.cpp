#include "bindings/LuaBinder.h"

#include "bridge/LuaEnum.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "engine/core/Object.h"
#include "engine/core/TrackedReference.h"

namespace LuaGenerated {

using LuaInterface::LuaStatic;
using LuaInterface::LuaStringToTypeMapper;

namespace detail {

void RaiseNullObjCall(lua_State* L) {
    LuaStatic::traceback(L, "nullobj call");
    LuaDLL::lua_error(L);
}

void ThrowInvalidCast() { throw System::InvalidCastException("Specified cast is not valid."); }

void RaiseIfAbsent(lua_State* L, int32_t i) {
    if (LuaDLL::lua_type(L, i) == LuaInterface::LuaTypes::LUA_TNONE) {
        LuaDLL::luaL_argerror(L, i, "GetObj: has wrong value type: " + LuaDLL::luaL_typename(L, i));
    }
}

System::Object* LookUpValue(lua_State* L, int32_t i, Ref<System::Object>& held) {
    if (System::Object* found = LuaStatic::FindObj(L, i)) return found;
    RaiseIfAbsent(L, i);
    held = LuaInterface::Funcs::GetObj(L, i);
    return held.Get();
}

namespace {

// What one walk up an object's type chain finds for the bound class: not a `type` (Other), or one
// that is an engine object, a tracked reference or neither.
enum class SelfKind : uint8_t { Other, Plain, Engine, Tracked };

SelfKind WalkSelfKind(const System::Type& objType, const System::Type& type) {
    static const System::Type& engineType = VornicEngine::Object::StaticType();
    static const System::Type& trackedType = VornicEngine::TrackedReference::StaticType();
    bool matched = false, engine = false, tracked = false;
    for (const System::Type* t = &objType; t != nullptr; t = t->BaseType()) {
        matched = matched || t == &type;
        engine = engine || t == &engineType;
        tracked = tracked || t == &trackedType;
        if (matched && (engine || tracked)) break;
    }
    if (!matched) return SelfKind::Other;
    if (engine) return SelfKind::Engine;
    if (tracked) return SelfKind::Tracked;
    return SelfKind::Plain;
}

// The self test as every bound call makes it: the object is a `type` (or derived), and an engine
// object or tracked reference among them is still alive (the bridge's missing-object rule, whose
// separate tests would walk the chain twice more).
bool IsLiveSelf(const System::Object& obj, const System::Type& type) {
    // The last pair of classes walked, per thread: a loop of calls repeats it (type records live as
    // long as the program, so a pair never names other classes later).
    struct Memo {
        const System::Type* objType = nullptr;
        const System::Type* bound = nullptr;
        SelfKind kind = SelfKind::Other;
    };
    thread_local Memo memo;
    const System::Type& objType = obj.GetType();
    if (memo.objType != &objType || memo.bound != &type) memo = {&objType, &type, WalkSelfKind(objType, type)};
    switch (memo.kind) {
        case SelfKind::Other:
            return false;
        case SelfKind::Engine:
            return VornicEngine::IsAlive(static_cast<const VornicEngine::Object*>(&obj));
        case SelfKind::Tracked:
            return VornicEngine::IsTracked(static_cast<const VornicEngine::TrackedReference*>(&obj));
        case SelfKind::Plain:
            break;
    }
    return true;
}

}  // namespace

Ref<System::Object> ReadReferenceSelf(lua_State* L, const System::Type& type) {
    using LuaInterface::LuaTypes;
    const LuaTypes kind = LuaDLL::lua_type(L, 1);
    // A userdata the object cache knows (every bound object) is read from the cache at once; any other
    // value as the bridge reads it, which gives none for nil and a missing slot.
    Ref<System::Object> obj;
    if (kind == LuaTypes::LUA_TUSERDATA) obj = Ref<System::Object>(LuaStatic::FindObj(L, 1));
    if (obj == nullptr) {
        // No argument at all: the setting of the binding of the member's class (or its nearest bound base).
        if (kind == LuaTypes::LUA_TNONE) {
            for (const System::Type* t = &type; t != nullptr; t = t->BaseType()) {
                if (t->Binding() == nullptr) continue;
                if (t->Binding()->noArgumentCall == NoArgumentCall::LookupArgumentError) RaiseIfAbsent(L, 1);
                break;
            }
        }
        obj = LuaInterface::Funcs::GetObj(L, 1);
    }
    if (obj == nullptr || !IsLiveSelf(*obj, type)) RaiseNullObjCall(L);
    return obj;
}

int RunShim(lua_State* L, lua_CFunction f) {
    try {
        return f(L);
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

int RunShimCount(lua_State* L, lua_CFunction f, int count) {
    try {
        f(L);
        return count;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

}  // namespace detail

void Initialize(lua_State* L, int32_t pass, const LuaClassBinding& binding) {
    switch (static_cast<LuaInitializeType>(pass)) {
        case LuaInitializeType::LUA_REGISTER:
            Register(L, binding);
            break;
        case LuaInitializeType::LUA_SET_MTLINK:
            SetMtLink(L, binding);
            break;
        case LuaInitializeType::LUA_ADD_TYPE_NAME:
            LuaStringToTypeMapper::Instance().AddClassType(binding.type());
            break;
        case LuaInitializeType::LUA_ATTACH_BINDING:
            binding.type().SetBinding(&binding, binding.dottedFullName);
            break;
        default:
            break;  // any other pass code builds nothing
    }
}

void Register(lua_State* L, const LuaClassBinding& binding) {
    const System::Type& type = binding.type();
    LuaDLL::setCurrentMtName(type.Name() + "_");
    LuaDLL::lua_newtable(L);
    for (const LuaFunctionEntry& entry : binding.functions) {
        LuaDLL::lua_pushcfunction(L, entry.func);
        LuaDLL::wlua_setcfuncfield(L, -2, entry.name);
    }
    LuaStatic::RegisterClassTable(L, type);
    LuaDLL::lua_pop(L, 1);
}

// The stack pictures name: C the class table, M the type table (the instance metatable, also the
// script-visible global and package.loaded entry), S the static-access table, P `package`, D its `loaded`.
void SetMtLink(lua_State* L, const LuaClassBinding& binding) {
    const System::Type& type = binding.type();
    LuaDLL::setCurrentMtName(type.Name() + "_");
    // [C]: the class table, its metatable the nearest bound base's (when there is one).
    LuaStatic::GetClassTable(L, type);
    if (LuaStatic::GetClassMetatable(L, &type)) LuaDLL::lua_setmetatable(L, -2);

    // [C M]: the type table with its name, the metamethods and the collector.
    LuaDLL::lua_newtable(L);
    LuaDLL::lua_pushstring(L, type.Name());
    LuaDLL::lua_setfield(L, -2, "name");
    for (const LuaFunctionEntry& entry : binding.metamethods) {
        LuaDLL::lua_pushcfunction(L, entry.func);
        LuaDLL::wlua_setcfuncfield(L, -2, entry.name);
    }
    LuaDLL::lua_pushcfunction(L, &LuaStatic::GameObjectGC);
    LuaDLL::wlua_setcfuncfield(L, -2, "__gc");

    // [C M S createcstable C M S] -> [C M S]: the script side fills the static-access table.
    LuaDLL::lua_newtable(L);
    LuaDLL::lua_getglobal(L, "createcstable");
    LuaDLL::lua_pushvalue(L, -4);
    LuaDLL::lua_pushvalue(L, -4);
    LuaDLL::lua_pushvalue(L, -4);
    if (LuaDLL::lua_pcall(L, 3, 0, 0) != 0) {
        // A failed set-up must not leave its message where the static-access metatable is expected.
        LuaInterface::LuaLog::Error("createcstable failed for " + type.FullName() + ": " +
                                    LuaDLL::lua_tostring(L, -1).value_or(std::string()));
        LuaDLL::lua_pop(L, 1);
    }
    // [C M]: S becomes M's metatable.
    LuaDLL::lua_setmetatable(L, -2);

    // [C M P D]: package.loaded[dotted name] = M, and the global of the short name = M where it is free.
    LuaDLL::lua_getglobal(L, "package");
    LuaDLL::lua_getfield(L, -1, "loaded");
    LuaDLL::lua_pushvalue(L, -3);
    LuaDLL::lua_setfield(L, -2, binding.dottedFullName);
    if (LuaStringToTypeMapper::Instance().IsValidTypeShortName(type.Name())) {
        LuaDLL::lua_pushvalue(L, -3);
        LuaDLL::lua_setglobal(L, type.Name());
    }
    // [C M P D M] -> []: M registered as the userdata metatable of the type (it stays on the stack).
    LuaDLL::lua_pushvalue(L, -3);
    LuaStatic::RegisterUserdataMetatable(L, type);
    LuaDLL::lua_pop(L, 5);
}

}  // namespace LuaGenerated
