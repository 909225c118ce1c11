#pragma once
// The setter of an object-list field as the scripts' list setters work: the field gets a new empty
// list first, then elements 1 .. #t of the table are read one by one (through indexing, so
// metamethods apply) and appended; nil appends a null entry. An element of another class ends the
// call with the two-result error, and the elements appended before it stay. A value that is not a
// table sets the empty list. The field is a data member (WrapSetList), reached through an accessor
// of the self (WrapSetListOf: List& (*)(C&)), or a class-wide list (WrapSetStaticList: List& (*)(),
// the table at argument 1).

#include <type_traits>
#include <utility>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

namespace detail {

// A standard container (push_back), or the toolkit's growable list (a public `buffer`, Add).
template <typename List>
struct ListElement {
    using Type = typename List::value_type;
};
template <typename List>
requires requires { typename decltype(List::buffer)::value_type; }
struct ListElement<List> {
    using Type = typename decltype(List::buffer)::value_type;
};
template <typename List>
struct ListTraits {
    using Element = typename ListElement<List>::Type;
    static void Append(List& list, Element e) {
        if constexpr (requires { list.push_back(std::move(e)); }) {
            list.push_back(std::move(e));
        } else {
            list.Add(std::move(e));
        }
    }
};

// Replaces `list` with a new list and appends the table's entries at `index`.
template <typename List>
void FillList(lua_State* L, int32_t index, List& list) {
    using Traits = ListTraits<List>;
    using Element = typename Traits::Element;
    list = List();
    // Only a table is measured: the length of another value (a string's bytes) lists nothing.
    const size_t n = LuaDLL::lua_istable(L, index) ? LuaDLL::lua_objlen(L, index) : 0;
    for (size_t k = 1; k <= n; ++k) {
        LuaDLL::lua_pushnumber(L, static_cast<double>(k));
        LuaDLL::lua_gettable(L, index);
        typename LuaArg<Element>::Storage element = LuaArg<Element>::Read(L, -1);
        LuaDLL::lua_pop(L, 1);
        Traits::Append(list, LuaArg<Element>::Get(element));
    }
}

template <typename C, typename List, List& (*Access)(C&)>
int SetListOf(lua_State* L) {
    try {
        // The self stays held, so a metamethod that drops the script's last handle cannot free the list.
        const Ref<System::Object> self = ReadReferenceSelf(L, C::StaticType());
        FillList(L, 2, Access(*static_cast<C*>(self.Get())));
        return 0;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

template <typename F>
struct AccessorOf;
template <typename C, typename List>
struct AccessorOf<List& (*)(C&)> {
    using Class = C;
    using Value = List;
};

template <auto Field>
struct FieldAccessor {
    using C = typename FieldOf<decltype(Field)>::Class;
    using List = typename FieldOf<decltype(Field)>::Value;
    static List& Get(C& self) { return self.*Field; }
};

}  // namespace detail

template <auto Field>
int WrapSetList(lua_State* L) {
    using A = detail::FieldAccessor<Field>;
    return detail::SetListOf<typename A::C, typename A::List, &A::Get>(L);
}

template <auto Access>
int WrapSetListOf(lua_State* L) {
    using A = detail::AccessorOf<decltype(Access)>;
    return detail::SetListOf<typename A::Class, typename A::Value, Access>(L);
}

template <auto Access>
int WrapSetStaticList(lua_State* L) {
    try {
        detail::FillList(L, 1, Access());
        return 0;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

}  // namespace LuaGenerated
