#pragma once
// Included once, by the one file of a benchmark program that replaces operator new and delete: the
// nothrow forms (std::stable_sort's buffer, for one) go through the same replacement, so every block
// the replaced delete frees came from it. Left to the library (or to AddressSanitizer, which serves
// them itself), they hand out blocks the replaced delete does not own.

#include <new>

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
