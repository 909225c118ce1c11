#pragma once
// The setter of a list field as the scripts' list setters work: the field gets a new empty list
// first, then elements 1 .. #t of the table are read one by one (through indexing, so metamethods
// apply) and appended; nil appends a null entry (a text list: no text). An element of another class
// ends the call with the two-result error, and the elements appended before it stay. A value that
// is not a table sets the empty list. The field is a data member (WrapSetList), reached through an
// accessor of the self (WrapSetListOf: List& (*)(C&)), a class-wide list of plain pointers (the
// toolkit's BetterList, WrapSetStaticList), or one reached through an accessor
// (WrapSetStaticListOf: List& (*)()); the class-wide forms read the table at argument 1.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bindings/LuaBinder.h"
#include "engine/core/Object.h"
#include "system/Exception.h"

namespace LuaGenerated {

namespace detail {

// Appends elements 1 .. #t of the table at `index` through `append`, reading each as `Element`
// (kept alive while it is appended).
template <typename Element, typename Append>
void AppendTableEntries(lua_State* L, int32_t index, Append&& append) {
    const size_t n = LuaDLL::lua_istable(L, index) ? LuaDLL::lua_objlen(L, index) : 0;
    CheckListLength(n);
    for (size_t k = 1; k <= n; ++k) {
        LuaDLL::lua_pushnumber(L, static_cast<double>(k));
        LuaDLL::lua_gettable(L, index);
        typename LuaArg<Element>::Storage element = LuaArg<Element>::Read(L, -1);
        LuaDLL::lua_pop(L, 1);
        append(LuaArg<Element>::Get(element));
    }
}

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

// Replaces `list` with a new, empty list (one not copied with its component is emptied in place)
// and appends the table's entries at `index`.
template <typename List>
void FillList(lua_State* L, int32_t index, List& list) {
    using Traits = ListTraits<List>;
    // A table whose length is beyond what a call takes leaves the old list.
    CheckListLength(LuaDLL::lua_istable(L, index) ? LuaDLL::lua_objlen(L, index) : 0);
    if constexpr (std::is_move_assignable_v<List>) {
        list = List();
    } else {
        list.clear();
    }
    // Only a table is measured: the length of another value (a string's bytes) lists nothing.
    AppendTableEntries<typename Traits::Element>(
        L, index, [&list](typename Traits::Element e) { Traits::Append(list, std::move(e)); });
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
struct ListField {
    using C = typename FieldOf<decltype(Field)>::Class;
    using List = typename FieldOf<decltype(Field)>::Value;
    using Element = typename ListTraits<List>::Element;

    // The list as its plain vector (the getter pushes a new table of it).
    static const std::vector<Element>& Read(C& self) { return self.*Field; }
    static List& Get(C& self) { return self.*Field; }
};

// A class-wide BetterList<T*>: the new list is stored before the entries are read; each entry is
// held while it is read, and the list keeps the plain pointer as the toolkit does. The list is
// reached through its accessor (BetterList<T*>& (*)()), since the toolkit's class-wide lists are
// references to lists that are never destroyed.
template <auto Access>
struct StaticListField {
    using Element = std::remove_pointer_t<std::remove_reference_t<decltype(Access().buffer[0])>>;

    static int Set(lua_State* L) {
        try {
            Access() = {};
            AppendTableEntries<Ref<Element>>(L, 1, [](const Ref<Element>& e) { Access().Add(e.Get()); });
            return 0;
        } catch (const std::exception& e) {
            return LuaDLL::wlua_error(L, e, nullptr);
        }
    }
    // A new table of the entries 0 .. size - 1; a null or destroyed entry leaves a hole.
    static std::vector<Element*> Get() {
        const auto& list = Access();
        std::vector<Element*> out;
        for (int32_t i = 0; i < list.size; ++i) out.push_back(list.buffer[static_cast<size_t>(i)]);
        return out;
    }
};

// A list field kept out of copies (VornicEngine::NotCopied): its list, pushed as a new table.
template <auto Field>
struct HeldListField {
    using C = typename FieldOf<decltype(Field)>::Class;
    using List = std::remove_cvref_t<decltype((std::declval<C&>().*Field).get())>;
    static const List& Get(System::Object* self) { return (static_cast<C*>(self)->*Field).get(); }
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
    size_t k = 0;
    detail::AppendTableEntries<Ref<T>>(L, index, [&](Ref<T> element) {
        ++k;
        if (!element && !allowNull) {
            throw System::ArgumentException("entry " + std::to_string(k) + " is nil; the list holds no empty entries");
        }
        append(std::move(element));
    });
}

template <auto Field>
int WrapSetList(lua_State* L) {
    using A = detail::ListField<Field>;
    return detail::SetListOf<typename A::C, typename A::List, &A::Get>(L);
}

template <auto Access>
int WrapSetListOf(lua_State* L) {
    using A = detail::AccessorOf<decltype(Access)>;
    return detail::SetListOf<typename A::Class, typename A::Value, Access>(L);
}

// The getter of a list field: a new table, a null or destroyed entry leaving a hole. A list kept out
// of copies is read through its holder.
template <auto Field>
int WrapGetList(lua_State* L) {
    using C = typename detail::FieldOf<decltype(Field)>::Class;
    if constexpr (requires(C & c) { (c.*Field).get(); }) {
        using Access = detail::HeldListField<Field>;
        return detail::RunReference<const typename Access::List&>(L, &Access::Get, &Access::C::StaticType);
    } else {
        return WrapSelf<&detail::ListField<Field>::Read>(L);
    }
}

template <auto Access>
int WrapSetStaticList(lua_State* L) {
    return detail::StaticListField<Access>::Set(L);
}

// The class-wide list reached through an accessor.
template <auto Access>
int WrapSetStaticListOf(lua_State* L) {
    try {
        detail::FillList(L, 1, Access());
        return 0;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

template <auto Access>
int WrapGetStaticList(lua_State* L) {
    return WrapStatic<&detail::StaticListField<Access>::Get>(L);
}

// The class-wide "current" control as the scripts read and write it: a destroyed one reads as none.
template <auto* Field>
std::remove_pointer_t<decltype(Field)> CurrentOf() {
    return VornicEngine::IsAlive(*Field) ? *Field : nullptr;
}
template <auto* Field>
void SetCurrentOf(std::remove_pointer_t<decltype(Field)> value) {
    *Field = value;
}

}  // namespace LuaGenerated
