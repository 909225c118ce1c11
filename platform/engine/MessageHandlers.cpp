/*
 * Keeps a list of handlers with unique names, searched from front to back. Each handler sits in
 * its own heap allocation, so the pointer Find returns survives growth of the list. Replaced and
 * removed handlers move to m_retired instead of being freed, since one of them may be running.
 */
#include "engine/MessageHandlers.h"

#include <utility>

namespace VornicEngine {

void MessageHandlers::Put(std::string name, Handler handler, Method method) {
    auto made = std::make_unique<Handler>(std::move(handler));
    ++m_version;
    for (auto& entry : m_entries) {
        if (entry.name == name) {
            // The new handler takes over the old entry's position, so the order of registration
            // holds.
            m_retired.push_back(std::exchange(entry.handler, std::move(made)));
            entry.method = method;
            return;
        }
    }
    m_entries.push_back({std::move(name), std::move(made), method});
}

void MessageHandlers::Register(std::string name, Handler handler) { Put(std::move(name), std::move(handler), nullptr); }

void MessageHandlers::Register(std::string name, std::function<void()> handler) {
    Register(std::move(name), Handler([h = std::move(handler)](System::Object*) { h(); }));
}

// The closure holds `receiver` by reference, so the component must outlive its use. The bare
// method is stored too, for MethodsFor to bind again.
void MessageHandlers::Register(std::string name, Method method, Component& receiver) {
    Put(std::move(name), Handler([method, &receiver](System::Object* argument) { method(receiver, argument); }),
        method);
}

void MessageHandlers::Unregister(std::string_view name) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->name != name) continue;
        ++m_version;
        m_retired.push_back(std::move(it->handler));
        m_entries.erase(it);
        // Names are unique, and the erase has invalidated `it`.
        return;
    }
}

const MessageHandlers::Handler* MessageHandlers::Find(std::string_view name) const {
    for (const auto& entry : m_entries) {
        if (entry.name == name) return entry.handler.get();
    }
    return nullptr;
}

MessageHandlers MessageHandlers::MethodsFor(Component& receiver) const {
    MessageHandlers copy;
    for (const auto& entry : m_entries) {
        if (entry.method != nullptr) copy.Register(entry.name, entry.method, receiver);
    }
    return copy;
}

}  // namespace VornicEngine
