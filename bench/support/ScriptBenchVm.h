#pragma once
// The script VM of the binding benchmarks: the demo's binding helpers loaded, the bridge's log to
// standard error; the timed loop that calls a script function `loop(n)` once per iteration; and the
// self check of the hand-written anchors.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bridge/Funcs.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"

namespace bench_support {

struct ScriptBenchVm {
    ScriptBenchVm() {
        using namespace LuaInterface;
        LuaLog::SetSink([](LuaLogKind, const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
        state = std::make_unique<LuaState>();
        wLua::L = state.get();
        L = state->L();
        LuaStatic::MakeObjectReferenceTable(L);
        const std::string dir = GC_SOURCE_DIR "/demo/scripts";
        state->DoString("package.path = '" + dir + "/?.lua;' .. package.path", true);
        state->DoFile(dir + "/CSBridge.lua");
    }
    std::unique_ptr<LuaInterface::LuaState> state;
    LuaInterface::lua_State* L = nullptr;
};

// Calls the script global `loop` with `calls` once per iteration; a script error ends the benchmark.
inline void RunScriptLoop(benchmark::State& state, LuaInterface::lua_State* L, const char* loop, int calls) {
    using LuaInterface::LuaDLL;
    for (auto _ : state) {
        LuaDLL::lua_getglobal(L, loop);
        LuaDLL::lua_pushnumber(L, calls);
        if (LuaDLL::lua_pcall(L, 1, 1, 0) != 0) {
            state.SkipWithError(LuaDLL::lua_tostring(L, -1).value_or("error").c_str());
            break;
        }
        benchmark::DoNotOptimize(LuaDLL::lua_tonumber(L, -1));
        LuaDLL::lua_pop(L, 1);
    }
    state.SetItemsProcessed(state.iterations() * calls);
}

// The self of a hand-written anchor, checked as the binder checks it: a live object of class T at
// index 1 (kept in `obj` for the call), else the "nullobj call" error.
template <typename T>
T* HandSelf(LuaInterface::lua_State* L, Ref<System::Object>& obj) {
    using namespace LuaInterface;
    obj = LuaDLL::lua_isnoneornil(L, 1) ? nullptr : Funcs::GetObj(L, 1);
    auto* self = System::As<T>(obj.Get());
    if (self == nullptr || LuaStatic::IsMissing(self)) {
        LuaStatic::traceback(L, "nullobj call");
        LuaDLL::lua_error(L);
    }
    return self;
}

}  // namespace bench_support
