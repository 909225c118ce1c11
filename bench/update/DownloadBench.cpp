// The resumable downloader against `curl -o` of the same file from the same loopback server (sendfile
// from a file on disk), and the running SHA-1 against OpenSSL's over 64 MiB.
//
//     bench_update [--benchmark_context=download_mib=N] [benchmark options]   (N MiB, default 256)
//
// The downloader flushes the finished file to disk before it deletes the fingerprint; curl -o leaves
// the writing to the kernel, so the anchor of the goals adds the same flush (coreutils sync FILE).
// Two figures against it: the wall time, and the user CPU time (the downloader's own thread against
// what the shell, curl and sync spent in user mode: the loopback server's sendfile is in neither). The
// kernel charges user time by the tick, so each CPU repetition runs two downloads, and the user CPU
// ratio is taken over the means of all repetitions of both sides (BENCH_RATIO_OF_MEANS, below).
// Also printed: the peak memory growth of the downloader's runs (one block buffer: flat) and, for a
// download resumed at half the file, the body bytes the server sent for it over the bytes missing.
#include <benchmark/benchmark.h>
#include <openssl/sha.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/RatioReporter.h"
#include "support/LoopbackHttpServer.h"
#include "support/PeakMemory.h"
#include "update/cloud/JubSha1Pure.h"
#include "update/downloader/DownloadData.h"
#include "update/downloader/FileDownloader.h"

namespace {

// The download's size in MiB: the benchmark context's "download_mib", else 256.
int64_t SizeMiB() {
    static const int64_t size = [] {
        const auto* context = benchmark::internal::GetGlobalContext();
        if (context != nullptr) {
            const auto it = context->find("download_mib");
            if (it != context->end()) return std::max<int64_t>(1, std::atoll(it->second.c_str()));
        }
        return int64_t{256};
    }();
    return size;
}

struct Fixture {
    std::filesystem::path dir;
    std::filesystem::path served;
    TestSupport::LoopbackHttpServer server;

    Fixture() {
        std::random_device device;
        dir = std::filesystem::temp_directory_path() / ("gc_bench_update_" + std::to_string(device()));
        std::filesystem::create_directories(dir);
        served = dir / "served.bin";
        std::mt19937_64 random(42);
        std::vector<uint64_t> block(1 << 17);  // 1 MiB
        std::ofstream out(served, std::ios::binary);
        for (int64_t i = 0; i < SizeMiB(); ++i) {
            for (auto& word : block) word = random();
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
        out.close();
        server.ServeDiskFile("/file", served);
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Dest() const { return (dir / "dest.bin").string(); }
    int64_t Bytes() const { return SizeMiB() * 1024 * 1024; }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// User-mode CPU seconds of the calling thread, or of the waited-for children.
double UserSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) * 1e-6;
}

// One download of the served file; the wall time, or with `userCpu` the thread's user CPU time.
void DownloadOnce(benchmark::State& state, bool userCpu) {
    Fixture& f = Shared();
    PeakMemory peak;
    for (auto _ : state) {
        std::filesystem::remove(f.Dest());
        const double before = UserSeconds(RUSAGE_THREAD);
        Downloader::FileDownloader downloader;
        downloader.Download(f.server.Url("/file"), f.Dest());
        if (userCpu) state.SetIterationTime(UserSeconds(RUSAGE_THREAD) - before);
    }
    state.SetBytesProcessed(state.iterations() * f.Bytes());
    if (peak.Available()) state.counters["peak_rss_growth_KiB"] = static_cast<double>(peak.GrowthBytes()) / 1024.0;
}

// `curl -s -o FILE URL`, followed by `sync FILE` with `sync`; the wall time, or the children's user CPU time.
void CurlOnce(benchmark::State& state, bool sync, bool userCpu) {
    Fixture& f = Shared();
    std::string command = "curl -s -o '" + f.Dest() + "' '" + f.server.Url("/file") + "'";
    if (sync) command += " && sync '" + f.Dest() + "'";
    for (auto _ : state) {
        std::filesystem::remove(f.Dest());
        const double before = UserSeconds(RUSAGE_CHILDREN);
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl -o failed");
        if (userCpu) state.SetIterationTime(UserSeconds(RUSAGE_CHILDREN) - before);
    }
    state.SetBytesProcessed(state.iterations() * f.Bytes());
}

constexpr int kRepetitions = 15;

void BM_FileDownloader(benchmark::State& state) { DownloadOnce(state, false); }
BENCHMARK(BM_FileDownloader)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions)->Iterations(1);

void BM_FileDownloader_UserCpu(benchmark::State& state) { DownloadOnce(state, true); }
BENCHMARK(BM_FileDownloader_UserCpu)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->Iterations(2);

void BM_Anchor_CurlDashO(benchmark::State& state) { CurlOnce(state, false, false); }
BENCHMARK(BM_Anchor_CurlDashO)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(1);

// The same with the file flushed to disk afterwards, as the downloader does before it drops the
// fingerprint: the anchor with the same durability.
void BM_Anchor_CurlDashOAndSync(benchmark::State& state) { CurlOnce(state, true, false); }
BENCHMARK(BM_Anchor_CurlDashOAndSync)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kRepetitions)
    ->Iterations(1);

