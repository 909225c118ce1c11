#pragma once
// VornicEngine::ObjectName: an object's name in one pointer. Names are stored once: every object of
// the same name points at one shared, never-changing copy of the text, so a crowd of objects of one
// name costs a pointer each and no allocation. A name behaves as a value: giving an object another
// name points it at another stored copy, and no other object reads a change. Any bytes are kept
// (embedded NUL too); the empty name stores nothing. Making, copying and dropping names is safe on
// any thread, and the text a name reads stays valid while that name holds it.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace VornicEngine {

class ObjectName {
public:
    // One stored name: its text and how many names point at it.
    struct Stored {
        explicit Stored(std::string name) : text(std::move(name)) {}
        const std::string text;
        mutable std::atomic<int32_t> holders{0};
    };

    ObjectName() = default;
    explicit ObjectName(std::string text);
    explicit ObjectName(std::string_view text) : ObjectName(std::string(text)) {}
    explicit ObjectName(const char* text) : ObjectName(std::string(text)) {}
    ObjectName(const ObjectName& other) noexcept : m_stored(other.m_stored) { Hold(m_stored); }
    ObjectName(ObjectName&& other) noexcept : m_stored(other.m_stored) { other.m_stored = nullptr; }
    ObjectName& operator=(const ObjectName& other) noexcept {
        Hold(other.m_stored);  // first: assigning a name to itself keeps it
        Drop(m_stored);
        m_stored = other.m_stored;
        return *this;
    }
    ObjectName& operator=(ObjectName&& other) noexcept {
        if (this != &other) {
            Drop(m_stored);
            m_stored = other.m_stored;
            other.m_stored = nullptr;
        }
        return *this;
    }
    ~ObjectName() { Drop(m_stored); }

    const std::string& str() const { return m_stored != nullptr ? m_stored->text : Empty(); }
    bool empty() const { return m_stored == nullptr; }
    // The number of distinct names stored now (names no object holds any more are gone).
    static size_t StoredCount();

private:
    static void Hold(const Stored* stored) noexcept {
        if (stored != nullptr) stored->holders.fetch_add(1, std::memory_order_relaxed);
    }
    static void Drop(const Stored* stored) noexcept;
    static const std::string& Empty();

    const Stored* m_stored = nullptr;
};

}  // namespace VornicEngine
