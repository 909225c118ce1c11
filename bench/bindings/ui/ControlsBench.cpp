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
#include "support/BoundScriptBenchVm.h"
#include "support/ScriptBenchVm.h"
#include "support/ScriptLoops.h"
#include "ui/toolkit/layout/UIProgressBar.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;

int HandSetValue(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        Ref<System::Object> obj;
        auto* self = bench_support::HandSelf<UIProgressBar>(L, obj);
        self->Setvalue(static_cast<float>(LuaDLL::lua_tonumber(L, 2)));
        return 0;
    });
}

struct Vm : bench_support::BoundScriptBenchVm {
    Vm() {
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

constexpr int kCalls = 1000;

constexpr int kRepetitions = 15;
// Each benchmark by name and the script loop it times (bench_support::RegisterScriptLoops).
[[maybe_unused]] const bool kLoopsRegistered = bench_support::RegisterScriptLoops<Vm>(
    {
        {"BM_ProgressBar_SetValueHand", "loopSetHand"},
        {"BM_ProgressBar_SetValueWrapper", "loopSetWrapper"},
    },
    kRepetitions, kCalls);

BENCH_RATIO("BM_ProgressBar_SetValueWrapper", "BM_ProgressBar_SetValueHand", "(goal <= 1.20x)",
            "hand-written lua_CFunction called directly: the same self check and number conversion, the bar's setter");

}  // namespace
