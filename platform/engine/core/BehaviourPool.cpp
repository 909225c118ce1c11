#include "engine/core/BehaviourPool.h"
#include "engine/core/TightBlocks.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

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

constexpr std::size_t kGrain = 16;  // the allocator's alignment: every block of Take keeps it
constexpr std::size_t kClasses = BehaviourPool::kLargest / kGrain;
// The classes of TightBlocks follow them: blocks of the odd multiples of 8 bytes (24, 40, ...), aligned to
// 8. A tight block of a multiple of 16 is one of the classes above, whose alignment is more than enough.
constexpr std::size_t kAllClasses = 2 * kClasses;
constexpr std::size_t kLanes = BehaviourPool::kLanes;
// Slabs are aligned to their size, so a block's slab (and its lane) is found from the block's address.
constexpr std::size_t kSlabBytes = 64 * 1024;
// Slabs are cut from regions taken from the allocator, with room for one slab more than they hold
// so that the aligned ones fit; a region's pages are touched only as its slabs are used. A region is
// two huge pages (the system's large pages, 2 MiB each) less one small page, so that the allocator's
// mapping of it, with its header, is two huge pages, which the system places on a huge page boundary.
// The pool asks for large pages behind every region after its first kSmallPageRegions: a pass over
// many behaviours and routines then misses the address translation cache far less often than with a
// 4 KiB page for every few dozen blocks. The first regions stay on small pages, as every lane and size
// class in use takes a slab of its own: a scene of a few hundred objects of many kinds touches a page or
// two of each of dozens of slabs, and on large pages would hold the whole regions (two of them on
// 2 MiB pages: 8 MiB for a few hundred KiB of blocks).
constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kSmallPage = 4096;
constexpr std::size_t kRegionBytes = 2 * kHugePage - kSmallPage;
constexpr std::size_t kSlabsPerRegion = kRegionBytes / kSlabBytes - 1;
constexpr std::size_t kSmallPageRegions = 2;
static_assert((kSlabsPerRegion + 1) * kSlabBytes <= kRegionBytes, "the aligned slabs fit wherever a region starts");

// Asks for large pages behind the pages of [begin, begin + bytes). Only a hint: where the system
// gives none, or the pages around cannot be one large page, the region stays on small pages.
void AskForHugePages(char* begin, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(begin) & ~(kSmallPage - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(begin) + bytes + kSmallPage - 1) & ~(kSmallPage - 1);
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}
constexpr std::size_t kLine = 64;  // a cache line
// A thread's cache of one class takes this many blocks from the pool at a time, and gives this many
// back once it holds twice as many.
constexpr uint32_t kBatch = 32;

struct FreeBlock {
    FreeBlock* next;
};

// The first line of every slab: the lane its blocks belong to (the blocks follow, from the next line).
struct SlabHeader {
    BehaviourPool::Lane lane;
};
static_assert(sizeof(SlabHeader) <= kLine);

BehaviourPool::Lane LaneOfSlab(const void* block) {
    const auto slab = reinterpret_cast<std::uintptr_t>(block) & ~static_cast<std::uintptr_t>(kSlabBytes - 1);
    return reinterpret_cast<const SlabHeader*>(slab)->lane;
}

// The link of a free block, read and written with the rest of the block poisoned.
FreeBlock* NextOf(FreeBlock* block) {
    GC_BEHAVIOUR_UNPOISON(block, sizeof(FreeBlock));
    FreeBlock* next = block->next;
    GC_BEHAVIOUR_POISON(block, sizeof(FreeBlock));
    return next;
}
void SetNext(FreeBlock* block, FreeBlock* next) {
    GC_BEHAVIOUR_UNPOISON(block, sizeof(FreeBlock));
    block->next = next;
    GC_BEHAVIOUR_POISON(block, sizeof(FreeBlock));
}
void Push(FreeBlock*& list, void* block, std::size_t blockBytes) {
    GC_BEHAVIOUR_UNPOISON(block, sizeof(FreeBlock));
    list = new (block) FreeBlock{list};
    GC_BEHAVIOUR_POISON(block, blockBytes);
}

struct SizeClass {
    FreeBlock* free = nullptr;
    char* slabAt = nullptr;  // the unused rest of the newest slab
    char* slabEnd = nullptr;
};

// A counter written by one thread and read by any: a plain add (no locked instruction) on the owner's
// path, whole values for the readers.
struct OwnCounter {
    std::atomic<uint64_t> value{0};
    void Add(uint64_t n) { value.store(value.load(std::memory_order_relaxed) + n, std::memory_order_relaxed); }
    uint64_t Read() const { return value.load(std::memory_order_relaxed); }
};

struct ThreadCache;

struct Pool {
    std::mutex lock;
    SizeClass classes[kLanes][kAllClasses];
    // The slabs of the newest region not handed to a class yet.
    char* regionAt = nullptr;
    char* regionEnd = nullptr;
    // Every region, by its start: they are kept for the life of the process, and the pool must say
    // where they are (a leak check sees blocks in use and in the free lists only by where they point).
    std::vector<void*> slabs;
    // What threads that have ended handed out; the live ones count in their caches.
    BehaviourPool::Totals handedOut;
    BehaviourPool::Totals reserved;
    std::vector<ThreadCache*> caches;
};

