#pragma once
// VornicEngine::MessageHandlers: the methods a component offers by name, for SendMessage,
// BroadcastMessage, SendMessageUpwards and Invoke. C++ has no reflection, so a component registers
// each one, usually in its constructor, as one of its own methods:
//     RegisterMessage<&Hero::Respawn>("Respawn");      // void Respawn() or void OnHit(System::Object*)
// or as a closure:
//     RegisterMessage("OnHit", [this](System::Object* arg) { OnHit(arg); });
// A copy of the component (MethodsFor) keeps the methods, bound to the copy, and drops the closures:
// they may have captured the original.

#include <atomic>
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

    // What a name stands for: a method and its receiver, a closure that takes the argument, or one
    // that takes none. Each is called as it was registered, with no wrapper around it (a delayed call
    // costs one call). A call of a method or of a closure without the argument reads one cache line.
    class alignas(64) Call {
    public:
        explicit Call(Handler handler) : m_withArgument(std::move(handler)) {}
        explicit Call(std::function<void()> handler) : m_plain(std::move(handler)) {}
        Call(Method method, Component& receiver) : m_method(method), m_receiver(&receiver) {}
        void operator()(System::Object* argument) const {
            if (m_method != nullptr) {
                m_method(*m_receiver, argument);
            } else if (m_plain) {
                m_plain();
            } else {
                m_withArgument(argument);
            }
        }
        // Set once the name stands for another handler or for none (the handler stays callable):
        // a caller that kept this one looks the name up again.
        bool retired() const { return m_retired; }
        // The registered method and its receiver; null for a closure.
        Method method() const { return m_method; }
        Component* receiver() const { return m_receiver; }

    private:
        friend class MessageHandlers;
        Method m_method = nullptr;
        Component* m_receiver = nullptr;
        std::function<void()> m_plain;
        bool m_retired = false;
        Handler m_withArgument;
    };

    MessageHandlers() = default;
    MessageHandlers(MessageHandlers&&) = default;
    // The handlers this registry held go: they count as retired (Retirements).
    MessageHandlers& operator=(MessageHandlers&& other) noexcept;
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
    const Call* Find(std::string_view name) const;
    bool empty() const { return !m_table || m_table->entries.empty(); }
    // Changes with every Register and Unregister, so a caller may keep what Find returned until then.
    uint64_t version() const { return m_version; }
    // Counts, over every registry, the handlers replaced or removed (and the registries whose handlers
    // were dropped by an assignment): a caller that keeps what Find returned for many names and
    // registries, as the delayed calls do, may keep it while this stays the same, and finds the name
    // again once it changes, reading nothing of the handler it kept.
    static uint32_t Retirements() { return s_retirements.load(std::memory_order_relaxed); }

    // The registry of a copy of the component: the registered methods, in order, called on
    // `receiver`; the closures are left out.
    MessageHandlers MethodsFor(Component& receiver) const;

private:
    struct Entry {
        std::string name;
        std::unique_ptr<Call> handler;
        // Set for a registered method; null for a closure.
        Method method = nullptr;
    };
    // Most components register nothing: the table is made with the first handler. The version stays
    // beside it, so a delayed call checks it without reaching into the table.
    struct Table {
        std::vector<Entry> entries;
        std::vector<std::unique_ptr<Call>> retired;
    };
    void Put(std::string name, std::unique_ptr<Call> call, Method method);

    static void NoteRetired() { s_retirements.fetch_add(1, std::memory_order_relaxed); }

    std::unique_ptr<Table> m_table;
    uint64_t m_version = 0;
    static inline std::atomic<uint32_t> s_retirements{0};
};

}  // namespace VornicEngine
