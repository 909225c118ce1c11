#pragma once
// The script VM of the binding benchmarks with the bindings in it: a ScriptBenchVm whose preloads have
// run and whose every bound class is registered, before the benchmark's own set-up.
#include "bindings/Lua_Register.h"
#include "support/ScriptBenchVm.h"

namespace bench_support {

struct BoundScriptBenchVm : ScriptBenchVm {
    BoundScriptBenchVm() {
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
    }
};

}  // namespace bench_support
