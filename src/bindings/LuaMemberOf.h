#pragma once
// Wrappers of a member that a bound class takes from a base without a binding of its own (a class
// template shared by several kinds): the self test names the bound class, not the class that
// declares the member, so an object of a sibling kind is "nullobj call" and never cast to the
// wrong class.
//
//     {"get_from", &WrapGetOf<TweenAlpha, &TweenAlpha::from>},
//     {"SetStartToCurrentValue", &WrapOf<TweenAlpha, &TweenAlpha::SetStartToCurrentValue>},

#include "bindings/LuaBinder.h"

namespace LuaGenerated {
namespace detail {

template <typename C, auto Fn, typename Params = typename MemberTraits<decltype(Fn)>::Params>
struct MemberOf;
template <typename C, auto Fn, typename... Args>
struct MemberOf<C, Fn, std::tuple<Args...>> {
    using R = typename MemberTraits<decltype(Fn)>::Result;
    static_assert(std::is_base_of_v<typename MemberTraits<decltype(Fn)>::Class, C>, "the member must be C's");
    static R Call(System::Object* self, Passed<Args>... a) { return (static_cast<C*>(self)->*Fn)(a...); }
    static int Run(lua_State* L) { return RunReference<R, ArgKind<Args>...>(L, &Call, &C::StaticType); }
};

template <typename C, auto Field>
struct FieldOfClass {
    using V = typename FieldOf<decltype(Field)>::Value;
    static_assert(std::is_base_of_v<typename FieldOf<decltype(Field)>::Class, C>, "the field must be C's");
    static const V& Get(System::Object* self) { return static_cast<C*>(self)->*Field; }
    static void Set(System::Object* self, Passed<V> v) { static_cast<C*>(self)->*Field = v; }
};

}  // namespace detail

template <typename C, auto Fn>
int WrapOf(lua_State* L) {
    return detail::MemberOf<C, Fn>::Run(L);
}

template <typename C, auto Field>
int WrapGetOf(lua_State* L) {
    using Access = detail::FieldOfClass<C, Field>;
    return detail::RunReference<const typename Access::V&>(L, &Access::Get, &C::StaticType);
}

template <typename C, auto Field>
int WrapSetOf(lua_State* L) {
    using Access = detail::FieldOfClass<C, Field>;
    return detail::RunReference<void, typename Access::V>(L, &Access::Set, &C::StaticType);
}

}  // namespace LuaGenerated
