#pragma once
// AddressMap: a hash map keyed by an address (a pointer or its integer value), stored flat in one
// array with linear probing. The object cache records and removes an entry for every object the
// scripts receive and collect; a node-based map pays an allocation, a free and a scattered chain
// walk for each, which a flat array does not.
//
// The null address is never a key: it marks an empty slot, and finding it finds nothing. An
// iterator is a pointer to the slot (`it->first`, `it->second`) and stays valid until the next
// insertion or erasure; `end()` is null. A value leaving the map (erased, replaced by clear()) is
// destroyed only once the map is consistent again, so a destructor that reaches back into the map
// sees it whole.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace LuaInterface {

template <typename K, typename V>
class AddressMap {
public:
    struct Slot {
        K first{};
        V second{};
    };
    using iterator = Slot*;

    iterator end() const { return nullptr; }
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // Calls f(key, value) for every entry, in slot order (no order a caller may rely on).
    template <typename F>
    void ForEach(F&& f) const {
        for (const Slot& slot : m_slots) {
            if (slot.first != K{}) f(slot.first, slot.second);
        }
    }
    size_t count(K key) const { return find(key) != end() ? 1 : 0; }

    iterator find(K key) const {
        if (key == K{} || m_count == 0) return end();
        for (size_t i = Home(key);; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.first == key) return &slot;
            if (slot.first == K{}) return end();
        }
    }

    V& at(K key) const {
        iterator it = find(key);
        if (it == end()) throw std::out_of_range("AddressMap::at: no such key");
        return it->second;
    }

    // Inserts (key, value) unless the key is present; the slot and whether it was inserted. One walk
    // serves both: erasure leaves no markers, so the first empty slot of the key's probe run is
    // where it is absent and where it goes (the table grows first when an insertion would fill it
    // past half).
    template <typename... Args>
    std::pair<iterator, bool> emplace(K key, Args&&... value) {
        if (key == K{}) throw std::invalid_argument("AddressMap: the null address is not a key");
        if ((m_count + 1) * 2 > m_slots.size()) Grow();
        size_t i = Home(key);
        for (; m_slots[i].first != K{}; i = (i + 1) & m_mask) {
            if (m_slots[i].first == key) return {&m_slots[i], false};
        }
        m_slots[i].first = key;
        m_slots[i].second = V(std::forward<Args>(value)...);
        ++m_count;
        return {&m_slots[i], true};
    }

    V& operator[](K key) { return emplace(key).first->second; }

    // Removes the entry at `it`; later entries of its probe run move back into the hole, so no
    // marker of a removed entry is left behind.
    void erase(iterator it) {
        size_t hole = static_cast<size_t>(it - m_slots.data());
        [[maybe_unused]] V leaving = std::move(m_slots[hole].second);
        for (size_t j = (hole + 1) & m_mask;; j = (j + 1) & m_mask) {
            Slot& next = m_slots[j];
            if (next.first == K{}) break;
            // The entry at j may fill the hole when the hole lies between its home slot and j.
            if (((j - Home(next.first)) & m_mask) >= ((j - hole) & m_mask)) {
                m_slots[hole].first = next.first;
                m_slots[hole].second = std::move(next.second);
                hole = j;
            }
        }
        m_slots[hole].first = K{};
        m_slots[hole].second = V{};
        --m_count;
    }

    size_t erase(K key) {
        iterator it = find(key);
        if (it == end()) return 0;
        erase(it);
        return 1;
    }

    void clear() {
        std::vector<Slot> leaving;
        leaving.swap(m_slots);
        m_count = 0;
        m_mask = 0;
    }

private:
    size_t Home(K key) const {
        // Each 4 KiB stretch of addresses has a run of 256 slots of its own, one per 16 bytes, placed
        // in the table by Fibonacci hashing of the stretch (the high bits of the product mix every
        // bit of the address). Objects allocated one after another (a userdata and its object for
        // every value the scripts receive and collect) then fall on neighbouring slots, so a large
        // map costs cache misses per stretch rather than per entry; no run holds more than 256
        // homes, which bounds how far a densely packed stretch can make a probe walk.
        const uint64_t address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(Bits(key)));
        const uint64_t h = (address >> 12) * 0x9E3779B97F4A7C15ull;
        return (static_cast<size_t>(h >> m_shift) + static_cast<size_t>((address >> 4) & 255)) & m_mask;
    }

    static const void* Bits(K key) {
        if constexpr (std::is_pointer_v<K>) {
            return key;
        } else {
            return reinterpret_cast<const void*>(static_cast<uintptr_t>(key));
        }
    }

    void Grow() {
        const size_t capacity = m_slots.empty() ? 16 : m_slots.size() * 2;
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        m_mask = capacity - 1;
        m_shift = 64;
        for (size_t c = capacity; c > 1; c >>= 1) --m_shift;
        for (Slot& slot : old) {
            if (slot.first == K{}) continue;
            size_t i = Home(slot.first);
            while (m_slots[i].first != K{}) i = (i + 1) & m_mask;
            m_slots[i].first = slot.first;
            m_slots[i].second = std::move(slot.second);
        }
    }

    mutable std::vector<Slot> m_slots;
    size_t m_count = 0;
    size_t m_mask = 0;
    unsigned m_shift = 64;
};

}  // namespace LuaInterface
