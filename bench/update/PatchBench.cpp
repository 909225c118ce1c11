// The resource patcher end to end: one patch step of 1,000 files of 64 KiB and one of 256 MiB from a
// loopback server that keeps its connections open (sendfile from files on disk), through the update
// bridge's downloads, the digest checks, the move into the resource folder and the new version file.
// Anchors: curl fetching the same files over one reused connection (one `curl -K list` call), the same
// followed by `sync` of every file (the patcher flushes each file to disk), and `cp -r` of the served
// files (no network at all).
//
//     bench_update --benchmark_filter=Patch [--benchmark_context=patch_big_mib=N]   (default 256)
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/tasks/MainThreadTask.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "support/LoopbackHttpServer.h"
#include "support/RatioReporter.h"
#include "update/patcher/Patcher.h"

namespace {

namespace fs = std::filesystem;
using PatcherSpace::Patcher;

// Together with big.bin the step holds 1,001 files. The file names use four digits, so they stay
// equal in length up to 10,000 small files.
constexpr int kSmallFiles = 1000;
constexpr int64_t kSmallBytes = 64 * 1024;

// The first call fixes the size for the whole process. With patch_big_mib=64 it is 67,108,864
// bytes; zero, a negative number or text that does not parse ends up as 1 MiB through the max.
int64_t BigBytes() {
    static const int64_t size = [] {
        const auto* context = benchmark::internal::GetGlobalContext();
        if (context != nullptr) {
            const auto it = context->find("patch_big_mib");
            if (it != context->end()) return std::max<int64_t>(1, std::atoll(it->second.c_str())) * 1024 * 1024;
        }
        return int64_t{256} * 1024 * 1024;
    }();
    return size;
}

// Each byte gives two digits, high half first: 0xA7 becomes "A7", or "a7" with `upper` false.
std::string Hex(const unsigned char* digest, unsigned int length, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 15];
    }
    return text;
}

// One entry of the patch list. `path` serves three times: below the served folder, in the URL and
// below curl's output folder, so the three trees have the same shape.
struct Published {
    std::string path;  // inside the step, "f/0001.bin"
    int64_t size;
    std::string md5;     // upper-case
    std::string sha256;  // lower-case
};

// Writes `size` random bytes to `file`, with both digests of the patch list.
Published WriteServed(const fs::path& file, const std::string& path, int64_t size, std::mt19937_64& random) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    EVP_MD_CTX* md5 = EVP_MD_CTX_new();
    EVP_MD_CTX* sha = EVP_MD_CTX_new();
    EVP_DigestInit_ex(md5, EVP_md5(), nullptr);
    EVP_DigestInit_ex(sha, EVP_sha256(), nullptr);
    // 8,192 words of 8 bytes, so a small file is exactly one pass of the loop below.
    std::vector<uint64_t> block(8192);  // 64 KiB
    for (int64_t done = 0; done < size;) {
        for (auto& word : block) word = random();
        // The last block is cut to what is left: a size of 100,000 gives writes of 65,536 and
        // 34,464 bytes.
        const auto n = static_cast<std::size_t>(std::min<int64_t>(size - done, int64_t(block.size() * 8)));
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n));
        // The digests take the same bytes as the write, so the file need not be read back.
        EVP_DigestUpdate(md5, block.data(), n);
        EVP_DigestUpdate(sha, block.data(), n);
        done += static_cast<int64_t>(n);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    Published published{path, size, {}, {}};
    // Both digests share one buffer, so the MD5 must be turned into text before the SHA-256
    // overwrites it. `length` is set by each call: 16, then 32.
    EVP_DigestFinal_ex(md5, digest, &length);
    published.md5 = Hex(digest, length, true);
    EVP_DigestFinal_ex(sha, digest, &length);
    published.sha256 = Hex(digest, length, false);
    EVP_MD_CTX_free(md5);
    EVP_MD_CTX_free(sha);
    return published;
}

// Everything the benchmarks share: the served files, the patch list, curl's list of the same
// files, and the server. Building it is costly, so it happens once and each run only resets its
// own destination folder.
struct PatchFixture {
    PatchFixture() {
        std::random_device device;
        dir = fs::temp_directory_path() / ("gc_bench_patch_" + std::to_string(device()));
        served = dir / "served";
        assets = dir / "assets";
        // The fixed seed gives the same contents in every process for a given big size. One
        // generator runs on through all files, so they differ from each other.
        std::mt19937_64 random(17);
        std::vector<Published> files;
        for (int i = 0; i < kSmallFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "f/%04d.bin", i);
            files.push_back(WriteServed(served / "2" / name, name, kSmallBytes, random));
        }
        files.push_back(WriteServed(served / "2" / "big.bin", "big.bin", BigBytes(), random));

        server.SetKeepAlive(true);
        std::string list = "velmora-patch-list 1\nlatest 2\nstep 1 2\n";
        int64_t total = 0;
        std::string curlList;
        for (const Published& file : files) {
            list += "file " + std::to_string(file.size) + " " + file.md5 + " " + file.sha256 + " " + file.path + "\n";
            total += file.size;
            server.ServeDiskFile("/patch/2/" + file.path, served / "2" / file.path);
            // One url and output pair per file lets a single curl process fetch them all. The
            // output paths are absolute, below the folder that the curl benchmarks empty.
            curlList += "url = \"" + server.Url("/patch/2/" + file.path) + "\"\noutput = \"" +
                        (dir / "curl" / file.path).string() + "\"\n";
        }
        // At the default size this line reads "end 1 1001 333971456": 1,000 times 65,536 plus
        // 268,435,456 bytes.
        list += "end 1 " + std::to_string(files.size()) + " " + std::to_string(total) + "\n";
        server.ServeFile("/patch/patchlist.txt", list);
        bytes = total;
        // The temporary stream closes at the end of the statement, so the list is completely
        // written before any curl reads it.
        std::ofstream(dir / "curl.list") << curlList;

