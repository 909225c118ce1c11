#pragma once
// LuaResult<T>: how the binder pushes a result (or an out parameter) of type T.

#include "bindings/LuaKinds.h"
#include "bridge/Funcs.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaStatic.h"
#include "system/Exception.h"
#include "system/Text/Utf.h"

namespace LuaGenerated {

template <typename T>
struct LuaResult;

// Integers of up to 32 bits and enumerations as integers; the unsigned 16- and 32-bit kinds as numbers.
template <SmallIntegerKind T>
struct LuaResult<T> {
    static void Push(LuaInterface::lua_State* L, T v) {
        if constexpr (std::is_same_v<T, uint16_t> || std::is_same_v<T, uint32_t>) {
            LuaInterface::LuaDLL::lua_pushnumber(L, static_cast<double>(v));
        } else {
            LuaInterface::LuaDLL::lua_pushinteger(L, static_cast<int32_t>(v));
        }
    }
};

template <WideNumberKind T>
struct LuaResult<T> {
    static void Push(LuaInterface::lua_State* L, T v) {
        LuaInterface::LuaDLL::lua_pushnumber(L, static_cast<double>(v));
    }
};

template <>
struct LuaResult<bool> {
    static void Push(LuaInterface::lua_State* L, bool v) { LuaInterface::LuaDLL::lua_pushboolean(L, v); }
};

template <>
struct LuaResult<std::string> {
    static void Push(LuaInterface::lua_State* L, const std::string& v) { LuaInterface::LuaDLL::lua_pushstring(L, v); }
};

// UTF-16 code units pushed as UTF-8; an unpaired surrogate becomes U+FFFD.
template <>
struct LuaResult<std::u16string> {
    static void Push(LuaInterface::lua_State* L, const std::u16string& v) {
        LuaInterface::LuaDLL::lua_pushstring(L, System::Text::Utf::ToUtf8(v));
    }
};

// A missing text fails the push (the two-result error).
template <>
struct LuaResult<std::optional<std::string>> {
    static void Push(LuaInterface::lua_State* L, const std::optional<std::string>& v) {
        if (!v) throw System::ArgumentNullException("Value cannot be null.\nParameter name: str");
        LuaInterface::LuaDLL::lua_pushstring(L, *v);
    }
};

// A missing toolkit text (UTF-16) fails the push the same way.
template <>
struct LuaResult<std::optional<std::u16string>> {
    static void Push(LuaInterface::lua_State* L, const std::optional<std::u16string>& v) {
        if (!v) throw System::ArgumentNullException("Value cannot be null.\nParameter name: str");
        LuaInterface::LuaDLL::lua_pushstring(L, System::Text::Utf::ToUtf8(*v));
    }
};

template <>
struct LuaResult<const char*> {
    static void Push(LuaInterface::lua_State* L, const char* v) { LuaInterface::LuaDLL::lua_pushstring(L, v); }
};

// A returned reference is the caller's own, so a result made just for the scripts skips the cache look-up.
template <ObjectRefKind T>
struct LuaResult<T> {
    static void Push(LuaInterface::lua_State* L, const T& v) {
        LuaInterface::LuaStatic::AddHeldGameObject2Lua(L, v.Get());
    }
};

template <ObjectPointerKind T>
struct LuaResult<T> {
    static void Push(LuaInterface::lua_State* L, T v) { LuaInterface::LuaStatic::AddGameObject2Lua(L, v); }
};

template <TaggedTableKind T>
struct LuaResult<T> {
    static void Push(LuaInterface::lua_State* L, const T& v) {
        if constexpr (std::same_as<T, VornicEngine::Vector2>) {
            LuaInterface::LuaStatic::WriteVector2ToLua(L, v);
        } else if constexpr (std::same_as<T, VornicEngine::Vector3>) {
            LuaInterface::LuaStatic::WriteVector3ToLua(L, v);
        } else if constexpr (std::same_as<T, VornicEngine::Vector4>) {
            LuaInterface::LuaStatic::WriteVector4ToLua(L, v);
        } else {
            LuaInterface::LuaStatic::WriteRectToLua(L, v);
        }
    }
};

// A result the scripts only hand back to the library (a transfer's result, given back to its End
// call). The binder keeps one userdata per result class and VM and, once the result it stands for is
// spent (T::Spent()), points it at the next result, so a loop of transfers makes no new userdata and
// leaves no garbage; while that result is still to be handed back, the next one gets a userdata of
// its own (and becomes the one kept). A member that takes a SpentResult<T> may make its next result
// in the kept one itself (when nothing else holds it), which then needs no re-pointing at all.
template <typename T>
struct HandedBack {
    Ref<T> value;
};

namespace detail {

// The registry key of the kept userdata: one per result class.
template <typename T>
inline char g_handedBackKey = 0;

// Pushes the kept userdata of result class T (nil when there is none yet) and answers its object.
template <typename T>
System::Object* PushHandedBack(LuaInterface::lua_State* L) {
    LuaInterface::LuaDLL::lua_pushlightuserdata(L, &g_handedBackKey<T>);
    LuaInterface::LuaDLL::lua_rawget(L, LuaInterface::LUA_REGISTRYINDEX);
    return LuaInterface::LuaStatic::FindObj(L, -1);
}

}  // namespace detail

// The kept result of class T (not of a derived class) when it is spent and the binder's reference
// is its only one, so that nothing can see it change; else null.
template <typename T>
T* HandedBackSpare(LuaInterface::lua_State* L) {
    System::Object* kept = detail::PushHandedBack<T>(L);
    LuaInterface::LuaDLL::lua_pop(L, 1);
    if (kept == nullptr || &kept->GetType() != &T::StaticType()) return nullptr;
    auto* spare = static_cast<T*>(kept);
    return spare->Spent() && spare->RefCount() == 1 ? spare : nullptr;
}

template <typename T>
struct LuaResult<HandedBack<T>> {
    static void Push(LuaInterface::lua_State* L, const HandedBack<T>& v) {
        using LuaInterface::LuaDLL;
        using LuaInterface::LuaStatic;
        if (!v.value) {
            LuaDLL::lua_pushnil(L);
            return;
        }
        System::Object* keptObject = detail::PushHandedBack<T>(L);
        // The kept result made anew in place: its userdata already stands for it.
        if (keptObject == v.value.Get()) return;
        if (const auto* kept = System::As<T>(keptObject);
            kept != nullptr && kept->Spent() && &kept->GetType() == &v.value->GetType()) {
            LuaInterface::Funcs::ModifyValue(L, -1, v.value);
            return;
        }
        LuaDLL::lua_pop(L, 1);
        LuaStatic::AddHeldGameObject2Lua(L, v.value.Get());
        LuaDLL::lua_pushlightuserdata(L, &detail::g_handedBackKey<T>);
        LuaDLL::lua_pushvalue(L, -2);
        LuaDLL::lua_rawset(L, LuaInterface::LUA_REGISTRYINDEX);
    }
};

// Other value classes: a new boxed object, hence a new userdata, at every push.
template <BoxedValueKind T>
struct LuaResult<T> {
    static void Push(LuaInterface::lua_State* L, const T& v) {
        Ref<System::Object> boxed = System::Box(v);
        LuaInterface::LuaStatic::AddGameObject2Lua(L, boxed.Get());
    }
};

// An array or list: a new table with each element stored under its 1-based index.
template <typename T>
requires IsVector<T>::value struct LuaResult<T> {
    static void Push(LuaInterface::lua_State* L, const T& v) {
        using LuaInterface::LuaDLL;
        LuaDLL::lua_createtable(L, static_cast<int32_t>(v.size()), 0);
        for (size_t i = 0; i < v.size(); ++i) {
            LuaResult<typename IsVector<T>::Element>::Push(L, v[i]);
            LuaDLL::lua_pushnumber(L, static_cast<double>(i + 1));
            LuaDLL::lua_insert(L, -2);
            LuaDLL::lua_settable(L, -3);
        }
    }
};

template <>
struct LuaResult<Ref<LuaInterface::LuaHashtable>> {
    static void Push(LuaInterface::lua_State* L, const Ref<LuaInterface::LuaHashtable>& v) {
        if (!v) {
            LuaInterface::LuaDLL::lua_pushnil(L);
            return;
        }
        LuaInterface::LuaStatic::WriteHashtableToLua(L, *v);
    }
};

}  // namespace LuaGenerated
