// A 64 MiB download through the script call GameUtil.downLoadUrl (the bytes to the callback and
// saved under the assets path) against `curl -o FILE && sync FILE` of the same file from the same
// loopback server (sendfile from a file on disk), as throughput. The library's download is waited for
// by stepping frames, as the client's routines are. The library's file goes through the client's one
// writer, which flushes it to disk before putting it in place, so the fair anchor syncs its file too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/startup/GameUtilHostLink.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/ScriptFileRoots.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Player.h"
#include "script_api/GameLuaInterface.h"
#include "support/LoopbackHttpServer.h"
#include "support/RatioReporter.h"
#include "update/downloader/TransferLimits.h"

namespace {

using LuaInterface::LuaDLL;

constexpr int64_t kBytes = int64_t{64} << 20;

// The routines the library starts run on a scene object of the bench's own (there is no bootstrap).
class RoutineRunner : public VornicEngine::MonoBehaviour {};
class BenchHost : public GameUtilHostLink {
public:
    void StartRoutine(VornicEngine::Routine routine) override {
        if (!m_object) {
            m_object = MakeRef<VornicEngine::GameObject>("EntryPoint");
            m_runner = m_object->AddComponent<RoutineRunner>();
        }
        m_runner->StartCoroutine(std::move(routine));
    }
    ~BenchHost() override {
        if (m_object) VornicEngine::Object::DestroyImmediate(m_object.Get());
    }

private:
    Ref<VornicEngine::GameObject> m_object;
    RoutineRunner* m_runner = nullptr;
};

struct Fixture {
    std::filesystem::path dir;
    std::filesystem::path served;
    std::filesystem::path assets;
    TestSupport::LoopbackHttpServer server;
    std::unique_ptr<LuaInterface::LuaState> vm;
    BenchHost host;
    Downloader::TransferLimits limits = Downloader::TransferLimits::Current();

    Fixture() {
        // A script download is handed to its callback whole, so it is bounded by the answer limit
        // (a bootstrap setting, 16 MiB by default); the benchmark's game allows its 64 MiB file.
        Downloader::TransferLimits large = limits;
        large.answerBytes = kBytes;
        Downloader::TransferLimits::Set(large);
        std::random_device device;
        dir = std::filesystem::temp_directory_path() / ("gc_bench_gameutil_" + std::to_string(device()));
        assets = dir / "assets";
        std::filesystem::create_directories(assets);
        served = dir / "served.bin";
        std::mt19937_64 random(42);
        std::vector<uint64_t> block(1 << 17);  // 1 MiB
        std::ofstream out(served, std::ios::binary);
        for (int64_t i = 0; i < kBytes >> 20; ++i) {
            for (auto& word : block) word = random();
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
        out.close();
        server.ServeDiskFile("/file", served);

        VornicEngine::Debug::SetMainThread();
        VornicEngine::Debug::SetEchoToStandardError(false);
        vm = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = vm.get();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(vm->L());
        GameLuaInterface::Register(vm->L());
        LuaInterface::ScriptFileRoots::SetAssetsPath(assets.string());
        GameUtilHost::Install(&host);
        vm->DoString("url = '" + server.Url("/file") +
                         "' done = false got = 0 "
                         "function cb(ok, url, name, bytes) done = true got = ok and bytes ~= nil and 1 or -1 end",
                     "bench", true);
    }
    ~Fixture() {
        Downloader::TransferLimits::Set(limits);
        GameUtilHost::Install(nullptr);
        LuaInterface::ScriptFileRoots::SetAssetsPath("");
        VornicEngine::Player::Instance().Reset();
        LuaInterface::wLua::L = nullptr;
        vm.reset();
        LuaInterface::LuaStatic::Clear();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Dest() const { return (assets / "dest.bin").string(); }
    // The script global `name` as a number.
    double Number(const char* name) {
        LuaDLL::lua_getglobal(vm->L(), name);
        const double value = LuaDLL::lua_tonumber(vm->L(), -1);
        LuaDLL::lua_pop(vm->L(), 1);
        return value;
    }
};

// Made on first use; taken down after the run (not at exit, when the engine's own statics may be gone).
std::unique_ptr<Fixture>& Held() {
    static std::unique_ptr<Fixture> fixture;
    return fixture;
}
Fixture& Shared() {
    if (!Held()) Held() = std::make_unique<Fixture>();
    return *Held();
}

void BM_ScriptDownLoadUrl(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        // Outside the timing: the last run's bytes collected, and a frame so that what other
        // benchmarks of this binary left to be destroyed at a frame's end is not counted here.
        state.PauseTiming();
        std::filesystem::remove(f.Dest());
        f.vm->DoString("collectgarbage()", "bench", true);
        VornicEngine::Player::Instance().Step(0.016f);
        state.ResumeTiming();
        f.vm->DoString("done = false GameUtil.downLoadUrl(url, 'dest.bin', cb)", "bench", true);
        // A download that never calls back ends the benchmark with an error instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool done = false;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            LuaDLL::lua_getglobal(f.vm->L(), "done");
            done = LuaDLL::lua_toboolean(f.vm->L(), -1);
            LuaDLL::lua_pop(f.vm->L(), 1);
            if (!done) VornicEngine::Player::Instance().Step(0.016f);
        }
        if (!done) {
            state.SkipWithError("the download did not call back within 60 s");
            break;
        }
        if (f.Number("got") != 1.0 || std::filesystem::file_size(f.Dest()) != static_cast<uintmax_t>(kBytes)) {
            state.SkipWithError("the download did not arrive whole");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_ScriptDownLoadUrl)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(1);

void BM_Anchor_CurlDashO(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string command =
        "curl -s -o '" + f.Dest() + "' '" + f.server.Url("/file") + "' && sync '" + f.Dest() + "'";
    for (auto _ : state) {
        std::filesystem::remove(f.Dest());
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl -o && sync failed (is curl installed?)");
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_Anchor_CurlDashO)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(1);

}  // namespace

// Per byte the ratio is time over time: at least 0.9x curl's throughput is at most 1/0.9 = 1.111x its time.
BENCH_RATIO(
    "BM_ScriptDownLoadUrl", "BM_Anchor_CurlDashO",
    "a 64 MiB downLoadUrl on loopback, time per byte against curl -o && sync (goal: at most 1.111x, i.e. at least "
    "0.9x curl's throughput)");
BENCH_AFTER_RUN([] { Held().reset(); });
