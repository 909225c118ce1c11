#pragma once
// VornicEngine::MessageHandlers: the methods a component offers by name, for SendMessage,
// BroadcastMessage, SendMessageUpwards and Invoke. C++ has no reflection, so a component registers
// each one, usually in its constructor, as one of its own methods:
//     RegisterMessage<&Hero::Respawn>("Respawn");      // void Respawn() or void OnHit(System::Object*)
// or as a closure:
//     RegisterMessage("OnHit", [this](System::Object* arg) { OnHit(arg); });
// A copy of the component (MethodsFor) keeps the methods, bound to the copy, and drops the closures:
// they may have captured the original.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "system/Object.h"

namespace VornicEngine {

class Component;

class MessageHandlers {
public:
    using Handler = std::function<void(System::Object* argument)>;
    // A method of the receiving component's class, called on whichever component is passed.
    using Method = void (*)(Component& receiver, System::Object* argument);

    MessageHandlers() = default;
    MessageHandlers(MessageHandlers&&) = default;
    MessageHandlers& operator=(MessageHandlers&&) = default;
    MessageHandlers(const MessageHandlers&) = delete;
    MessageHandlers& operator=(const MessageHandlers&) = delete;

    // A second handler under the same name replaces the first.
    void Register(std::string name, Handler handler);
    void Register(std::string name, std::function<void()> handler);
    // `method` called on `receiver`, the component that holds this registry.
    void Register(std::string name, Method method, Component& receiver);
    void Unregister(std::string_view name);
    // Null when no handler has that name. The handler stays valid while this registry lives, even
    // when it is replaced or removed meanwhile (a handler may do that to itself while it runs).
    const Handler* Find(std::string_view name) const;
    // Changes with every Register and Unregister, so a caller may keep what Find returned until then.
    uint64_t version() const { return m_version; }

    // The registry of a copy of the component: the registered methods, in order, called on
    // `receiver`; the closures are left out.
    MessageHandlers MethodsFor(Component& receiver) const;

private:
    struct Entry {
        std::string name;
        std::unique_ptr<Handler> handler;
        // Set for a registered method; null for a closure.
        Method method = nullptr;
    };
    void Put(std::string name, Handler handler, Method method);

    std::vector<Entry> m_entries;
    std::vector<std::unique_ptr<Handler>> m_retired;
    uint64_t m_version = 0;
};

}  // namespace VornicEngine
