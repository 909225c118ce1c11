// The perform binding's short readers beside the generated getters they stand for, with
// repetitions, printed side by side (no goal): the id (get_id against get_ID), the two types in one
// call (get_type against get_Type and get_Type2), and the four effect ids as results (get_skill_gfx_ids
// against the table of get_SkillGfxIDs).
#include <benchmark/benchmark.h>

#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "content/tables/ECPerform.h"
#include "support/RatioReporter.h"
#include "support/BoundScriptBenchVm.h"
#include "support/ScriptBenchVm.h"
#include "support/ScriptLoops.h"

namespace {

using namespace LuaInterface;

struct Vm : bench_support::BoundScriptBenchVm {
    Vm() {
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

constexpr int kCalls = 1000;

constexpr int kRepetitions = 15;
BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
// Each benchmark by name and the script loop it times (bench_support::RegisterScriptLoops).
[[maybe_unused]] const bool kLoopsRegistered = bench_support::RegisterScriptLoops<Vm>(
    {
        {"BM_Perform_IdShort", "loopIdShort"},
        {"BM_Perform_IdGenerated", "loopIdGenerated"},
        {"BM_Perform_TypeShort", "loopTypeShort"},
        {"BM_Perform_TypeGenerated", "loopTypeGenerated"},
        {"BM_Perform_GfxShort", "loopGfxShort"},
        {"BM_Perform_GfxGenerated", "loopGfxGenerated"},
    },
    kRepetitions, kCalls);

BENCH_RATIO("BM_Perform_IdShort", "BM_Perform_IdGenerated", "(short reader against the getter)");
BENCH_RATIO("BM_Perform_TypeShort", "BM_Perform_TypeGenerated", "(two results against two getters)");
BENCH_RATIO("BM_Perform_GfxShort", "BM_Perform_GfxGenerated", "(four results against a table)");

}  // namespace
