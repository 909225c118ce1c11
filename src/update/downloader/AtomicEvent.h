#pragma once
// A multicast event whose handler list is replaced whole with compare-and-swap: adding and removing
// handlers is lock-free and safe from any thread, and raising calls a snapshot of the list on the
// raising thread, without a lock held (a handler may add or remove handlers, or raise the event).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Downloader {

template <typename... Args>
class AtomicEvent {
public:
    using Handler = std::function<void(Args...)>;

    AtomicEvent() : m_list(std::make_shared<const List>()) {}
    AtomicEvent(const AtomicEvent&) = delete;
    AtomicEvent& operator=(const AtomicEvent&) = delete;

    // Returns the id for Remove.
    int64_t Add(Handler handler) {
        const int64_t id = m_nextId.fetch_add(1) + 1;
        auto current = m_list.load();
        std::shared_ptr<const List> next;
        do {
            auto copy = std::make_shared<List>(*current);
            copy->emplace_back(id, handler);
            next = std::move(copy);
        } while (!m_list.compare_exchange_weak(current, next));
        return id;
    }

    void Remove(int64_t id) {
        auto current = m_list.load();
        std::shared_ptr<const List> next;
        do {
            auto copy = std::make_shared<List>();
            for (const auto& entry : *current)
                if (entry.first != id) copy->push_back(entry);
            next = std::move(copy);
        } while (!m_list.compare_exchange_weak(current, next));
    }

    bool HasHandlers() const { return !m_list.load()->empty(); }

    void Raise(Args... args) const {
        const auto snapshot = m_list.load();
        for (const auto& entry : *snapshot) entry.second(args...);
    }

private:
    using List = std::vector<std::pair<int64_t, Handler>>;
    std::atomic<std::shared_ptr<const List>> m_list;
    std::atomic<int64_t> m_nextId{0};
};

}  // namespace Downloader
