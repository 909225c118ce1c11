#pragma once
// VornicEngine::BehaviourPoolAllocator<T>: a standard allocator over the behaviour pool
// (BehaviourPool.h), for the small lists the frame reads object after object (an entity's region
// list): those made one after another lie close together.

#include <cstddef>
#include <new>

#include "engine/core/BehaviourPool.h"

namespace VornicEngine {

template <typename T>
struct BehaviourPoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool hands out blocks of the usual alignment");

    BehaviourPoolAllocator() = default;
    template <typename U>
    BehaviourPoolAllocator(const BehaviourPoolAllocator<U>&) noexcept {}

    // Blocks above the pool's largest class come from the allocator (BehaviourPool does that itself).
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(BehaviourPool::Take(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { BehaviourPool::Give(block, n * sizeof(T)); }
    template <typename U>
    bool operator==(const BehaviourPoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace VornicEngine
