#pragma once
// VornicEngine::Event: a multicast event, a small list of std::function handlers called in the order
// they were added. Add returns an id for Remove. Handlers may add or remove handlers while the event
// runs: a removed handler is not called again, an added one is called from the next Invoke.
//
// An event built with `threadSafe` may be used from any thread; handlers then run under its lock, on
// the invoking thread. A plain event belongs to the main thread.

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace VornicEngine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    explicit Event(bool threadSafe = false) : m_threadSafe(threadSafe) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    int32_t Add(Handler handler) {
        Guard guard(*this);
        const int32_t id = ++m_lastId;
        // While the event runs its list must not move: new handlers wait beside it.
        (m_depth > 0 ? m_added : m_entries).push_back({id, std::move(handler), false});
        return id;
    }
    int32_t operator+=(Handler handler) { return Add(std::move(handler)); }

    void Remove(int32_t id) {
        Guard guard(*this);
        for (auto* list : {&m_entries, &m_added}) {
            for (auto& entry : *list) {
                if (entry.id == id) entry.removed = true;
            }
        }
        if (m_depth == 0) Compact();
    }
    void operator-=(int32_t id) { Remove(id); }

    void Clear() {
        Guard guard(*this);
        for (auto& entry : m_entries) entry.removed = true;
        m_added.clear();
        if (m_depth == 0) Compact();
    }

    bool empty() const { return m_entries.empty() && m_added.empty(); }

    void Invoke(Args... args) {
        Guard guard(*this);
        ++m_depth;
        try {
            for (size_t i = 0; i < m_entries.size(); ++i) {
                if (!m_entries[i].removed) m_entries[i].handler(args...);
            }
        } catch (...) {
            EndInvoke();
            throw;
        }
        EndInvoke();
    }

private:
    struct Entry {
        int32_t id;
        Handler handler;
        bool removed;
    };
    class Guard {
    public:
        explicit Guard(Event& e) : m_event(e) {
            if (m_event.m_threadSafe) m_event.m_lock.lock();
        }
        ~Guard() {
            if (m_event.m_threadSafe) m_event.m_lock.unlock();
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        Event& m_event;
    };

    void EndInvoke() {
        if (--m_depth == 0) Compact();
    }
    void Compact() {
        std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
        for (auto& entry : m_added) {
            if (!entry.removed) m_entries.push_back(std::move(entry));
        }
        m_added.clear();
    }

    bool m_threadSafe;
    std::recursive_mutex m_lock;
    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;
    int32_t m_lastId = 0;
    int32_t m_depth = 0;
};

}  // namespace VornicEngine
