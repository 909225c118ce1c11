#pragma once
// VornicEngine::BehaviourPool: the memory of behaviours (MonoBehaviour and its kinds), of running
// routines (each Coroutine and its frames) and of the objects' extra records. They are made one after
// another in slabs of their size class, so the frame's passes, which visit every behaviour and every
// routine in the order they were added, read them close together instead of scattered between their
// objects' blocks. A block given back is kept for the next one of its class. Larger ones (above
// kLargest bytes) come from the allocator. Under AddressSanitizer a free block is poisoned, so a
// use after release is still reported. Any thread may take and give blocks: each thread keeps its
// own free blocks of each class and trades them with the shared pool in batches under its lock, so
// the frame's thread takes and gives without the lock (a block given back on another thread than the
// one it was taken on serves that thread next).

#include <cstddef>
#include <cstdint>

namespace VornicEngine {

class BehaviourPool {
public:
    static constexpr std::size_t kLargest = 256;

    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;

    // What the pool has handed out since the start (blocks and their bytes, by size class), and
    // what it has taken from the allocator for its slabs: a count of memory per object reads the
    // first and leaves out the second. The first counts every thread's hand-outs up to the call.
    struct Totals {
        uint64_t blocks = 0;
        uint64_t bytes = 0;
    };
    static Totals HandedOut();
    static Totals Reserved();
};

}  // namespace VornicEngine
