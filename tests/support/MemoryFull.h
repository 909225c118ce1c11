#pragma once
// Memory full, on request. While a `MemoryFull` scope lives, every operator new on the thread that
// opened it throws std::bad_alloc (the host's strings, vectors and exception texts), so the error and
// log paths can be run as they run when the process is out of memory, without limiting the whole test
// process. The script VM's allocator fails on its own request (LuaState::FailAllocations).
//
// The replaced operators are defined once per test executable: one of its files writes
// GC_MEMORY_FULL_OPERATORS at namespace scope. They serve every allocation from malloc, so new and
// delete stay paired for the sanitizers.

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

    static void* Allocate(std::size_t size, std::size_t alignment, bool nothrow) {
        void* block = nullptr;
        const bool failOne = FailuresLeft() > 0;
        if (failOne) --FailuresLeft();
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
