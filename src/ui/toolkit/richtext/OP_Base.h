#pragma once
// Kestrane::OP_Base: a pool of idle objects of one kind. It starts with `capacity` objects, and when
// it runs dry makes `_capacity` more and doubles the step (16, then 16 more, 32, 64, ...); it never
// shrinks. Acquire takes the oldest idle object; ReturnObject (the handler pooled objects call from
// Dispose) resets it and queues it again. The queue is a ring over one buffer, so acquiring and
// returning in steady state allocates nothing. Main thread.
//
// OP_Of<T> is the pool of one kind, with one shared Instance (capacity 16, made on first use and
// kept for the life of the process); the engine names each pool (OP_HtmlChunkWord, ...) beside its
// kind.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "system/Ref.h"
#include "ui/toolkit/richtext/PoolableObject.h"

namespace Kestrane {

class OP_Base {
public:
    OP_Base(const OP_Base&) = delete;
    OP_Base& operator=(const OP_Base&) = delete;
    virtual ~OP_Base() = default;

    // An idle object, made ready (its pool handler set, OnAcquire run).
    Ref<PoolableObject> AcquireObject();
    void ReturnObject(PoolableObject* obj);

    // The growth step: how many objects the next refill makes.
    int32_t Capacity() const { return _capacity; }
    std::size_t IdleCount() const { return m_count; }
    // Every object this pool made.
    std::size_t CreatedCount() const { return m_created; }

protected:
    explicit OP_Base(int32_t capacity);
    virtual Ref<PoolableObject> CreateInstance() = 0;
    // Makes and queues the first objects; the derived pool calls it once it is complete.
    void Prime();

private:
    void Grow(int32_t count);
    void Push(Ref<PoolableObject> obj);

    // The ring: m_count objects from m_head, wrapping around m_ring's end.
    std::vector<Ref<PoolableObject>> m_ring;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
    std::size_t m_created = 0;
    int32_t _capacity;
    ObjectPoolHandler _returnHandler;
};

template <typename T>
class OP_Of final : public OP_Base {
public:
    explicit OP_Of(int32_t capacity) : OP_Base(capacity) { Prime(); }

    static OP_Of& Instance() {
        // Kept for the life of the process: pooled objects may still be disposed while statics go.
        static OP_Of* s_instance = new OP_Of(16);
        return *s_instance;
    }
    static Ref<T> Acquire() { return Instance().AcquireTyped(); }
    // The pool's reference handed over as it is (no count change on the way).
    Ref<T> AcquireTyped() { return Ref<T>::Adopt(static_cast<T*>(AcquireObject().Detach())); }

protected:
    Ref<PoolableObject> CreateInstance() override { return MakeRef<T>(); }
};

}  // namespace Kestrane
