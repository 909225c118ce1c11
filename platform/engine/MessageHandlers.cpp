#include "engine/MessageHandlers.h"

#include <utility>

namespace VornicEngine {

void MessageHandlers::Register(std::string name, Handler handler) {
    auto made = std::make_unique<Handler>(std::move(handler));
    ++m_version;
    for (auto& entry : m_entries) {
        if (entry.name == name) {
            m_retired.push_back(std::exchange(entry.handler, std::move(made)));
            return;
        }
    }
    m_entries.push_back({std::move(name), std::move(made)});
}

void MessageHandlers::Register(std::string name, std::function<void()> handler) {
    Register(std::move(name), Handler([h = std::move(handler)](System::Object*) { h(); }));
}

void MessageHandlers::Unregister(std::string_view name) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->name != name) continue;
        ++m_version;
        m_retired.push_back(std::move(it->handler));
        m_entries.erase(it);
        return;
    }
}

const MessageHandlers::Handler* MessageHandlers::Find(std::string_view name) const {
    for (const auto& entry : m_entries) {
        if (entry.name == name) return entry.handler.get();
    }
    return nullptr;
}

}  // namespace VornicEngine
