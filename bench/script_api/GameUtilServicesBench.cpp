// Speed of the GameUtil library's bulk work, each figure beside its anchor: md5 of 64 MiB called
// from a script against OpenSSL's MD5 of the same bytes, and the bilinear down-scaler from 4000 x
// 3000 to a 1024 side against a plain bilinear loop over the same RGBA bytes.
#include <benchmark/benchmark.h>
#include <openssl/md5.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/render/Texture2D.h"
#include "script_api/GameLuaInterface.h"
#include "support/RatioReporter.h"

namespace {

using LuaInterface::LuaDLL;

// 67,108,864 bytes. Both md5 benchmarks use it as the input size and as the bytes counted per
// iteration, so their throughputs compare directly.
constexpr size_t kMd5Bytes = 64u << 20;

// The fixed seed gives both md5 benchmarks identical input on every run. Whole 8-byte words are
// filled and a shorter tail keeps its zeros: n = 20 would write bytes 0 to 15 and leave 16 to 19
// at zero. kMd5Bytes divides by 8, so it has no tail.
std::string RandomBytes(size_t n) {
    std::mt19937_64 rng(7);
    std::string s(n, '\0');
    for (size_t i = 0; i + 8 <= n; i += 8) {
        const uint64_t v = rng();
        std::memcpy(&s[i], &v, 8);
    }
    return s;
}

void BM_ScriptMd5(benchmark::State& state) {
    LuaInterface::LuaState vm;
    lua_State* L = vm.L();
    GameLuaInterface::Register(L);
    const std::string bytes = RandomBytes(kMd5Bytes);
    LuaDLL::lua_pushstring(L, bytes);
    LuaDLL::lua_setglobal(L, "data");
    // The chunk is compiled once and held in the registry, which keeps parsing out of the timed
    // loop.
    LuaDLL::luaL_loadbuffer(L, "return GameUtil.md5(data)", "bench");
    const int function = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    for (auto _ : state) {
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, function);
        LuaDLL::lua_pcall(L, 0, 1, 0);
        benchmark::DoNotOptimize(LuaDLL::lua_tostring(L, -1));
        // Drops the digest so the stack does not grow with each iteration. The chunk survives
        // because its reference is in the registry, not on the stack.
        LuaDLL::lua_settop(L, 0);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMd5Bytes));
}

void BM_OpenSslMd5(benchmark::State& state) {
    const std::string bytes = RandomBytes(kMd5Bytes);
    unsigned char digest[MD5_DIGEST_LENGTH];
    for (auto _ : state) {
        MD5(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMd5Bytes));
}

constexpr int32_t kSourceW = 4000, kSourceH = 3000;
constexpr float kScale = 1024.0f / 4000.0f;

// Seeded like RandomBytes, so both scalers read the same 48,000,000 bytes.
std::vector<uint8_t> Picture() {
    std::vector<uint8_t> rgba(static_cast<size_t>(kSourceW) * kSourceH * 4);
    std::mt19937 rng(3);
    for (auto& b : rgba) b = static_cast<uint8_t>(rng());
    return rgba;
}

void BM_ScaleTextureBilinear(benchmark::State& state) {
    const std::vector<uint8_t> picture = Picture();
    for (auto _ : state) {
        // Building the texture from the picture is kept out of the timing.
        state.PauseTiming();
        auto source = MakeRef<VornicEngine::Texture2D>("src", kSourceW, kSourceH, picture);
        state.ResumeTiming();
        benchmark::DoNotOptimize(GameLuaInterface::ScaleTextureBilinear(source, kScale));
    }
}

// The same blend written plainly over the bytes.
void BM_PlainBilinear(benchmark::State& state) {
    const std::vector<uint8_t> from = Picture();
    // As a float, kScale lies slightly above 0.256. In single precision 4000 * kScale still rounds
    // to 1024, but 3000 * kScale lands just over 768, so ceil gives 769 rows.
    const auto nw = static_cast<int32_t>(std::ceil(kSourceW * kScale));
    const auto nh = static_cast<int32_t>(std::ceil(kSourceH * kScale));
    // Allocated once and overwritten by each pass, so the loop times only the blend.
    std::vector<uint8_t> to(static_cast<size_t>(nw) * nh * 4);
    const float inv = 1.0f / kScale;
    for (auto _ : state) {
        for (int32_t y = 0; y < nh; ++y) {
            const float sy = inv * y;
            // The clamps keep both rows inside the picture. At the last output row, 768, sy is
            // just under 3000, so y0 is 2999 and y1 would be 3000, one past the end, without its
            // clamp.
            const int32_t y0 = std::min(kSourceH - 1, static_cast<int32_t>(sy)), y1 = std::min(kSourceH - 1, y0 + 1);
            const float fy = sy - y0;
            for (int32_t x = 0; x < nw; ++x) {
                const float sx = inv * x;
                const int32_t x0 = std::min(kSourceW - 1, static_cast<int32_t>(sx)),
                              x1 = std::min(kSourceW - 1, x0 + 1);
                const float fx = sx - x0;
                for (int c = 0; c < 4; ++c) {
                    // The four weights sum to 1: fx = 0.25 and fy = 0.5 give 0.375, 0.125, 0.375
                    // and 0.125.
                    const float v = (1 - fx) * (1 - fy) * from[(y0 * kSourceW + x0) * 4 + c] +
                                    fx * (1 - fy) * from[(y0 * kSourceW + x1) * 4 + c] +
                                    (1 - fx) * fy * from[(y1 * kSourceW + x0) * 4 + c] +
                                    fx * fy * from[(y1 * kSourceW + x1) * 4 + c];
                    // Adding 0.5 before the truncating cast rounds to nearest; a full 255 becomes
                    // 255.5 and still stores 255.
                    to[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>(v + 0.5f);
                }
            }
        }
        benchmark::DoNotOptimize(to.data());
    }
}

}  // namespace

// Five repetitions give the reporter several timings to pick its median or fastest from.
BENCHMARK(BM_ScriptMd5)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OpenSslMd5)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ScaleTextureBilinear)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainBilinear)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Both names must match registered benchmarks exactly, since main returns failure when a ratio
// names one that is absent.
BENCH_RATIO("BM_ScriptMd5", "BM_OpenSslMd5", "md5 of 64 MiB from a script (goal: at most 1.1x)");
BENCH_RATIO("BM_ScaleTextureBilinear", "BM_PlainBilinear", "down-scaling 4000x3000 to 1024 (goal: at most 1.5x)");
