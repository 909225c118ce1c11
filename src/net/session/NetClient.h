#pragma once
// VASK::NetClient: a manager with one current session and one callback, through which it reports
// the connection's events and the received messages to its user.

#include <cstdint>
#include <functional>
#include <mutex>

#include "net/session/Manager.h"
#include "net/session/NetEvent.h"
#include "net/session/Session.h"

namespace VASK {

class NetClient : public IO::Manager {
    SYSTEM_TYPE(NetClient, IO::Manager, "VASK.NetClient")
public:
    // (data: a message, a ServerStatus or null; the session; an EVENT code or WM_IOPROTOCOL).
    using callback_t = std::function<int32_t(System::Object* data, IO::Session* session, int32_t protocolid)>;

    void Attach(callback_t callback);
    void Detach();

    void OnAddSession(IO::Session* session) override;
    void OnDelSession(IO::Session* session) override;
    std::string Identification() override { return "NetClient"; }

    // The current session, or null.
    Ref<IO::Session> GetSession();

protected:
    // Calls the callback, when one is attached; the caller holds `locker` or not, as its hook says.
    void Notify(System::Object* data, IO::Session* session, int32_t code);
    bool HasCallback();

    // The client lock: guards the callback, the current session and the subclasses' state.
    std::recursive_mutex locker;
    callback_t m_callback;
    Ref<IO::Session> session;
};

}  // namespace VASK
