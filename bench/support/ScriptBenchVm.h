#pragma once
// The script VM of the binding benchmarks: the demo's binding helpers loaded, the bridge's log to
// standard error; the timed loop that calls a script function `loop(n)` once per iteration; and the
// self check of the hand-written anchors.
//
// The bridge keeps one VM per process (its registry references and the scripts' type names are
// process-wide), while a benchmark binary of several files makes one VM per file. So each VM starts
// from an empty list of bound type names (else a second registration would find every short name
// taken twice and make no class globals), and a VM is made current again before its benchmarks run
// (its registry references and the process-wide VM put back), so interleaved benchmarks of
// different files each reach their own VM.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bridge/Funcs.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "bridge/wLua.h"

namespace bench_support {

struct ScriptBenchVm {
    ScriptBenchVm() {
        using namespace LuaInterface;
        LuaLog::SetSink([](LuaLogKind, const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
        if (Current() != nullptr) Current()->Save();
        LuaStringToTypeMapper::Instance().Clear();
        state = std::make_unique<LuaState>();
        wLua::L = state.get();
        L = state->L();
        LuaStatic::MakeObjectReferenceTable(L);
        Current() = this;
        All().push_back(this);
        const std::string dir = GC_SOURCE_DIR "/demo/scripts";
        state->DoString("package.path = '" + dir + "/?.lua;' .. package.path", true);
        state->DoFile(dir + "/CSBridge.lua");
    }
    // A VM made again (a benchmark's scene rebuilt) leaves the list; none is current until the next Enter,
    // and the process's VM is none rather than this one closed (a script handler destroyed later finds
    // no VM instead of a freed one).
    ~ScriptBenchVm() {
        if (LuaInterface::wLua::L == state.get()) LuaInterface::wLua::L = nullptr;
        auto& all = All();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
        if (Current() == this) Current() = nullptr;
    }
    ScriptBenchVm(const ScriptBenchVm&) = delete;
    ScriptBenchVm& operator=(const ScriptBenchVm&) = delete;

    // Makes this VM the process's VM again (nothing to do when it already is).
    void Enter() {
        if (Current() == this) return;
        if (Current() != nullptr) Current()->Save();
        using LuaInterface::LuaStatic;
        LuaInterface::wLua::L = state.get();
        LuaStatic::m_WakeTableReference = m_references[0];
        LuaStatic::m_ClassTableReference = m_references[1];
        LuaStatic::m_ClassMetatableReference = m_references[2];
        LuaStatic::m_UserdataMetatableReference = m_references[3];
        LuaStatic::m_TypeMetatableCacheReference = m_references[4];
        Current() = this;
    }
    // Enters the VM whose main thread is `L`, if it is one of these.
    static void EnterOf(LuaInterface::lua_State* L) {
        for (ScriptBenchVm* vm : All()) {
            if (vm->L == L) vm->Enter();
        }
    }
    // A full collection in every VM of this binary: a benchmark then starts with no garbage left by
    // the ones before it, in its own VM or in the others' (whose dead objects lie among its own in the
    // host's heap). Each VM is entered for its collection, so that what its dead objects' finalizers
    // reach is its own; the caller enters the one it runs next.
    static void CollectAll() {
        using namespace LuaInterface;
        const std::vector<ScriptBenchVm*> all = All();  // a finalizer may make or drop a VM
        for (ScriptBenchVm* vm : all) {
            if (std::find(All().begin(), All().end(), vm) == All().end()) continue;
            vm->Enter();
            LuaDLL::lua_gc(vm->L, LuaGCOptions::LUA_GCCOLLECT, 0);
        }
    }

    std::unique_ptr<LuaInterface::LuaState> state;
    LuaInterface::lua_State* L = nullptr;

private:
    void Save() {
        using LuaInterface::LuaStatic;
        m_references[0] = LuaStatic::m_WakeTableReference;
        m_references[1] = LuaStatic::m_ClassTableReference;
        m_references[2] = LuaStatic::m_ClassMetatableReference;
        m_references[3] = LuaStatic::m_UserdataMetatableReference;
        m_references[4] = LuaStatic::m_TypeMetatableCacheReference;
    }
    // The live VMs of this binary and the current one.
    // Never destroyed: a VM held by a benchmark's static may be destroyed at exit after this list.
    static std::vector<ScriptBenchVm*>& All() {
        static auto* s_all = new std::vector<ScriptBenchVm*>;
        return *s_all;
    }
    static ScriptBenchVm*& Current() {
        static ScriptBenchVm* s_current = nullptr;
        return s_current;
    }
    int32_t m_references[5] = {};
};

// Calls the script global `loop` with `calls` once per iteration; a script error ends the benchmark.
inline void RunScriptLoop(benchmark::State& state, LuaInterface::lua_State* L, const char* loop, int calls) {
    using LuaInterface::LuaDLL;
    // Outside the timed loop: the loop then pays for its own garbage only.
    ScriptBenchVm::CollectAll();
    ScriptBenchVm::EnterOf(L);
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
