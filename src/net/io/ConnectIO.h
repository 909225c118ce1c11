#pragma once
// The poll thread's side of a connect in progress: waits until its socket is writable, then tells
// the connector whether the connection stands and leaves the poll.

#include "net/io/PollIO.h"

namespace VASK::IO {

class ActiveIO;

class ConnectIO : public PollIO {
    SYSTEM_TYPE(ConnectIO, PollIO, "VASK.IO.ConnectIO")
public:
    ConnectIO(int socket, Ref<ActiveIO> connector);

    EventType UpdateEvent() override;
    void PollOut() override;

private:
    Ref<ActiveIO> m_connector;
    bool m_done = false;
};

}  // namespace VASK::IO
