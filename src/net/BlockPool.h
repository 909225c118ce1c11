#pragma once
// VASK::Common::BlockPool<Size>: the memory of objects made and dropped for every received message (a raw
// message and its body stream), kept for reuse instead of going back to the allocator. Each thread keeps a
// small stack of free blocks and trades half of it with a shared stack when it runs empty or full, so a
// message made on the network thread and dropped on the main thread costs two pointer moves and, once in a
// while, one lock. The shared stack keeps at most kSharedLimit blocks; more go back to the allocator.
// Under AddressSanitizer a free block is poisoned, so a use after release is still reported.
//
// A kind of block that keeps something of its own while it waits in the pool names a Keeper:
// Keeper::Fresh(block) prepares a block just taken from the allocator, Keeper::Drop(block) ends what it
// keeps before the block goes back to the allocator, and only the first Keeper::kPoisoned bytes of a
// waiting block are poisoned (the leak checker does not look into poisoned memory, and what is kept may
// own memory of its own).

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GC_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define GC_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define GC_POOL_POISON(p, n) ((void)(p), (void)(n))
#define GC_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace VASK::Common {

// Blocks that keep nothing while they wait.
struct PlainBlocks {
    static void Fresh(void*) noexcept {}
    static void Drop(void*) noexcept {}
    static constexpr std::size_t kPoisoned = static_cast<std::size_t>(-1);  // all of it
};

template <std::size_t Size, typename Keeper = PlainBlocks, std::size_t LocalLimit = 64>
class BlockPool {
public:
    static constexpr std::size_t kLocalLimit = LocalLimit;
    static constexpr std::size_t kSharedLimit = 4096;
    static constexpr std::size_t kPoisoned = Keeper::kPoisoned < Size ? Keeper::kPoisoned : Size;

    static void* Take() {
        Local& local = t_local;
        if (local.count == 0 && !t_gone) Refill(local);
        if (local.count == 0) return TakeFresh();
        void* block = local.blocks[--local.count];
        GC_POOL_UNPOISON(block, kPoisoned);
        return block;
    }

    static void Give(void* block) {
        if (block == nullptr) return;
        GC_POOL_POISON(block, kPoisoned);
        if (t_gone) {  // this thread's stack is gone (thread exit): straight to the shared one
            PutShared(&block, 1);
            return;
        }
        Local& local = t_local;
        if (local.count == 0) Hold();
        if (local.count == kLocalLimit) {
            PutShared(local.blocks + kLocalLimit / 2, kLocalLimit / 2);
            local.count = kLocalLimit / 2;
        }
        local.blocks[local.count++] = block;
    }

private:
    // The thread's stack is plain data, so reaching it costs no initialisation check; the Reaper,
    // made on a slow path before the stack first holds a block, hands its blocks back when the thread
    // ends.
    struct Local {
        void* blocks[kLocalLimit]{};
        std::size_t count = 0;
    };
    struct Reaper {
        ~Reaper() {
            PutShared(t_local.blocks, t_local.count);
            t_local.count = 0;
            t_gone = true;
        }
    };
    // The slow paths stay out of line, so the common take and give are a few instructions.
    [[gnu::noinline]] static void* TakeFresh() {
        void* fresh = ::operator new(Size);
        Keeper::Fresh(fresh);
        return fresh;
    }
    [[gnu::noinline]] static void Hold() {
        static thread_local Reaper t_reaper;
        (void)t_reaper;
    }
    struct Shared {
        std::mutex lock;
        std::vector<void*> blocks;
    };

    // Made once and never destroyed: blocks dropped during the process's exit still find it.
    static Shared& TheShared() {
        static Shared* const s_shared = new Shared;
        return *s_shared;
    }

    [[gnu::noinline]] static void Refill(Local& local) {
        Hold();
        Shared& shared = TheShared();
        std::lock_guard guard(shared.lock);
        while (local.count < kLocalLimit / 2 && !shared.blocks.empty()) {
            local.blocks[local.count++] = shared.blocks.back();
            shared.blocks.pop_back();
        }
    }

    [[gnu::noinline]] static void PutShared(void* const* blocks, std::size_t n) {
        if (n == 0) return;
        Shared& shared = TheShared();
        std::lock_guard guard(shared.lock);
        for (std::size_t i = 0; i < n; ++i) {
            if (shared.blocks.size() < kSharedLimit) {
                shared.blocks.push_back(blocks[i]);
            } else {
                GC_POOL_UNPOISON(blocks[i], kPoisoned);
                Keeper::Drop(blocks[i]);
                ::operator delete(blocks[i]);
            }
        }
    }

    static inline thread_local Local t_local;
    static inline thread_local bool t_gone = false;
};

}  // namespace VASK::Common