        VornicEngine::Debug::SetEchoToStandardError(false);
        MainThreadTask::Init();
        Patcher::Environment environment;
        // These callbacks capture `this`, so the fixture must keep its address; the static in
        // Patch() ensures that.
        environment.assetsPath = [this] { return assets.string(); };
        environment.dataPath = [this] { return dir.string(); };
        environment.checkDiskFreeSpace = [](const std::string&, uint64_t) { return true; };
        environment.needConfirmWirelessDownloading = [](bool& canDownload) {
            canDownload = true;
            return false;
        };
        Patcher::SetEnvironment(environment);
    }
    ~PatchFixture() {
        // The patcher is released first, while the server and the paths its callbacks read still
        // exist and before the folder is deleted.
        Patcher::instance().Release();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The installed resources at version 1, nothing of the step in them.
    void ResetResources() {
        // The cache folder lies inside `assets`, so this also drops earlier downloads and every
        // run has to fetch all files again.
        std::error_code ec;
        fs::remove_all(assets, ec);
        fs::create_directories(assets);
        std::ofstream(assets / "res_version.txt") << "velmora-resource-version 1\ncurrent 1\nbase 1\n";
    }

    // One run of the update stage; false when it did not end at version 2.
    bool RunPatch() {
        Patcher& patcher = Patcher::instance();
        Patcher::PatcherConfig config;
        config.minimumVersion = Patcher::VersionInfo(1);
        config.resBaseVersion = Patcher::VersionInfo(1);
        config.resourcePath = assets.string();
        config.cachePath = (assets / "cache").string();
        config.address = server.Url("/patch");
        patcher.setup(config, "res_base");
        if (!patcher.startAutoUpdate()) return false;
        // The main thread answers the stage's questions (free space, mobile network) between frames.
        while (patcher.isBusy()) {
            // The stage advances elsewhere while this thread polls, so its end is noticed up to
            // about one step and one sleep late. That delay is part of the measured time.
            VornicEngine::Player::Instance().Step(0.001f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Both conditions are needed: a run that ends without an error but leaves version 1 counts
        // as failed.
        return patcher.getErrorCode() == Patcher::ErrorCode::OK && patcher.loadLocalVersion().ver == 2;
    }

    fs::path dir, served, assets;
    TestSupport::LoopbackHttpServer server;
    int64_t bytes = 0;
};

// Built on first use, so a filter without these benchmarks pays nothing. Callers fetch it before
// their timed loop, which keeps the file generation out of the figures.
PatchFixture& Patch() {
    static PatchFixture fixture;
    return fixture;
}

void BM_PatchStep(benchmark::State& state) {
    PatchFixture& f = Patch();
    for (auto _ : state) {
        state.PauseTiming();
        f.ResetResources();
        state.ResumeTiming();
        if (!f.RunPatch()) state.SkipWithError("the patch did not reach version 2");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
// One iteration per repetition makes every sample one complete patch from version 1. Real time is
// used because this thread mostly sleeps in RunPatch, so its CPU time would say little.
BENCHMARK(BM_PatchStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->Iterations(1);

// `command` after the destination `to` is emptied.
void RunCommand(benchmark::State& state, const fs::path& to, const std::string& command) {
    PatchFixture& f = Patch();
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        // Untimed, so each run creates its files anew instead of overwriting those of the run
        // before.
        fs::remove_all(to, ec);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

void BM_Anchor_CurlOneConnection(benchmark::State& state) {
    PatchFixture& f = Patch();
    RunCommand(state, f.dir / "curl", "curl -s --create-dirs -K '" + (f.dir / "curl.list").string() + "'");
}
BENCHMARK(BM_Anchor_CurlOneConnection)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->Iterations(1);

void BM_Anchor_CurlOneConnectionAndSync(benchmark::State& state) {
    PatchFixture& f = Patch();
    const std::string to = (f.dir / "curl").string();
    // The && skips the flush when curl fails and passes its status on. The plus sign makes find
    // hand many paths to each sync, so the figure is not dominated by starting a process per file.
    RunCommand(state, f.dir / "curl",
               "curl -s --create-dirs -K '" + (f.dir / "curl.list").string() + "' && find '" + to +
                   "' -type f -exec sync {} +");
}
BENCHMARK(BM_Anchor_CurlOneConnectionAndSync)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(15)
    ->Iterations(1);

void BM_Anchor_CopyServedFiles(benchmark::State& state) {
    PatchFixture& f = Patch();
    // The destination must not exist here: cp -r then creates "copy" as the copy of "2", where an
    // existing folder would receive it as "copy/2".
    RunCommand(state, f.dir / "copy", "cp -r '" + (f.served / "2").string() + "' '" + (f.dir / "copy").string() + "'");
}
BENCHMARK(BM_Anchor_CopyServedFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->Iterations(1);

// The names must match the registered benchmarks. The count in the text is fixed, so a change of
// kSmallFiles has to be repeated here.
BENCH_RATIO("BM_PatchStep", "BM_Anchor_CurlOneConnection",
            "(goal: at most 2x; anchor: one curl -s -K LIST fetching the same 1,001 files over one kept "
            "connection, nothing flushed)");
BENCH_RATIO("BM_PatchStep", "BM_Anchor_CurlOneConnectionAndSync",
            "(no goal; anchor: the same curl, then sync FILE of every file: the durability the patcher gives)");
BENCH_RATIO("BM_PatchStep", "BM_Anchor_CopyServedFiles",
            "(no goal; anchor: cp -r of the served files, no network and nothing flushed)");

}  // namespace