void BM_Anchor_CurlDashOAndSync_UserCpu(benchmark::State& state) { CurlOnce(state, true, true); }
BENCHMARK(BM_Anchor_CurlDashOAndSync_UserCpu)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(kRepetitions)
    ->Iterations(2);

void BM_ResumeFromHalf(benchmark::State& state) {
    Fixture& f = Shared();
    double ratio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(f.served, f.Dest(), std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(f.Dest(), static_cast<uintmax_t>(f.Bytes() / 2));
        Downloader::DownloadData::SaveFingerPrint(f.Dest(), {"Wed, 21 Oct 2026 07:28:00 GMT", f.Bytes()});
        const std::size_t requestsBefore = f.server.Requests().size();
        state.ResumeTiming();
        Downloader::FileDownloader downloader;
        downloader.Download(f.server.Url("/file"), f.Dest());
        state.PauseTiming();
        const auto sent = f.server.BodyBytesPerRequest();
        ratio = static_cast<double>(sent.back()) / static_cast<double>(f.Bytes() - f.Bytes() / 2);
        if (sent.size() != requestsBefore + 2) state.SkipWithError("a resume is two requests");
        state.ResumeTiming();
    }
    state.counters["range_bytes_over_missing"] = ratio;
}
BENCHMARK(BM_ResumeFromHalf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

std::vector<uint8_t>& HashInput() {
    static std::vector<uint8_t> data = [] {
        std::vector<uint8_t> bytes(64 * 1024 * 1024);
        std::mt19937 random(3);
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        return bytes;
    }();
    return data;
}

void BM_JubSha1Pure_64MiB(benchmark::State& state) {
    const auto& data = HashInput();
    Harnfeld::JubApi::Common::JubSha1Pure::ForcePortable(state.range(0) != 0);
    for (auto _ : state) {
        Harnfeld::JubApi::Common::JubSha1Pure hash;
        hash.HashCore(data.data(), 0, static_cast<int64_t>(data.size()));
        benchmark::DoNotOptimize(hash.FinalHex());
    }
    Harnfeld::JubApi::Common::JubSha1Pure::ForcePortable(false);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_JubSha1Pure_64MiB)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_JubSha1Pure_64MiB)
    ->Name("BM_JubSha1Pure_64MiB_Portable")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

void BM_Anchor_OpenSSL_SHA1_64MiB(benchmark::State& state) {
    const auto& data = HashInput();
    for (auto _ : state) {
        unsigned char digest[SHA_DIGEST_LENGTH];
        ::SHA1(data.data(), data.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Anchor_OpenSSL_SHA1_64MiB)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
BENCH_RATIO("BM_FileDownloader", "BM_Anchor_CurlDashOAndSync",
            "(goal: at most 1.1x; wall time; anchor: curl -s -o FILE URL && sync FILE, same loopback server)");
// The kernel charges user time by the tick (4 ms here), so a repetition's user CPU is a count of
// samples: the curl side's read anywhere in 5-33 ms a download (means 15-19 ms) from one repetition to
// the next. Its fastest repetition is its luckiest draw, so both sides stand by the mean of all their
// repetitions (the total user CPU of all their downloads over their number).
BENCH_RATIO_OF_MEANS("BM_FileDownloader_UserCpu", "BM_Anchor_CurlDashOAndSync_UserCpu",
                     "(goal: at most 3x; user CPU; anchor: the user CPU of sh, curl -s -o FILE URL and sync FILE)");
BENCH_RATIO("BM_FileDownloader", "BM_Anchor_CurlDashO",
            "(no goal; anchor: curl -s -o FILE URL, which leaves the file in the page cache unflushed)");
BENCH_RATIO("BM_JubSha1Pure_64MiB/0", "BM_Anchor_OpenSSL_SHA1_64MiB",
            "(goal: at most 1.2x; anchor: OpenSSL's SHA1() over the same 64 MiB in one call)");

}  // namespace
