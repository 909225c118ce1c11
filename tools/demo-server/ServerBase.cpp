/*
 * Runs a TCP server for framed messages on one thread that polls a wake pipe, the listener and
 * every connection. Input goes from ReadFrom to Receive, which decodes frames, records them and
 * calls OnMessage; output goes from Send through an optional hold and compression into a buffer
 * that Flush empties as the socket allows. Connections belong to the server thread, and other
 * threads get at them by queueing a job with Run. Counters and received messages are shared under
 * m_reportLock, which WaitFor uses to wait for changes. Start must come before Run, and Stop joins
 * the thread before it closes what is left.
 */
#include "ServerBase.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>

#include "net/CommonData.h"
#include "net/MarshalException.h"
#include "net/ProtocolException.h"
#include "system/Exception.h"
#include "net/common/SocketException.h"

namespace DemoServer {

using VASK::Common::SocketException;

ServerBase::~ServerBase() { Stop(); }

int ServerBase::Start(int port) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listen < 0) throw SocketException("socket", errno);
    const int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(m_listen, 16) != 0) {
        // Saved first, because close may overwrite errno before the exception is built.
        const int err = errno;
        ::close(m_listen);
        m_listen = -1;
        throw SocketException("bind 127.0.0.1:" + std::to_string(port), err);
    }
    // Reads back the port the system chose when the caller asked for port 0.
    socklen_t length = sizeof(address);
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Both ends are non-blocking: a write to a full pipe must not stall the caller, and the
    // draining read in Loop must end once the pipe is empty.
    if (::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) throw SocketException("pipe", errno);
    m_stop.store(false);
    // Started last, as Loop uses the listener and the pipe at once.
    m_thread = std::thread(&ServerBase::Loop, this);
    return m_port;
}

// Can be called repeatedly: the thread is joined once and closed descriptors are set to -1. After
// the join no other thread works on the connections, so they are closed here directly.
void ServerBase::Stop() {
    if (m_thread.joinable()) {
        m_stop.store(true);
        Wake();
        m_thread.join();
    }
    for (auto& [id, connection] : m_connections) ::close(connection->fd);
    m_connections.clear();
    for (int& fd : {std::ref(m_listen), std::ref(m_wake[0]), std::ref(m_wake[1])}) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void ServerBase::Wake() {
    if (m_wake[1] >= 0) {
        const char byte = 1;
        // The result is ignored because a full pipe is already readable, so the poll wakes up
        // anyway.
        [[maybe_unused]] ssize_t n = ::write(m_wake[1], &byte, 1);
    }
}

// Executes fn on the server thread and returns when it has finished, so fn may refer to the
// caller's locals. It needs a running thread to pick up the job; without one the wait would not
// end.
void ServerBase::Run(const std::function<void()>& fn) {
    // On the server thread itself, queueing would wait for a job that this same thread has to run.
    if (m_thread.get_id() == std::this_thread::get_id()) {
        fn();
        return;
    }
    // Shared with the job, so the promise outlives set_value even when the waiting caller returns
    // at that moment.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ran = done->get_future();
    {
        std::lock_guard guard(m_jobsLock);
        m_jobs.push_back([fn, done] {
            fn();
            done->set_value();
        });
    }
    Wake();
    ran.wait();
}

bool ServerBase::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The condition runs without the report lock, so it may use the locking accessors.
        if (condition()) return true;
        std::unique_lock lock(m_reportLock);
        if (std::chrono::steady_clock::now() >= deadline) break;
        // The condition was tested before the lock was taken, so a notification may have come in
        // between. Waking after 10 ms at the latest limits what such a miss costs.
        m_reportCond.wait_for(lock, std::chrono::milliseconds(10));
    }
    // A last test, so that a change arriving together with the deadline still counts; with a
    // time-out of 0 the condition is still tested.
    return condition();
}

void ServerBase::Record(const Received& received) {
    {
        std::lock_guard guard(m_reportLock);
        // Counts are kept apart from the messages, so they stay right when old messages are
        // dropped. The number of counted types is limited too: beyond it a new type is not
        // counted, while known types go on counting.
        auto count = m_receivedCounts.find(received.type);
        if (count != m_receivedCounts.end()) {
            ++count->second;
        } else if (m_receivedCounts.size() < kKeptMessages) {
            m_receivedCounts.emplace(received.type, 1);
        }
        m_received.push_back(received);
        m_receivedBytes += received.body.size();
        // Drops the oldest until both limits hold, but keeps the newest whatever its size. If the
        // limit were 100 bytes, bodies of 60 and 70 would lose the 60, while a single one of 130
        // would stay.
        while (m_received.size() > kKeptMessages || (m_receivedBytes > kKeptBodyBytes && m_received.size() > 1)) {
            m_receivedBytes -= m_received.front().body.size();
            m_received.pop_front();
        }
    }
    m_reportCond.notify_all();
}

