// The tween bindings beside their anchors, with repetitions:
// - the alpha tween's value setter (a number argument, no result) called directly beside a
//   hand-written lua_CFunction doing the same self check and conversion, also called directly;
// - a tween's finish calling its script callback: a tween of duration 0 given a callback and played,
//   so each call registers the callback, finishes at once and calls and releases it; printed per
//   finish, no goal.
#include <benchmark/benchmark.h>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/tweens/TweenAlpha.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;

int HandSetValue(lua_State* L) {
    try {
        Ref<System::Object> obj;
        auto* self = bench_support::HandSelf<TweenAlpha>(L, obj);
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
        panelGo = MakeRef<GameObject>("panel");
        panelGo->AddComponent<UIPanel>();
        spriteGo = MakeRef<GameObject>("sprite");
        spriteGo->transform()->SetParent(panelGo->transform(), false);
        spriteGo->AddComponent<UISprite>();
        auto* tween = spriteGo->AddComponent<TweenAlpha>();
        // Its first update only marks it: afterwards every play of duration 0 finishes at once.
        tween->PlayForward();
        tween->duration = 0.0f;
        Funcs::AddObj(L, tween);
        LuaDLL::lua_setglobal(L, "t");
        LuaDLL::lua_pushcfunction(L, &HandSetValue);
        LuaDLL::lua_setglobal(L, "handSetValue");
        state->DoString(
            "function loopSetHand(n) for i = 1, n do handSetValue(t, (i % 2) * 0.5) end return n end\n"
            "function loopSetWrapper(n) local f = TweenAlpha_.set_value_ for i = 1, n do f(t, (i % 2) * 0.5) end "
            "return n end\n"
            "finished = 0 local function done() finished = finished + 1 end\n"
            "function loopFinish(n) for i = 1, n do t:AddLuaCallBack(done) t:PlayForward() end return finished end",
            true);
    }
    Ref<GameObject> panelGo;
    Ref<GameObject> spriteGo;
};

// Kept to the end of the process: the toolkit's class-wide lists may go before a static VM would.
Vm& TheVm() {
    static Vm* vm = new Vm;
    return *vm;
}

constexpr int kCalls = 1000;

void RunLoop(benchmark::State& state, const char* loop) {
    bench_support::RunScriptLoop(state, TheVm().L, loop, kCalls);
}

void BM_Tween_SetValueHand(benchmark::State& s) { RunLoop(s, "loopSetHand"); }
void BM_Tween_SetValueWrapper(benchmark::State& s) { RunLoop(s, "loopSetWrapper"); }
void BM_Tween_FinishWithCallback(benchmark::State& s) { RunLoop(s, "loopFinish"); }

constexpr int kRepetitions = 15;
BENCHMARK(BM_Tween_SetValueHand)->Repetitions(kRepetitions);
BENCHMARK(BM_Tween_SetValueWrapper)->Repetitions(kRepetitions);
BENCHMARK(BM_Tween_FinishWithCallback)->Repetitions(kRepetitions);

BENCH_RATIO("BM_Tween_SetValueWrapper", "BM_Tween_SetValueHand", "(goal <= 1.20x)",
            "hand-written lua_CFunction called directly: the same self check and number conversion");
BENCH_RATIO("BM_Tween_FinishWithCallback", "BM_Tween_SetValueWrapper",
            "(a finish with its script callback against one value write; no goal)");

}  // namespace
