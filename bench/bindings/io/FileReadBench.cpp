// Reading a 64 MiB file through the scripts' file bindings against plain read(2):
//  - a Lua loop over FileStream begin/end reads of 64 KiB into one ByteArray, against a C loop of
//    read(2) of 64 KiB blocks into one buffer (goal: at most 1.2x);
//  - the same loop of empty transfers against as many read(2) calls of no bytes: the binding's own
//    cost per block, without the copy (no goal);
//  - File.ReadAllBytes from a script, against one read(2) of the whole file into a buffer allocated
//    for it (goal: at most 1.1x), and against the same read into a buffer offered to the kernel's
//    large pages as File.ReadAllBytes allocates its own (no goal: what the binding and the collection
//    of the script's array add).
// The file is written once under a fresh temporary folder that is the persistent data root, so the
// page cache holds it and each run measures the copy out of the cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Application.h"
#include "net/ByteArray.h"
#include "support/RatioReporter.h"

namespace {

using namespace LuaInterface;
using LuaGenerated::Lua_Register;

constexpr size_t kFileSize = 64u << 20;
constexpr size_t kBlock = 64u << 10;

struct Fixture {
    Fixture() {
        std::random_device device;
        root = std::filesystem::temp_directory_path() / ("gc_bench_io_" + std::to_string(device()));
        std::filesystem::create_directories(root);
        path = (root / "big.bin").string();
        std::vector<uint8_t> bytes(kFileSize);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131u);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        ::close(fd);
        VornicEngine::Application::SetpersistentDataPath(root.string());

        LuaLog::SetSink([](LuaLogKind, const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
        state = std::make_unique<LuaState>();
        wLua::L = state.get();
        L = state->L();
        LuaStatic::MakeObjectReferenceTable(L);
        const std::string dir = GC_SOURCE_DIR "/demo/scripts";
        state->DoString("package.path = '" + dir + "/?.lua;' .. package.path", true);
        state->DoFile(dir + "/CSBridge.lua");
        for (int32_t pass : {2, 0, 1}) Lua_Register::InitializeForType(L, pass);
        buffer = MakeRef<ByteArray>(std::vector<uint8_t>(kBlock));
        Funcs::AddObj(L, buffer.Get());
        LuaDLL::lua_setglobal(L, "buffer");
        state->DoString("path = '" + path +
                            "'\n"
                            "function readBlocks() local s = FileStream.FileStream3(path, 3, 1, 1) local total = 0\n"
                            "  while true do\n"
                            "    local n = s:EndRead(s:BeginRead(buffer, 0, 65536, nil, nil))\n"
                            "    if n == 0 then break end\n"
                            "    total = total + n\n"
                            "  end\n"
                            "  s:Close() return total end\n"
                            // The same loop with the wrappers held in locals, as a hot script loop holds
                            // them: no method look-up and no stub per call.
                            "function readBlocksDirect() local s = FileStream.FileStream3(path, 3, 1, 1)\n"
                            "  local begin, finish = FileStream_.BeginRead_, FileStream_.EndRead_ local total = 0\n"
                            "  while true do\n"
                            "    local n = finish(s, begin(s, buffer, 0, 65536, nil, nil))\n"
                            "    if n == 0 then break end\n"
                            "    total = total + n\n"
                            "  end\n"
                            "  s:Close() return total end\n"
                            "function readAll() return File.ReadAllBytes(path) end\n"
                            // As many empty transfers as the file has blocks: what the binding adds to
                            // each block (arguments, a new result object in the kept userdata), beside
                            // the system call, without the copy.
                            "function emptyReads() local s = FileStream.FileStream3(path, 3, 1, 1)\n"
                            "  local begin, finish = FileStream_.BeginRead_, FileStream_.EndRead_\n"
                            "  for i = 1, 1024 do finish(s, begin(s, buffer, 0, 0, nil, nil)) end\n"
                            "  s:Close() return 1024 end\n"
                            // The same through the methods, as the block loop calls them: beside the
                            // figure above, the method look-ups' and stubs' own cost, without the copy.
                            "function emptyReadsMethod() local s = FileStream.FileStream3(path, 3, 1, 1)\n"
                            "  for i = 1, 1024 do s:EndRead(s:BeginRead(buffer, 0, 0, nil, nil)) end\n"
                            "  s:Close() return 1024 end",
                        true);
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Calls a global script function with no arguments and returns its first result as a number.
    double Call(const char* name) {
        LuaDLL::lua_getglobal(L, name);
        if (!state->PCall(0, 1)) std::abort();
        const double n = LuaDLL::lua_tonumber(L, -1);
        LuaDLL::lua_settop(L, 0);
        return n;
    }

    // Collects what earlier runs left (interleaved repetitions of the other figures), outside the
    // timed loop, so no figure pays for another's garbage.
    void Settle() { LuaDLL::lua_gc(L, LuaGCOptions::LUA_GCCOLLECT, 0); }

    std::filesystem::path root;
    std::string path;
    std::unique_ptr<LuaState> state;
    lua_State* L = nullptr;
    Ref<ByteArray> buffer;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_FileStreamBlocksFromLua(benchmark::State& st) {
    Fixture& f = Shared();
    f.Settle();
    for (auto _ : st) {
        if (f.Call("readBlocks") != static_cast<double>(kFileSize)) st.SkipWithError("short read");
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * kFileSize));
}

void BM_FileStreamBlocksFromLuaDirect(benchmark::State& st) {
    Fixture& f = Shared();
    f.Settle();
    for (auto _ : st) {
        if (f.Call("readBlocksDirect") != static_cast<double>(kFileSize)) st.SkipWithError("short read");
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * kFileSize));
}

void BM_ReadBlocksAnchor(benchmark::State& st) {
    Fixture& f = Shared();
    // The script's own array: the same destination, so both copies meet the same alignment.
    std::vector<uint8_t>& block = *f.buffer->bytes;
    for (auto _ : st) {
        const int fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
        size_t total = 0;
        for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;) total += static_cast<size_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * kFileSize));
}

