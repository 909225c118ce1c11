/*
 * Keeps a component's named handlers in a small table searched linearly, one entry per name.
 * Replacing or removing a handler marks it retired, bumps the version and the global count, and
 * parks the object in the retired list, so pointers from Find outlive the change.
 */
#include "engine/core/MessageHandlers.h"

#include <algorithm>
#include <utility>

namespace VornicEngine {

void MessageHandlers::Put(std::string name, std::unique_ptr<Call> made, Method method) {
    if (!m_table) m_table = std::make_unique<Table>();
    ++m_version;
    for (auto& entry : m_table->entries) {
        if (entry.name == name) {
            // The flag must be set before the exchange, while the entry still points at the old
            // handler. The entry keeps its position.
            entry.handler->m_retired = true;
            NoteRetired();
            m_table->retired.push_back(std::exchange(entry.handler, std::move(made)));
            entry.method = method;
            return;
        }
    }
    m_table->entries.push_back({std::move(name), std::move(made), method});
}

MessageHandlers& MessageHandlers::operator=(MessageHandlers&& other) noexcept {
    if (this == &other) return *this;
    if (m_table) NoteRetired();
    m_table = std::move(other.m_table);
    // Going past both versions makes the number new to callers of either registry: 5 and 3 give 6,
    // whereas taking over 3 could match a version noted here earlier.
    m_version = std::max(m_version, other.m_version) + 1;
    return *this;
}

void MessageHandlers::Register(std::string name, Handler handler) {
    Put(std::move(name), std::make_unique<Call>(std::move(handler)), nullptr);
}

void MessageHandlers::Register(std::string name, std::function<void()> handler) {
    Put(std::move(name), std::make_unique<Call>(std::move(handler)), nullptr);
}

void MessageHandlers::Register(std::string name, Method method, Component& receiver) {
    Put(std::move(name), std::make_unique<Call>(method, receiver), method);
}

void MessageHandlers::Unregister(std::string_view name) {
    if (!m_table) return;
    auto& entries = m_table->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->name != name) continue;
        ++m_version;
        it->handler->m_retired = true;
        NoteRetired();
        // Parked, not freed, because the handler may be the one now running.
        m_table->retired.push_back(std::move(it->handler));
        entries.erase(it);
        return;
    }
}

const MessageHandlers::Call* MessageHandlers::Find(std::string_view name) const {
    if (!m_table) return nullptr;
    for (const auto& entry : m_table->entries) {
        if (entry.name == name) return entry.handler.get();
    }
    return nullptr;
}

MessageHandlers MessageHandlers::MethodsFor(Component& receiver) const {
    MessageHandlers copy;
    if (!m_table) return copy;
    for (const auto& entry : m_table->entries) {
        if (entry.method != nullptr) copy.Register(entry.name, entry.method, receiver);
    }
    return copy;
}

}  // namespace VornicEngine
