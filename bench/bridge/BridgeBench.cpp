// The two hot paths of the bridge, each beside its anchor:
// - a script loop calling a bound instance method (two numbers in, one number out) through the full
//   scheme (stub, function table, wrapper, csstripParam), beside a hand-written lua_CFunction doing
//   the same conversions, registered through the same stub;
// - pushing an object already in the cache, beside a bare registry lua_rawgeti plus
//   lua_pushlightuserdata/lua_rawget (the lookup the cache must do anyway).
// After the run, each figure is printed as a ratio to its anchor.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"

namespace {

using namespace LuaInterface;
using namespace LuaGenerated;

class Calc : public System::Object {
    SYSTEM_TYPE(Calc, System::Object, "Bench.Calc")
public:
    double Add(double a, double b) { return a + b; }
};

// The same work as the binder's wrapper of Calc::Add, written by hand.
int HandWrittenAdd(lua_State* L) {
    try {
        Ref<System::Object> obj = LuaDLL::lua_isnoneornil(L, 1) ? nullptr : Funcs::GetObj(L, 1);
        Calc* self = System::As<Calc>(obj.Get());
        if (self == nullptr || LuaStatic::IsMissing(self)) {
            LuaStatic::traceback(L, "nullobj call");
            LuaDLL::lua_error(L);
        }
        const double a = LuaDLL::lua_tonumber(L, 2);
        const double b = LuaDLL::lua_tonumber(L, 3);
        LuaDLL::lua_pushnumber(L, self->Add(a, b));
        return 1;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

const LuaClassBinding& CalcBinding() {
    static const LuaClassBinding b{
        &Calc::StaticType, "Bench.Calc", {{"Add", &Wrap<&Calc::Add>}, {"AddHand", &HandWrittenAdd}}};
    return b;
}

struct Vm {
    Vm() {
        LuaLog::SetSink([](LuaLogKind, const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
        state = std::make_unique<LuaState>();
        wLua::L = state.get();
        L = state->L();
        LuaStatic::MakeObjectReferenceTable(L);
        const std::string dir = GC_SOURCE_DIR "/demo/scripts";
        state->DoString("package.path = '" + dir + "/?.lua;' .. package.path", true);
        state->DoFile(dir + "/CSBridge.lua");
        for (int32_t pass : {2, 0, 1}) {
            LuaGenerated::Initialize(L, pass, CalcBinding());
            Lua_Register::InitializeForType(L, pass);
        }
        calc = MakeRef<Calc>();
        Funcs::AddObj(L, calc.Get());
        LuaDLL::lua_setglobal(L, "calc");
        state->DoString(
            "function loopWrapped(n) local c = calc local s = 0 for i = 1, n do s = s + c:Add(i, 2) end return s end\n"
            "function loopHand(n) local c = calc local s = 0 for i = 1, n do s = s + c:AddHand(i, 2) end return s end",
            true);
        // The anchor of the push: a registry table keyed by a light userdata.
        LuaDLL::lua_newtable(L);
        LuaDLL::lua_pushlightuserdata(L, calc.Get());
        LuaDLL::lua_pushboolean(L, true);
        LuaDLL::lua_rawset(L, -3);
        rawRef = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    }
    std::unique_ptr<LuaState> state;
    lua_State* L = nullptr;
    Ref<Calc> calc;
    int32_t rawRef = 0;
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

constexpr int kCalls = 1000;

void RunLoop(benchmark::State& state, const char* loop) {
    Vm& vm = TheVm();
    for (auto _ : state) {
        LuaDLL::lua_getglobal(vm.L, loop);
        LuaDLL::lua_pushnumber(vm.L, kCalls);
        if (LuaDLL::lua_pcall(vm.L, 1, 1, 0) != 0) {
            state.SkipWithError(LuaDLL::lua_tostring(vm.L, -1).value_or("error").c_str());
            break;
        }
        benchmark::DoNotOptimize(LuaDLL::lua_tonumber(vm.L, -1));
        LuaDLL::lua_pop(vm.L, 1);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_Call_HandWritten(benchmark::State& state) { RunLoop(state, "loopHand"); }
void BM_Call_Wrapper(benchmark::State& state) { RunLoop(state, "loopWrapped"); }

void BM_Push_RawRegistry(benchmark::State& state) {
    Vm& vm = TheVm();
    lua_State* L = vm.L;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, vm.rawRef);
            LuaDLL::lua_pushlightuserdata(L, vm.calc.Get());
            LuaDLL::lua_rawget(L, -2);
            benchmark::DoNotOptimize(LuaDLL::lua_touserdata(L, -1));
            LuaDLL::lua_settop(L, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_Push_Cached(benchmark::State& state) {
    Vm& vm = TheVm();
    lua_State* L = vm.L;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            LuaStatic::AddGameObject2Lua(L, vm.calc.Get());
            benchmark::DoNotOptimize(LuaDLL::lua_touserdata(L, -1));
            LuaDLL::lua_settop(L, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

BENCHMARK(BM_Call_HandWritten);
BENCHMARK(BM_Call_Wrapper);
BENCHMARK(BM_Push_RawRegistry);
BENCHMARK(BM_Push_Cached);

// Prints the usual table, then each figure as a ratio to its anchor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // One figure per benchmark: the run itself, or the median when repetitions are asked for.
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && m_medians.count(name) == 0) {
                m_times[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_times[name] = run.GetAdjustedRealTime();
                m_medians.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf("\nratio to the anchor:\n");
        const std::pair<const char*, const char*> pairs[] = {{"BM_Call_Wrapper", "BM_Call_HandWritten"},
                                                             {"BM_Push_Cached", "BM_Push_RawRegistry"}};
        for (const auto& [figure, anchor] : pairs) {
            auto f = m_times.find(figure);
            auto a = m_times.find(anchor);
            if (f == m_times.end() || a == m_times.end() || a->second <= 0) continue;
            std::printf("  %-16s / %-20s %6.2fx\n", figure, anchor, f->second / a->second);
        }
    }

private:
    std::map<std::string, double> m_times;
    std::set<std::string> m_medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
