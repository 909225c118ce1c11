#include "engine/core/TransformList.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/ListGrowth.h"

namespace VornicEngine {

TransformList::TransformList(const TransformList& other)
    : m_storage(other.m_storage ? std::make_unique<Storage>(*other.m_storage) : nullptr) {}

TransformList& TransformList::operator=(const TransformList& other) {
    if (this != &other) m_storage = other.m_storage ? std::make_unique<Storage>(*other.m_storage) : nullptr;
    return *this;
}

bool TransformList::Holds(const Transform* t) const {
    if (!m_storage) return false;
    const size_t place = PlaceOf(t);
    return place < m_storage->slots.size() && m_storage->slots[place] == t;
}

size_t TransformList::PlaceOf(const Transform* t) const {
    // Unsigned: a slot number below the base (another list's) wraps to a place past the end.
    return static_cast<uint32_t>(t->SiblingSlot() - m_storage->base);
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
        t->SiblingSlot() = static_cast<uint32_t>(m_storage->base + to);
        slots[to++] = t;
    }
    slots.resize(to);
    m_storage->holes = 0;
    m_storage->leading = 0;
}

void TransformList::NumberFromZero() {
    Pack();
    auto& slots = m_storage->slots;
    for (size_t i = 0; i < slots.size(); ++i) slots[i]->SiblingSlot() = static_cast<uint32_t>(i);
    m_storage->base = 0;
}

void TransformList::insert(size_t index, Transform* t) {
    if (!m_storage) m_storage = std::make_unique<Storage>();
    auto& slots = m_storage->slots;
    // The numbers count up from the base, which rises as gaps at the front close: once they would run
    // out, they start again from 0.
    if (slots.size() >= UINT32_MAX - m_storage->base) NumberFromZero();
    if (index >= size()) {
        // At the end: no slot moves.
        t->SiblingSlot() = static_cast<uint32_t>(m_storage->base + slots.size());
        RoomForOneMore(slots);
        slots.push_back(t);
        return;
    }
    Pack();
    RoomForOneMore(slots);
    slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(index), t);
    for (size_t i = index; i < slots.size(); ++i) slots[i]->SiblingSlot() = static_cast<uint32_t>(m_storage->base + i);
}

void TransformList::erase(Transform* t) {
    if (!Holds(t)) return;
    Storage& storage = *m_storage;
    auto& slots = storage.slots;
    const size_t place = PlaceOf(t);
    if (place + 1 == slots.size()) {
        slots.pop_back();
    } else {
        slots[place] = nullptr;
        ++storage.holes;
        if (place == storage.leading) {
            // The first transform went: the leading gap reaches the next one.
            while (storage.leading < slots.size() && slots[storage.leading] == nullptr) ++storage.leading;
        }
    }
    while (!slots.empty() && slots.back() == nullptr) {
        slots.pop_back();
        --storage.holes;
    }
    if (slots.empty()) {
        storage.holes = 0;
        storage.leading = 0;
        storage.base = 0;
        return;
    }
    storage.leading = std::min(storage.leading, storage.holes);
    // Closing the gaps once they match the transforms keeps every removal's share of the work constant.
    if (storage.holes > 16 && storage.holes * 2 > slots.size()) {
        if (storage.holes == storage.leading) {
            // All of them at the front: the transforms move up a list of pointers and keep their numbers.
            slots.erase(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(storage.leading));
            storage.base += static_cast<uint32_t>(storage.leading);
            storage.holes = 0;
            storage.leading = 0;
        } else {
            Pack();
        }
    }
}

size_t TransformList::IndexOf(const Transform* t) const {
    if (!Holds(t)) return npos;
    Pack();
    return PlaceOf(t);
}

void TransformList::clear() { m_storage.reset(); }

std::vector<Transform*> TransformList::ToVector() const {
    std::vector<Transform*> out;
    out.reserve(size());
    for (Transform* t : *this) out.push_back(t);
    return out;
}

}  // namespace VornicEngine
