/*
 * An ordered list of transforms in which each one stores its own slot, so membership tests need no
 * search. Removal leaves a null hole instead of moving later entries, and Pack closes the holes
 * when real positions are needed or too many have gathered. Storage is allocated at the first
 * insert.
 */
#include "engine/TransformList.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/ListGrowth.h"

namespace VornicEngine {

TransformList::TransformList(const TransformList& other)
    : m_storage(other.m_storage ? std::make_unique<Storage>(*other.m_storage) : nullptr) {}

TransformList& TransformList::operator=(const TransformList& other) {
    if (this != &other) m_storage = other.m_storage ? std::make_unique<Storage>(*other.m_storage) : nullptr;
    return *this;
}

bool TransformList::Holds(const Transform* t) const {
    // The stored slot may be left over from an earlier place, so it counts only if that slot
    // points back to t.
    return m_storage && t->SiblingSlot() < m_storage->slots.size() && m_storage->slots[t->SiblingSlot()] == t;
}

void TransformList::Pack() const {
    if (!m_storage || m_storage->holes == 0) return;
    auto& slots = m_storage->slots;
    size_t to = 0;
    // Each transform kept learns its new slot, and they lie apart: ask for one a few steps ahead.
    constexpr size_t kPrefetchAhead = 8;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i + kPrefetchAhead < slots.size()) __builtin_prefetch(slots[i + kPrefetchAhead], 1);
        Transform* t = slots[i];
        if (t == nullptr) continue;
        t->SiblingSlot() = static_cast<uint32_t>(to);
        // The write position never passes the read position, so no unread entry is overwritten.
        slots[to++] = t;
    }
    slots.resize(to);
    m_storage->holes = 0;
}

void TransformList::insert(size_t index, Transform* t) {
    if (!m_storage) m_storage = std::make_unique<Storage>();
    auto& slots = m_storage->slots;
    if (index >= size()) {
        // At the end: no slot moves.
        t->SiblingSlot() = static_cast<uint32_t>(slots.size());
        RoomForOneMore(slots);
        slots.push_back(t);
        return;
    }
    // The index counts transforms, not slots: in A, hole, C, index 1 means C, which is in slot 1
    // only after packing.
    Pack();
    RoomForOneMore(slots);
    slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(index), t);
    for (size_t i = index; i < slots.size(); ++i) slots[i]->SiblingSlot() = static_cast<uint32_t>(i);
}

void TransformList::erase(Transform* t) {
    if (!Holds(t)) return;
    auto& slots = m_storage->slots;
    size_t& holes = m_storage->holes;
    if (t->SiblingSlot() + 1 == slots.size()) {
        slots.pop_back();
    } else {
        slots[t->SiblingSlot()] = nullptr;
        ++holes;
    }
    // Keeps the last slot from being a hole: with A, hole, C, erasing C drops the hole as well and
    // leaves just A.
    while (!slots.empty() && slots.back() == nullptr) {
        slots.pop_back();
        --holes;
    }
    // Closing the gaps once they match the transforms keeps every removal's share of the work constant.
    if (holes > 16 && holes * 2 > slots.size()) Pack();
}

size_t TransformList::IndexOf(const Transform* t) const {
    if (!Holds(t)) return npos;
    // Holes before t would make its slot larger than its index.
    Pack();
    return t->SiblingSlot();
}

void TransformList::clear() { m_storage.reset(); }

std::vector<Transform*> TransformList::ToVector() const {
    std::vector<Transform*> out;
    out.reserve(size());
    for (Transform* t : *this) out.push_back(t);
    return out;
}

}  // namespace VornicEngine
