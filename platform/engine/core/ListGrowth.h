#pragma once
// VornicEngine::RoomForOneMore: the growth of the engine's lists that hold an entry per object (the
// live objects, a scene's roots and a parent's children, behaviours and the ones the frame calls,
// routines, delayed calls). A short list doubles; past a few thousand entries it grows by an eighth,
// so its spare room stays within an eighth of what it holds (a doubling list may hold twice its
// entries, for good, as these keep their room). The price is more moves while a list grows: about
// eight per entry in all.

#include <algorithm>
#include <cstddef>

namespace VornicEngine {

template <typename List>
void RoomForOneMore(List& list) {
    const std::size_t size = list.size();
    if (size < list.capacity()) return;
    constexpr std::size_t kDoublingUpTo = 4096;
    list.reserve(size < kDoublingUpTo ? std::max<std::size_t>(16, 2 * size) : size + size / 8);
}

}  // namespace VornicEngine
