// The progress bar binding beside its anchor, with repetitions: the value setter (a number
// argument, no result, the bar's own clamping code) called directly as the generated wrapper and as
// a hand-written lua_CFunction doing the same self check and conversion.
#include <benchmark/benchmark.h>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"
#include "ui/toolkit/layout/UIProgressBar.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;

int HandSetValue(lua_State* L) {
    try {
        Ref<System::Object> obj;
        auto* self = bench_support::HandSelf<UIProgressBar>(L, obj);
        self->Setvalue(static_cast<float>(LuaDLL::lua_tonumber(L, 2)));
        return 0;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        barGo = MakeRef<GameObject>("bar");
        Funcs::AddObj(L, barGo->AddComponent<UIProgressBar>());
        LuaDLL::lua_setglobal(L, "bar");
        LuaDLL::lua_pushcfunction(L, &HandSetValue);
        LuaDLL::lua_setglobal(L, "handSetValue");
        // Alternating values, so every call stores a new value.
        state->DoString(
            "function loopSetHand(n) for i = 1, n do handSetValue(bar, (i % 2) * 0.5) end return n end\n"
            "function loopSetWrapper(n) local f = UIProgressBar_.set_value_ for i = 1, n do f(bar, (i % 2) * 0.5) end "
            "return n end",
            true);
    }
    Ref<GameObject> barGo;
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

constexpr int kCalls = 1000;

void RunLoop(benchmark::State& state, const char* loop) {
    bench_support::RunScriptLoop(state, TheVm().L, loop, kCalls);
}

void BM_ProgressBar_SetValueHand(benchmark::State& s) { RunLoop(s, "loopSetHand"); }
void BM_ProgressBar_SetValueWrapper(benchmark::State& s) { RunLoop(s, "loopSetWrapper"); }

constexpr int kRepetitions = 15;
BENCHMARK(BM_ProgressBar_SetValueHand)->Repetitions(kRepetitions);
BENCHMARK(BM_ProgressBar_SetValueWrapper)->Repetitions(kRepetitions);

BENCH_RATIO("BM_ProgressBar_SetValueWrapper", "BM_ProgressBar_SetValueHand", "(goal <= 1.20x)",
            "hand-written lua_CFunction called directly: the same self check and number conversion, the bar's setter");

}  // namespace
