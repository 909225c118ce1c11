#pragma once
// The binder: turns a table of members into script-callable wrappers, stubs and the three
// registration steps. A binding class is one constant table whose script names stand as literals,
// so a search for a script name finds its line (model: system/LuaType.cpp):
//
//     namespace {
//     // Hand-written entries sit above the table, each with one line on why the binder cannot do it.
//     int ResetBattery(lua_State* L) { ... }
//     }  // namespace
//
//     constexpr LuaFunctionEntry kFunctions[] = {
//         {"get_level", &Wrap<&Battery::level>},                         // accessors first
//         {"set_level", &Wrap<&Battery::Setlevel>},
//         {"Charge", &Wrap<Pick<void()>(&Battery::Charge)>},             // methods
//         {"Charge_2", &Wrap<Pick<void(int32_t)>(&Battery::Charge)>},    // further forms, picked by signature
//         {"Find", &WrapStatic<&Battery::Find>},                         // static member
//         {"Drain", &WrapSelf<&DrainBattery>},                           // instance member as a free function
//         {"Battery", &Construct<Battery>},                              // constructors
//         {"Battery2", &Construct<Battery, int32_t>},
//         {"Reset", &Shim<&ResetBattery>},                               // hand-written entries last
//     };
//     const LuaClassBinding& LuaBattery::Binding() {
//         static const LuaClassBinding s_binding{&Battery::StaticType, "Battery", kFunctions};
//         return s_binding;
//     }
//
// Conversion of arguments and results is chosen once, here, by the C++ parameter and result types
// (LuaArg<T>, LuaResult<T>). The self kind follows from the member: a member function of a class
// derived from System::Object reads a reference-class self ("nullobj call" when it is nil, of
// another class or a destroyed engine object; a call with no argument at all as the class's binding
// says, NoArgumentCall); a member of a plain struct reads a value-class self (unboxed from argument
// 1, written back after the call; nil fails the cast). A value-class call with no argument at all,
// and a self the bridge's lookup cannot convert, is the lookup's argument error ("GetObj: has wrong
// value type: no value"). Error behaviours:
//   Wrap/WrapSelf/WrapStatic/WrapGet/WrapSet  failures become the two-result error (sentinel, message)
//   Construct                                 no handler: a failure ends the protected call with its full text
//   Shim<F>                                   a hand-written function inside the two-result handler, its own count
//   ShimCount<F, N>                           the same, returning a fixed count whatever it pushed
// Script errors (the VM's argument errors, "nullobj call") pass through every handler unchanged.
//
// Size: the conversion, the self check and the failure handler live in one shared thunk per signature
// (result and argument kinds; reference-class selves are one kind whatever the class). What each entry
// adds is a trampoline that calls its member and a wrapper of a few instructions handing both to the thunk.

#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "bindings/LuaArg.h"
#include "bindings/LuaResult.h"
#include "bridge/Funcs.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaErrorTransport.h"
#include "bridge/LuaStatic.h"
#include "system/Type.h"

namespace LuaGenerated {

using LuaInterface::lua_CFunction;
using LuaInterface::lua_State;
using LuaInterface::LuaDLL;

// Pass codes of the registration. LUA_ATTACH_BINDING needs no VM: it attaches each table to its class's
// type record, once, before main runs.
enum class LuaInitializeType : int32_t {
    LUA_REGISTER = 0,
    LUA_SET_MTLINK = 1,
    LUA_ADD_TYPE_NAME = 2,
    LUA_ATTACH_BINDING = 3
};

// What an instance function of a class raises when it is called with no argument at all: "nullobj
// call" (the self test's error, as for nil), or the bridge lookup's argument error for the absent
// value ("GetObj: has wrong value type: no value"), as the rendering, renderer, physics, animation and
// audio classes and the UI's event, input, control and tween classes do.
enum class NoArgumentCall : uint8_t { NullObjCall, LookupArgumentError };

// One script function: its name as the scripts spell it, and its wrapper.
struct LuaFunctionEntry {
    const char* name;
    lua_CFunction func;
};

}  // namespace LuaGenerated

// The table of one binding class: the record its System::Type carries (declared opaque there).
struct System::ScriptBinding {
    const System::Type& (*type)();                                     // the bound class's run-time type
    std::string dottedFullName;                                        // its package key
    std::span<const LuaGenerated::LuaFunctionEntry> functions;         // in registration order
    std::span<const LuaGenerated::LuaFunctionEntry> metamethods = {};  // extra metamethods, registered before "__gc"
    // A reference-class self missing altogether (the wrappers' self test; value classes always give
    // the lookup's error).
    LuaGenerated::NoArgumentCall noArgumentCall = LuaGenerated::NoArgumentCall::NullObjCall;
};