void ServerBase::Changed() {
    { std::lock_guard guard(m_reportLock); }
    m_reportCond.notify_all();
}

std::vector<Received> ServerBase::ReceivedMessages() {
    std::lock_guard guard(m_reportLock);
    return {m_received.begin(), m_received.end()};
}

int ServerBase::ReceivedCount(int32_t type) {
    std::lock_guard guard(m_reportLock);
    auto it = m_receivedCounts.find(type);
    // Gives 0 for a type that has not come in, and also for one left out because the table was
    // full.
    return it == m_receivedCounts.end() ? 0 : it->second;
}

int ServerBase::BadInputCloses() {
    std::lock_guard guard(m_reportLock);
    return m_badInput;
}

int ServerBase::OutputOverflowCloses() {
    std::lock_guard guard(m_reportLock);
    return m_outputOverflows;
}

bool ServerBase::AcceptPaused() {
    std::lock_guard guard(m_reportLock);
    return m_acceptPaused;
}

int64_t ServerBase::LoopCycles() {
    std::lock_guard guard(m_reportLock);
    return m_cycles;
}

int ServerBase::AcceptedCount() {
    std::lock_guard guard(m_reportLock);
    return m_accepted;
}

int ServerBase::OpenConnections() {
    std::lock_guard guard(m_reportLock);
    return m_open;
}

int ServerBase::ClosedByPeer() {
    std::lock_guard guard(m_reportLock);
    return m_closedByPeer;
}

void ServerBase::SetAnswering(bool answering) {
    // Set between two cycles of the server thread: a cycle reads the switch once, before its poll, so
    // a switch stored beside a cycle already waiting would still let that cycle read (and answer) a
    // message the caller sends after this returns.
    if (!m_thread.joinable()) {
        // No cycle is under way here, and Run would wait for a thread that does not exist.
        m_answering.store(answering);
        return;
    }
    Run([this, answering] { m_answering.store(answering); });
}

void ServerBase::CloseAll() {
    Run([this] {
        for (Connection* c : Connections()) Disconnect(*c, false);
    });
}

void ServerBase::ResetAll() {
    Run([this] {
        for (Connection* c : Connections()) Disconnect(*c, true);
    });
}

// Returns a separate list of pointers, so callers can disconnect while going through it without
// upsetting the iteration over the map. A pointer is good until its connection is disconnected.
std::vector<Connection*> ServerBase::Connections() {
    std::vector<Connection*> list;
    for (auto& [id, connection] : m_connections) list.push_back(connection.get());
    return list;
}

// Tells whether `more` further bytes would take the waiting output, held frames included, over the
// limit; reaching it exactly is allowed. Once true it stays true for the connection, so every
// later frame is dropped and the peer does not get a stream with a gap in it.
bool ServerBase::Overflows(Connection& connection, size_t more) {
    if (connection.overflowed) return true;
    if (static_cast<size_t>(connection.out.size()) + connection.heldBytes + more <= kMaxPendingOutput) return false;
    // Closed by the loop, not here: the handler that sent may still use the connection.
    connection.overflowed = true;
    std::fprintf(stderr,
                 "demo-server: connection %d closed: it does not read what it is sent (over %zu bytes waiting)\n",
                 connection.id, kMaxPendingOutput);
    Wake();
    return true;
}

void ServerBase::CloseOverflowed() {
    for (Connection* c : Connections()) {
        if (!c->overflowed) continue;
        {
            std::lock_guard guard(m_reportLock);
            ++m_outputOverflows;
        }
        // Closed with a reset: the peer is not reading, so there is no use in trying to send the
        // rest.
        Disconnect(*c, true);
    }
}

// Encodes the message and then holds it, or compresses and queues it. A refused frame must leave
// before the compressor sees it, because the compressor belongs to the connection's stream and may
// be fed just what is really sent, in sending order.
void ServerBase::Send(Connection& connection, const VASK::IO::Protocol& protocol) {
    VASK::Common::OctetsStream frame;
    protocol.Encode(frame);
    if (Overflows(connection, static_cast<size_t>(frame.size()))) return;
    if (connection.holding) {
        // The size is added before the frame is moved away. Held frames stay uncompressed until
        // StartCompressing handles them.
        connection.heldBytes += static_cast<size_t>(frame.size());
        connection.held.push_back(std::move(frame));
        return;
    }
    if (connection.compress) connection.compressor.Final(frame);
    connection.out.append(frame.data(), static_cast<size_t>(frame.size()));
    Flush(connection);
}

void ServerBase::Hold(Connection& connection) { connection.holding = true; }

