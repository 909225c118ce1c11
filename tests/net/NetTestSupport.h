#pragma once
// Helpers shared by the connection tests: waiting on conditions, loopback socket pairs, a recording
// client, a log capture and fakes for the game session's script calls.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/CommonData.h"
#include "net/NetLog.h"
#include "net/Protocol.h"
#include "net/Stream.h"
#include "net/game/ECGameSessionScripts.h"
#include "net/io/PollIO.h"
#include "net/session/NetClient.h"
#include "net/threads/ThreadPool.h"
#include "support/WaitFor.h"
#include "NetTestUtil.h"

namespace NetTest {

using namespace std::chrono_literals;

// Stops the poll thread and forgets every channel, so each test starts from nothing.
inline void ResetPoll() {
    VASK::IO::PollIO::CloseIO();
    WaitFor([] { return VASK::Common::ThreadPool::ThreadCount() == 0; });
    VASK::IO::PollIO::ShutDown();
}

// The address 127.0.0.1:`port` (0 asks the kernel for an ephemeral port when bound).
inline sockaddr_in LoopbackAddress(int port = 0) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

// A TCP socket bound to an ephemeral port on 127.0.0.1, listening when `backlog` is above zero.
// Its port goes to `port`.
inline int BindLoopback(int backlog, int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = LoopbackAddress();
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    if (backlog > 0) ::listen(fd, backlog);
    socklen_t n = sizeof(a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
    return fd;
}

// A port on 127.0.0.1 where nothing listens.
inline int UnusedPort() {
    int port = 0;
    ::close(BindLoopback(0, port));
    return port;
}

// A connected TCP pair on 127.0.0.1. `client` is meant for a channel (which takes it over),
// `peer` stays with the test. Small kernel buffers make writes block early when asked for.
struct TcpPair {
    int client = -1;
    int peer = -1;

    explicit TcpPair(int bufferBytes = 0) {
        int port = 0;
        const int listener = BindLoopback(1, port);
        sockaddr_in a = LoopbackAddress(port);
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        if (bufferBytes > 0) ::setsockopt(client, SOL_SOCKET, SO_SNDBUF, &bufferBytes, sizeof(bufferBytes));
        ::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        peer = ::accept(listener, nullptr, nullptr);
        if (bufferBytes > 0) ::setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof(bufferBytes));
        const int one = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        ::close(listener);
    }
    ~TcpPair() {
        if (peer >= 0) ::close(peer);
    }
    void WritePeer(const std::vector<uint8_t>& bytes) const {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(peer, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    // Waits until the client side has something to read (or a close/reset) for at most `timeout`.
    bool ClientReadable(std::chrono::milliseconds timeout = 5000ms) const {
        pollfd p{client, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(timeout.count())) > 0;
    }
    // Reads everything the peer receives until `want` bytes arrived or the time-out passes.
    std::vector<uint8_t> ReadPeer(size_t want, std::chrono::milliseconds timeout = 5000ms) const {
        std::vector<uint8_t> got;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        uint8_t chunk[65536];
        while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
            pollfd p{peer, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(peer, chunk, sizeof(chunk), 0);
            if (n <= 0) break;
            got.insert(got.end(), chunk, chunk + n);
        }
        return got;
    }
    void ResetPeer() {
        linger hard{1, 0};
        ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
        ::close(peer);
        peer = -1;
    }
    void ClosePeer() {
        ::close(peer);
        peer = -1;
    }
};

// A raw message of `type` whose body holds `body`.
inline Ref<VASK::CommonData> RawMessage(int32_t type, const std::vector<uint8_t>& body) {
    auto stream = MakeRef<VASK::Common::OctetsStream>();
    stream->append(body.data(), body.size());
    return MakeRef<VASK::CommonData>(type, stream);
}

inline std::vector<uint8_t> Frame(int32_t type, const std::vector<uint8_t>& body) {
    return RawMessage(type, body)->Encode().array();
}

// The frames in a byte sequence, as (type, body) pairs.
inline std::vector<std::pair<int32_t, std::vector<uint8_t>>> DecodeFrames(const std::vector<uint8_t>& bytes) {
    VASK::IO::Stream stream;
    stream.append(bytes.data(), bytes.size());
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> frames;
    while (Ref<VASK::IO::Protocol> p = VASK::IO::Protocol::Decode(stream)) {
        auto* raw = System::As<VASK::CommonData>(p.Get());
        frames.emplace_back(p->getProtocolType(),
                            raw && raw->GetData() ? raw->GetData()->array() : std::vector<uint8_t>{});
    }
    return frames;
}

// A client that records every event and message it is told of.
class RecordingClient : public VASK::NetClient {
public:
    struct Entry {
        int32_t code;
        int32_t type;  // the message's type for WM_IOPROTOCOL
        std::vector<uint8_t> body;
        int32_t sessionId;
    };

    void OnAddSession(VASK::IO::Session* s) override {
        NetClient::OnAddSession(s);
        Push({VASK::EVENT::EVENT_ADDSESSION, 0, {}, s->ID()});
    }
    void OnDelSession(VASK::IO::Session* s) override {
        NetClient::OnDelSession(s);
        Push({VASK::EVENT::EVENT_DELSESSION, 0, {}, s->ID()});
    }
    void OnAbortSession(VASK::IO::Session* s) override { Push({VASK::EVENT::EVENT_ABORTSESSION, 0, {}, s->ID()}); }
    void OnRecvProtocol(VASK::IO::Session* s, VASK::IO::Protocol* p) override {
        auto* raw = System::As<VASK::CommonData>(p);
        Push({VASK::WM::WM_IOPROTOCOL, p->getProtocolType(),
              raw && raw->GetData() ? raw->GetData()->array() : std::vector<uint8_t>{}, s->ID()});
    }
    // A read's messages come together; each goes on to OnRecvProtocol, and the size of the hand-over is kept.
    void OnRecvProtocols(VASK::IO::Session* s, std::vector<Ref<VASK::IO::Protocol>>& protocols) override {
        {
            std::lock_guard guard(m_lock);
            m_handOvers.push_back(protocols.size());
        }
        NetClient::OnRecvProtocols(s, protocols);
    }
    std::string Identification() override { return "RecordingClient"; }

    std::vector<Entry> Entries() {
        std::lock_guard guard(m_lock);
        return m_entries;
    }
    std::vector<size_t> HandOvers() {
        std::lock_guard guard(m_lock);
        return m_handOvers;
    }
    int Count(int32_t code) {
        std::lock_guard guard(m_lock);
        int n = 0;
        for (const Entry& e : m_entries) n += e.code == code ? 1 : 0;
        return n;
    }

private:
    void Push(Entry e) {
        std::lock_guard guard(m_lock);
        m_entries.push_back(std::move(e));
    }
    std::mutex m_lock;
    std::vector<Entry> m_entries;
    std::vector<size_t> m_handOvers;
};

// The script calls of the game session, recorded; the version check answers as told.
class FakeScripts : public ECGameSessionScripts {
public:
    bool HasScriptVM() const override { return true; }
    void OnDisConnect(int32_t event) override {
        std::lock_guard guard(m_lock);
        disconnects.push_back(event);
    }
    void OnPrtc_Challenge() override { ++challenges; }
    std::optional<bool> OnChallengeCheckVersion(uint32_t version, const VASK::Common::Octets&,
                                                std::string& error) override {
        lastVersion = version;
        if (checkFails) {
            error = "attempt to call a nil value";
            return std::nullopt;
        }
        return accept;
    }
    void OnPrtc_KeyExchange() override { ++keyExchanges; }

    std::vector<int32_t> Disconnects() {
        std::lock_guard guard(m_lock);
        return disconnects;
    }

    bool accept = true;
    bool checkFails = false;
    int challenges = 0;
    int keyExchanges = 0;
    uint32_t lastVersion = 0;

private:
    std::mutex m_lock;
    std::vector<int32_t> disconnects;
};

}  // namespace NetTest
