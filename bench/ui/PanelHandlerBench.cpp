// The panel message handler from a real VM beside its anchors in the same run:
// - a click through the handler into the panel's onClick (the "Obj" look-up, the plain look-up, the
//   instance table and the name pushed, the protected call under the traceback handler) against a
//   hand-written lua_CFunction doing the same look-ups and protected call;
// - 100 panels ticking in one frame (100 handlers on 100 objects, stepped by the engine) against
//   100 direct protected calls of the same tick functions.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"
#include "ui/GUIMsgHandler.h"

namespace {

using LuaInterface::LUA_REGISTRYINDEX;
using LuaInterface::LuaDLL;
using VornicEngine::GameObject;

constexpr int kPanels = 100;

// The VM, a message table with onClick (and no onClickObj) and tick, and one panel per tick.
struct Panels {
    Panels() {
        VornicEngine::Debug::SetEchoToStandardError(false);
        vm.state->DoString(
            "clicks = 0 ticks = 0 inst = {} "
            "msg = { onClick = function(self, name) clicks = clicks + 1 end, "
            "        tick = function(self, name) ticks = ticks + 1 end }",
            true);
        for (int i = 0; i < kPanels; ++i) {
            auto go = MakeRef<GameObject>("panel" + std::to_string(i));
            auto* handler = go->AddComponent<GUIMsgHandler>();
            LuaDLL::lua_getglobal(vm.L, "msg");
            LuaDLL::lua_getglobal(vm.L, "inst");
            handler->SetMsgTable(vm.L, -2, -1);
            LuaDLL::lua_pop(vm.L, 2);
            objects.push_back(go);
            handlers.push_back(handler);
        }
        VornicEngine::Player::Instance().Step(0.02f);  // everything started
    }
    bench_support::ScriptBenchVm vm;
    std::vector<Ref<GameObject>> objects;
    std::vector<GUIMsgHandler*> handlers;
};

// The benchmarks of this binary run interleaved, and others reset the engine, which destroys these
// panels: the scene is made again when its objects are gone, and its VM is made current again. A
// benchmark that steps the engine's frame asks for the panels `alone`: what other benchmarks left in
// the engine goes first (an engine reset), so that their frame is the panels' alone.
Panels& TheScene(bool alone = false) {
    static std::unique_ptr<Panels> panels;
    const bool others = panels && VornicEngine::SceneManager::AllObjects().size() != panels->objects.size();
    if (!panels || !VornicEngine::IsAlive(panels->objects.front()) || (alone && others)) {
        // The engine's reset destroys the handlers, which release their script references: their VM
        // goes after them.
        if (alone) VornicEngine::Player::Instance().Reset();
        panels.reset();
        panels = std::make_unique<Panels>();
    }
    panels->vm.Enter();
    return *panels;
}

GUIMsgHandler* s_handler = nullptr;
GameObject* s_button = nullptr;

// What the handler does for a click, by hand.
int HandClick(lua_State* L) {
    const int32_t top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, LuaInterface::wLua::L->errorFuncRef());
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, s_handler->luaTableRef());
    LuaDLL::lua_pushstring(L, "onClickObj");
    ::lua_rawget(L, -2);
    const bool obj = !LuaDLL::lua_isnil(L, -1);
    if (!obj) {
        LuaDLL::lua_pop(L, 1);
        LuaDLL::lua_pushstring(L, "onClick");
        ::lua_rawget(L, -2);
        if (LuaDLL::lua_isnil(L, -1)) {
            LuaDLL::lua_settop(L, top);
            return 0;
        }
    }
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, s_handler->luaInstanceRef());
    LuaDLL::lua_pushstring(L, s_button->name());
    if (::lua_pcall(L, 2, 0, top + 1) != 0) LuaDLL::lua_pop(L, 1);
    LuaDLL::lua_settop(L, top);
    return 0;
}

// The script global `name` as a number.
double Global(lua_State* L, const char* name) {
    LuaDLL::lua_getglobal(L, name);
    const double value = LuaDLL::lua_tonumber(L, -1);
    LuaDLL::lua_pop(L, 1);
    return value;
}

void BM_ClickThroughTheHandler(benchmark::State& state) {
    Panels& p = TheScene();
    GUIMsgHandler* handler = p.handlers[0];
    GameObject* button = p.objects[1].Get();
    const double before = Global(p.vm.L, "clicks");
    for (auto _ : state) handler->OnClickHandle(button);
    if (Global(p.vm.L, "clicks") - before != static_cast<double>(state.iterations())) {
        state.SkipWithError("a click did not reach onClick");
    }
}

void BM_HandClick(benchmark::State& state) {
    Panels& p = TheScene();
    s_handler = p.handlers[0];
    s_button = p.objects[1].Get();
    lua_State* L = p.vm.L;
    for (auto _ : state) HandClick(L);
}

void BM_HundredPanelsTicking(benchmark::State& state) {
    Panels& p = TheScene(true);
    VornicEngine::Player& player = VornicEngine::Player::Instance();
    const double before = Global(p.vm.L, "ticks");
    for (auto _ : state) player.Step(0.02f);
    // Every frame ticks every panel once, or the figure times less than it says.
    const double ticked = Global(p.vm.L, "ticks") - before;
    if (ticked != static_cast<double>(state.iterations()) * kPanels) {
        state.SkipWithError(("the panels ticked " + std::to_string(ticked) + " times in " +
                             std::to_string(state.iterations()) + " frames")
                                .c_str());
    }
    state.SetItemsProcessed(state.iterations() * kPanels);
}

// The same 100 tick calls, each pushed and called directly under the traceback handler.
void BM_HundredDirectProtectedCalls(benchmark::State& state) {
    Panels& p = TheScene();
    lua_State* L = p.vm.L;
    for (auto _ : state) {
        for (GUIMsgHandler* h : p.handlers) {
            const int32_t top = LuaDLL::lua_gettop(L);
            LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, LuaInterface::wLua::L->errorFuncRef());
            LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, h->luaTableRef());
            LuaDLL::lua_pushstring(L, "tick");
            ::lua_rawget(L, -2);
            LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, h->luaInstanceRef());
            LuaDLL::lua_pushstring(L, h->gameObject()->name());
            if (::lua_pcall(L, 2, 0, top + 1) != 0) LuaDLL::lua_pop(L, 1);
            LuaDLL::lua_settop(L, top);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPanels);
}

// Each the fastest of 15 repetitions, interleaved with the binary's others: one run of a few hundred
// nanoseconds a call is at the mercy of whatever else the machine does at that moment.
BENCHMARK(BM_ClickThroughTheHandler)->Repetitions(15);
BENCHMARK(BM_HandClick)->Repetitions(15);
BENCHMARK(BM_HundredPanelsTicking)->Repetitions(15);
BENCHMARK(BM_HundredDirectProtectedCalls)->Repetitions(15);

}  // namespace

BENCH_RATIO("BM_ClickThroughTheHandler", "BM_HandClick", "goal: at most 1.5x",
            "a hand-written lua_CFunction doing the same look-ups and protected call");
BENCH_RATIO("BM_HundredPanelsTicking", "BM_HundredDirectProtectedCalls", "goal: at most 1.3x",
            "the same 100 tick functions, each called directly under the traceback handler");
