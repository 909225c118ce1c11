#pragma once
// BetterList<T>: the toolkit's growable array. `buffer` (its length is the capacity; empty means no
// buffer) and `size` are public so that hot loops index the storage directly and geometry is handed
// on without copying. Growth doubles the capacity with a floor of 32; Clear keeps the storage so a
// list refilled every frame allocates nothing after the first frames.
//
// The indexer is checked against the capacity, not the size: reading a slot at or above `size` but
// inside the buffer (a stale item after Clear) is allowed; a negative index or one at or past the
// capacity throws IndexOutOfRangeException.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "system/Exception.h"

template <typename T>
class BetterList {
public:
    // > 0 when left must come after right.
    using CompareFunc = std::function<int32_t(const T& left, const T& right)>;

    std::vector<T> buffer;
    int32_t size = 0;

    int32_t capacity() const { return static_cast<int32_t>(buffer.size()); }

    T& operator[](int32_t i) { return buffer[CheckIndex(i)]; }
    const T& operator[](int32_t i) const { return buffer[CheckIndex(i)]; }

    // Walks indices 0 .. size - 1, re-reading size before each step, so items added on the way
    // are visited.
    template <typename F>
    void ForEach(F&& f) {
        for (int32_t i = 0; i < size; ++i) f(buffer[static_cast<size_t>(i)]);
    }

    void Clear() { size = 0; }
    void Release() {
        size = 0;
        std::vector<T>().swap(buffer);
    }

    void Add(T item) {
        if (size == capacity()) AllocateMore();
        buffer[static_cast<size_t>(size++)] = std::move(item);
    }

    // An index outside 0 .. size - 1 appends.
    void Insert(int32_t index, T item) {
        if (size == capacity()) AllocateMore();
        if (index >= 0 && index < size) {
            for (int32_t i = size; i > index; --i)
                buffer[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i - 1)]);
            buffer[static_cast<size_t>(index)] = std::move(item);
            ++size;
        } else {
            Add(std::move(item));
        }
    }

    // Makes the capacity `count` when it is smaller (items kept): for a list whose size is known, so
    // it takes no more room than that. Growth past it goes on as Add's.
    void Reserve(int32_t count) {
        if (count > capacity()) buffer.resize(static_cast<size_t>(count));
    }

    // Makes room for `count` more items at the end and returns where they go; they count as added
    // and the caller writes them. The list grows the way Add does, so its capacity ends the same as
    // after adding them one by one, but bulk writers skip the per-item capacity check.
    T* Extend(int32_t count) {
        // The room left is measured in bytes against the buffer's end, which needs no division by
        // the item's size; a list with room (every refill after the first frames) takes one branch.
        T* at = buffer.data() + size;
        if (static_cast<ptrdiff_t>(count) > buffer.data() + buffer.size() - at) at = GrowFor(count);
        size += count;
        return at;
    }

    // Whether `count` more items fit without growing.
    // (Measured in bytes against the buffer's end, as Extend does.)
    bool HasRoomFor(int32_t count) const {
        const T* const at = buffer.data() + size;
        return static_cast<ptrdiff_t>(count) <= buffer.data() + buffer.size() - at;
    }
    // Grows as Extend(count) would, without adding anything.
    void MakeRoomFor(int32_t count) {
        if (!HasRoomFor(count)) GrowFor(count);
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int32_t IndexOf(const T& item) const {
        for (int32_t i = 0; i < size; ++i) {
            if (buffer[static_cast<size_t>(i)] == item) return i;
        }
        return -1;
    }

    bool Remove(const T& item) {
        const int32_t i = IndexOf(item);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }

    // An index outside 0 .. size - 1 does nothing.
    void RemoveAt(int32_t index) {
        if (index < 0 || index >= size) return;
        --size;
        for (int32_t i = index; i < size; ++i)
            buffer[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i + 1)]);
        buffer[static_cast<size_t>(size)] = T{};
    }

    // The last item, removed; the default value for an empty list.
    T Pop() {
        if (size == 0) return T{};
        T item = std::move(buffer[static_cast<size_t>(--size)]);
        buffer[static_cast<size_t>(size)] = T{};
        return item;
    }

    // Trims the storage to exactly `size` items and returns it (no copy): the list keeps using it.
    // Empty for an empty list, which then has no buffer.
    std::vector<T>& ToArray() {
        Trim();
        return buffer;
    }

    // A stable exchange sort: equal items (result 0) are never swapped.
    void Sort(const CompareFunc& comparer) {
        const int32_t max = size - 1;
        int32_t start = 0;
        bool changed = true;
        while (changed) {
            changed = false;
            for (int32_t i = start; i < max; ++i) {
                auto& a = buffer[static_cast<size_t>(i)];
                auto& b = buffer[static_cast<size_t>(i + 1)];
                if (comparer(a, b) > 0) {
                    std::swap(a, b);
                    changed = true;
                } else if (!changed) {
                    start = i == 0 ? 0 : i - 1;
                }
            }
        }
    }

private:
    size_t CheckIndex(int32_t i) const {
        if (i < 0 || i >= capacity()) {
            throw System::IndexOutOfRangeException("BetterList index " + std::to_string(i) + " outside capacity " +
                                                   std::to_string(capacity()));
        }
        return static_cast<size_t>(i);
    }

    // Extend's growth, kept out of its inlined path: as many of Add's steps as `count` more items
    // need; returns where they go.
    [[gnu::noinline]] T* GrowFor(int32_t count) {
        while (capacity() - size < count) AllocateMore();
        return buffer.data() + size;
    }

    void AllocateMore() {
        const int32_t cap = buffer.empty() ? 32 : std::max(capacity() * 2, 32);
        buffer.resize(static_cast<size_t>(cap));
    }

    void Trim() {
        if (size > 0) {
            if (size < capacity()) buffer.resize(static_cast<size_t>(size));
        } else {
            std::vector<T>().swap(buffer);
        }
    }
};
