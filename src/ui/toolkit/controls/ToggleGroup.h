#pragma once
// What the toolkit toggle and the extended toggle share about radio groups: the first enabled
// member of a group that is on, and switching the other members off. Switching one off may run
// callbacks that enable or disable toggles, so the sweep starts again whenever the list changes
// size; a toggle destroyed meanwhile has left the list (it leaves it when disabled).

#include <cstdint>

#include "engine/core/Object.h"
#include "ui/toolkit/core/BetterList.h"

namespace ToggleGroup {

// T has `group` and `stateFlag()`; a destroyed member (a script may list one) is passed over.
template <typename T>
T* FirstOn(const BetterList<T*>& list, int32_t group) {
    for (int32_t i = 0; i < list.size; ++i) {
        T* t = list.buffer[static_cast<size_t>(i)];
        if (VornicEngine::IsAlive(t) && t->group == group && t->stateFlag()) return t;
    }
    return nullptr;
}

// Calls switchOff on every other member of self's group.
template <typename T, typename F>
void SwitchOthersOff(const BetterList<T*>& list, const T* self, F&& switchOff) {
    for (int32_t i = 0, size = list.size; i < size;) {
        T* t = list.buffer[static_cast<size_t>(i)];
        if (t != nullptr && t != self && t->group == self->group) switchOff(*t);
        if (list.size != size) {
            size = list.size;
            i = 0;
        } else {
            ++i;
        }
    }
}

}  // namespace ToggleGroup
