/*
 * Turns a host and port into a non-blocking TCP connection served by a clone of the requesting
 * session. Open picks the route: a numeric address goes straight to Connect, a name gets there
 * through a detached lookup thread. Connect registers a ConnectIO, whose PollOut later hands the
 * socket and its error to ConnectCallback on the poll thread. The callback reads assoc_session to
 * clone or abort, so that field must be set before it can run.
 */
#include "net/io/ActiveIO.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <thread>

#include "net/NetLog.h"
#include "net/common/NetErrors.h"
#include "net/io/ConnectIO.h"
#include "net/io/StreamIO.h"
#include "net/io/NetSession.h"

namespace VASK::IO {

namespace {

// A numeric IPv4 or IPv6 address with the port, or false when `host` is a name.
bool ParseNumeric(const std::string& host, int32_t port, sockaddr_storage& out, socklen_t& length) {
    std::memset(&out, 0, sizeof(out));
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
    if (::inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        // The cast keeps the low 16 bits, so the port must lie in 0 to 65535; htons then puts it
        // in network order, 8080 (0x1F90) becoming the bytes 1F 90.
        v4->sin_port = htons(static_cast<uint16_t>(port));
        length = sizeof(sockaddr_in);
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    if (::inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        length = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

// The first address the resolver gives for `host`, with the port; raises on failure.
void Resolve(const std::string& host, int32_t port, sockaddr_storage& out, socklen_t& length) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver may list the same address once per type. The null service
    // below leaves the port at zero, hence the patching by family at the end.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* answer = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &answer);
    if (rc != 0 || answer == nullptr) {
        throw System::IO::IOException("host name lookup failed for " + host + ": " + ::gai_strerror(rc));
    }
    std::memset(&out, 0, sizeof(out));
    std::memcpy(&out, answer->ai_addr, answer->ai_addrlen);
    length = static_cast<socklen_t>(answer->ai_addrlen);
    ::freeaddrinfo(answer);
    if (out.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in*>(&out)->sin_port = htons(static_cast<uint16_t>(port));
    else if (out.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6*>(&out)->sin6_port = htons(static_cast<uint16_t>(port));
}

void SetOption(int fd, int level, int name, int value) {
    if (::setsockopt(fd, level, name, &value, sizeof(value)) != 0) throw Common::SocketException("setsockopt", errno);
}

}  // namespace

Ref<ActiveIO> ActiveIO::Open(const Ref<NetSession>& session, const std::string& host, int32_t port) {
    NetLog::Console("ActiveIO::Open");
    if (!session) return nullptr;
    try {
        Ref<ActiveIO> active(new ActiveIO);
        sockaddr_storage address;
        socklen_t length = 0;
        if (ParseNumeric(host, port, address, length)) {
            // Connect handles its own errors, so a non-null result here does not mean success: an
            // address refused at once is reported through OnAbort before Open returns.
            active->Connect(address, length, session);
            return active;
        }
        // Set before the thread starts, since its failure handler reads assoc_session even when
        // the lookup fails and Connect is never reached.
        active->assoc_session = session;
        session->InitSession();
        // The captured reference keeps the connector alive until the detached thread ends, even if
        // the caller drops the result of Open.
        std::thread([active, host, port] {
            try {
                sockaddr_storage resolved;
                socklen_t resolvedLength = 0;
                Resolve(host, port, resolved, resolvedLength);
                active->Connect(resolved, resolvedLength, active->assoc_session);
            } catch (const std::exception& e) {
                NetLog::Error(Common::FullText(e));
                // The requesting session learns that its connection will not come.
                active->assoc_session->OnAbort();
            }
        }).detach();
        return active;
    } catch (const std::exception& e) {
        // Reached, for instance, when the thread cannot be started; this handler does not call
        // OnAbort, so the caller learns of the failure from the null result.
        NetLog::Warning(e.what());
        Common::PrintCaught(e);
        return nullptr;
    }
}

void ActiveIO::Connect(const sockaddr_storage& address, socklen_t length, const Ref<NetSession>& session) {
    int fd = -1;
    try {
        fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) throw Common::SocketException("socket", errno);
        SetOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
        // Buffer sizes are set before connect because TCP settles its window scaling in the
        // handshake.
        SetOption(fd, SOL_SOCKET, SO_SNDBUF, SO_SENDBUF);
        SetOption(fd, SOL_SOCKET, SO_RCVBUF, SO_RECVBUF);
        assoc_session = session;
        if (session) session->InitSession();
        // EINPROGRESS is the normal answer of a non-blocking connect. An immediate success takes
        // the same path on to the poll, where the socket is already writable and PollOut reads
        // error 0.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 && errno != EINPROGRESS) {
            const int err = errno;
            // Refused at once (loopback does this): the same report as a connect that fails later.
            ConnectCallback(fd, err);
            return;
        }
        // The poll thread sees the socket become writable and finishes the connect.
        PollIO::Register(MakeRef<ConnectIO>(fd, Ref<ActiveIO>(this)));
    } catch (const std::exception& e) {
        NetLog::Error(Common::FullText(e));
        if (fd >= 0) ::close(fd);
        // The requesting session learns that its connection will not come.
        if (session) session->OnAbort();
    }
}

void ActiveIO::ConnectCallback(int socket, int error) {
    if (error != 0) {
        if (socket >= 0) ::close(socket);
        NetLog::Console("Connect failed, error code " + std::to_string(error));
        if (assoc_session) assoc_session->OnAbort();
        return;
    }
    try {
        Ref<NetSession> clone = assoc_session ? assoc_session->Clone() : nullptr;
        if (!clone) throw System::NullReferenceException("the connecting session could not be cloned");
        const Ref<StreamIO> io = StreamIO::Make(socket, clone);
        // The channel owns the descriptor from here; -1 keeps the handler below from closing it as
        // well if Register raises.
        socket = -1;
        PollIO::Register(io);
    } catch (const std::exception& e) {
        if (socket >= 0) ::close(socket);
        Common::PrintCaught(e);
    }
}

}  // namespace VASK::IO
