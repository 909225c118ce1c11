#include "net/io/ConnectIO.h"

#include <sys/socket.h>

#include <cerrno>

#include "net/io/ActiveIO.h"

namespace VASK::IO {

ConnectIO::ConnectIO(int socket, Ref<ActiveIO> connector) : PollIO(socket), m_connector(std::move(connector)) {}

PollIO::EventType ConnectIO::UpdateEvent() {
    EventType ev;
    if (m_done)
        ev.SetPOLLCLOSE(true);
    else
        ev.SetPOLLOUT(true);
    return ev;
}

void ConnectIO::PollOut() {
    if (m_done) return;
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(Channel(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    m_done = true;
    // The socket now belongs to the connector: to the new channel, or closed on failure.
    const int socket = ReleaseSocket();
    m_connector->ConnectCallback(socket, error);
}

}  // namespace VASK::IO
