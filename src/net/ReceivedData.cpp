#include "net/ReceivedData.h"

#include <atomic>
#include <new>

#include "net/BlockPool.h"
#include "net/StoragePool.h"

namespace VASK {

// The body: a pooled-storage stream that lives in its message's block.
class ReceivedData::Body final : public Common::OctetsStream {
public:
    Body(Common::OctetsStream& from, int32_t size) : OctetsStream(BodyOf{}, from, size) {}
    using OctetsStream::ParkBody;
    using OctetsStream::RefillBody;
    // Reached only when the body ends after its message let go of it (kept elsewhere, or replaced).
    static void operator delete(void* p, std::size_t size) noexcept;
};

// The message at the start, its body after it, how many of the two still stand, and whether a body waits for
// the block's next message. `parts` and `parked` lie outside both objects, so they outlive whichever ends first.
struct ReceivedData::Block {
    alignas(ReceivedData) unsigned char message[sizeof(ReceivedData)];
    alignas(Body) unsigned char body[sizeof(Body)];
    std::atomic<int32_t> parts{0};
    // The body is made and holds one reference, which the block owns (set only while no message stands).
    bool parked = false;

    static Block* Of(void* message) { return static_cast<Block*>(message); }
    static Block* OfBody(void* body) {
        return reinterpret_cast<Block*>(static_cast<unsigned char*>(body) - offsetof(Block, body));
    }
    Body* TheBody() { return std::launder(reinterpret_cast<Body*>(body)); }
};

// A block from the allocator starts with no body; one going back to it ends the body it keeps. While it waits,
// the message's part is poisoned, and a parked body's storage (ParkBody).
struct ReceivedData::Keeper {
    static constexpr std::size_t kPoisoned = offsetof(Block, body);
    static void Fresh(void* memory) noexcept { ::new (memory) Block; }
    static void Drop(void* memory) noexcept {
        Block* block = Block::Of(memory);
        if (block->parked) block->TheBody()->~Body();
        block->parked = false;
    }
};

// A read brings many messages and the main thread drops them a frame at a time: each thread keeps up to 256 blocks,
// so a read's worth travels between the threads with one hold of the shared stack's lock.
inline ReceivedData::Block* ReceivedData::TakeBlock() {
    return static_cast<Block*>(Common::BlockPool<sizeof(Block), Keeper, 256>::Take());
}

inline void ReceivedData::GiveBlock(Block* block) noexcept {
    Common::BlockPool<sizeof(Block), Keeper, 256>::Give(block);
}

inline ReceivedData::ReceivedData(int32_t type, Ref<Common::OctetsStream> body) noexcept
    : CommonData(type, std::move(body)) {}

Ref<CommonData> ReceivedData::Take(int32_t type, Common::OctetsStream& from, int32_t size) {
    Block* block = TakeBlock();
    Ref<Common::OctetsStream> body;
    try {
        if (block->parked) {
            Body* kept = block->TheBody();
            kept->RefillBody(from, size);
            block->parked = false;
            body = Ref<Common::OctetsStream>::Adopt(kept);  // the block's reference becomes the message's
        } else {
            body = Ref<Common::OctetsStream>(::new (block->body) Body(from, size));
        }
    } catch (...) {
        GiveBlock(block);  // a body that could not be refilled stays parked
        throw;
    }
    block->parts.store(2, std::memory_order_relaxed);
    return Ref<CommonData>(::new (block->message) ReceivedData(type, std::move(body)));
}

ReceivedData::~ReceivedData() {
    Block* block = Block::Of(this);
    Body* body = block->TheBody();
#if !defined(__SANITIZE_THREAD__)
    if (m_os.Get() == body && m_os->RefCount() == 1) {
        // Only this message holds its body, and nothing can take a new reference through a message that is
        // ending. The fence orders what follows after the end of any earlier holder's use (its release of the
        // count). Storage of a pooled size stays with the body for the block's next message; other storage (a
        // body the scripts grew) goes now.
        std::atomic_thread_fence(std::memory_order_acquire);
        m_os.Detach();
        if (Common::StoragePool::ClassOf(static_cast<std::size_t>(body->capacity())) >= 0) {
            body->ParkBody();
            block->parked = true;
        } else {
            body->~Body();
        }
        block->parts.store(1, std::memory_order_relaxed);
    }
#else
    // ThreadSanitizer does not follow fences: its build always ends the body through its count.
    (void)body;
#endif
    // Otherwise m_os lets go as usual: the body ends with its last holder, here or later.
}

void ReceivedData::operator delete(void* p, std::size_t) noexcept {
    Block* block = Block::Of(p);
    if (block->parts.load(std::memory_order_acquire) == 1 || block->parts.fetch_sub(1, std::memory_order_acq_rel) == 1)
        GiveBlock(block);
}

void ReceivedData::Body::operator delete(void* p, std::size_t) noexcept {
    Block* block = Block::OfBody(p);
    if (block->parts.fetch_sub(1, std::memory_order_acq_rel) == 1) GiveBlock(block);
}

}  // namespace VASK