// Ends the hold and compresses the held frames in the order they were sent. They are appended
// behind whatever is still in the output buffer, so bytes queued before the switch stay
// uncompressed and go first.
void ServerBase::StartCompressing(Connection& connection) {
    connection.holding = false;
    connection.compress = true;
    std::vector<VASK::Common::OctetsStream> held;
    held.swap(connection.held);
    // The held bytes move to the output buffer now; left in place, the count would make Overflows
    // see them twice.
    connection.heldBytes = 0;
    for (VASK::Common::OctetsStream& frame : held) {
        connection.compressor.Final(frame);
        connection.out.append(frame.data(), static_cast<size_t>(frame.size()));
    }
    Flush(connection);
}

// Sends as much as the socket takes and keeps the rest for the next POLLOUT. With 10000 bytes
// waiting and 6000 taken, 4000 stay at the front and are tried again. MSG_NOSIGNAL makes a
// vanished peer an error result instead of a SIGPIPE, which would end the process.
void ServerBase::Flush(Connection& connection) {
    while (connection.out.size() > 0 && connection.fd >= 0) {
        const ssize_t sent =
            ::send(connection.fd, connection.out.data(), static_cast<size_t>(connection.out.size()), MSG_NOSIGNAL);
        if (sent <= 0) return;  // would block, or the peer is gone (the read sees it)
        connection.out.erase(0, static_cast<int32_t>(sent));
    }
}

void ServerBase::Disconnect(Connection& connection, bool reset) {
    auto it = m_connections.find(connection.id);
    if (it == m_connections.end()) return;
    if (connection.fd >= 0) {
        if (reset) {
            // Lingering for zero seconds makes close discard unsent data and send a reset instead
            // of an orderly end.
            linger hard{1, 0};
            ::setsockopt(connection.fd, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
        } else {
            // One attempt without waiting: what the socket does not take now is lost with the
            // connection. The shutdown then tells the peer that nothing more follows.
            Flush(connection);
            ::shutdown(connection.fd, SHUT_WR);
        }
        ::close(connection.fd);
    }
    // Destroys the object that `connection` refers to, so neither this function nor its callers
    // may use it afterwards.
    m_connections.erase(it);
    {
        std::lock_guard guard(m_reportLock);
        --m_open;
        // A descriptor came free: accept again.
        m_acceptPaused = false;
    }
    Changed();
}

Connection& ServerBase::AddConnection(int fd) {
    auto connection = std::make_unique<Connection>();
    // Ids count upwards and are not handed out again as descriptors are, so an id noted earlier
    // cannot match a newer connection.
    connection->id = ++m_nextId;
    connection->fd = fd;
    Connection& c = *connection;
    m_connections[c.id] = std::move(connection);
    {
        std::lock_guard guard(m_reportLock);
        ++m_accepted;
        ++m_open;
    }
    Changed();
    // Called last, because a handler that sends or disconnects needs the connection to be in the
    // map and counted.
    OnAccept(c);
    return c;
}

void ServerBase::Accept() {
    // Takes every waiting connection; the non-blocking listener ends the loop with an error once
    // none is left.
    for (;;) {
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The waiting connection stays in the backlog; polling the listener again would only
                // report it at once, round after round.
                std::fprintf(stderr, "demo-server: accept paused: %s\n", std::strerror(errno));
                {
                    std::lock_guard guard(m_reportLock);
                    m_acceptPaused = true;
                    m_pausedAt = std::chrono::steady_clock::now();
                }
                Changed();
            }
            return;
        }
        AddConnection(fd);
    }
}

