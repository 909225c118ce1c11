#pragma once
// The setter of an object-list field as the scripts' list setters work: the field gets a new empty
// list first, then elements 1 .. #t of the table are read one by one (through indexing, so
// metamethods apply) and appended; nil appends a null entry. An element of another class ends the
// call with the two-result error, and the elements appended before it stay. A value that is not a
// table sets the empty list.

#include <string>

#include "bindings/LuaBinder.h"
#include "system/Exception.h"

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
            list = List();
            // Only a table is measured: the length of another value (a string's bytes) lists nothing.
            const size_t n = LuaDLL::lua_istable(L, 2) ? LuaDLL::lua_objlen(L, 2) : 0;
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

// The class-wide form of the list setter, for a list the caller has already replaced with a new, empty
// one: entries 1 .. #t of the table at `index` (through indexing, so metamethods apply) are read as
// objects of class T and handed to `append` one by one. nil is a null entry, or, where the list can
// hold none (`allowNull` false), a failure naming the entry. A failure ends the call with the
// two-result error (the stub names the function) and the entries appended before it stay. A value
// that is not a table lists nothing.
template <typename T, typename Append>
void AppendListEntries(lua_State* L, int32_t index, bool allowNull, Append&& append) {
    const size_t n = LuaDLL::lua_istable(L, index) ? LuaDLL::lua_objlen(L, index) : 0;
    for (size_t k = 1; k <= n; ++k) {
        LuaDLL::lua_pushnumber(L, static_cast<double>(k));
        LuaDLL::lua_gettable(L, index);
        Ref<T> element = LuaArg<Ref<T>>::Read(L, -1);
        LuaDLL::lua_pop(L, 1);
        if (!element && !allowNull) {
            throw System::ArgumentException("entry " + std::to_string(k) + " is nil; the list holds no empty entries");
        }
        append(std::move(element));
    }
}

template <auto Field>
int WrapSetList(lua_State* L) {
    return detail::ListField<Field>::Set(L);
}

}  // namespace LuaGenerated