// Made once and never destroyed: behaviours released during the process's exit still find it.
Pool& ThePool() {
    static Pool* const s_pool = new Pool();
    return *s_pool;
}

// The class of a block of `size` bytes (1 to kLargest): of Take's classes, or of TightBlocks'.
std::size_t ClassOf(std::size_t size, bool tight) {
    const std::size_t grains = (size + kGrain - 1) / kGrain;
    // A size that fits 8 bytes short of its 16-byte class: the tight class of that odd multiple of 8.
    if (tight && grains * kGrain - size >= kGrain / 2) return kClasses + grains - 1;
    return grains - 1;
}
std::size_t BytesOf(std::size_t index) {
    return index < kClasses ? (index + 1) * kGrain : (index - kClasses) * kGrain + kGrain / 2;
}

// Under the lock: a fresh slab for `lane`, from the newest region or a new one.
char* NewSlab(Pool& pool, BehaviourPool::Lane lane) {
    if (pool.regionAt == pool.regionEnd) {
        // Regions are kept for the life of the process: their blocks go round through the free lists.
        pool.slabs.reserve(pool.slabs.size() + 1);  // before the region, so a failure loses nothing
        char* region = static_cast<char*>(::operator new(kRegionBytes));
        pool.slabs.push_back(region);
        if (pool.slabs.size() > kSmallPageRegions) AskForHugePages(region, kRegionBytes);
        GC_BEHAVIOUR_POISON(region, kRegionBytes);
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(region);
        pool.regionAt = region + (kSlabBytes - at % kSlabBytes) % kSlabBytes;
        pool.regionEnd = pool.regionAt + kSlabsPerRegion * kSlabBytes;
        ++pool.reserved.blocks;
        // What the allocator holds for it (a large block is rounded up to whole pages), as a count of
        // the heap's blocks reads it.
#if defined(__GLIBC__)
        pool.reserved.bytes += malloc_usable_size(region);
#else
        pool.reserved.bytes += kRegionBytes;
#endif
    }
    char* slab = pool.regionAt;
    pool.regionAt += kSlabBytes;
    GC_BEHAVIOUR_UNPOISON(slab, sizeof(SlabHeader));
    new (slab) SlabHeader{lane};
    return slab;
}

// Under the lock: one block of the lane's class from the pool's free list or its newest slab.
void* TakeLocked(Pool& pool, BehaviourPool::Lane lane, std::size_t index) {
    SizeClass& c = pool.classes[lane][index];
    const std::size_t blockBytes = BytesOf(index);
    if (c.free != nullptr) {
        FreeBlock* first = c.free;
        c.free = NextOf(first);
        return first;
    }
    if (c.slabAt == nullptr || static_cast<std::size_t>(c.slabEnd - c.slabAt) < blockBytes) {
        // The blocks start on a cache line, after the header's: one of 64 or 128 bytes (a region
        // list, a move) then lies on one or two lines, never across one more.
        char* slab = NewSlab(pool, lane);
        c.slabAt = slab + kLine;
        c.slabEnd = slab + kSlabBytes;
    }
    void* block = c.slabAt;
    c.slabAt += blockBytes;
    return block;
}

// Each thread's free blocks by lane and class, taken from and given back to the pool in batches, so
// the frame's own thread takes and gives most blocks without the lock. A thread's cache goes back to
// the pool when the thread ends; blocks given back after that (during the thread's or the process's
// exit) take the lock.
struct ThreadCache {
    FreeBlock* free[kLanes][kAllClasses] = {};
    uint32_t count[kLanes][kAllClasses] = {};
    OwnCounter handedBlocks;
    OwnCounter handedBytes;

