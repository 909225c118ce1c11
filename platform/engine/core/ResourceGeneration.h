#pragma once
// VornicEngine::ResourceGeneration: counts the changes that can change what an object draws with:
// an engine object destroyed (it reads as missing from then on), a material's shader or main
// texture set to another, and whatever else its owners tell of (an atlas's material or
// replacement, a sprite's atlas). A reader that keeps what it looked up through such links keeps
// the count with it, and looks again once the count moved.

#include <atomic>
#include <cstdint>

namespace VornicEngine {

class ResourceGeneration {
public:
    static uint64_t now() { return s_count.load(std::memory_order_relaxed); }
    static void Bump() { s_count.fetch_add(1, std::memory_order_relaxed); }

private:
    // From 1: a reader's record zeroed before its first look-up never matches.
    static inline std::atomic<uint64_t> s_count{1};
};

}  // namespace VornicEngine
