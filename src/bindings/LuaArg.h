#pragma once
// LuaArg<T>: how the binder reads an argument of parameter type T. Read(L, index) makes the storage
// (a missing argument reads as nil); Get(storage) gives the value passed to the member (a reference to
// the storage for out parameters). Unsupported parameter types fail to compile.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "bindings/LuaKinds.h"
#include "bindings/LuaResult.h"
#include "bridge/Funcs.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaStatic.h"
#include "system/Exception.h"
#include "system/Text/Utf.h"

namespace LuaGenerated {

using LuaInterface::lua_State;
using LuaInterface::LuaDLL;

template <typename T>
struct LuaArg;

namespace detail {
[[noreturn]] void ThrowInvalidCast();
// The object behind a value argument: the recorded object of a userdata, else what the bridge's
// lookup gives (null for nil). Whatever the lookup cannot convert raises its argument error, an
// absent argument included ("GetObj: has wrong value type: no value"); `held` keeps a value the
// lookup made.
System::Object* LookUpValue(lua_State* L, int32_t i, Ref<System::Object>& held);
// The lookup's argument error for a slot above the top ("GetObj: has wrong value type: no value"),
// which the bridge's own reading takes as nil; nothing for any other value.
void RaiseIfAbsent(lua_State* L, int32_t i);
}  // namespace detail

template <SmallIntegerKind T>
struct LuaArg<T> {
    using Storage = T;
    // Numbers and numeric strings, truncated toward zero; narrower kinds keep the low bits.
    static T Read(lua_State* L, int32_t i) { return static_cast<T>(LuaDLL::lua_tointeger(L, i)); }
    static T& Get(T& s) { return s; }
};

template <WideNumberKind T>
struct LuaArg<T> {
    using Storage = T;
    static T Read(lua_State* L, int32_t i) {
        const double d = LuaDLL::lua_tonumber(L, i);
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(d);
        } else {
            // Truncated toward zero; out-of-range and NaN saturate instead of being undefined.
            if (std::isnan(d)) return 0;
            const double t = std::trunc(d);
            if (t <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
            if (t >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
            return static_cast<T>(t);
        }
    }
    static T& Get(T& s) { return s; }
};

template <>
struct LuaArg<bool> {
    using Storage = bool;
    static bool Read(lua_State* L, int32_t i) { return LuaDLL::lua_toboolean(L, i); }
    static bool& Get(bool& s) { return s; }
};

// A text: a string, or a number's text; anything else gives no string (empty here).
template <>
struct LuaArg<std::string> {
    using Storage = std::string;
    static std::string Read(lua_State* L, int32_t i) { return LuaDLL::lua_tostring(L, i).value_or(std::string()); }
    static std::string& Get(std::string& s) { return s; }
};

// A text the member only looks at: read as std::string, which the member sees as a view.
template <>
struct LuaArg<std::string_view> {
    using Storage = std::string;
    static std::string Read(lua_State* L, int32_t i) { return LuaArg<std::string>::Read(L, i); }
    static std::string& Get(std::string& s) { return s; }
};

// A text counted in UTF-16 code units (the toolkit's text): read as UTF-8, each ill-formed
// sequence becoming U+FFFD; zero bytes stay.
template <>
struct LuaArg<std::u16string> {
    using Storage = std::u16string;
    static std::u16string Read(lua_State* L, int32_t i) {
        const std::optional<std::string> text = LuaDLL::lua_tostring(L, i);
        return text ? System::Text::Utf::ToUtf16(*text) : std::u16string();
    }
    static std::u16string& Get(std::u16string& s) { return s; }
};

// A text where "no string" must stay distinguishable from the empty text.
template <>
struct LuaArg<std::optional<std::string>> {
    using Storage = std::optional<std::string>;
    static Storage Read(lua_State* L, int32_t i) { return LuaDLL::lua_tostring(L, i); }
    static Storage& Get(Storage& s) { return s; }
};

template <ObjectRefKind T>
struct LuaArg<T> {
    using Element = typename IsRef<T>::Element;
    using Storage = T;
    static T Read(lua_State* L, int32_t i) {
        if (LuaDLL::lua_isnoneornil(L, i)) return nullptr;
        Ref<System::Object> obj = LuaInterface::Funcs::GetObj(L, i);
        if (!obj) return nullptr;
        Element* typed = System::As<Element>(obj.Get());
        if (typed == nullptr) detail::ThrowInvalidCast();
        return T(typed);
    }
    static T& Get(T& s) { return s; }
};

template <ObjectPointerKind T>
struct LuaArg<T> {
    using Element = std::remove_cv_t<std::remove_pointer_t<T>>;
    using Storage = Ref<Element>;
    static Storage Read(lua_State* L, int32_t i) { return LuaArg<Ref<Element>>::Read(L, i); }
    static T Get(Storage& s) { return s.Get(); }
};

template <BoxedValueKind T>
struct LuaArg<T> {
    using Storage = T;
    // Nil reads as the value whose fields are all zero, not the type's default (a nil rotation is
    // (0, 0, 0, 0), not the identity), and so does an absent argument. A table or a function is the
    // lookup's argument error; another recorded object fails the cast.
    static T AllZero() {
        T v{};
        if constexpr (std::is_trivially_copyable_v<T>) std::memset(static_cast<void*>(&v), 0, sizeof v);
        return v;
    }
    static T Read(lua_State* L, int32_t i) {
        if (LuaDLL::lua_isnoneornil(L, i)) return AllZero();
        Ref<System::Object> held;
        System::Object* found = detail::LookUpValue(L, i, held);
        if (found == nullptr) return AllZero();
        auto* boxed = System::As<System::Boxed<T>>(found);
        if (boxed == nullptr) detail::ThrowInvalidCast();
        return boxed->Value;
    }
    static T& Get(T& s) { return s; }
};

template <TaggedTableKind T>
struct LuaArg<T> {
    using Storage = T;
    // The tagged-table readers, by field access: a missing field reads 0, and a value that cannot be
    // indexed (nil, an absent argument, a number) raises the VM's indexing error. No vector argument
    // defaults to zero.
    static T Read(lua_State* L, int32_t i) {
        if constexpr (std::same_as<T, VornicEngine::Vector2>) {
            const VornicEngine::Vector3 v = LuaInterface::LuaStatic::ReadVector2FromLua(L, i);
            return T(v.x, v.y);
        } else if constexpr (std::same_as<T, VornicEngine::Vector3>) {
            return LuaInterface::LuaStatic::ReadVector3FromLua(L, i);
        } else if constexpr (std::same_as<T, VornicEngine::Vector4>) {
            return LuaInterface::LuaStatic::ReadVector4FromLua(L, i);
        } else {
            return LuaInterface::LuaStatic::ReadRectFromLua(L, i);
        }
    }
    static T& Get(T& s) { return s; }
};

// An array or list: keys 1..n (n = the table's length) through indexing with metamethods, each
// element read by its own kind.
// The longest list a call reads from a table. A table's border can be far beyond what it holds
// (keys 1, 2, 4, ... 2^30 give 2^30), so a length is checked before anything is allocated or read.
inline constexpr size_t kMaxListLength = size_t{1} << 22;
inline void CheckListLength(size_t n) {
    if (n > kMaxListLength) {
        throw System::ArgumentException("a list of " + std::to_string(n) + " elements is longer than the " +
                                        std::to_string(kMaxListLength) + " a call takes");
    }
}

// A list whose elements are stored as they are read (so a list of them is the list's own type).
template <typename T>
inline constexpr bool kElementStoredAsRead =
    std::is_same_v<typename LuaArg<typename IsVector<T>::Element>::Storage, typename IsVector<T>::Element>;

template <typename T>
requires IsVector<T>::value && kElementStoredAsRead<T>
struct LuaArg<T> {
    using E = typename IsVector<T>::Element;
    using Storage = T;
    static T Read(lua_State* L, int32_t i) {
        T out;
        if (LuaDLL::lua_isnoneornil(L, i)) return out;
        const int32_t at = i < 0 && i > LuaInterface::LUA_REGISTRYINDEX ? i - 1 : i;
        const size_t n = LuaDLL::lua_objlen(L, i);
        CheckListLength(n);
        out.reserve(std::min<size_t>(n, 4096));
        for (size_t k = 1; k <= n; ++k) {
            LuaDLL::lua_pushnumber(L, static_cast<double>(k));
            LuaDLL::lua_gettable(L, at);
            out.push_back(LuaArg<E>::Read(L, -1));
            LuaDLL::lua_pop(L, 1);
        }
        return out;
    }
    static T& Get(T& s) { return s; }
};

// A list of objects is read as held objects (a raw pointer has no storage of its own); an adapter
// hands the engine the plain pointers of such a list, null entries kept in place.
template <typename T>
std::vector<T*> PlainPointers(const std::vector<Ref<T>>& held) {
    std::vector<T*> plain;
    plain.reserve(held.size());
    for (const Ref<T>& object : held) plain.push_back(object.Get());
    return plain;
}

template <>
struct LuaArg<Ref<LuaInterface::LuaHashtable>> {
    using Storage = Ref<LuaInterface::LuaHashtable>;
    static Storage Read(lua_State* L, int32_t i) {
        if (!LuaDLL::lua_istable(L, i)) return nullptr;
        return LuaInterface::LuaStatic::ReadHashtableFromLua(L, i);
    }
    static Storage& Get(Storage& s) { return s; }
};

// A script callback: a new registry reference when the argument is a function, else none.
template <>
struct LuaArg<Ref<LuaInterface::LuaRegistryRef>> {
    using Storage = Ref<LuaInterface::LuaRegistryRef>;
    static Storage Read(lua_State* L, int32_t i) {
        if (!LuaDLL::lua_isfunction(L, i)) return nullptr;
        LuaDLL::lua_pushvalue(L, i);
        return LuaInterface::LuaRegistryRef::CreateRef(L);
    }
    static Storage& Get(Storage& s) { return s; }
};

template <typename T>
struct LuaArg<NotRead<T>> {
    using Storage = NotRead<T>;
    static Storage Read(lua_State*, int32_t) { return {}; }
    static Storage& Get(Storage& s) { return s; }
};

template <typename T>
struct LuaArg<CallerBuffer<T>> {
    using Storage = CallerBuffer<T>;
    static Storage Read(lua_State*, int32_t) { return {}; }
    static Storage& Get(Storage& s) { return s; }
};

template <typename T>
struct LuaArg<SpentResult<T>> {
    using Storage = SpentResult<T>;
    static Storage Read(lua_State* L, int32_t) {
#if defined(__SANITIZE_THREAD__)
        // The thread sanitizer cannot follow the fence below, so its builds make every result anew.
        (void)L;
        return {};
#else
        T* spare = HandedBackSpare<T>(L);
        if (spare == nullptr) return {};
        // The last reference but the binder's may have been dropped on another thread (an
        // asynchronous transfer's own): what that thread wrote is seen before the result is used again.
        std::atomic_thread_fence(std::memory_order_acquire);
        return {Ref<T>(spare)};
#endif
    }
    static Storage& Get(Storage& s) { return s; }
};

template <typename T>
struct LuaArg<CallerList<T>> {
    using Storage = CallerList<T>;
    static Storage Read(lua_State* L, int32_t i) {
        Storage s;
        s.items = LuaArg<std::vector<T>>::Read(L, i);
        return s;
    }
    static Storage& Get(Storage& s) { return s; }
};

// An out parameter (a non-const reference): it takes no argument position and starts as the
// all-zero value (a boxed value) or the kind's empty value; the binder pushes it after the result.
template <typename T>
constexpr bool TakesOut = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>> &&
                          !IsCallerList<std::decay_t<T>>::value;

template <typename T>
typename LuaArg<T>::Storage OutStart() {
    if constexpr (requires { LuaArg<T>::AllZero(); }) {
        return LuaArg<T>::AllZero();
    } else {
        return typename LuaArg<T>::Storage{};
    }
}

// Reads the parameter at `index`, or starts an out parameter without reading.
template <typename Arg>
typename LuaArg<std::decay_t<Arg>>::Storage ReadParameter(lua_State* L, int32_t index) {
    if constexpr (TakesOut<Arg>) {
        return OutStart<std::decay_t<Arg>>();
    } else {
        return LuaArg<std::decay_t<Arg>>::Read(L, index);
    }
}

// The argument offset of each parameter: a caller's buffer, a spent result and an out parameter take
// no position.
template <typename... Args>
constexpr std::array<int32_t, sizeof...(Args)> ArgumentOffsets() {
    constexpr bool takesNone[] = {
        (IsCallerBuffer<std::decay_t<Args>>::value || IsSpentResult<std::decay_t<Args>>::value || TakesOut<Args>)...,
        false};
    std::array<int32_t, sizeof...(Args)> offsets{};
    int32_t position = 0;
    for (size_t i = 0; i < sizeof...(Args); ++i) {
        offsets[i] = position;
        if (!takesNone[i]) ++position;
    }
    return offsets;
}

}  // namespace LuaGenerated
