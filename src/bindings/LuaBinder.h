#pragma once
// The binder: turns a table of members into script-callable wrappers, stubs and the three
// registration steps. A binding class is then a short table (see system/LuaObject.cpp):
//
//     static const LuaClassBinding s_binding{
//         &Battery::StaticType, "Battery",
//         {
//             {"get_level", &Wrap<&Battery::level>},                   // reference-class instance member
//             {"Charge", &Wrap<&Battery::Charge>},                     // method
//             {"Charge_2", &Wrap<static_cast<void (Battery::*)(int)>(&Battery::Charge)>},  // further overload
//             {"Find", &WrapStatic<&Battery::Find>},                   // static member
//             {"Drain", &WrapSelf<&DrainBattery>},                     // instance member as a free function
//             {"Battery", &Construct<Battery>},                        // constructor
//             {"Battery2", &Construct<Battery, int32_t>},              // its further form: bare number
//             {"Reset", &Shim<&ResetBattery>},                         // hand-written, own result count
//         }};
//
// Conversion of arguments and results is chosen once, here, by the C++ parameter and result types
// (LuaArg<T>, LuaResult<T>). The self kind follows from the member: a member function of a class
// derived from System::Object reads a reference-class self ("nullobj call" when it is missing, of
// another class or a destroyed engine object); a member of a plain struct reads a value-class self
// (unboxed from argument 1, written back after the call). Error behaviours:
//   Wrap/WrapStatic/WrapValue  failures become the two-result error (sentinel, message)
//   Construct                  no handler: a failure ends the protected call with its full text
//   Shim<F>                    a hand-written function inside the two-result handler, its own count
//   ShimCount<F, N>            the same, returning a fixed count whatever it pushed
// Script errors (the VM's argument errors, "nullobj call") pass through every handler unchanged.

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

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

// Pass codes of the registration.
enum class LuaInitializeType : int32_t { LUA_REGISTER = 0, LUA_SET_MTLINK = 1, LUA_ADD_TYPE_NAME = 2 };

struct LuaFunctionEntry {
    std::string name;
    lua_CFunction func;
};

// The table of one binding class.
struct LuaClassBinding {
    const System::Type& (*type)();                   // the bound class's run-time type
    std::string dottedFullName;                      // its package key
    std::vector<LuaFunctionEntry> functions;         // in registration order
    std::vector<LuaFunctionEntry> metamethods = {};  // extra metamethods, registered before "__gc"
};

// The registration steps every binding class runs (Initialize dispatches on the pass code).
void Initialize(lua_State* L, int32_t pass, const LuaClassBinding& binding);
void Register(lua_State* L, const LuaClassBinding& binding);
void SetMtLink(lua_State* L, const LuaClassBinding& binding);

// Script names of further forms: "AddChild_2" as a rule, "FileStream2" (bare number) where a binding
// says so; accessors "get_x" / "set_x".
std::string OverloadName(const std::string& name, int32_t form);
std::string BareNumberName(const std::string& name, int32_t form);
inline std::string GetterName(const std::string& name) { return "get_" + name; }
inline std::string SetterName(const std::string& name) { return "set_" + name; }