void ServerBase::ReadFrom(Connection& connection) {
    uint8_t chunk[16384];
    // One read for each cycle, so a busy peer cannot keep the others waiting. If more is there,
    // the next poll reports it again.
    const ssize_t got = ::recv(connection.fd, chunk, sizeof(chunk), 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    // Zero means the peer has ended its side; remaining errors, such as a reset, are counted the
    // same way.
    if (got <= 0) {
        {
            std::lock_guard guard(m_reportLock);
            ++m_closedByPeer;
        }
        Disconnect(connection, false);
        return;
    }
    Receive(connection, chunk, static_cast<size_t>(got));
}

void ServerBase::Receive(Connection& connection, const uint8_t* data, size_t size) {
    // Copied because a handler may disconnect, after which `connection` no longer exists and the
    // id is all that is left to check with.
    const int id = connection.id;
    const auto closeForBadInput = [&](const std::string& why) {
        std::fprintf(stderr, "demo-server: connection %d closed: %s\n", id, why.c_str());
        {
            std::lock_guard guard(m_reportLock);
            ++m_badInput;
        }
        Disconnect(connection, false);
    };
    // Tested before appending, so the input waiting to be decoded stays within the limit. What
    // remains from earlier calls is data that Decode could not yet turn into a message.
    if (connection.in.remain() + static_cast<int64_t>(size) > kMaxPendingInput) {
        closeForBadInput("a frame longer than " + std::to_string(kMaxPendingInput) + " bytes");
        return;
    }
    connection.in.append(data, size);
    for (;;) {
        // Declared outside the try block so that the handler for unreadable bodies can still name
        // the type.
        Ref<VASK::IO::Protocol> message;
        try {
            message = VASK::IO::Protocol::Decode(connection.in);
            // No message can be made yet; the bytes stay in the buffer for the next chunk.
            if (!message) return;
            auto* raw = System::As<VASK::CommonData>(message.Get());
            VASK::Common::OctetsStream body;
            if (raw && raw->GetData()) body = VASK::Common::OctetsStream(*raw->GetData());
            // Recorded before the handler runs, so a message also shows up in the report when its
            // handler throws or closes the connection.
            Record(Received{id, message->getProtocolType(), body.array()});
            OnMessage(connection, message->getProtocolType(), body);
        } catch (const VASK::IO::ProtocolException&) {
            closeForBadInput("a frame that cannot be decoded");
            return;
        } catch (const VASK::Common::MarshalException&) {
            closeForBadInput("type " + std::to_string(message ? message->getProtocolType() : 0) +
                             ": a message body that cannot be read");
            return;
        } catch (const System::Exception& e) {
            closeForBadInput(e.ToString());
            return;
        } catch (const std::exception& e) {
            closeForBadInput(e.what());
            return;
        }
        // This test has to come before the next one, which reads the connection and needs it to
        // exist.
        if (m_connections.find(id) == m_connections.end()) return;  // the handler closed it
        if (connection.overflowed) return;                          // the loop closes it
    }
}

void ServerBase::Loop() {
    std::vector<pollfd> fds;
    std::vector<int> ids;
    while (!m_stop.load()) {
        std::vector<std::function<void()>> jobs;
        {
            std::lock_guard guard(m_jobsLock);
            // The jobs are taken out under the lock and run without it, so other threads can queue
            // more meanwhile; those wait for the next cycle.
            jobs.swap(m_jobs);
        }
        for (auto& job : jobs) job();
        // Jobs may have sent more than a peer reads, so such connections are closed before the
        // poll list is built.
        CloseOverflowed();

        fds.clear();
        ids.clear();
        bool acceptPaused;
        {
            std::lock_guard guard(m_reportLock);
            ++m_cycles;
            // Descriptors may also come free elsewhere in the process: try again after a second.
            if (m_acceptPaused && std::chrono::steady_clock::now() - m_pausedAt >= std::chrono::seconds(1)) {
                m_acceptPaused = false;
            }
            acceptPaused = m_acceptPaused;
        }
        fds.push_back(pollfd{m_wake[0], POLLIN, 0});
        // While accepting is paused the listener stays in the list with no events asked for, which
        // keeps the connections starting at index 2.
        fds.push_back(pollfd{m_listen, static_cast<short>(acceptPaused ? 0 : POLLIN), 0});
        const bool answering = m_answering.load();
        for (auto& [id, c] : m_connections) {
            short events = answering ? POLLIN : 0;
            // Asked for only while output waits; a socket with room is always writable, and the
            // poll would otherwise return at once every time.
            if (answering && c->out.size() > 0) events |= POLLOUT;
            fds.push_back(pollfd{c->fd, events, 0});
            // Ids are kept instead of pointers, since a connection can be destroyed during the
            // round that follows.
            ids.push_back(id);
        }
        // Wakes at least every 100 ms, so a paused listener is tried again even when nothing else
        // happens.
        if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            // Empties the pipe completely; a byte left behind would make the next poll return
            // without cause.
            while (::read(m_wake[0], drain, sizeof(drain)) > 0) {}
        }
        if (fds[1].revents & POLLIN) Accept();
        if (!answering) continue;
        for (size_t i = 0; i < ids.size(); ++i) {
            const short re = fds[i + 2].revents;
            // ids[0] belongs to fds[2] and so on. Connections accepted in this round are not in
            // ids and have their turn in the next cycle; ones closed meanwhile are not found and
            // are skipped.
            auto it = m_connections.find(ids[i]);
            if (re == 0 || it == m_connections.end()) continue;
            Connection& c = *it->second;
            // Writing comes first because ReadFrom may destroy the connection. Hang-ups and errors
            // also go to ReadFrom, where recv reports them and the connection is closed.
            if (re & POLLOUT) Flush(c);
            if (re & (POLLIN | POLLHUP | POLLERR)) ReadFrom(c);
        }
        // By now the handlers have returned, so no reference to a connection closed here is still
        // in use.
        CloseOverflowed();
    }
}

}  // namespace DemoServer
