#pragma once
// VornicEngine::MadeInBehaviourPool: a base for classes outside the engine whose objects the frame
// visits one after another (an entity's behaviours, its region list). Its operators new and delete
// take and give blocks of the behaviour pool (BehaviourPool.h), so objects made one after another lie
// close together; over-aligned kinds come from the allocator.

#include <cstddef>
#include <new>

#include "engine/core/BehaviourPool.h"

namespace VornicEngine {

struct MadeInBehaviourPool {
    static void* operator new(std::size_t size) { return BehaviourPool::Take(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BehaviourPool::Give(memory, size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(memory, alignment);
    }
};

}  // namespace VornicEngine
