#pragma once
// VornicEngine::MessageHandlers: the methods a component offers by name, for SendMessage,
// BroadcastMessage, SendMessageUpwards and Invoke. C++ has no reflection, so a component registers
// each one, usually in its constructor:
//     RegisterMessage("OnHit", [this](System::Object* arg) { OnHit(arg); });
//     RegisterMessage("Respawn", [this] { Respawn(); });

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "system/Object.h"

namespace VornicEngine {

class MessageHandlers {
public:
    using Handler = std::function<void(System::Object* argument)>;

    // A second handler under the same name replaces the first.
    void Register(std::string name, Handler handler);
    void Register(std::string name, std::function<void()> handler);
    void Unregister(std::string_view name);
    // Null when no handler has that name. The handler stays valid while this registry lives, even
    // when it is replaced or removed meanwhile (a handler may do that to itself while it runs).
    const Handler* Find(std::string_view name) const;
    // Changes with every Register and Unregister, so a caller may keep what Find returned until then.
    uint64_t version() const { return m_version; }

private:
    struct Entry {
        std::string name;
        std::unique_ptr<Handler> handler;
    };
    std::vector<Entry> m_entries;
    std::vector<std::unique_ptr<Handler>> m_retired;
    uint64_t m_version = 0;
};

}  // namespace VornicEngine
