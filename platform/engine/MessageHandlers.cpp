#include "engine/MessageHandlers.h"

#include <algorithm>

namespace VornicEngine {

void MessageHandlers::Register(std::string name, Handler handler) {
    for (auto& entry : m_entries) {
        if (entry.name == name) {
            entry.handler = std::move(handler);
            return;
        }
    }
    m_entries.push_back({std::move(name), std::move(handler)});
}

void MessageHandlers::Register(std::string name, std::function<void()> handler) {
    Register(std::move(name), Handler([h = std::move(handler)](System::Object*) { h(); }));
}

void MessageHandlers::Unregister(std::string_view name) {
    std::erase_if(m_entries, [name](const Entry& e) { return e.name == name; });
}

const MessageHandlers::Handler* MessageHandlers::Find(std::string_view name) const {
    for (const auto& entry : m_entries) {
        if (entry.name == name) return &entry.handler;
    }
    return nullptr;
}

}  // namespace VornicEngine
