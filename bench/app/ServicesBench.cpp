// The frame's service work beside its anchors, in one binary, printed as ratios after the runs:
// - a tick of 1000 due repeating script timers, beside a hand-written loop that makes the same
//   1000 protected calls of the same script function;
// - a task-queue drain of 1000 waiting actions, beside calling the same 1000 actions in a loop.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/RatioReporter.h"
#include "app/timers/ECTimerList.h"
#include "app/tasks/TaskQueue.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"

using LuaInterface::LUA_REGISTRYINDEX;
using LuaInterface::LuaDLL;

namespace {

constexpr int kCount = 1000;

struct Vm {
    Vm() {
        VornicEngine::Debug::SetEchoToStandardError(false);
        state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = state.get();
        state->DoString("counter = 0 function onTimer(p) counter = counter + 1 end", "=bench", true);
        L = state->L();
        LuaDLL::lua_getglobal(L, "onTimer");
        callback = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    }
    // A new registry reference to the timer function (each timer owns its own).
    int Ref() {
        LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, callback);
        return LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    }
    std::unique_ptr<LuaInterface::LuaState> state;
    lua_State* L = nullptr;
    int callback = -2;
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

void BM_Anchor_ProtectedCalls(benchmark::State& state) {
    Vm& vm = TheVm();
    std::vector<int> refs;
    for (int i = 0; i < kCount; ++i) refs.push_back(vm.Ref());
    for (auto _ : state) {
        for (int ref : refs) {
            LuaDLL::lua_rawgeti(vm.L, LUA_REGISTRYINDEX, ref);
            LuaDLL::lua_pushnil(vm.L);
            if (!vm.state->PCall(1, 0)) LuaDLL::lua_pop(vm.L, 1);
        }
    }
    for (int ref : refs) LuaDLL::luaL_unref(vm.L, LUA_REGISTRYINDEX, ref);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Anchor_ProtectedCalls)->Repetitions(9);

void BM_TimerListTick(benchmark::State& state) {
    Vm& vm = TheVm();
    ECTimerList list;
    for (int i = 0; i < kCount; ++i) list.AddTimer(0.0f, false, vm.Ref(), ECTimerList::NoRef);
    for (auto _ : state) list.Tick();
    list.Clear();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TimerListTick)->Repetitions(9);

void BM_Anchor_ActionLoop(benchmark::State& state) {
    int ran = 0;
    std::vector<TaskQueue::Action> actions(kCount, [&ran] { ++ran; });
    for (auto _ : state) {
        for (const auto& action : actions) action();
        benchmark::DoNotOptimize(ran);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Anchor_ActionLoop)->Repetitions(9);

void BM_TaskQueueActionPass(benchmark::State& state) {
    TaskQueue queue("BenchQueue");
    queue.CheckInit();
    int ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kCount; ++i) queue.AddActionInSubThread([&ran] { ++ran; });
        state.ResumeTiming();
        queue.RunActionPass();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TaskQueueActionPass)->Repetitions(9);

BENCH_RATIO("BM_TimerListTick", "BM_Anchor_ProtectedCalls", "(no goal set)");
BENCH_RATIO("BM_TaskQueueActionPass", "BM_Anchor_ActionLoop",
            "(goal: below the 10x of moving each action between lists and testing the queue's component twice)");

}  // namespace
