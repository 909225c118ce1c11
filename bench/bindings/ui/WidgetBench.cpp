// The widget binding beside its anchors, with repetitions:
// - a setter (the width: an integer argument, no result) and a getter (the alpha: a number result):
//   the wrapper called directly beside a hand-written lua_CFunction doing the same self check and
//   conversions, also called directly;
// - the world corners (a new table of four new vector tables a call), printed per call, no goal.
#include <benchmark/benchmark.h>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;

int HandSetWidth(lua_State* L) {
    try {
        Ref<System::Object> obj;
        bench_support::HandSelf<UIWidget>(L, obj)->Setwidth(static_cast<int32_t>(LuaDLL::lua_tointeger(L, 2)));
        return 0;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

int HandGetAlpha(lua_State* L) {
    try {
        Ref<System::Object> obj;
        LuaDLL::lua_pushnumber(L, bench_support::HandSelf<UIWidget>(L, obj)->alpha());
        return 1;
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
        Funcs::AddObj(L, spriteGo->AddComponent<UISprite>());
        LuaDLL::lua_setglobal(L, "w");
        LuaDLL::lua_pushcfunction(L, &HandSetWidth);
        LuaDLL::lua_setglobal(L, "handSetWidth");
        LuaDLL::lua_pushcfunction(L, &HandGetAlpha);
        LuaDLL::lua_setglobal(L, "handGetAlpha");
        state->DoString(
            "function loopSetHand(n) for i = 1, n do handSetWidth(w, 100 + i % 2) end return n end\n"
            "function loopSetWrapper(n) local f = UIWidget_.set_width_ for i = 1, n do f(w, 100 + i % 2) end return n "
            "end\n"
            "function loopGetHand(n) local s = 0 for i = 1, n do s = s + handGetAlpha(w) end return s end\n"
            "function loopGetWrapper(n) local f = UIWidget_.get_alpha_ local s = 0 for i = 1, n do s = s + f(w) end "
            "return s end\n"
            "function loopCorners(n) local s = 0 for i = 1, n do s = s + w:get_worldCorners()[1].x end return s end",
            true);
    }
    Ref<GameObject> panelGo;
    Ref<GameObject> spriteGo;
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

constexpr int kCalls = 1000;

void RunLoop(benchmark::State& state, const char* loop) {
    bench_support::RunScriptLoop(state, TheVm().L, loop, kCalls);
}

void BM_Widget_SetWidthHand(benchmark::State& s) { RunLoop(s, "loopSetHand"); }
void BM_Widget_SetWidthWrapper(benchmark::State& s) { RunLoop(s, "loopSetWrapper"); }
void BM_Widget_GetAlphaHand(benchmark::State& s) { RunLoop(s, "loopGetHand"); }
void BM_Widget_GetAlphaWrapper(benchmark::State& s) { RunLoop(s, "loopGetWrapper"); }
void BM_Widget_WorldCorners(benchmark::State& s) { RunLoop(s, "loopCorners"); }

// The fastest of 15 repetitions, interleaved with those of the program's other files (each reaches
// its own VM: bench_support::ScriptBenchVm).
constexpr int kRepetitions = 15;
BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
// The scene goes before the process ends: at exit the toolkit's class-wide lists (the live sprites)
// are destroyed before the engine's scene, and a sprite destroyed after them reaches a list that is
// no longer there.
BENCH_AFTER_RUN([] { VornicEngine::Player::Instance().Reset(); });
BENCHMARK(BM_Widget_SetWidthHand)->Repetitions(kRepetitions);
BENCHMARK(BM_Widget_SetWidthWrapper)->Repetitions(kRepetitions);
BENCHMARK(BM_Widget_GetAlphaHand)->Repetitions(kRepetitions);
BENCHMARK(BM_Widget_GetAlphaWrapper)->Repetitions(kRepetitions);
BENCHMARK(BM_Widget_WorldCorners)->Repetitions(kRepetitions);

BENCH_RATIO("BM_Widget_SetWidthWrapper", "BM_Widget_SetWidthHand", "(goal <= 1.20x)",
            "hand-written lua_CFunction called directly: the same self check and integer conversion");
BENCH_RATIO("BM_Widget_GetAlphaWrapper", "BM_Widget_GetAlphaHand", "(goal <= 1.20x)",
            "hand-written lua_CFunction called directly: the same self check and number push");
BENCH_RATIO("BM_Widget_WorldCorners", "BM_Widget_GetAlphaWrapper", "(five tables a call against one number; no goal)");

}  // namespace
