#pragma once
// VornicEngine::TightBlocks: blocks of the behaviour pool (BehaviourPool.h) whose size is rounded up
// to 8 bytes rather than 16, aligned to 8 at least, for objects that need no more: a scene object's
// block (a GameObject and its transform, 168 bytes) would take 176 in the pool's 16-byte classes.
// They come from the pool's slabs like its other blocks, in classes of their own (the odd multiples
// of 8 bytes; a size that rounds up to a multiple of 16 is served as BehaviourPool::Take serves it),
// and a block goes back through Give with the size it was taken with. Past BehaviourPool::kLargest
// they come from the allocator.

#include <cstddef>

#include "engine/core/BehaviourPool.h"

namespace VornicEngine::TightBlocks {

void* Take(std::size_t size, BehaviourPool::Lane lane = 0);
void Give(void* block, std::size_t size) noexcept;

}  // namespace VornicEngine::TightBlocks
