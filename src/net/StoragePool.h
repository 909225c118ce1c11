#pragma once
// VASK::Common::StoragePool: the byte storage of received messages' bodies, kept for reuse instead of going
// back to the allocator. A body is made and dropped for nearly every message (made on the network thread,
// dropped on the main thread once the scripts have read it), so its storage would otherwise cost one
// allocation and one release per message. Storage is kept by size class (the power-of-two capacities of
// Octets from kSmallest to kLargest bytes); each thread keeps a small stack per class and trades half of it
// with a shared stack when it runs empty or full, as BlockPool does for the message objects. The shared
// stack keeps at most kSharedLimit storages per class; more, and every other size, go back to the allocator.
// Storage taken from the pool is zero-filled, as fresh storage is. Under AddressSanitizer kept storage is
// poisoned, so a read through a body's old storage after its release is still reported.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GC_STORAGE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define GC_STORAGE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define GC_STORAGE_POISON(p, n) ((void)(p), (void)(n))
#define GC_STORAGE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace VASK::Common {

class StoragePool {
public:
    using Storage = std::vector<uint8_t>;
    static constexpr std::size_t kSmallest = 16;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kClasses = 7;  // 16, 32, ..., 1024
    static constexpr std::size_t kLocalLimit = 32;
    static constexpr std::size_t kSharedLimit = 1024;

    // Zero-filled storage of `capacity` bytes (its size is the capacity); pooled when `capacity` is a class.
    static Storage Take(std::size_t capacity) { return TakeFilled(capacity, nullptr, 0); }

    // Storage of `capacity` bytes holding the `size` bytes at `data` (size <= capacity), zero after them:
    // the same as Take and a copy, without clearing what the copy overwrites.
    static Storage TakeFilled(std::size_t capacity, const uint8_t* data, int32_t size) {
        const auto n = static_cast<std::size_t>(size);
        const int c = ClassOf(capacity);
        Local& local = t_local;
        if (c < 0 || (local.count[c] == 0 && (t_gone || (Refill(local, c), local.count[c] == 0)))) {
            Storage fresh(capacity);
            if (n > 0) std::memcpy(fresh.data(), data, n);
            return fresh;
        }
        std::size_t& count = local.count[c];
        Storage* slot = local.Slot(c, --count);
        Storage storage(std::move(*slot));
        slot->~Storage();
        GC_STORAGE_UNPOISON(storage.data(), storage.size());
        if (n > 0) std::memcpy(storage.data(), data, n);
        std::memset(storage.data() + n, 0, storage.size() - n);
        return storage;
    }

    // Keeps `storage` for reuse when its size is a class (it is left empty); otherwise leaves it alone.
    static void Give(Storage& storage) noexcept {
        const int c = ClassOf(storage.size());
        if (c < 0) return;
        GC_STORAGE_POISON(storage.data(), storage.size());
        if (t_gone) {  // this thread's stacks are gone (thread exit): straight to the shared one
            PutShared(&storage, 1, c);
            return;
        }
        Local& local = t_local;
        std::size_t& n = local.count[c];
        if (n == 0) Hold();
        if (n == kLocalLimit) {
            PutShared(local.Slot(c, kLocalLimit / 2), kLocalLimit / 2, c);
            for (std::size_t i = kLocalLimit / 2; i < kLocalLimit; ++i) local.Slot(c, i)->~Storage();
            n = kLocalLimit / 2;
        }
        new (local.Slot(c, n)) Storage(std::move(storage));
        ++n;
    }

    // The class of a storage size, or -1 when storage of that size is not pooled.
    static constexpr int ClassOf(std::size_t size) noexcept {
        if (size < kSmallest || size > kLargest || (size & (size - 1)) != 0) return -1;
        return std::countr_zero(size) - std::countr_zero(kSmallest);
    }

private:
    // The thread's stacks are plain bytes holding constructed storages up to each count, so reaching them
    // costs no initialisation check; the Reaper, made on a slow path before a stack first holds storage,
    // hands them to the shared stacks when the thread ends.
    struct Local {
        alignas(Storage) unsigned char slots[kClasses][kLocalLimit][sizeof(Storage)];
        std::size_t count[kClasses];
        Storage* Slot(int c, std::size_t i) { return std::launder(reinterpret_cast<Storage*>(slots[c][i])); }
    };
    struct Reaper {
        ~Reaper() {
            Local& local = t_local;
            for (std::size_t c = 0; c < kClasses; ++c) {
                PutShared(local.Slot(static_cast<int>(c), 0), local.count[c], static_cast<int>(c));
                for (std::size_t i = 0; i < local.count[c]; ++i) local.Slot(static_cast<int>(c), i)->~Storage();
                local.count[c] = 0;
            }
            t_gone = true;
        }
    };
    // The slow paths stay out of line, so the common take and give are a few instructions.
    [[gnu::noinline]] static void Hold() {
        static thread_local Reaper t_reaper;
        (void)t_reaper;
    }
    struct Shared {
        std::mutex lock;
        std::vector<Storage> byClass[kClasses];
    };

    // Made once and never destroyed: storage dropped during the process's exit still finds it.
    static Shared& TheShared() {
        static Shared* const s_shared = new Shared;
        return *s_shared;
    }

    [[gnu::noinline]] static void Refill(Local& local, int c) {
        Hold();
        Shared& shared = TheShared();
        std::lock_guard guard(shared.lock);
        std::vector<Storage>& from = shared.byClass[c];
        std::size_t& n = local.count[c];
        while (n < kLocalLimit / 2 && !from.empty()) {
            new (local.Slot(c, n)) Storage(std::move(from.back()));
            ++n;
            from.pop_back();
        }
    }

    // Moves `n` storages to the shared stack (they are left empty); beyond its limit, or when its list cannot
    // grow, they are released instead.
    [[gnu::noinline]] static void PutShared(Storage* storages, std::size_t n, int c) noexcept {
        if (n == 0) return;
        Shared& shared = TheShared();
        std::lock_guard guard(shared.lock);
        std::vector<Storage>& to = shared.byClass[c];
        for (std::size_t i = 0; i < n; ++i) {
            Storage storage = std::move(storages[i]);
            if (to.size() >= kSharedLimit) continue;  // released here
            try {
                to.push_back(std::move(storage));
            } catch (...) {  // no room for the entry: the storage is released instead
            }
        }
    }

    static inline thread_local Local t_local;
    static inline thread_local bool t_gone = false;
};

}  // namespace VASK::Common
