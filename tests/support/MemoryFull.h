#pragma once
// Memory full, on request. While a `MemoryFull` scope lives, every operator new on the thread that
// opened it throws std::bad_alloc (the host's strings, vectors and exception texts), so the error and
// log paths can be run as they run when the process is out of memory, without limiting the whole test
// process. FailNext and FailAfter fail chosen allocations of the thread (one after another, every
// place of a pass in turn), and LimitSize fails large ones on every thread (a worker's decode or read). The script VM's allocator fails on its own request (LuaState::FailAllocations).
//
// The replaced operators are defined once per test executable: one of its files writes
// GC_MEMORY_FULL_OPERATORS at namespace scope. They serve every allocation from malloc, so new and
// delete stay paired for the sanitizers.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

class MemoryFull {
public:
    MemoryFull() { Failing() = true; }
    ~MemoryFull() { Failing() = false; }
    MemoryFull(const MemoryFull&) = delete;
    MemoryFull& operator=(const MemoryFull&) = delete;

    static bool& Failing() {
        thread_local bool failing = false;
        return failing;
    }
    // The next `count` allocations on this thread fail; then memory is there again.
    static void FailNext(int count) { FailuresLeft() = count; }
    static int& FailuresLeft() {
        thread_local int left = 0;
        return left;
    }

    // The next `count` allocations on this thread succeed and the one after them fails; then memory
    // is there again. A negative count fails none.
    static void FailAfter(int64_t count) { SucceedingLeft() = count; }
    static int64_t& SucceedingLeft() {
        thread_local int64_t left = -1;
        return left;
    }
    // The allocations this thread asked for so far (failed ones included).
    static uint64_t& Allocations() {
        thread_local uint64_t count = 0;
        return count;
    }
    // An allocation limit for the whole process: while it is above 0, every single allocation of more
    // bytes, on any thread, fails.
    static void LimitSize(std::size_t bytes) { SizeLimit().store(bytes); }
    static std::atomic<std::size_t>& SizeLimit() {
        static std::atomic<std::size_t> limit{0};
        return limit;
    }

    static void* Allocate(std::size_t size, std::size_t alignment, bool nothrow) {
        void* block = nullptr;
        ++Allocations();
        bool failOne = FailuresLeft() > 0;
        if (failOne) --FailuresLeft();
        if (SucceedingLeft() >= 0 && SucceedingLeft()-- == 0) failOne = true;
        const std::size_t limit = SizeLimit().load(std::memory_order_relaxed);
        if (limit > 0 && size > limit) failOne = true;
        if (!Failing() && !failOne) {
            size = size == 0 ? 1 : size;
            block = alignment <= alignof(std::max_align_t)
                        ? std::malloc(size)
                        : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
        }
        if (block == nullptr && !nothrow) throw std::bad_alloc();
        return block;
    }
};

// clang-format off
#define GC_MEMORY_FULL_OPERATORS                                                                                   \
    _Pragma("GCC diagnostic ignored \"-Wmismatched-new-delete\"")                                                 \
                                                                                  \
    void* operator new(std::size_t n) { return MemoryFull::Allocate(n, 0, false); }                                \
    void* operator new[](std::size_t n) { return MemoryFull::Allocate(n, 0, false); }                              \
    void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return MemoryFull::Allocate(n, 0, true); } \
    void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return MemoryFull::Allocate(n, 0, true); } \
    void* operator new(std::size_t n, std::align_val_t a) { return MemoryFull::Allocate(n, static_cast<std::size_t>(a), false); } \
    void* operator new[](std::size_t n, std::align_val_t a) { return MemoryFull::Allocate(n, static_cast<std::size_t>(a), false); } \
    void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return MemoryFull::Allocate(n, static_cast<std::size_t>(a), true); } \
    void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return MemoryFull::Allocate(n, static_cast<std::size_t>(a), true); } \
    void operator delete(void* p) noexcept { std::free(p); }                                                       \
    void operator delete[](void* p) noexcept { std::free(p); }                                                     \
    void operator delete(void* p, std::size_t) noexcept { std::free(p); }                                          \
    void operator delete[](void* p, std::size_t) noexcept { std::free(p); }                                        \
    void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }                                \
    void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }                              \
    void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }                                     \
    void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }                                   \
    void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }                        \
    void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }                      \
    void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }              \
    void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
// clang-format on
