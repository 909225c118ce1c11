// The receive path of the game connection, per small game-data message: the socket read, MPPC
// decompression, frame decoding and the game session's queue, beside its anchor, MPPC
// decompression alone of the same bytes. The peer's send of each batch is the benchmark's own work
// and stays outside the timed region. Each figure is repeated; the ratio of the fastest runs is
// printed beside its goal.

#include <benchmark/benchmark.h>

#include <netinet/in.h>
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
#include "net/io/StreamIO.h"
#include "net/messages/GameDataSend.h"
#include "net/security/Compress.h"
#include "net/security/Decompress.h"
#include "net/session/Manager.h"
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

// Hands every decoded message to the game session's queue, as the game client does: a read's messages together.
class QueueManager : public VASK::IO::Manager {
public:
    explicit QueueManager(ECGameSession& session) : m_session(session) {}
    void OnAddSession(VASK::IO::Session*) override {}
    void OnDelSession(VASK::IO::Session*) override {}
    std::string Identification() override { return "QueueManager"; }
    void OnRecvProtocol(VASK::IO::Session*, VASK::IO::Protocol* protocol) override {
        m_session.AddNewProtocol(Ref<VASK::IO::Protocol>(protocol));
    }
    void OnRecvProtocols(VASK::IO::Session*, std::vector<Ref<VASK::IO::Protocol>>& protocols) override {
        m_session.AddNewProtocols(protocols);
    }

private:
    ECGameSession& m_session;
};

// One connection: the peer end writes, the channel reads into a session with decompressed input.
struct Connection {
    explicit Connection(ECGameSession& game) {
        int fds[2];
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        int size = 1 << 20;
        ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
        ::setsockopt(fds[0], SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
        peer = fds[1];
        manager = MakeRef<QueueManager>(game);
        Ref<VASK::IO::Session> prototype = MakeRef<VASK::IO::Session>(Ref<VASK::IO::Manager>(manager));
        prototype->InitSession();
        session = System::RefAs<VASK::IO::Session>(prototype->Clone());
        io = VASK::IO::StreamIO::Make(fds[0], session);
        manager->SetISecurity(session.Get(), "DECOMPRESSSECURITY", VASK::Common::Octets());
    }
    ~Connection() {
        io->Close();
        io->CloseSocket();
        ::close(peer);
    }
    int peer;
    Ref<QueueManager> manager;
    Ref<VASK::IO::Session> session;
    Ref<VASK::IO::StreamIO> io;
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
    size_t next = 0;
    int64_t messages = 0;
    double timed = 0;
    for (auto _ : state) {
        if (next == prepared.chunks.size()) {
            // The prepared stream is one compressed history: start a fresh connection for the next pass.
            state.PauseTiming();
            connection = std::make_unique<Connection>(game);
            next = 0;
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
