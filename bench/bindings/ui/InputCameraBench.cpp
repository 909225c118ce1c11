// The input camera binding beside its anchor, with repetitions: a class-wide property read
// (`get_isDragging`, a boolean result, no receiver) through the generated wrapper against a
// hand-written lua_CFunction doing the same read and push inside the same failure handler, both
// called directly.
#include <benchmark/benchmark.h>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "support/RatioReporter.h"
#include "support/BoundScriptBenchVm.h"
#include "support/ScriptBenchVm.h"
#include "support/ScriptLoops.h"
#include "ui/toolkit/input/UICamera.h"

namespace {

using namespace LuaInterface;

int HandGetIsDragging(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        LuaDLL::lua_pushboolean(L, UICamera::isDragging);
        return 1;
    });
}

struct Vm : bench_support::BoundScriptBenchVm {
    Vm() {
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

constexpr int kCalls = 1000;

constexpr int kRepetitions = 15;
// Each benchmark by name and the script loop it times (bench_support::RegisterScriptLoops).
[[maybe_unused]] const bool kLoopsRegistered = bench_support::RegisterScriptLoops<Vm>(
    {
        {"BM_InputCamera_IsDraggingHand", "loopDraggingHand"},
        {"BM_InputCamera_IsDraggingWrapper", "loopDraggingWrapper"},
    },
    kRepetitions, kCalls);

BENCH_RATIO(
    "BM_InputCamera_IsDraggingWrapper", "BM_InputCamera_IsDraggingHand", "(goal <= 1.20x)",
    "hand-written lua_CFunction called directly: the same read and boolean push inside the same failure handler");

}  // namespace