namespace LuaGenerated {

using LuaClassBinding = System::ScriptBinding;

// The registration steps every binding class runs (Initialize dispatches on the pass code).
void Initialize(lua_State* L, int32_t pass, const LuaClassBinding& binding);
void Register(lua_State* L, const LuaClassBinding& binding);
void SetMtLink(lua_State* L, const LuaClassBinding& binding);

// Picks one overload by its signature: Pick<void(float, float, float)>(&Transform::Rotate),
// Pick<bool(const Object*) const>(&Object::Equals), Pick<int32_t(int32_t)>(&FreeFunction).
template <typename Sig, typename C>
constexpr Sig C::*Pick(Sig C::*member) {
    return member;
}
template <typename Sig>
constexpr Sig* Pick(Sig* function) {
    return function;
}

namespace detail {

// Raises "nullobj call" with the VM's traceback (a script error: it does not return).
[[noreturn]] void RaiseNullObjCall(lua_State* L);

// The self of a reference-class member: an object of `type` (or derived) that is not a destroyed engine object.
Ref<System::Object> ReadReferenceSelf(lua_State* L, const System::Type& type);

// The self of a value-class member: a copy of the value boxed behind argument 1. An absent self, a
// table or a function is the lookup's argument error; nil or another object fails the cast.
template <typename V>
V ReadValueSelf(lua_State* L) {
    Ref<System::Object> held;
    System::Object* found = LookUpValue(L, 1, held);
    auto* boxed = System::As<System::Boxed<V>>(found);
    if (boxed == nullptr) ThrowInvalidCast();
    return boxed->Value;
}

template <typename T>
constexpr bool IsOutParam = TakesOut<T>;

// The kind a parameter is read as: its plain type, or the reference itself for an out parameter, so
// `const std::string&` and `std::string` share their thunk.
template <typename T>
using ArgKind = std::conditional_t<IsOutParam<T>, T, std::decay_t<T>>;

// What the thunk hands the member for a parameter: the reader's value (a reference into its storage).
template <typename T>
using Passed = decltype(LuaArg<std::decay_t<T>>::Get(std::declval<typename LuaArg<std::decay_t<T>>::Storage&>()));

// Reads the arguments from `first` on, calls, pushes the return value and then every out parameter.
template <typename R, typename... Args, typename Call, size_t... I>
int CallAndPush(lua_State* L, [[maybe_unused]] int32_t first, const Call& call, std::index_sequence<I...>) {
    [[maybe_unused]] static constexpr auto kOffsets = ArgumentOffsets<Args...>();
    std::tuple<typename LuaArg<std::decay_t<Args>>::Storage...> storage{ReadParameter<Args>(L, first + kOffsets[I])...};
    int pushed = 0;
    if constexpr (std::is_void_v<R>) {
        call(LuaArg<std::decay_t<Args>>::Get(std::get<I>(storage))...);
    } else {
        LuaResult<std::decay_t<R>>::Push(L, call(LuaArg<std::decay_t<Args>>::Get(std::get<I>(storage))...));
        pushed = 1;
    }
    (
        [&] {
            if constexpr (IsOutParam<Args>) {
                LuaResult<std::decay_t<Args>>::Push(L, LuaArg<std::decay_t<Args>>::Get(std::get<I>(storage)));
                ++pushed;
            }
        }(),
        ...);
    return pushed;
}

// The shared thunks, one per signature. Each reads the self (if any) and the arguments, calls the
// entry's trampoline and pushes the results, inside the two-result failure handler.
template <typename R, typename... Args>
using ReferenceTarget = R (*)(System::Object*, Passed<Args>...);
template <typename R, typename... Args>
using StaticTarget = R (*)(Passed<Args>...);
template <typename C, typename R, typename... Args>
using ValueTarget = R (*)(C&, Passed<Args>...);

template <typename R, typename... Args>
[[gnu::noinline]] int RunReference(lua_State* L, ReferenceTarget<R, Args...> target, const System::Type& (*type)()) {
    try {
        const Ref<System::Object> self = ReadReferenceSelf(L, type());
        return CallAndPush<R, Args...>(
            L, 2, [&](Passed<Args>... a) -> R { return target(self.Get(), a...); }, std::index_sequence_for<Args...>{});
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

template <typename R, typename... Args>
[[gnu::noinline]] int RunStatic(lua_State* L, StaticTarget<R, Args...> target) {
    try {
        return CallAndPush<R, Args...>(
            L, 1, [&](Passed<Args>... a) -> R { return target(a...); }, std::index_sequence_for<Args...>{});
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// A value-class self is a copy of the boxed value; `WriteBack` puts the copy back after the call.
template <typename C, bool WriteBack, typename R, typename... Args>
[[gnu::noinline]] int RunValue(lua_State* L, ValueTarget<C, R, Args...> target) {
    try {
        C value = ReadValueSelf<C>(L);
        const int pushed = CallAndPush<R, Args...>(
            L, 2, [&](Passed<Args>... a) -> R { return target(value, a...); }, std::index_sequence_for<Args...>{});
        if constexpr (WriteBack) LuaInterface::Funcs::ModifyValue(L, 1, System::Box(value));
        return pushed;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

template <typename F>
struct MemberTraits;
template <typename R, typename C, typename... Args>
struct MemberTraits<R (C::*)(Args...)> {
    using Class = C;
    using Result = R;
    using Params = std::tuple<Args...>;
};
template <typename R, typename C, typename... Args>
struct MemberTraits<R (C::*)(Args...) const> : MemberTraits<R (C::*)(Args...)> {};
template <typename R, typename... Args>
struct MemberTraits<R (*)(Args...)> {
    using Result = R;
    using Params = std::tuple<Args...>;
};

template <typename C>
constexpr bool IsReferenceClass = std::is_base_of_v<System::Object, C>;

// The per-entry part: a trampoline that calls the member with what the thunk read, and the hand-off.
template <auto Fn, typename Params = typename MemberTraits<decltype(Fn)>::Params>
struct Member;
template <auto Fn, typename... Args>
struct Member<Fn, std::tuple<Args...>> {
    using C = typename MemberTraits<decltype(Fn)>::Class;
    using R = typename MemberTraits<decltype(Fn)>::Result;
    static R OnReference(System::Object* self, Passed<Args>... a) { return (static_cast<C*>(self)->*Fn)(a...); }
    static R OnValue(C& self, Passed<Args>... a) { return (self.*Fn)(a...); }
    static int Run(lua_State* L) {
        if constexpr (IsReferenceClass<C>) {
            return RunReference<R, ArgKind<Args>...>(L, &OnReference, &C::StaticType);
        } else {
            return RunValue<C, true, R, ArgKind<Args>...>(L, &OnValue);
        }
    }
};

// A value-class property read: the copy is not written back (an instance method's is).
template <auto Fn, typename Params = typename MemberTraits<decltype(Fn)>::Params>
struct ValueRead;
template <auto Fn, typename... Args>
struct ValueRead<Fn, std::tuple<Args...>> {
    using C = typename MemberTraits<decltype(Fn)>::Class;
    using R = typename MemberTraits<decltype(Fn)>::Result;
    static_assert(!IsReferenceClass<C>, "a reference-class property read is a plain Wrap");
    static R OnValue(C& self, Passed<Args>... a) { return (self.*Fn)(a...); }
    static int Run(lua_State* L) { return RunValue<C, false, R, ArgKind<Args>...>(L, &OnValue); }
};

template <auto Fn, typename Params = typename MemberTraits<decltype(Fn)>::Params>
struct Static;
template <auto Fn, typename... Args>
struct Static<Fn, std::tuple<Args...>> {
    using R = typename MemberTraits<decltype(Fn)>::Result;
    static R Call(Passed<Args>... a) { return Fn(a...); }
    static int Run(lua_State* L) { return RunStatic<R, ArgKind<Args>...>(L, &Call); }
};

// An instance member written as a free function whose first parameter is the self (C& or const C&):
// a reference-class self, or a value-class self written back after the call as a method's is.
template <auto Fn, typename Params = typename MemberTraits<decltype(Fn)>::Params>
struct Extension;
template <auto Fn, typename Self, typename... Args>
struct Extension<Fn, std::tuple<Self, Args...>> {
    using C = std::remove_cvref_t<Self>;
    using R = typename MemberTraits<decltype(Fn)>::Result;
    static R Call(System::Object* self, Passed<Args>... a) { return Fn(*static_cast<C*>(self), a...); }
    static R CallValue(C& self, Passed<Args>... a) { return Fn(self, a...); }
    static int Run(lua_State* L) {
        if constexpr (IsReferenceClass<C>) {
            return RunReference<R, ArgKind<Args>...>(L, &Call, &C::StaticType);
        } else {
            return RunValue<C, true, R, ArgKind<Args>...>(L, &CallValue);
        }
    }
};

template <typename F>
struct FieldOf;
template <typename T, typename C>
struct FieldOf<T C::*> {
    using Class = C;
    using Value = T;
};

template <auto Field>
struct FieldAccess {
    using C = typename FieldOf<decltype(Field)>::Class;
    using V = typename FieldOf<decltype(Field)>::Value;
    static const V& GetReference(System::Object* self) { return static_cast<C*>(self)->*Field; }
    static void SetReference(System::Object* self, Passed<V> v) { static_cast<C*>(self)->*Field = v; }
    static const V& GetValue(C& self) { return self.*Field; }
    static void SetValue(C& self, Passed<V> v) { self.*Field = v; }
    static int Get(lua_State* L) {
        if constexpr (IsReferenceClass<C>) {
            return RunReference<const V&>(L, &GetReference, &C::StaticType);
        } else {
            return RunValue<C, false, const V&>(L, &GetValue);
        }
    }
    static int Set(lua_State* L) {
        if constexpr (IsReferenceClass<C>) {
            return RunReference<void, V>(L, &SetReference, &C::StaticType);
        } else {
            return RunValue<C, true, void, V>(L, &SetValue);
        }
    }
};

int RunShim(lua_State* L, lua_CFunction f);
int RunShimCount(lua_State* L, lua_CFunction f, int count);

template <typename C, typename... Args, size_t... I>
int ConstructBody(lua_State* L, std::index_sequence<I...>) {
    std::tuple<typename LuaArg<Args>::Storage...> storage{LuaArg<Args>::Read(L, 1 + static_cast<int32_t>(I))...};
    Ref<System::Object> obj = MakeRef<C>(LuaArg<Args>::Get(std::get<I>(storage))...);
    return LuaInterface::LuaStatic::AddGameObject2Lua(L, obj.Get());
}

template <typename C, typename... Args>
int ConstructRaw(lua_State* L) {
    return ConstructBody<C, Args...>(L, std::index_sequence_for<Args...>{});
}

template <typename V, typename... Args, size_t... I>
int ConstructValueBody(lua_State* L, std::index_sequence<I...>) {
    std::tuple<typename LuaArg<Args>::Storage...> storage{LuaArg<Args>::Read(L, 1 + static_cast<int32_t>(I))...};
    LuaResult<V>::Push(L, V(LuaArg<Args>::Get(std::get<I>(storage))...));
    return 1;
}

template <typename V, typename... Args>
int ConstructValueRaw(lua_State* L) {
    return ConstructValueBody<V, Args...>(L, std::index_sequence_for<Args...>{});
}

}  // namespace detail

// Wrapper of an instance member function (reference or value class by the member's class).
template <auto Fn>
int Wrap(lua_State* L) {
    return detail::Member<Fn>::Run(L);
}

// Wrapper of a value-class property read (a member function): no write-back after the call.
template <auto Fn>
int WrapRead(lua_State* L) {
    return detail::ValueRead<Fn>::Run(L);
}

// Wrapper of an instance member written as a free function taking the self first.
template <auto Fn>
int WrapSelf(lua_State* L) {
    return detail::Extension<Fn>::Run(L);
}

// Wrapper of a static member (or free function standing for one).
template <auto Fn>
int WrapStatic(lua_State* L) {
    return detail::Static<Fn>::Run(L);
}

// Getter and setter of a data member.
template <auto Field>
int WrapGet(lua_State* L) {
    return detail::FieldAccess<Field>::Get(L);
}
template <auto Field>
int WrapSet(lua_State* L) {
    return detail::FieldAccess<Field>::Set(L);
}

// Constructor of a reference class: no failure handler of its own, so a failure reaches the
// protected-call guard and ends the call in progress with the failure's full text.
template <typename C, typename... Args>
int Construct(lua_State* L) {
    return LuaInterface::LuaErrorTransport::Guarded<&detail::ConstructRaw<C, Args...>>(L);
}

// Constructor of a value class: a new boxed value (a new userdata), under the same guard as Construct.
template <typename V, typename... Args>
int ConstructValue(lua_State* L) {
    return LuaInterface::LuaErrorTransport::Guarded<&detail::ConstructValueRaw<V, Args...>>(L);
}

// The extra_ shim of a hand-written function: runs it inside the generated failure handler and
// returns its own result count.
template <lua_CFunction F>
int Shim(lua_State* L) {
    return detail::RunShim(L, F);
}

// The same, returning a count fixed for that function whatever it pushed.
template <lua_CFunction F, int N>
int ShimCount(lua_State* L) {
    return detail::RunShimCount(L, F, N);
}

}  // namespace LuaGenerated
