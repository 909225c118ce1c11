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
#include "support/BoundScriptBenchVm.h"
#include "support/ScriptBenchVm.h"
#include "support/ScriptLoops.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;

int HandSetWidth(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        Ref<System::Object> obj;
        bench_support::HandSelf<UIWidget>(L, obj)->Setwidth(static_cast<int32_t>(LuaDLL::lua_tointeger(L, 2)));
        return 0;
    });
}

int HandGetAlpha(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        Ref<System::Object> obj;
        LuaDLL::lua_pushnumber(L, bench_support::HandSelf<UIWidget>(L, obj)->alpha());
        return 1;
    });
}

struct Vm : bench_support::BoundScriptBenchVm {
    Vm() {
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

constexpr int kCalls = 1000;

// The fastest of 15 repetitions, interleaved with those of the program's other files (each reaches
// its own VM: bench_support::ScriptBenchVm).
constexpr int kRepetitions = 15;
BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
// The scene goes before the process ends: at exit the toolkit's class-wide lists (the live sprites)
// are destroyed before the engine's scene, and a sprite destroyed after them reaches a list that is
// no longer there.
BENCH_AFTER_RUN([] { VornicEngine::Player::Instance().Reset(); });
// Each benchmark by name and the script loop it times (bench_support::RegisterScriptLoops).
[[maybe_unused]] const bool kLoopsRegistered = bench_support::RegisterScriptLoops<Vm>(
    {
        {"BM_Widget_SetWidthHand", "loopSetHand"},
        {"BM_Widget_SetWidthWrapper", "loopSetWrapper"},
        {"BM_Widget_GetAlphaHand", "loopGetHand"},
        {"BM_Widget_GetAlphaWrapper", "loopGetWrapper"},
        {"BM_Widget_WorldCorners", "loopCorners"},
    },
    kRepetitions, kCalls);

BENCH_RATIO("BM_Widget_SetWidthWrapper", "BM_Widget_SetWidthHand", "(goal <= 1.20x)",
            "hand-written lua_CFunction called directly: the same self check and integer conversion");
BENCH_RATIO("BM_Widget_GetAlphaWrapper", "BM_Widget_GetAlphaHand", "(goal <= 1.20x)",
            "hand-written lua_CFunction called directly: the same self check and number push");
BENCH_RATIO("BM_Widget_WorldCorners", "BM_Widget_GetAlphaWrapper", "(five tables a call against one number; no goal)");

}  // namespace
