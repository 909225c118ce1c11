// The camera bindings beside their anchors, with repetitions: the follow camera's Tick (a reference
// self, a number argument, a boolean result) and the main camera's get_CurCam (a static object read),
// the wrapper called directly and through the class table's stub, beside a hand-written lua_CFunction
// doing the same conversions, self check and call, called directly and through the same stub. Scripts
// call both every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaStatic.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"
#include "world/camera/CECGameCamCtrl.h"
#include "world/camera/MainCamera.h"

namespace {

using namespace LuaInterface;

// Expects the controller at stack index 1 and the time step at index 2. The Ref holds the object
// for the length of the call, while self is only a typed view of it.
int HandTick(lua_State* L) {
    try {
        // A missing or nil self becomes null here, so it takes the same error branch as an object
        // of another type.
        Ref<System::Object> obj = LuaDLL::lua_isnoneornil(L, 1) ? nullptr : Funcs::GetObj(L, 1);
        auto* self = System::As<CECGameCamCtrl>(obj.Get());
        if (self == nullptr) {
            LuaStatic::traceback(L, "nullobj call");
            LuaDLL::lua_error(L);
        }
        LuaDLL::lua_pushboolean(L, self->Tick(static_cast<float>(LuaDLL::lua_tonumber(L, 2))));
        return 1;
    } catch (const std::exception& e) {
        // A C++ exception is turned into a Lua error here, so it does not unwind through the
        // interpreter's own frames.
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// Takes no arguments. The push helper's return value is passed on as the number of results.
int HandCurCam(lua_State* L) {
    try {
        return LuaStatic::AddGameObject2Lua(L, MainCamera::CurCam());
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// The order of construction matters: the bindings are registered before the class table is
// extended, and the camera and the hand-written functions are in place before the script chunk
// runs, since that chunk already uses MainCamera.
struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        MainCamera::SetInstance(&main);
        cameraObject = MakeRef<VornicEngine::GameObject>("camera");
        MainCamera::SetCurCam(cameraObject->AddComponent<VornicEngine::Camera>());
        // The hand-written functions stand in the class tables too, with the scheme's stubs.
        LuaDLL::setCurrentMtName("CECGameCamCtrl_");
        // Leaves the class table on the stack. Once the function is pushed on top, the table sits
        // at -2, which is the index given to the next call; the final pop drops the table.
        LuaStatic::GetClassTable(L, CECGameCamCtrl::StaticType());
        LuaDLL::lua_pushcfunction(L, &HandTick);
        LuaDLL::wlua_setcfuncfield(L, -2, "HandTick");
        LuaDLL::lua_pop(L, 1);
        // The same C function also becomes a global, so a script can call it without the class
        // table's stub.
        LuaDLL::lua_pushcfunction(L, &HandTick);
        LuaDLL::lua_setglobal(L, "handTick");
        LuaDLL::lua_pushcfunction(L, &HandCurCam);
        LuaDLL::lua_setglobal(L, "handCurCam");
        // The chunk fetches the controller once into the global cc. Each loop function then makes
        // n calls and counts the true results, so every call's result is used. The wrapper loops
        // fetch the function into a local first, which keeps the class-table lookup out of the
        // loop.
        state->DoString(
            "cc = MainCamera.get_CamCtrl()\n"
            "function loopTickHandDirect(n) local s = 0 for i = 1, n do if handTick(cc, 0.02) then s = s + 1 end end "
            "return s end\n"
            "function loopTickHandStub(n) local s = 0 for i = 1, n do if cc:HandTick(0.02) then s = s + 1 end end "
            "return s end\n"
            "function loopTickWrapperDirect(n) local f = CECGameCamCtrl_.Tick_ local s = 0 for i = 1, n do "
            "if f(cc, 0.02) then s = s + 1 end end return s end\n"
            "function loopTickScheme(n) local s = 0 for i = 1, n do if cc:Tick(0.02) then s = s + 1 end end return s "
            "end\n"
            "function loopCurCamHandDirect(n) local s = 0 for i = 1, n do if handCurCam() then s = s + 1 end end "
            "return s end\n"
            "function loopCurCamWrapperDirect(n) local f = MainCamera_.get_CurCam_ local s = 0 for i = 1, n do "
            "if f() then s = s + 1 end end return s end\n"
            "function loopCurCamScheme(n) local s = 0 for i = 1, n do if MainCamera.get_CurCam() then s = s + 1 end "
            "end return s end",
            true);
    }
    // SetInstance receives the address of this member, so the Vm has to stay alive and in place
    // while scripts run; the static in TheVm provides that.
    MainCamera main;
    Ref<VornicEngine::GameObject> cameraObject;
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

// One entry into the Lua loop makes 1000 calls, so the cost of entering it adds only a thousandth
// of itself to each call.
constexpr int kCalls = 1000;

void RunLoop(benchmark::State& state, const char* loop) {
    // TheVm() is evaluated before the call, so building the VM on first use falls outside the
    // timed loop.
    bench_support::RunScriptLoop(state, TheVm().L, loop, kCalls);
}

void BM_CamCtrl_TickHandDirect(benchmark::State& s) { RunLoop(s, "loopTickHandDirect"); }
void BM_CamCtrl_TickHandStub(benchmark::State& s) { RunLoop(s, "loopTickHandStub"); }
void BM_CamCtrl_TickWrapperDirect(benchmark::State& s) { RunLoop(s, "loopTickWrapperDirect"); }
void BM_CamCtrl_TickScheme(benchmark::State& s) { RunLoop(s, "loopTickScheme"); }
void BM_MainCamera_CurCamHandDirect(benchmark::State& s) { RunLoop(s, "loopCurCamHandDirect"); }
void BM_MainCamera_CurCamWrapperDirect(benchmark::State& s) { RunLoop(s, "loopCurCamWrapperDirect"); }
void BM_MainCamera_CurCamScheme(benchmark::State& s) { RunLoop(s, "loopCurCamScheme"); }

constexpr int kRepetitions = 15;
// Ratios use the fastest of the 15 repetitions, which is the one least disturbed by other load.
BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
BENCHMARK(BM_CamCtrl_TickHandDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_CamCtrl_TickHandStub)->Repetitions(kRepetitions);
BENCHMARK(BM_CamCtrl_TickWrapperDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_CamCtrl_TickScheme)->Repetitions(kRepetitions);
BENCHMARK(BM_MainCamera_CurCamHandDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_MainCamera_CurCamWrapperDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_MainCamera_CurCamScheme)->Repetitions(kRepetitions);

// Direct calls are compared with direct calls and stub calls with stub calls, so each ratio shows
// the wrapper's own cost. At the goal, 60 ns would stand against 50 ns.
BENCH_RATIO(
    "BM_CamCtrl_TickWrapperDirect", "BM_CamCtrl_TickHandDirect", "(goal <= 1.20x)",
    "hand-written lua_CFunction called directly: the same self check, number conversion, call and boolean push");
BENCH_RATIO("BM_CamCtrl_TickScheme", "BM_CamCtrl_TickHandStub", "(same stub; goal <= 1.20x)",
            "the same hand-written function called through the same stub");
// The scheme form of get_CurCam is timed but gets no ratio, because HandCurCam is installed only
// as a global and has no stub form to compare with.
BENCH_RATIO("BM_MainCamera_CurCamWrapperDirect", "BM_MainCamera_CurCamHandDirect", "(goal <= 1.20x)",
            "hand-written lua_CFunction called directly: the same static read and object push");

}  // namespace
