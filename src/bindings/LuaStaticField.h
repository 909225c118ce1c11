#pragma once
// Getter and setter of a static data member (a class-wide setting), as free functions the binder
// wraps like any static member: {"get_fontSize", &WrapStatic<&GetStatic<&FeskText::fontSize>>}.
// The value crosses by the member's own type, so its conversion is the binder's usual one.

#include <type_traits>
#include <utility>

namespace LuaGenerated {

template <auto* Var>
std::remove_cvref_t<decltype(*Var)> GetStatic() {
    return *Var;
}

template <auto* Var>
void SetStatic(std::remove_cvref_t<decltype(*Var)> value) {
    *Var = std::move(value);
}

}  // namespace LuaGenerated
