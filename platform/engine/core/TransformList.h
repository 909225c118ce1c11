#pragma once
// VornicEngine::TransformList: the ordered transforms under one parent, or the roots of one scene. Each
// transform remembers its slot, so taking one out costs the same however long the list is: its slot is
// left empty and the list closes its gaps once they are as many as the transforms in it (or when a
// position is asked for). Walking the list skips the gaps; positions count only the transforms. Most
// transforms have no children: an empty list is one pointer, its storage made with the first transform.
// Gaps that all lie at the front (the oldest taken out first, as a scene torn down in order) are closed
// by moving the list's numbering instead of the transforms' own: the slots a transform remembers count
// from a base that rises, so closing them reads no transform.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace VornicEngine {

class Transform;

class TransformList {
public:
    class iterator {
    public:
        iterator(Transform* const* at, Transform* const* end) : m_at(at), m_end(end) { Skip(); }
        Transform* operator*() const { return *m_at; }
        iterator& operator++() {
            ++m_at;
            Skip();
            return *this;
        }
        bool operator==(const iterator& other) const { return m_at == other.m_at; }

    private:
        void Skip() {
            while (m_at != m_end && *m_at == nullptr) ++m_at;
        }
        Transform* const* m_at;
        Transform* const* m_end;
    };

    static constexpr size_t npos = SIZE_MAX;

    TransformList() = default;
    // A copy holds the same transforms in the same order (each keeps the slot of the original's list).
    TransformList(const TransformList& other);
    TransformList& operator=(const TransformList& other);
    TransformList(TransformList&&) noexcept = default;
    TransformList& operator=(TransformList&&) noexcept = default;

    size_t size() const { return m_storage ? m_storage->slots.size() - m_storage->holes : 0; }
    bool empty() const { return size() == 0; }
    // The transform at `index` (of the transforms, not the slots); the caller checks the index.
    Transform* operator[](size_t index) const {
        Pack();
        return m_storage->slots[index];
    }
    iterator begin() const {
        if (!m_storage) return {nullptr, nullptr};
        const auto& slots = m_storage->slots;
        return {slots.data() + m_storage->leading, slots.data() + slots.size()};
    }
    iterator end() const {
        if (!m_storage) return {nullptr, nullptr};
        const auto& slots = m_storage->slots;
        return {slots.data() + slots.size(), slots.data() + slots.size()};
    }

    // Puts `t` at `index` (clamped to the end).
    void insert(size_t index, Transform* t);
    // Takes `t` out; nothing when it is not in this list.
    void erase(Transform* t);
    // The position of `t`, npos when it is not in this list.
    size_t IndexOf(const Transform* t) const;
    void clear();
    // The transforms in order, as a copy that later changes do not touch.
    std::vector<Transform*> ToVector() const;

private:
    bool Holds(const Transform* t) const;
    // The place in `slots` of a transform the list holds.
    size_t PlaceOf(const Transform* t) const;
    void Pack() const;
    // Packs the list and numbers its transforms from 0 again.
    void NumberFromZero();

    struct Storage {
        std::vector<Transform*> slots;
        size_t holes = 0;
        // How many of the holes lie before the first transform.
        size_t leading = 0;
        // What the first place's slot number is: a transform at place i remembers base + i.
        uint32_t base = 0;
    };
    std::unique_ptr<Storage> m_storage;
};

}  // namespace VornicEngine
