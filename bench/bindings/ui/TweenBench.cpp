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
#include "support/BoundScriptBenchVm.h"
#include "support/ScriptBenchVm.h"
#include "support/ScriptLoops.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/tweens/TweenAlpha.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;

int HandSetValue(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        Ref<System::Object> obj;
        auto* self = bench_support::HandSelf<TweenAlpha>(L, obj);
        self->Setvalue(static_cast<float>(LuaDLL::lua_tonumber(L, 2)));
        return 0;
    });
}

struct Vm : bench_support::BoundScriptBenchVm {
    Vm() {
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

constexpr int kCalls = 1000;

constexpr int kRepetitions = 15;
// Each benchmark by name and the script loop it times (bench_support::RegisterScriptLoops).
[[maybe_unused]] const bool kLoopsRegistered = bench_support::RegisterScriptLoops<Vm, &bench_support::KeptVm<Vm>>(
    {
        {"BM_Tween_SetValueHand", "loopSetHand"},
        {"BM_Tween_SetValueWrapper", "loopSetWrapper"},
        {"BM_Tween_FinishWithCallback", "loopFinish"},
    },
    kRepetitions, kCalls);

BENCH_RATIO("BM_Tween_SetValueWrapper", "BM_Tween_SetValueHand", "(goal <= 1.20x)",
            "hand-written lua_CFunction called directly: the same self check and number conversion");
BENCH_RATIO("BM_Tween_FinishWithCallback", "BM_Tween_SetValueWrapper",
            "(a finish with its script callback against one value write; no goal)");

}  // namespace
