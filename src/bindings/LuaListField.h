#pragma once
// The setter of an object-list field as the scripts' list setters work: the field gets a new empty
// list first, then elements 1 .. #t of the table are read one by one (through indexing, so
// metamethods apply) and appended; nil appends a null entry. An element of another class ends the
// call with the two-result error, and the elements appended before it stay. A value that is not a
// table sets the empty list.

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

namespace detail {

template <auto Field>
struct ListField {
    using C = typename FieldOf<decltype(Field)>::Class;
    using List = typename FieldOf<decltype(Field)>::Value;
    using Element = typename List::value_type;

    static int Set(lua_State* L) {
        try {
            // The self stays held, so a metamethod that drops the script's last handle cannot free the list.
            const Ref<System::Object> self = ReadReferenceSelf(L, C::StaticType());
            List& list = static_cast<C*>(self.Get())->*Field;
            // Only a table is measured: the length of another value (a string's bytes) lists nothing.
            const size_t n = LuaDLL::lua_istable(L, 2) ? LuaDLL::lua_objlen(L, 2) : 0;
            CheckListLength(n);
            list = List();
            for (size_t k = 1; k <= n; ++k) {
                LuaDLL::lua_pushnumber(L, static_cast<double>(k));
                LuaDLL::lua_gettable(L, 2);
                Element element = LuaArg<Element>::Read(L, -1);
                LuaDLL::lua_pop(L, 1);
                list.push_back(std::move(element));
            }
            return 0;
        } catch (const std::exception& e) {
            return LuaDLL::wlua_error(L, e, nullptr);
        }
    }
};

}  // namespace detail

template <auto Field>
int WrapSetList(lua_State* L) {
    return detail::ListField<Field>::Set(L);
}

}  // namespace LuaGenerated
