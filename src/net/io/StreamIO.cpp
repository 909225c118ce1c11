/*
 * Carries bytes between a TCP socket and a session's two buffers, driven by the poll loop.
 * UpdateEvent lets the session queue output and states the channel's wishes; PollIn then appends
 * received bytes to ibuffer and calls OnRecv, while PollOut sends from obuffer. A failure closes
 * the session, not the socket: the socket goes in UpdateEvent, once IsClosing() holds.
 */
#include "net/io/StreamIO.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

#include "net/NetLog.h"
#include "net/common/NetErrors.h"
#include "net/io/NetSession.h"

namespace VASK::IO {

StreamIO::StreamIO(int socket, Ref<NetSession> s) : NetIO(socket, std::move(s)) {}

// The channel is attached before OnOpen, so the session has already been given it when it opens. A
// null session is accepted; such a channel asks to be closed at its first UpdateEvent.
Ref<StreamIO> StreamIO::Make(int socket, Ref<NetSession> s) {
    Ref<StreamIO> io(new StreamIO(socket, s));
    if (s) {
        s->AttachIO(io);
        s->OnOpen();
    }
    return io;
}

PollIO::EventType StreamIO::UpdateEvent() {
    EventType ev;
    if (!session) {
        ev.SetPOLLCLOSE(true);
        return ev;
    }
    std::lock_guard guard(session->ilock);
    if (!session->IsClosing()) session->OnSend();
    if (session->obuffer.size() > 0) ev.SetPOLLOUT(true);
    if (session->IsClosing()) {
        CloseSocket();
        ev.SetPOLLCLOSE(true);
    }
    // A full ibuffer asks for no more input, which leaves further bytes in the kernel until there
    // is room again.
    if (session->ibuffer.size() < session->ibuffer.capacity()) ev.SetPOLLIN(true);
    return ev;
}

void StreamIO::Abandon() {
    std::lock_guard guard(session->ilock);
    session->obuffer.clear();
    session->Close();
}

void StreamIO::PollIn() {
    if (!session) return;
    try {
        Common::Octets& in = session->ibuffer;
        const int32_t room = in.capacity() - in.size();
        if (room <= 0) return;
        const int fd = Channel();
        if (fd < 0) return;
        // With a capacity of 8192 and 8000 bytes held, at most 192 are read, placed behind the
        // held ones; the size grows only at the resize below.
        const ssize_t got = ::recv(fd, in.data() + in.size(), static_cast<size_t>(room), 0);
        // Saved at once, because the logging calls below may change errno.
        const int error = got < 0 ? errno : 0;
        if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR) return;  // next cycle
        if (got <= 0) {
            // Why the link ended: the peer's orderly close, its reset, or another failure.
            if (got == 0) {
                NetLog::Info("closed by remote host");
            } else if (error == ECONNRESET) {
                NetLog::Info("reset by remote host");
            } else {
                NetLog::Info(std::string("receive failed: ") + std::strerror(error));
            }
            Abandon();
            return;
        }
        std::lock_guard guard(session->ilock);
        in.resize(in.size() + static_cast<int32_t>(got));
        session->OnRecv();
    } catch (const std::exception& e) {
        // The guard taken inside the try block is already released here, so Abandon can lock ilock
        // itself.
        Common::ReportCaught(e, NetLog::Level::Error);
        Abandon();
    }
}

void StreamIO::PollOut() {
    if (!session) return;
    std::unique_lock guard(session->ilock);
    try {
        session->OnSend();
        Common::Octets& out = session->obuffer;
        if (out.size() == 0) return;
        const int fd = Channel();
        if (fd < 0) return;
        // MSG_NOSIGNAL turns a write to a broken link into an EPIPE error; without it a SIGPIPE
        // would by default end the process.
        const ssize_t sent = ::send(fd, out.data(), static_cast<size_t>(out.size()), MSG_NOSIGNAL);
        if (sent > 0) {
            // A send may be partial: of 1000 queued bytes with 600 sent, the last 400 stay for the
            // next cycle.
            out.erase(0, static_cast<int32_t>(sent));
            return;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;  // next cycle
        if (sent == 0) {
            guard.unlock();
            session->Close();
            return;
        }
        throw Common::SocketError("send", errno);
    } catch (const std::exception& e) {
        session->obuffer.clear();
        Common::ReportCaughtAsWarnings(e);
        session->Close();
    }
}

}  // namespace VASK::IO
