#include "engine/BehaviourPool.h"

#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GC_BEHAVIOUR_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define GC_BEHAVIOUR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define GC_BEHAVIOUR_POISON(p, n) ((void)(p), (void)(n))
#define GC_BEHAVIOUR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace VornicEngine {
namespace {

constexpr std::size_t kGrain = 16;  // the allocator's alignment: every block keeps it
constexpr std::size_t kClasses = BehaviourPool::kLargest / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* slabAt = nullptr;  // the unused rest of the newest slab
    char* slabEnd = nullptr;
};

struct Pool {
    std::mutex lock;
    SizeClass classes[kClasses];
    // Every slab, by its start: they are kept for the life of the process, and the pool must say where
    // they are (a leak check sees blocks in use and in the free lists only by where they point).
    std::vector<void*> slabs;
    BehaviourPool::Totals handedOut;
    BehaviourPool::Totals reserved;
};

// Made once and never destroyed: behaviours released during the process's exit still find it.
Pool& ThePool() {
    static Pool* const s_pool = new Pool();
    return *s_pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* BehaviourPool::Take(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    const std::size_t blockBytes = (index + 1) * kGrain;
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    SizeClass& c = pool.classes[index];
    void* block;
    if (c.free != nullptr) {
        FreeBlock* first = c.free;
        GC_BEHAVIOUR_UNPOISON(first, blockBytes);
        c.free = first->next;
        block = first;
    } else {
        if (c.slabAt == nullptr || static_cast<std::size_t>(c.slabEnd - c.slabAt) < blockBytes) {
            // Slabs are kept for the life of the process: their blocks go round through the free list.
            pool.slabs.reserve(pool.slabs.size() + 1);  // before the slab, so a failure loses nothing
            c.slabAt = static_cast<char*>(::operator new(kSlabBytes));
            pool.slabs.push_back(c.slabAt);
            c.slabEnd = c.slabAt + kSlabBytes;
            GC_BEHAVIOUR_POISON(c.slabAt, kSlabBytes);
            ++pool.reserved.blocks;
            pool.reserved.bytes += kSlabBytes;
        }
        block = c.slabAt;
        c.slabAt += blockBytes;
        GC_BEHAVIOUR_UNPOISON(block, blockBytes);
    }
    ++pool.handedOut.blocks;
    pool.handedOut.bytes += blockBytes;
    return block;
}

void BehaviourPool::Give(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = ClassOf(size);
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    SizeClass& c = pool.classes[index];
    c.free = new (block) FreeBlock{c.free};
    GC_BEHAVIOUR_POISON(block, (index + 1) * kGrain);
}

BehaviourPool::Totals BehaviourPool::HandedOut() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    return pool.handedOut;
}

BehaviourPool::Totals BehaviourPool::Reserved() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    return pool.reserved;
}

}  // namespace VornicEngine
