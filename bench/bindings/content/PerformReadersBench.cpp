// The perform binding's short readers beside the generated getters they stand for, with
// repetitions, printed side by side (no goal): the id (get_id against get_ID), the two types in one
// call (get_type against get_Type and get_Type2), and the four effect ids as results (get_skill_gfx_ids
// against the table of get_SkillGfxIDs).
#include <benchmark/benchmark.h>

#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "content/tables/ECPerform.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"

namespace {

using namespace LuaInterface;

struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        perform = MakeRef<ECPerform>();
        perform->ID = 10011;
        perform->SkillGfxIDs = {501, 0, 0, 7};
        Funcs::AddObj(L, perform.Get());
        LuaDLL::lua_setglobal(L, "p");
        state->DoString(
            "function loopIdShort(n) local s = 0 for i = 1, n do s = s + p:get_id() end return s end\n"
            "function loopIdGenerated(n) local s = 0 for i = 1, n do s = s + p:get_ID() end return s end\n"
            "function loopTypeShort(n) local s = 0 for i = 1, n do local a, b = p:get_type() s = s + a + b end "
            "return s end\n"
            "function loopTypeGenerated(n) local s = 0 for i = 1, n do s = s + p:get_Type() + p:get_Type2() end "
            "return s end\n"
            "function loopGfxShort(n) local s = 0 for i = 1, n do local a, b, c, d = p:get_skill_gfx_ids() "
            "s = s + a + d end return s end\n"
            "function loopGfxGenerated(n) local s = 0 for i = 1, n do local t = p:get_SkillGfxIDs() "
            "s = s + t[1] + t[4] end return s end",
            true);
    }
    Ref<ECPerform> perform;
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

constexpr int kCalls = 1000;

void RunLoop(benchmark::State& state, const char* loop) {
    bench_support::RunScriptLoop(state, TheVm().L, loop, kCalls);
}

void BM_Perform_IdShort(benchmark::State& s) { RunLoop(s, "loopIdShort"); }
void BM_Perform_IdGenerated(benchmark::State& s) { RunLoop(s, "loopIdGenerated"); }
void BM_Perform_TypeShort(benchmark::State& s) { RunLoop(s, "loopTypeShort"); }
void BM_Perform_TypeGenerated(benchmark::State& s) { RunLoop(s, "loopTypeGenerated"); }
void BM_Perform_GfxShort(benchmark::State& s) { RunLoop(s, "loopGfxShort"); }
void BM_Perform_GfxGenerated(benchmark::State& s) { RunLoop(s, "loopGfxGenerated"); }

constexpr int kRepetitions = 15;
BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
BENCHMARK(BM_Perform_IdShort)->Repetitions(kRepetitions);
BENCHMARK(BM_Perform_IdGenerated)->Repetitions(kRepetitions);
BENCHMARK(BM_Perform_TypeShort)->Repetitions(kRepetitions);
BENCHMARK(BM_Perform_TypeGenerated)->Repetitions(kRepetitions);
BENCHMARK(BM_Perform_GfxShort)->Repetitions(kRepetitions);
BENCHMARK(BM_Perform_GfxGenerated)->Repetitions(kRepetitions);

BENCH_RATIO("BM_Perform_IdShort", "BM_Perform_IdGenerated", "(short reader against the getter)");
BENCH_RATIO("BM_Perform_TypeShort", "BM_Perform_TypeGenerated", "(two results against two getters)");
BENCH_RATIO("BM_Perform_GfxShort", "BM_Perform_GfxGenerated", "(four results against a table)");

}  // namespace