void BM_EmptyReadsFromLua(benchmark::State& st) {
    Fixture& f = Shared();
    f.Settle();
    for (auto _ : st) {
        if (f.Call("emptyReads") != 1024.0) st.SkipWithError("wrong count");
    }
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * 1024));
}

void BM_EmptyReadsMethodFromLua(benchmark::State& st) {
    Fixture& f = Shared();
    f.Settle();
    for (auto _ : st) {
        if (f.Call("emptyReadsMethod") != 1024.0) st.SkipWithError("wrong count");
    }
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * 1024));
}

void BM_EmptyReadsAnchor(benchmark::State& st) {
    Fixture& f = Shared();
    std::vector<uint8_t>& block = *f.buffer->bytes;
    for (auto _ : st) {
        const int fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t total = 0;
        for (int i = 0; i < 1024; ++i) total += ::read(fd, block.data(), 0);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * 1024));
}

void BM_ReadAllBytesFromLua(benchmark::State& st) {
    Fixture& f = Shared();
    f.Settle();
    for (auto _ : st) {
        LuaDLL::lua_getglobal(f.L, "readAll");
        if (!f.state->PCall(0, 1)) std::abort();
        auto* array = System::As<ByteArray>(LuaStatic::FindObj(f.L, -1));
        if (array == nullptr || array->length() != static_cast<int32_t>(kFileSize)) st.SkipWithError("short read");
        LuaDLL::lua_settop(f.L, 0);
        // The collection of the script's array belongs to the figure, as a script pays for it too.
        LuaDLL::lua_gc(f.L, LuaGCOptions::LUA_GCCOLLECT, 0);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * kFileSize));
}

// Reads the file open as `fd` into `bytes` (sized to hold it all) and closes it.
void ReadToTheEnd(int fd, std::vector<uint8_t>& bytes) {
    size_t done = 0;
    for (ssize_t n; done < bytes.size() && (n = ::read(fd, bytes.data() + done, bytes.size() - done)) > 0;) {
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

void BM_ReadWholeAnchor(benchmark::State& st) {
    Fixture& f = Shared();
    for (auto _ : st) {
        const int fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
        auto bytes = std::make_unique<std::vector<uint8_t>>(kFileSize);
        ReadToTheEnd(fd, *bytes);
        benchmark::DoNotOptimize(bytes->data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * kFileSize));
}

// The same read into a buffer whose whole 2 MiB spans are first offered to the kernel's large
// pages, as File.ReadAllBytes allocates its buffer: what the binding adds beyond the allocation.
void BM_ReadWholeLargePagesAnchor(benchmark::State& st) {
    Fixture& f = Shared();
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    for (auto _ : st) {
        const int fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
        auto bytes = std::make_unique<std::vector<uint8_t>>();
        bytes->reserve(kFileSize);
        const auto start = reinterpret_cast<uintptr_t>(bytes->data());
        const uintptr_t from = (start + kLargePage - 1) & ~(kLargePage - 1);
        const uintptr_t to = (start + kFileSize) & ~(kLargePage - 1);
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
        bytes->resize(kFileSize);
        ReadToTheEnd(fd, *bytes);
        benchmark::DoNotOptimize(bytes->data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * kFileSize));
}

}  // namespace

// The fastest of 15 repetitions stands for each figure (the least disturbed by other work on the
// machine). Repetitions are interleaved, so that load drifting over the minutes of a run falls on
// each figure and its anchor alike; the block figures sit within a few percent of their anchor, and
// a drift between a figure's run and its anchor's moved them by more than that.
constexpr int kRepetitions = 15;
BENCHMARK(BM_FileStreamBlocksFromLua)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_FileStreamBlocksFromLuaDirect)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ReadBlocksAnchor)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_EmptyReadsFromLua)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_EmptyReadsMethodFromLua)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_EmptyReadsAnchor)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ReadAllBytesFromLua)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ReadWholeAnchor)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_ReadWholeLargePagesAnchor)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);

BENCH_RATIO("BM_FileStreamBlocksFromLua", "BM_ReadBlocksAnchor",
            "64 KiB blocks through FileStream (goal <= 1.2x; anchor: read(2) of the same 64 KiB blocks into the "
            "script's array)");
BENCH_RATIO("BM_FileStreamBlocksFromLuaDirect", "BM_ReadBlocksAnchor",
            "the same with the wrappers in locals (goal <= 1.2x; anchor: read(2) of the same 64 KiB blocks)");
BENCH_RATIO("BM_EmptyReadsFromLua", "BM_EmptyReadsAnchor",
            "empty transfers: the binding's own cost per block (no goal; anchor: as many read(2) calls of no bytes)");
BENCH_RATIO("BM_EmptyReadsMethodFromLua", "BM_EmptyReadsAnchor",
            "empty transfers in the method form: adds the method look-ups and the stubs (no goal; anchor: as many "
            "read(2) calls of no bytes)");
BENCH_RATIO("BM_ReadAllBytesFromLua", "BM_ReadWholeAnchor",
            "File.ReadAllBytes of 64 MiB (goal <= 1.1x; anchor: one read(2) of the whole file into a new buffer)");
BENCH_RATIO("BM_ReadAllBytesFromLua", "BM_ReadWholeLargePagesAnchor",
            "the same (no goal; anchor: one read(2) of the whole file into a new buffer offered to large pages, as "
            "File.ReadAllBytes allocates it)");
