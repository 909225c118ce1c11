#include "net/session/Session.h"

#include <sys/socket.h>

#include <cerrno>
#include <exception>

#include "net/NetLog.h"
#include "net/Protocol.h"
#include "net/ProtocolException.h"
#include "net/common/NetErrors.h"
#include "net/io/ActiveIO.h"
#include "net/io/PollIO.h"
#include "net/security/Security.h"
#include "net/session/Manager.h"

namespace VASK::IO {

std::atomic<int32_t> Session::session_id{0};
std::atomic<bool> Session::need_wakeup{false};
std::atomic<uint32_t> Session::s_reads{0};

Session::Session(Ref<Manager> m) : manager(std::move(m)), m_sessionID(session_id.fetch_add(1) + 1) {}

Session::Session(Ref<Manager> m, const Session& from)
    : NetSession(from.ibuffer.capacity(), from.obuffer.capacity(), from.isecbuf.capacity(), *from.isec, *from.osec),
      manager(std::move(m)),
      ism(std::make_unique<Stream>(this)),
      m_sessionID(session_id.fetch_add(1) + 1) {}

Session::~Session() = default;

Ref<Session> Session::Client(const Ref<Manager>& manager) {
    if (!manager) return nullptr;
    Ref<Session> session = MakeRef<Session>(manager);
    ActiveIO::Open(session, manager->HostName(), manager->Port());
    return session;
}

// Beside Client, the other operation that makes sessions: the session is made (it takes an id) and
// dropped, as nothing here accepts connections.
Ref<Session> Protocol::Server(const Ref<Manager>& manager) {
    if (manager) MakeRef<Session>(manager);
    return nullptr;
}

Ref<NetSession> Session::Clone() {
    try {
        std::lock_guard guard(ilock);
        return Ref<NetSession>(new Session(manager, *this));
    } catch (const std::exception& e) {
        NetLog::Console(e.what());
        return nullptr;
    }
}

bool Session::Send(const Protocol& protocol) {
    Common::OctetsStream frame;
    protocol.Encode(frame);
    if (!protocol.SizePolicy(frame.size())) return false;

    std::lock_guard guard(ilock);
    if (IsClosing()) return false;
    if (frame.size() > obuffer.capacity()) {
        // It could never fit: queued, it would stop everything behind it.
        NetLog::Warning("Session::Send: frame of " + std::to_string(frame.size()) + " bytes (type " +
                        std::to_string(protocol.getProtocolType()) + ") exceeds the output buffer of " +
                        std::to_string(obuffer.capacity()) + " bytes; refused");
        return false;
    }
    if (obuffer.size() > 0 || !os.empty() || !Output(frame)) {
        os.push_back(std::move(frame));
        need_wakeup.store(true);
        return true;
    }
    return WriteDirect();
}

bool Session::WriteDirect() {
    const Ref<PollIO> io = assoc_io;
    const int fd = io ? io->Channel() : -1;
    if (fd < 0) return true;  // the poll thread writes it once the channel stands
    const ssize_t sent = ::send(fd, obuffer.data(), static_cast<size_t>(obuffer.size()), MSG_NOSIGNAL);
    if (sent > 0) {
        // An unsent tail stays at the front for the poll thread.
        obuffer.erase(0, static_cast<int32_t>(sent));
        return true;
    }
    const int err = sent < 0 ? errno : 0;
    if (err == EAGAIN || err == EWOULDBLOCK || err == EINTR) return true;  // the poll thread writes it

    // A real failure: what was buffered can no longer reach the peer.
    Common::ReportCaughtAsWarnings(Common::SocketException("send", err));
    obuffer.clear();
    Close();
    if (err == ECONNRESET || err == EPIPE) OnAbort();
    return false;
}

void Session::OnSend() {
    std::lock_guard guard(ilock);
    if (os.empty()) return;
    while (!os.empty() && Output(os.front())) os.pop_front();
    timer.Reset();
}

void Session::OnRecv() {
    std::lock_guard guard(ilock);
    // One clock reading serves the read's time stamp and the idle timer.
    const int64_t now = Common::WatchDog::GetTime();
    timestamp.store(now);
    timer.Reset(now);
    Common::Octets& filtered = Input();
    if (!ism) {
        isecbuf.clear();
        return;
    }
    if (ism->remain() == 0) {
        // Nothing is left of an earlier read (the usual case: reads end on a frame's end), so the
        // filtered bytes become the receive stream without a copy; `isecbuf` keeps the old storage.
        ism->swap(filtered);
        ism->position(0);
        ism->Begin();
    } else {
        ism->append(filtered.data(), static_cast<size_t>(filtered.size()));
    }
    isecbuf.clear();
    // Every message of this read carries its number (never 0, also after wrapping around).
    uint32_t read = s_reads.fetch_add(1, std::memory_order_relaxed) + 1;
    if (read == 0) read = s_reads.fetch_add(1, std::memory_order_relaxed) + 1;
    // Every whole frame of the read is decoded first, then the messages go to the manager together. A bad
    // frame (the decoder logged it) ends the read: the messages before it are handed over, nothing after it,
    // and the session closes.
    bool bad = false;
    try {
        while (Ref<Protocol> protocol = Protocol::Decode(*ism)) {
            protocol->Syncinfo.RecvRead = read;
            m_received.push_back(std::move(protocol));
        }
    } catch (const ProtocolException&) {
        bad = true;
    } catch (...) {
        m_received.clear();
        throw;
    }
    if (!m_received.empty()) {
        // Emptied however the manager returns, so no message is handed over twice.
        struct Empty {
            std::vector<Ref<Protocol>>& list;
            ~Empty() { list.clear(); }
        } empty{m_received};
        if (manager) manager->OnRecvProtocols(this, m_received);
    }
    if (bad) Close();
}

void Session::OnOpen() {
    timer.Reset();
    if (manager) manager->AddSession(this);
}

void Session::OnClose() {
    if (manager) manager->DelSession(this);
}

void Session::OnAbort() {
    if (manager) manager->AbortSession(this);
}

bool Session::NoMoreData() {
    std::lock_guard guard(ilock);
    return obuffer.size() == 0 && os.empty();
}

int32_t Session::QueuedFrames() {
    std::lock_guard guard(ilock);
    return static_cast<int32_t>(os.size());
}

std::string Session::Identification() { return manager ? manager->Identification() : std::string(); }

sockaddr_storage Session::OnCheckAddress(const sockaddr_storage& address) {
    return manager ? manager->OnCheckAddress(address) : address;
}

bool Session::InputPolicy(int32_t type, int32_t size) { return manager ? manager->InputPolicy(type, size) : true; }

std::string Session::GetHostName() { return manager ? manager->HostName() : std::string(); }

int32_t Session::GetPort() { return manager ? manager->Port() : 0; }

}  // namespace VASK::IO
