// The touch list through the input binding, with five fingers down: the whole scheme
// (Input.get_touches(), its stub and the class-table lookup) and the wrapper called directly,
// beside a hand-written lua_CFunction building the same table of new boxed touches. Printed per
// call; no goal.
#include <benchmark/benchmark.h>

#include "bindings/Lua_Register.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaStatic.h"
#include "engine/input/Input.h"
#include "engine/core/Player.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"

namespace {

using namespace LuaInterface;
using VornicEngine::Input;

int HandTouches(lua_State* L) {
    try {
        LuaDLL::lua_newtable(L);
        const std::vector<VornicEngine::Touch> touches = Input::touches();
        for (size_t i = 0; i < touches.size(); ++i) {
            Ref<System::Object> boxed = System::Box(touches[i]);
            LuaStatic::AddGameObject2Lua(L, boxed.Get());
            LuaDLL::lua_pushnumber(L, static_cast<double>(i + 1));
            LuaDLL::lua_insert(L, -2);
            LuaDLL::lua_settable(L, -3);
        }
        return 1;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        // Input alone is reset: a reset of the whole player would destroy the scene objects of the
        // program's other files, whose benchmarks are interleaved with these.
        Input::Reset();
        for (int32_t finger = 0; finger < 5; ++finger) {
            Input::InjectTouch(finger, VornicEngine::TouchPhase::Began, {10.0f * finger, 20.0f});
        }
        VornicEngine::Player::Instance().Step(0.02f);
        LuaDLL::lua_pushcfunction(L, &HandTouches);
        LuaDLL::lua_setglobal(L, "handTouches");
        state->DoString(
            "function loopTouchesHand(n) local s = 0 for i = 1, n do s = s + #handTouches() end return s end\n"
            "function loopTouchesWrapper(n) local f = Input_.get_touches_ local s = 0"
            " for i = 1, n do s = s + #f() end return s end\n"
            "function loopTouchesScheme(n) local s = 0 for i = 1, n do s = s + #Input.get_touches() end return s end",
            true);
    }
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

constexpr int kCalls = 200;

void BM_Input_TouchesHand(benchmark::State& s) {
    bench_support::RunScriptLoop(s, TheVm().L, "loopTouchesHand", kCalls);
}
void BM_Input_TouchesWrapper(benchmark::State& s) {
    bench_support::RunScriptLoop(s, TheVm().L, "loopTouchesWrapper", kCalls);
}
void BM_Input_TouchesScheme(benchmark::State& s) {
    bench_support::RunScriptLoop(s, TheVm().L, "loopTouchesScheme", kCalls);
}

constexpr int kRepetitions = 15;
BENCHMARK(BM_Input_TouchesHand)->Repetitions(kRepetitions);
BENCHMARK(BM_Input_TouchesWrapper)->Repetitions(kRepetitions);
BENCHMARK(BM_Input_TouchesScheme)->Repetitions(kRepetitions);

BENCH_RATIO("BM_Input_TouchesWrapper", "BM_Input_TouchesHand", "(five touches, per call; printed)");
BENCH_RATIO("BM_Input_TouchesScheme", "BM_Input_TouchesHand", "(five touches, per call; printed)");

}  // namespace
