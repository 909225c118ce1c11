#include "engine/TransformList.h"

#include <algorithm>

#include "engine/Transform.h"

namespace VornicEngine {

bool TransformList::Holds(const Transform* t) const {
    return t->m_siblingSlot < m_slots.size() && m_slots[t->m_siblingSlot] == t;
}

void TransformList::Pack() const {
    if (m_holes == 0) return;
    size_t to = 0;
    for (Transform* t : m_slots) {
        if (t == nullptr) continue;
        t->m_siblingSlot = to;
        m_slots[to++] = t;
    }
    m_slots.resize(to);
    m_holes = 0;
}

void TransformList::insert(size_t index, Transform* t) {
    if (index >= size()) {
        // At the end: no slot moves.
        t->m_siblingSlot = m_slots.size();
        m_slots.push_back(t);
        return;
    }
    Pack();
    m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(index), t);
    for (size_t i = index; i < m_slots.size(); ++i) m_slots[i]->m_siblingSlot = i;
}

void TransformList::erase(Transform* t) {
    if (!Holds(t)) return;
    if (t->m_siblingSlot + 1 == m_slots.size()) {
        m_slots.pop_back();
    } else {
        m_slots[t->m_siblingSlot] = nullptr;
        ++m_holes;
    }
    while (!m_slots.empty() && m_slots.back() == nullptr) {
        m_slots.pop_back();
        --m_holes;
    }
    // Closing the gaps once they match the transforms keeps every removal's share of the work constant.
    if (m_holes > 16 && m_holes * 2 > m_slots.size()) Pack();
}

size_t TransformList::IndexOf(const Transform* t) const {
    if (!Holds(t)) return npos;
    Pack();
    return t->m_siblingSlot;
}

void TransformList::clear() {
    m_slots.clear();
    m_holes = 0;
}

std::vector<Transform*> TransformList::ToVector() const {
    std::vector<Transform*> out;
    out.reserve(size());
    for (Transform* t : *this) out.push_back(t);
    return out;
}

}  // namespace VornicEngine