namespace detail {

// Raises "nullobj call" with the VM's traceback (a script error: it does not return).
[[noreturn]] void RaiseNullObjCall(lua_State* L);

template <typename T>
constexpr bool IsOutParam = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

// Reads the arguments from `first` on, calls, pushes the return value and then every out parameter.
template <typename R, typename... Args, typename Call, size_t... I>
int CallAndPush(lua_State* L, [[maybe_unused]] int32_t first, Call&& call, std::index_sequence<I...>) {
    [[maybe_unused]] static constexpr auto kOffsets = ArgumentOffsets<Args...>();
    std::tuple<typename LuaArg<std::decay_t<Args>>::Storage...> storage{
        LuaArg<std::decay_t<Args>>::Read(L, first + kOffsets[I])...};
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
// A data member: getter and setter are chosen by the wrapper.
template <typename T, typename C>
struct FieldTraits {
    using Class = C;
    using Value = T;
};
template <typename F>
struct FieldOf;
template <typename T, typename C>
struct FieldOf<T C::*> : FieldTraits<T, C> {};

// The self of a reference-class member: an object of C (or derived) that is not a destroyed engine object.
template <typename C>
Ref<C> ReadReferenceSelf(lua_State* L) {
    Ref<System::Object> obj = LuaDLL::lua_isnoneornil(L, 1) ? nullptr : LuaInterface::Funcs::GetObj(L, 1);
    C* self = System::As<C>(obj.Get());
    if (self == nullptr || LuaInterface::LuaStatic::IsMissing(self)) RaiseNullObjCall(L);
    return Ref<C>(self);
}

// The self of a value-class member: the value boxed behind argument 1.
template <typename V>
System::Boxed<V>* ReadValueSelf(lua_State* L) {
    auto* boxed = System::As<System::Boxed<V>>(LuaInterface::LuaStatic::FindObj(L, 1));
    if (boxed == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
    return boxed;
}

template <auto Fn, typename Params, size_t... I>
int InvokeMember(lua_State* L, std::index_sequence<I...> seq) {
    using Traits = MemberTraits<decltype(Fn)>;
    using C = typename Traits::Class;
    using R = typename Traits::Result;
    if constexpr (std::is_base_of_v<System::Object, C>) {
        Ref<C> self = ReadReferenceSelf<C>(L);
        return CallAndPush<R, std::tuple_element_t<I, Params>...>(
            L, 2, [&](auto&&... a) -> decltype(auto) { return (self.Get()->*Fn)(std::forward<decltype(a)>(a)...); },
            seq);
    } else {
        System::Boxed<C>* boxed = ReadValueSelf<C>(L);
        C value = boxed->Value;
        const int pushed = CallAndPush<R, std::tuple_element_t<I, Params>...>(
            L, 2, [&](auto&&... a) -> decltype(auto) { return (value.*Fn)(std::forward<decltype(a)>(a)...); }, seq);
        LuaInterface::Funcs::ModifyValue(L, 1, System::Box(value));
        return pushed;
    }
}

template <auto Fn, typename Params, size_t... I>
int InvokeStatic(lua_State* L, std::index_sequence<I...> seq) {
    using R = typename MemberTraits<decltype(Fn)>::Result;
    return CallAndPush<R, std::tuple_element_t<I, Params>...>(
        L, 1, [](auto&&... a) -> decltype(auto) { return Fn(std::forward<decltype(a)>(a)...); }, seq);
}

// An instance member written as a free function whose first parameter is the self (C& or const C&).
template <auto Fn, typename Params, size_t... I>
int InvokeExtension(lua_State* L, std::index_sequence<I...> seq) {
    using R = typename MemberTraits<decltype(Fn)>::Result;
    using C = std::remove_cvref_t<std::tuple_element_t<0, Params>>;
    static_assert(std::is_base_of_v<System::Object, C>, "the self of an extension member is a reference class");
    Ref<C> self = ReadReferenceSelf<C>(L);
    return CallAndPush<R, std::tuple_element_t<I + 1, Params>...>(
        L, 2, [&](auto&&... a) -> decltype(auto) { return Fn(*self, std::forward<decltype(a)>(a)...); }, seq);
}

}  // namespace detail

// Wrapper of an instance member written as a free function taking the self first.
template <auto Fn>
int WrapSelf(lua_State* L) {
    using Params = typename detail::MemberTraits<decltype(Fn)>::Params;
    try {
        return detail::InvokeExtension<Fn, Params>(L, std::make_index_sequence<std::tuple_size_v<Params> - 1>{});
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// Wrapper of an instance member function (reference or value class by the member's class).
template <auto Fn>
int Wrap(lua_State* L) {
    using Params = typename detail::MemberTraits<decltype(Fn)>::Params;
    try {
        return detail::InvokeMember<Fn, Params>(L, std::make_index_sequence<std::tuple_size_v<Params>>{});
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// Wrapper of a static member (or free function standing for one).
template <auto Fn>
int WrapStatic(lua_State* L) {
    using Params = typename detail::MemberTraits<decltype(Fn)>::Params;
    try {
        return detail::InvokeStatic<Fn, Params>(L, std::make_index_sequence<std::tuple_size_v<Params>>{});
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// Getter and setter of a data member.
template <auto Field>
int WrapGet(lua_State* L) {
    using Traits = detail::FieldOf<decltype(Field)>;
    using C = typename Traits::Class;
    try {
        if constexpr (std::is_base_of_v<System::Object, C>) {
            Ref<C> self = detail::ReadReferenceSelf<C>(L);
            LuaResult<std::decay_t<typename Traits::Value>>::Push(L, self.Get()->*Field);
        } else {
            LuaResult<std::decay_t<typename Traits::Value>>::Push(L, detail::ReadValueSelf<C>(L)->Value.*Field);
        }
        return 1;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

template <auto Field>
int WrapSet(lua_State* L) {
    using Traits = detail::FieldOf<decltype(Field)>;
    using C = typename Traits::Class;
    using V = std::decay_t<typename Traits::Value>;
    try {
        if constexpr (std::is_base_of_v<System::Object, C>) {
            Ref<C> self = detail::ReadReferenceSelf<C>(L);
            auto storage = LuaArg<V>::Read(L, 2);
            self.Get()->*Field = LuaArg<V>::Get(storage);
        } else {
            C value = detail::ReadValueSelf<C>(L)->Value;
            auto storage = LuaArg<V>::Read(L, 2);
            value.*Field = LuaArg<V>::Get(storage);
            LuaInterface::Funcs::ModifyValue(L, 1, System::Box(value));
        }
        return 0;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

namespace detail {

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

}  // namespace detail

// Constructor of a reference class: no failure handler of its own, so a failure reaches the
// protected-call guard and ends the call in progress with the failure's full text.
template <typename C, typename... Args>
int Construct(lua_State* L) {
    return LuaInterface::LuaErrorTransport::Guarded<&detail::ConstructRaw<C, Args...>>(L);
}

// The extra_ shim of a hand-written function: runs it inside the generated failure handler and
// returns its own result count.
template <lua_CFunction F>
int Shim(lua_State* L) {
    try {
        return F(L);
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// The same, returning a count fixed for that function whatever it pushed.
template <lua_CFunction F, int N>
int ShimCount(lua_State* L) {
    try {
        F(L);
        return N;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

}  // namespace LuaGenerated
