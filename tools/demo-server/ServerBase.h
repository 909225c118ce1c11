#pragma once
// The loop under both demo servers: a listening socket on 127.0.0.1 and its connections, served by
// one thread of the server's own (apart from the client's poll thread, so a client that stops its
// poll thread leaves the server running). Frames are decoded with the network library's frame
// decoder and encoded with its messages; a connection can switch its output to MPPC compression.
//
// Tests and the executable drive a server from other threads: `Run` executes a function on the
// server thread and waits for it; `WaitFor` waits on a condition over what the server saw.
//
// A peer is outside input: a frame that cannot be read, or a message its handler cannot read, closes
// that connection only. What the server keeps of a peer is bounded: the input of one connection
// waiting to be decoded, its output waiting for the peer to read it (a peer that does not read is
// closed), and the newest received messages it records. When the process runs out of
// descriptors the server stops accepting until one of its connections closes (or a second passes).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/Octets.h"
#include "net/Protocol.h"
#include "net/Stream.h"
#include "net/security/Compress.h"

namespace DemoServer {

struct Connection {
    int id = 0;
    int fd = -1;
    VASK::IO::Stream in;
    VASK::Common::Octets out;
    // While holding, frames wait (encoded, not compressed) in `held` until the peer's input switches.
    bool holding = false;
    std::vector<VASK::Common::OctetsStream> held;
    size_t heldBytes = 0;
    bool compress = false;
    VASK::Common::Security::Compress compressor;
    int state = 0;
    // Set when the output passed its bound: the server closes the connection once its handler returns.
    bool overflowed = false;
    // The second (of the steady clock) the server last logged a message of this connection in, the
    // messages logged in it, and those left out since.
    int64_t logSecond = -1;
    int loggedInSecond = 0;
    uint64_t notLogged = 0;
};

// One message a server received.
struct Received {
    int connection = 0;
    int32_t type = 0;
    std::vector<uint8_t> body;
};

class ServerBase {
public:
    // The most received messages kept (the newest), and the most body bytes among them.
    static constexpr size_t kKeptMessages = 4096;
    static constexpr size_t kKeptBodyBytes = 4u << 20;
    // The most bytes of one connection waiting to be decoded: a longer frame closes the connection.
    static constexpr int32_t kMaxPendingInput = 1 << 20;
    // The most bytes of one connection waiting to be sent (held frames included): a peer that lets more
    // pile up, not reading what it is sent, is closed.
    static constexpr size_t kMaxPendingOutput = 4u << 20;

    ServerBase() = default;
    virtual ~ServerBase();
    ServerBase(const ServerBase&) = delete;
    ServerBase& operator=(const ServerBase&) = delete;

    // Listens on 127.0.0.1:`port` (0: an ephemeral port) and starts the server thread. Returns the
    // port. Raises VASK::Common::SocketException when the socket cannot be bound.
    int Start(int port = 0);
    void Stop();
    int Port() const { return m_port; }

    // Runs `fn` on the server thread and returns when it has run.
    void Run(const std::function<void()>& fn);
    // Waits until `condition` holds (re-checked whenever the server reports a change), or the time-out passes.
    bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

    // What the server saw. Each is read under the report lock. ReceivedMessages holds the newest
    // messages only (see kKeptMessages); ReceivedCount counts every message of a type since the start.
    std::vector<Received> ReceivedMessages();
    int ReceivedCount(int32_t type);
    // Connections closed because their input could not be read; because their output passed its bound.
    int BadInputCloses();
    int OutputOverflowCloses();
    // Whether accepting is paused for want of descriptors; poll cycles the server thread has run.
    bool AcceptPaused();
    int64_t LoopCycles();
    int AcceptedCount();
    int OpenConnections();
    int ClosedByPeer();

    // While not answering the server reads nothing and sends nothing. Once SetAnswering(false) has returned,
    // no message sent after it is read, whatever cycle the server thread was in.
    void SetAnswering(bool answering);
    bool Answering() const { return m_answering.load(); }
    // Closes every connection in order (the peer reads an orderly close).
    void CloseAll();
    // Resets every connection (the peer sees a reset).
    void ResetAll();

protected:
    virtual void OnAccept(Connection&) {}
    virtual void OnMessage(Connection&, int32_t, VASK::Common::OctetsStream&) {}

    // Server thread: encodes, compresses when the connection says so, and writes what the socket takes;
    // while the connection holds, the frame waits instead.
    void Send(Connection& connection, const VASK::IO::Protocol& protocol);
    // Holds every later frame of `connection` until StartCompressing: the peer is switching its input.
    void Hold(Connection& connection);
    // From now on everything sent on `connection` is compressed, the held frames first, in order.
    void StartCompressing(Connection& connection);
    // Server thread: a new connection over `fd` (the server owns it; -1 for one without a socket).
    Connection& AddConnection(int fd);
    // Server thread: bytes received on `connection`, decoded and handed to OnMessage frame by frame.
    void Receive(Connection& connection, const uint8_t* data, size_t size);
    void Disconnect(Connection& connection, bool reset);
    // Connections in the order accepted (server thread only).
    std::vector<Connection*> Connections();
    // Records a received message and wakes the waiters.
    void Record(const Received& received);
    // Wakes the waiters after a change a condition may read (call with the report lock not held).
    void Changed();
    std::mutex& ReportLock() { return m_reportLock; }

private:
    void Loop();
    void Accept();
    void ReadFrom(Connection& connection);
    void Flush(Connection& connection);
    // True (and the connection marked for closing) when `more` bytes would take its output past the bound.
    bool Overflows(Connection& connection, size_t more);
    void CloseOverflowed();
    void Wake();

    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_answering{true};

    std::map<int, std::unique_ptr<Connection>> m_connections;  // server thread only
    int m_nextId = 0;

    std::mutex m_jobsLock;
    std::vector<std::function<void()>> m_jobs;

    std::mutex m_reportLock;
    std::condition_variable m_reportCond;
    std::deque<Received> m_received;
    size_t m_receivedBytes = 0;
    std::map<int32_t, int> m_receivedCounts;
    int m_badInput = 0;
    int m_outputOverflows = 0;
    bool m_acceptPaused = false;
    std::chrono::steady_clock::time_point m_pausedAt;
    int64_t m_cycles = 0;
    int m_accepted = 0;
    int m_open = 0;
    int m_closedByPeer = 0;
};

}  // namespace DemoServer
