// The input camera binding beside its anchor, with repetitions: a class-wide property read
// (`get_isDragging`, a boolean result, no receiver) through the generated wrapper against a
// hand-written lua_CFunction doing the same read and push inside the same failure handler, both
// called directly.
#include <benchmark/benchmark.h>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"
#include "ui/toolkit/input/UICamera.h"

namespace {

using namespace LuaInterface;

int HandGetIsDragging(lua_State* L) {
    try {
        LuaDLL::lua_pushboolean(L, UICamera::isDragging);
        return 1;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        LuaDLL::lua_pushcfunction(L, &HandGetIsDragging);
        LuaDLL::lua_setglobal(L, "handGetIsDragging");
        state->DoString(
            "function loopDraggingHand(n) local c = 0 for i = 1, n do if handGetIsDragging() then c = c + 1 end end "
            "return n + c end\n"
            "function loopDraggingWrapper(n) local f = UICamera_.get_isDragging_ local c = 0 for i = 1, n do "
            "if f() then c = c + 1 end end return n + c end",
            true);
    }
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

constexpr int kCalls = 1000;

void RunLoop(benchmark::State& state, const char* loop) {
    bench_support::RunScriptLoop(state, TheVm().L, loop, kCalls);
}

void BM_InputCamera_IsDraggingHand(benchmark::State& s) { RunLoop(s, "loopDraggingHand"); }
void BM_InputCamera_IsDraggingWrapper(benchmark::State& s) { RunLoop(s, "loopDraggingWrapper"); }

constexpr int kRepetitions = 15;
BENCHMARK(BM_InputCamera_IsDraggingHand)->Repetitions(kRepetitions);
BENCHMARK(BM_InputCamera_IsDraggingWrapper)->Repetitions(kRepetitions);

BENCH_RATIO(
    "BM_InputCamera_IsDraggingWrapper", "BM_InputCamera_IsDraggingHand", "(goal <= 1.20x)",
    "hand-written lua_CFunction called directly: the same read and boolean push inside the same failure handler");

}  // namespace
