#pragma once
// A channel that serves a session: closing it tells the session it has closed.

#include "net/io/PollIO.h"

namespace VASK::IO {

class NetSession;

class NetIO : public PollIO {
    SYSTEM_TYPE(NetIO, PollIO, "VASK.IO.NetIO")
public:
    NetIO(int socket, Ref<NetSession> session);
    ~NetIO() override;

    // Calls the session's OnClose and lets go of it; true.
    bool Close() override;

    const Ref<NetSession>& Session() const { return session; }

protected:
    Ref<NetSession> session;
};

}  // namespace VASK::IO
