#pragma once
// The scripted-loop benchmarks of a benchmark file, set up in one place: the file's VM (a
// ScriptBenchVm of the file's own kind, made on first use and kept for the process), a table that
// registers each benchmark by name with the script loop it times, and the error path of the
// hand-written anchors.
#include <benchmark/benchmark.h>

#include <exception>
#include <initializer_list>

#include "bridge/LuaDLL.h"
#include "support/ScriptBenchVm.h"

namespace bench_support {

// The VM of kind VmT, made on first use (each benchmark file has a VM kind of its own).
template <typename VmT>
VmT& TheVm() {
    static VmT vm;
    return vm;
}

// The same, never destroyed: for a VM whose objects must outlive the toolkit's class-wide lists,
// which may be destroyed at exit before a static VM would be.
template <typename VmT>
VmT& KeptVm() {
    static VmT* vm = new VmT;
    return *vm;
}

// One benchmark of a table: its name (as ratios and filters name it) and the script function it runs.
struct ScriptLoop {
    const char* name;
    const char* loop;
};

// Registers each loop, in the table's order, as a benchmark calling `loop(calls)` once an iteration in
// the VM `Get` gives, with `repetitions` (0: one run). Returns true, for a constant that runs it at
// start-up.
template <typename VmT, VmT& (*Get)() = &TheVm<VmT>>
bool RegisterScriptLoops(std::initializer_list<ScriptLoop> loops, int repetitions, int calls) {
    for (const ScriptLoop& entry : loops) {
        const char* loop = entry.loop;
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
            entry.name, [loop, calls](benchmark::State& state) { RunScriptLoop(state, Get().L, loop, calls); });
        if (repetitions > 0) b->Repetitions(repetitions);
    }
    return true;
}

// A hand-written anchor's body, its exception turned into the script error as the binder's wrappers do.
template <typename Body>
int HandCall(LuaInterface::lua_State* L, Body body) {
    try {
        return body();
    } catch (const std::exception& e) {
        return LuaInterface::LuaDLL::wlua_error(L, e, nullptr);
    }
}

}  // namespace bench_support
