#pragma once
// VASK::IO::ActiveIO: makes an outgoing TCP connection for a session. A numeric address is
// connected at once on the calling thread; a host name is first resolved on a short-lived thread
// of its own, and only the first address of the answer is tried. The connect is non-blocking and
// completed by the poll thread: when the socket becomes writable, the connection stands (the
// requesting session is cloned, the clone opens and its channel joins the poll) or it failed (the
// requesting session's OnAbort runs). A failed lookup or a socket that cannot be made also ends in
// the requesting session's OnAbort, so a waiting request learns that no connection will come.

#include <sys/socket.h>

#include <cstdint>
#include <string>

#include "system/Object.h"
#include "system/Ref.h"

namespace VASK::IO {

class NetSession;

class ActiveIO : public System::Object {
    SYSTEM_TYPE(ActiveIO, System::Object, "VASK.IO.ActiveIO")
public:
    static constexpr int SO_SENDBUF = 65535;
    static constexpr int SO_RECVBUF = 65535;
    enum class Type { STREAM = 0, DGRAM = 1 };

    // Starts a connection to `host` and `port` for `session`. Null when the session is null or the
    // start failed.
    static Ref<ActiveIO> Open(const Ref<NetSession>& session, const std::string& host, int32_t port);

    // The connect step: a configured socket of the address's family, the session prepared, the
    // non-blocking connect started and handed to the poll thread. Errors are logged, not raised.
    void Connect(const sockaddr_storage& address, socklen_t length, const Ref<NetSession>& session);

    // The connect finished (`error` 0) or failed (its errno); `socket` is given up in both cases.
    void ConnectCallback(int socket, int error);

    const Ref<NetSession>& AssocSession() const { return assoc_session; }

private:
    ActiveIO() = default;

    Ref<NetSession> assoc_session;
};

}  // namespace VASK::IO
