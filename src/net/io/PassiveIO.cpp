/*
 * Accepts connections on a listening socket: until its session is closing, the poll cycle watches
 * it for input, and PollIn gives an accepted socket to a StreamIO with its own clone of the
 * session.
 */
#include "net/io/PassiveIO.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "net/common/NetErrors.h"
#include "net/io/StreamIO.h"
#include "net/io/NetSession.h"

namespace VASK::IO {

Ref<PassiveIO> PassiveIO::Open(const Ref<NetSession>&) { return nullptr; }

PassiveIO::PassiveIO(int socket, Ref<NetSession> session, Type t)
    : PollIO(socket), assoc_session(std::move(session)), type(t) {
    if (assoc_session) assoc_session->InitSession();
}

PollIO::EventType PassiveIO::UpdateEvent() {
    EventType ev;
    // A missing session also asks for closing, which keeps the poll cycle from calling PollIn,
    // where assoc_session is used without a check.
    if (!assoc_session || assoc_session->IsClosing())
        ev.SetPOLLCLOSE(true);
    else
        ev.SetPOLLIN(true);
    return ev;
}

void PassiveIO::PollIn() {
    if (type != Type::STREAM) return;
    int fd = -1;
    try {
        fd = ::accept4(Channel(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // No connection was waiting, or a signal came first; the listener stays in the poll
            // and can try again in a later cycle.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            throw Common::SocketException("accept", errno);
        }
        Ref<NetSession> clone = assoc_session->Clone();
        if (!clone) throw System::NullReferenceException("the listening session could not be cloned");
        const Ref<StreamIO> io = StreamIO::Make(fd, clone);
        fd = -1;
        PollIO::Register(io);
    } catch (const std::exception& e) {
        if (fd >= 0) ::close(fd);
        Common::PrintCaught(e);
    }
}

}  // namespace VASK::IO