    ThreadCache() {
        Pool& pool = ThePool();
        std::lock_guard guard(pool.lock);
        pool.caches.push_back(this);
    }
    ~ThreadCache() {
        Pool& pool = ThePool();
        std::lock_guard guard(pool.lock);
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            for (std::size_t index = 0; index < kAllClasses; ++index)
                Splice(pool, lane, index, CutBelow(lane, index, 0));
        }
        pool.handedOut.blocks += handedBlocks.Read();
        pool.handedOut.bytes += handedBytes.Read();
        std::erase(pool.caches, this);
        s_mine = nullptr;
        s_gone = true;
    }

    // A chain of free blocks, first to last.
    struct Chain {
        FreeBlock* first = nullptr;
        FreeBlock* last = nullptr;
    };
    // Cuts the blocks below the `keep` given back last off the class's list.
    Chain CutBelow(std::size_t lane, std::size_t index, uint32_t keep) {
        if (count[lane][index] <= keep) return {};
        FreeBlock*& list = free[lane][index];
        Chain cut;
        if (keep == 0) {
            cut.first = list;
            list = nullptr;
        } else {
            FreeBlock* kept = list;
            for (uint32_t i = 1; i < keep; ++i) kept = NextOf(kept);
            cut.first = NextOf(kept);
            SetNext(kept, nullptr);
        }
        cut.last = cut.first;
        for (FreeBlock* next; (next = NextOf(cut.last)) != nullptr;) cut.last = next;
        count[lane][index] = keep;
        return cut;
    }
    // Under the lock: the chain goes in front of the pool's list, in its order, so the pool hands
    // blocks out in the order they came back, the latest first, as if there were no caches (objects
    // made after a batch of objects went keep their order in memory).
    static void Splice(Pool& pool, std::size_t lane, std::size_t index, const Chain& chain) {
        if (chain.first == nullptr) return;
        SetNext(chain.last, pool.classes[lane][index].free);
        pool.classes[lane][index].free = chain.first;
    }

    void* Take(BehaviourPool::Lane lane, std::size_t index) {
        FreeBlock*& list = free[lane][index];
        if (list == nullptr) {
            // The batch is handed out in the order the pool gives it (the block given back last
            // first, then a slab's blocks by rising address), so objects made one after another
            // still lie one after another.
            void* batch[kBatch];
            {
                Pool& pool = ThePool();
                std::lock_guard guard(pool.lock);
                for (void*& block : batch) block = TakeLocked(pool, lane, index);
            }
            for (uint32_t i = kBatch; i-- > 0;) {
                GC_BEHAVIOUR_UNPOISON(batch[i], sizeof(FreeBlock));
                list = new (batch[i]) FreeBlock{list};
                GC_BEHAVIOUR_POISON(batch[i], sizeof(FreeBlock));
            }
            count[lane][index] += kBatch;
        }
        FreeBlock* first = list;
        list = NextOf(first);
        --count[lane][index];
        const std::size_t blockBytes = BytesOf(index);
        GC_BEHAVIOUR_UNPOISON(first, blockBytes);
        handedBlocks.Add(1);
        handedBytes.Add(blockBytes);
        return first;
    }

    void Give(void* block, BehaviourPool::Lane lane, std::size_t index) {
        Push(free[lane][index], block, BytesOf(index));
        if (++count[lane][index] < 2 * kBatch) return;
        const Chain older = CutBelow(lane, index, kBatch);
        Pool& pool = ThePool();
        std::lock_guard guard(pool.lock);
        Splice(pool, lane, index, older);
    }

    // The calling thread's cache (made on its first use), or null once it has gone.
    static ThreadCache* Mine() {
        if (s_mine != nullptr) return s_mine;
        if (s_gone) return nullptr;
        thread_local ThreadCache s_cache;
        s_mine = &s_cache;
        return s_mine;
    }

private:
    static inline thread_local ThreadCache* s_mine = nullptr;
    static inline thread_local bool s_gone = false;
};

// Take and TightBlocks::Take: a block of the class of `size`, or from the allocator past the largest class.
void* TakeSized(std::size_t size, BehaviourPool::Lane lane, bool tight) {
    if (size == 0 || size > BehaviourPool::kLargest) return ::operator new(size);
    const std::size_t index = ClassOf(size, tight);
    if (lane >= kLanes) lane = 0;
    if (ThreadCache* cache = ThreadCache::Mine()) return cache->Take(lane, index);
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    void* block = TakeLocked(pool, lane, index);
    GC_BEHAVIOUR_UNPOISON(block, BytesOf(index));
    ++pool.handedOut.blocks;
    pool.handedOut.bytes += BytesOf(index);
    return block;
}

void GiveSized(void* block, std::size_t size, bool tight) noexcept {
    if (block == nullptr) return;
    if (size == 0 || size > BehaviourPool::kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = ClassOf(size, tight);
    const BehaviourPool::Lane lane = LaneOfSlab(block);
    if (ThreadCache* cache = ThreadCache::Mine()) {
        cache->Give(block, lane, index);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    Push(pool.classes[lane][index].free, block, BytesOf(index));
}

}  // namespace

void* BehaviourPool::Take(std::size_t size, Lane lane) { return TakeSized(size, lane, false); }
void BehaviourPool::Give(void* block, std::size_t size) noexcept { GiveSized(block, size, false); }
void* TightBlocks::Take(std::size_t size, BehaviourPool::Lane lane) { return TakeSized(size, lane, true); }
void TightBlocks::Give(void* block, std::size_t size) noexcept { GiveSized(block, size, true); }

BehaviourPool::Lane BehaviourPool::LaneOfBlock(const void* block, std::size_t size) noexcept {
    if (block == nullptr || size == 0 || size > kLargest) return 0;
    return LaneOfSlab(block);
}

BehaviourPool::Lane BehaviourPool::NewLane() noexcept {
    static std::atomic<unsigned> s_kinds{0};
    return static_cast<Lane>(1 + s_kinds.fetch_add(1, std::memory_order_relaxed) % (kLanes - 1));
}

BehaviourPool::Totals BehaviourPool::HandedOut() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    Totals totals = pool.handedOut;
    for (const ThreadCache* cache : pool.caches) {
        totals.blocks += cache->handedBlocks.Read();
        totals.bytes += cache->handedBytes.Read();
    }
    return totals;
}

BehaviourPool::Totals BehaviourPool::Reserved() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    return pool.reserved;
}

}  // namespace VornicEngine
