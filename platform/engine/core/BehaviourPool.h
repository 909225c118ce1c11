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
//
// Each kind of behaviour has a lane of its own (GameObject::AddComponent asks for it): its blocks come
// from slabs that hold no other kind's, so a pass that calls one kind (the Update pass, the delayed
// calls' receivers, the routines' owners) reads only that kind's memory, however the kinds were made
// in turn. Everything else shares lane 0. A block's slab says its lane, and a block given back waits
// for the next one of its lane.

#include <cstddef>
#include <cstdint>

namespace VornicEngine {

class BehaviourPool {
public:
    // Up to a whole widget of the UI toolkit (a sprite is some 740 bytes): a panel's passes over
    // thousands of them then read memory on large pages, one kind's objects side by side.
    static constexpr std::size_t kLargest = 1024;
    // Lanes after lane 0 go round the kinds in the order they are first made: with more kinds than
    // lanes, a few kinds share one.
    static constexpr unsigned kLanes = 16;
    using Lane = uint8_t;

    static void* Take(std::size_t size, Lane lane = 0);
    static void Give(void* block, std::size_t size) noexcept;
    // The lane a block of `size` bytes taken from the pool lies in (0 for one the allocator served).
    static Lane LaneOfBlock(const void* block, std::size_t size) noexcept;

    // The lane of the kind T; lane 0 for kinds made elsewhere (only those that say kTakesALane, as
    // MonoBehaviour does, use up a lane of their own).
    template <typename T>
    static Lane LaneOf() {
        if constexpr (requires { T::kTakesALane; }) {
            static const Lane lane = NewLane();
            return lane;
        } else {
            return 0;
        }
    }
    // While one lives, the next block taken through TakeHintedLane on this thread goes in its lane
    // (the next behaviour made): a kind's operator new knows only the size.
    class LaneHint {
    public:
        explicit LaneHint(Lane lane) noexcept { s_hint = lane; }
        ~LaneHint() { s_hint = 0; }
        LaneHint(const LaneHint&) = delete;
        LaneHint& operator=(const LaneHint&) = delete;
    };
    // A block in the hinted lane (lane 0 without a hint); the hint is used up, so what the made
    // object's constructor makes goes in lane 0.
    static void* TakeHintedLane(std::size_t size) {
        const Lane lane = s_hint;
        s_hint = 0;
        return Take(size, lane);
    }

    // What the pool has handed out since the start (blocks and their bytes, by size class), and
    // what it has taken from the allocator for its slabs: a count of memory per object reads the
    // first and leaves out the second. The first counts every thread's hand-outs up to the call.
    struct Totals {
        uint64_t blocks = 0;
        uint64_t bytes = 0;
    };
    static Totals HandedOut();
    static Totals Reserved();

private:
    static Lane NewLane() noexcept;
    static inline thread_local Lane s_hint = 0;
};

}  // namespace VornicEngine
