// The receive path of the game connection, per small game-data message: the socket read, MPPC
// decompression, frame decoding, the game client's hand-over (its per-message session check) and the
// game session's queue, beside its anchor, MPPC decompression alone of the same bytes. The connection
// is the game session's own client connected over loopback TCP, as the game connects; the peer's send
// of each batch is the benchmark's own work and stays outside the timed region. Each figure is
// repeated; the ratio of the fastest runs is printed beside its goal.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "support/RatioReporter.h"
#include "net/CommonData.h"
#include "net/game/ECGameSession.h"
#include "net/io/PollIO.h"
#include "net/messages/GameDataSend.h"
#include "net/security/Compress.h"
#include "net/security/Decompress.h"
#include "net/session/GameClient.h"
#include "net/session/Session.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // malloc serves the replaced operator new below

// Every allocation of the process is counted, so each figure can show the allocations per message.
namespace {
std::atomic<int64_t> s_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#include "support/NothrowNew.h"  // the nothrow forms through the same two

namespace {

constexpr int kBatch = 64;     // messages per read
constexpr int kBatches = 256;  // batches in the prepared stream
constexpr int kPayload = 24;   // bytes of game data per message

// The server's side: kBatches chunks of kBatch game-data frames, each frame compressed and
// flushed on its own, as the demo server sends them.
struct PreparedStream {
    PreparedStream() {
        VASK::Common::Security::Compress compressor;
        for (int b = 0; b < kBatches; ++b) {
            std::vector<uint8_t> chunk;
            for (int m = 0; m < kBatch; ++m) {
                VASK::GameDataSend message;
                std::vector<uint8_t> data(kPayload);
                for (int i = 0; i < kPayload; ++i) data[i] = static_cast<uint8_t>((b * 31 + m * 7 + i) & 0x3F);
                data[0] = static_cast<uint8_t>(m);  // a command type, as game data starts with one
                message.data = VASK::Common::Octets(std::span<const uint8_t>(data));
                VASK::Common::OctetsStream frame;
                message.Encode(frame);
                compressor.Final(frame);
                chunk.insert(chunk.end(), frame.data(), frame.data() + frame.size());
            }
            chunks.push_back(std::move(chunk));
        }
    }
    std::vector<std::vector<uint8_t>> chunks;
};

const PreparedStream& Stream() {
    static const PreparedStream s_stream;
    return s_stream;
}

// One connection: the game session's client connects to a loopback listener (the poll cycles run here,
// until the session is current), the accepted end is the peer that writes, and the client's channel reads
// into a session with decompressed input. The reads are driven by the benchmark (its channel's PollIn),
// and the messages go the client's way: GameClient::OnRecvProtocols, then the game session's queue.
struct Connection {
    explicit Connection(ECGameSession& game) : client(game.NetMan()) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        client->Connect("127.0.0.1", ntohs(address.sin_port));
        const auto start = std::chrono::steady_clock::now();
        while (!(session = client->GetSession()) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            VASK::IO::PollIO::Poll(1000);
        if (!session) return;
        peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        int size = 1 << 20;
        ::setsockopt(peer, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
        // Each batch leaves at once, not held back until the reader acknowledges the one before.
        int noDelay = 1;
        ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
        io = session->AssocIO();
        client->SetISecurity(session.Get(), "DECOMPRESSSECURITY", VASK::Common::Octets());
    }
    ~Connection() {
        // Closed as the game closes it; the poll cycles retire the channel.
        client->Disconnect(false);
        for (int i = 0; i < 4 && VASK::IO::PollIO::ChannelCount() > 0; ++i) VASK::IO::PollIO::Poll(0);
        if (peer >= 0) ::close(peer);
        if (listener >= 0) ::close(listener);
    }
    bool Live() const { return io && peer >= 0; }

    Ref<VASK::GameClient> client;
    int listener = -1;
    int peer = -1;
    Ref<VASK::IO::Session> session;
    Ref<VASK::IO::PollIO> io;
};

// Time and allocations per message (the allocations include those of the untimed reconnects). The
// rates are taken over the timed part only (the library's own rates count all of the CPU time).
void Report(benchmark::State& state, int64_t messages, double timedSeconds, int64_t allocations) {
    const double n = static_cast<double>(messages);
    state.counters["items_per_second"] = benchmark::Counter(timedSeconds > 0 ? n / timedSeconds : 0.0);
    state.counters["ns_per_message"] = benchmark::Counter(messages > 0 ? timedSeconds * 1e9 / n : 0.0);
    state.counters["allocs_per_message"] =
        benchmark::Counter(messages > 0 ? static_cast<double>(allocations) / n : 0.0);
}

void BM_ReceivePath(benchmark::State& state) {
    const PreparedStream& prepared = Stream();
    const int64_t allocationsBefore = s_allocations.load(std::memory_order_relaxed);
    ECGameSessionDefaultServices services;
    ECGameSession game(nullptr, &services);
    auto connection = std::make_unique<Connection>(game);
    if (!connection->Live()) {
        state.SkipWithError("the game client could not connect over loopback");
        return;
    }
    size_t next = 0;
    int64_t messages = 0;
    double timed = 0;
    for (auto _ : state) {
        if (next == prepared.chunks.size()) {
            // The prepared stream is one compressed history: start a fresh connection for the next pass.
            state.PauseTiming();
            connection.reset();
            connection = std::make_unique<Connection>(game);
            next = 0;
            if (!connection->Live()) {
                state.SkipWithError("the game client could not connect over loopback");
                break;
            }
            state.ResumeTiming();
        }
        const std::vector<uint8_t>& chunk = prepared.chunks[next++];
        if (::send(connection->peer, chunk.data(), chunk.size(), 0) != static_cast<ssize_t>(chunk.size())) {
            state.SkipWithError("the peer could not write a batch in one call");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        bool stalled = false;
        for (int polls = 1; game.QueuedProtocols() < kBatch; ++polls) {
            // A batch that never completes fails the run instead of spinning for good (the clock is read
            // only every 4,096 polls; a whole batch takes one or two).
            if (polls % 4096 == 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
                stalled = true;
                break;
            }
            connection->io->PollIn();
        }
        if (stalled) {
            state.SkipWithError("a batch did not arrive whole within 10 s");
            break;
        }
        auto& list = game.GetProtocols();
        benchmark::DoNotOptimize(list.data());
        list.clear();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        timed += seconds;
        messages += kBatch;
    }
    Report(state, messages, timed, s_allocations.load(std::memory_order_relaxed) - allocationsBefore);
}
BENCHMARK(BM_ReceivePath)->UseManualTime()->Repetitions(15);

// The anchor: the same compressed batches through the MPPC decompressor alone.
void BM_MppcDecodeOnly(benchmark::State& state) {
    const PreparedStream& prepared = Stream();
    const int64_t allocationsBefore = s_allocations.load(std::memory_order_relaxed);
    auto decompressor = std::make_unique<VASK::Common::Security::Decompress>();
    VASK::Common::Octets buffer(1 << 16);
    size_t next = 0;
    int64_t messages = 0;
    double timed = 0;
    for (auto _ : state) {
        if (next == prepared.chunks.size()) {
            state.PauseTiming();
            decompressor = std::make_unique<VASK::Common::Security::Decompress>();
            next = 0;
            state.ResumeTiming();
        }
        const std::vector<uint8_t>& chunk = prepared.chunks[next++];
        const auto start = std::chrono::steady_clock::now();
        buffer.replace(std::span<const uint8_t>(chunk));
        decompressor->Update(buffer);
        benchmark::DoNotOptimize(buffer.data());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        timed += seconds;
        messages += kBatch;
    }
    Report(state, messages, timed, s_allocations.load(std::memory_order_relaxed) - allocationsBefore);
}
BENCHMARK(BM_MppcDecodeOnly)->UseManualTime()->Repetitions(15);

}  // namespace

BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
BENCH_RATIO("BM_ReceivePath", "BM_MppcDecodeOnly",
            "(goal: at most 3.5x; anchor: the MPPC decompressor alone over the same compressed batches, copied into "
            "its buffer)");
