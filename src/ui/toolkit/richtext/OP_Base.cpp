/*
 * Moves pooled objects between a ring of idle references and their users. AcquireObject takes from
 * the head, refilling an empty ring through Grow, and binds the object to this pool. Dispose calls
 * back through that handler into ReturnObject, which unbinds, resets and queues the object at the
 * tail.
 */
#include "ui/toolkit/richtext/OP_Base.h"

#include <utility>

namespace Kestrane {

void ObjectPoolHandler::operator()(PoolableObject* obj) const {
    if (m_pool != nullptr) m_pool->ReturnObject(obj);
}

void PoolableObject::Dispose() {
    if (_handler) _handler(this);
}

// At least 1, so that refilling an empty ring leaves an object for AcquireObject to take.
OP_Base::OP_Base(int32_t capacity) : _capacity(capacity < 1 ? 1 : capacity), _returnHandler(this) {}

void OP_Base::Prime() { Grow(_capacity); }

void OP_Base::Grow(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        Push(CreateInstance());
        ++m_created;
    }
}

void OP_Base::Push(Ref<PoolableObject> obj) {
    if (m_count == m_ring.size()) {
        // Unwrap into a larger buffer, oldest first.
        std::vector<Ref<PoolableObject>> larger;
        larger.reserve(m_ring.empty() ? 16 : m_ring.size() * 2);
        // With head 3 and 16 objects, slots 3 to 15 and then 0 to 2 land in 0 to 15.
        for (std::size_t i = 0; i < m_count; ++i) larger.push_back(std::move(m_ring[(m_head + i) % m_ring.size()]));
        larger.resize(larger.capacity());
        m_ring = std::move(larger);
        m_head = 0;
    }
    size_t slot = m_head + m_count;
    if (slot >= m_ring.size()) slot -= m_ring.size();
    m_ring[slot] = std::move(obj);
    ++m_count;
}

Ref<PoolableObject> OP_Base::AcquireObject() {
    if (m_count == 0) {
        Grow(_capacity);
        // The step doubles, short of overflowing.
        if (_capacity <= (1 << 29)) _capacity *= 2;
    }
    Ref<PoolableObject> obj = std::move(m_ring[m_head]);
    if (++m_head == m_ring.size()) m_head = 0;
    --m_count;
    obj->SetPoolHandler(_returnHandler);
    obj->OnAcquire();
    return obj;
}

void OP_Base::ReturnObject(PoolableObject* obj) {
    if (obj == nullptr) return;
    // Keeps the object alive while it resets: the caller's reference may be the last one.
    Ref<PoolableObject> keep(obj);
    // Unbound before the reset, so a Dispose call made from OnRelease cannot queue the object
    // twice.
    obj->SetPoolHandler(ObjectPoolHandler());
    obj->OnRelease();
    Push(std::move(keep));
}

}  // namespace Kestrane
