#pragma once
// The accessors of a class-wide "current" field (the trigger or mover whose finish is being
// reported): a destroyed one reads as none, and a script may overwrite it.

#include <type_traits>

#include "engine/Object.h"

namespace LuaGenerated {

template <auto* Field>
auto* CurrentOf() {
    auto* current = *Field;
    return VornicEngine::IsAlive(current) ? current : nullptr;
}

template <auto* Field>
void SetCurrentOf(std::remove_reference_t<decltype(*Field)> value) {
    *Field = value;
}

}  // namespace LuaGenerated
