// The hot paths of the bridge and the binder, each beside its anchor, 15 interleaved repetitions, the
// fastest of each; each ratio is printed with its goal and what its anchor does:
// - a bound instance method (two numbers in, one number out): its wrapper called directly, and the call
//   through the whole scheme (the method's stub, the wrapper, csstripParam), each beside the lean
//   hand-written lua_CFunction called directly: what a careful hand binding does (the self userdata's
//   metatable compared with its class's, the object pointer read from the userdata block, the two
//   numbers read, the call, the number pushed). Beside it print the heavier anchors: a hand-written
//   function that reads its self through the binder's own object lookup, called directly and through
//   the same stub;
// - a property read through the object lookup (cs_index), beside the lean hand-written getter called
//   directly; the heavier hand getter (the binder's object lookup) called directly and read as a
//   property the same way print beside it;
// - pushing an object already in the cache, beside a bare registry lua_rawgeti plus
//   lua_pushlightuserdata/lua_rawget (the lookup the cache must do anyway);
// - pushing a new object and collecting its userdata later (record, metatable by type, __gc and
//   removal), beside a hand-written lua_newuserdata plus lua_setmetatable with a metatable whose __gc
//   does nothing; both make the host object the same way and leave collection to the VM's own pace;
// - the bytes each further bound member adds to a Release program: the allocated sections of the
//   size probe's two programs (64 and 128 bound members of eight signatures, bench/bindings) compared.

#include <benchmark/benchmark.h>
#include <elf.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"
#include "support/ScriptLoops.h"

namespace {

using namespace LuaInterface;
using namespace LuaGenerated;

class Calc : public System::Object {
    SYSTEM_TYPE(Calc, System::Object, "Bench.Calc")
public:
    double Add(double a, double b) { return a + b; }
    double Value() const { return value; }
    double value = 3;
};

// The same work as the binder's wrapper of Calc::Add, written by hand.
int HandWrittenAdd(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        Ref<System::Object> obj;
        Calc* self = bench_support::HandSelf<Calc>(L, obj);
        const double a = LuaDLL::lua_tonumber(L, 2);
        const double b = LuaDLL::lua_tonumber(L, 3);
        LuaDLL::lua_pushnumber(L, self->Add(a, b));
        return 1;
    });
}

// The same work as the binder's wrapper of Calc::Value, written by hand.
int HandWrittenValue(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        Ref<System::Object> obj;
        LuaDLL::lua_pushnumber(L, bench_support::HandSelf<Calc>(L, obj)->Value());
        return 1;
    });
}

// The registry reference of the lean anchors' metatable (set once the VM is built).
int32_t g_leanMetatableRef = 0;

// The self of a lean hand binding: a userdata whose metatable is its class's holds the object's
// pointer; anything else is the "nullobj call" error.
Calc* LeanSelf(lua_State* L) {
    void* block = LuaDLL::lua_touserdata(L, 1);
    if (block != nullptr && LuaDLL::lua_getmetatable(L, 1)) {
        LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, g_leanMetatableRef);
        const bool same = LuaDLL::lua_rawequal(L, -1, -2);
        LuaDLL::lua_pop(L, 2);
        if (same) return *static_cast<Calc**>(block);
    }
    LuaStatic::traceback(L, "nullobj call");
    LuaDLL::lua_error(L);
}

// Calc::Add as a careful hand binding writes it: self check, two numbers, the call, one number.
int LeanAdd(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        Calc* self = LeanSelf(L);
        const double a = LuaDLL::lua_tonumber(L, 2);
        const double b = LuaDLL::lua_tonumber(L, 3);
        LuaDLL::lua_pushnumber(L, self->Add(a, b));
        return 1;
    });
}

// Calc::Value the same way.
int LeanValue(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        LuaDLL::lua_pushnumber(L, LeanSelf(L)->Value());
        return 1;
    });
}

constexpr LuaFunctionEntry kCalcFunctions[] = {
    {"get_Value", &Wrap<&Calc::Value>},
    {"get_ValueHand", &HandWrittenValue},
    {"Add", &Wrap<&Calc::Add>},
    {"AddHand", &HandWrittenAdd},
};

const LuaClassBinding& CalcBinding() {
    static const LuaClassBinding b{&Calc::StaticType, "Bench.Calc", kCalcFunctions};
    return b;
}

struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        for (int32_t pass : {2, 0, 1}) {
            LuaGenerated::Initialize(L, pass, CalcBinding());
            Lua_Register::InitializeForType(L, pass);
        }
        calc = MakeRef<Calc>();
        Funcs::AddObj(L, calc.Get());
        LuaDLL::lua_setglobal(L, "calc");
        // The lean anchors' object: a userdata holding the object's pointer, with a metatable of its own.
        LuaDLL::lua_newtable(L);
        g_leanMetatableRef = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
        *static_cast<Calc**>(LuaDLL::lua_newuserdata(L, sizeof(Calc*))) = calc.Get();
        LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, g_leanMetatableRef);
        LuaDLL::lua_setmetatable(L, -2);
        LuaDLL::lua_setglobal(L, "leanCalc");
        LuaDLL::lua_pushcfunction(L, &LeanAdd);
        LuaDLL::lua_setglobal(L, "leanAdd");
        LuaDLL::lua_pushcfunction(L, &LeanValue);
        LuaDLL::lua_setglobal(L, "leanValue");
        // Calc_ is the class's function table: the wrappers themselves, without their stubs.
        state->DoString(
            "function loopLeanDirect(n) local c, f = leanCalc, leanAdd local s = 0"
            " for i = 1, n do s = s + f(c, i, 2) end return s end\n"
            "function loopGetLeanDirect(n) local c, g = leanCalc, leanValue local s = 0"
            " for i = 1, n do s = s + g(c) end return s end\n"
            "function loopHandDirect(n) local c, f = calc, Calc_.AddHand_ local s = 0"
            " for i = 1, n do s = s + f(c, i, 2) end return s end\n"
            "function loopWrapperDirect(n) local c, f = calc, Calc_.Add_ local s = 0"
            " for i = 1, n do s = s + f(c, i, 2) end return s end\n"
            "function loopHandStub(n) local c = calc local s = 0 for i = 1, n do s = s + c:AddHand(i, 2) end return s "
            "end\n"
            "function loopScheme(n) local c = calc local s = 0 for i = 1, n do s = s + c:Add(i, 2) end return s end\n"
            "function loopGetHandDirect(n) local c, g = calc, Calc_.get_ValueHand_ local s = 0"
            " for i = 1, n do s = s + g(c) end return s end\n"
            "function loopPropertyHand(n) local c = calc local s = 0 for i = 1, n do s = s + c.ValueHand end return s "
            "end\n"
            "function loopProperty(n) local c = calc local s = 0 for i = 1, n do s = s + c.Value end return s end",
            true);
        // The anchor of the push: a registry table keyed by a light userdata.
        LuaDLL::lua_newtable(L);
        LuaDLL::lua_pushlightuserdata(L, calc.Get());
        LuaDLL::lua_pushboolean(L, true);
        LuaDLL::lua_rawset(L, -3);
        rawRef = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
        // The anchor of the new push: a bare metatable with a __gc that does nothing.
        LuaDLL::lua_newtable(L);
        LuaDLL::lua_pushcfunction(L, [](lua_State*) { return 0; });
        LuaDLL::lua_setfield(L, -2, "__gc");
        bareMetatableRef = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    }
    Ref<Calc> calc;
    int32_t rawRef = 0;
    int32_t bareMetatableRef = 0;
};

constexpr int kCalls = 1000;

void BM_Push_RawRegistry(benchmark::State& state) {
    Vm& vm = bench_support::TheVm<Vm>();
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
    Vm& vm = bench_support::TheVm<Vm>();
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

void BM_PushNew_Bare(benchmark::State& state) {
    Vm& vm = bench_support::TheVm<Vm>();
    lua_State* L = vm.L;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            Ref<Calc> obj = MakeRef<Calc>();
            benchmark::DoNotOptimize(obj.Get());
            benchmark::DoNotOptimize(LuaDLL::lua_newuserdata(L, 1));
            LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, vm.bareMetatableRef);
            LuaDLL::lua_setmetatable(L, -2);
            LuaDLL::lua_settop(L, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_PushNew_Object(benchmark::State& state) {
    Vm& vm = bench_support::TheVm<Vm>();
    lua_State* L = vm.L;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            Ref<Calc> obj = MakeRef<Calc>();
            LuaStatic::AddGameObject2Lua(L, obj.Get());
            benchmark::DoNotOptimize(LuaDLL::lua_touserdata(L, -1));
            LuaDLL::lua_settop(L, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

constexpr int kRepetitions = 15;
BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
// Each benchmark by name and the script loop it times (bench_support::RegisterScriptLoops).
[[maybe_unused]] const bool kLoopsRegistered = bench_support::RegisterScriptLoops<Vm>(
    {
        {"BM_Call_LeanDirect", "loopLeanDirect"},
        {"BM_Call_HandDirect", "loopHandDirect"},
        {"BM_Call_WrapperDirect", "loopWrapperDirect"},
        {"BM_Call_HandStub", "loopHandStub"},
        {"BM_Call_Scheme", "loopScheme"},
        {"BM_Get_LeanDirect", "loopGetLeanDirect"},
        {"BM_Get_HandDirect", "loopGetHandDirect"},
        {"BM_Property_Hand", "loopPropertyHand"},
        {"BM_Property_Read", "loopProperty"},
    },
    kRepetitions, kCalls);
BENCHMARK(BM_Push_RawRegistry)->Repetitions(kRepetitions);
BENCHMARK(BM_Push_Cached)->Repetitions(kRepetitions);
BENCHMARK(BM_PushNew_Bare)->Repetitions(kRepetitions);
BENCHMARK(BM_PushNew_Object)->Repetitions(kRepetitions);

// The bytes of a program's allocated sections (code, constants, tables, unwind data, statics); 0 when it
// cannot be read as a 64-bit ELF file.
uint64_t AllocatedBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.e_ident[EI_CLASS] != ELFCLASS64) return 0;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    in.seekg(static_cast<std::streamoff>(header.e_shoff));
    if (!in.read(reinterpret_cast<char*>(sections.data()),
                 static_cast<std::streamsize>(sections.size() * sizeof(Elf64_Shdr)))) {
        return 0;
    }
    uint64_t bytes = 0;
    for (const Elf64_Shdr& section : sections) {
        if ((section.sh_flags & SHF_ALLOC) != 0) bytes += section.sh_size;
    }
    return bytes;
}

void PrintBytesPerBoundFunction() {
    const uint64_t small = AllocatedBytes(GC_SIZE_PROBE_64);
    const uint64_t large = AllocatedBytes(GC_SIZE_PROBE_128);
    if (small == 0 || large == 0) {
        std::printf("bytes per bound function: the size probe programs were not found\n");
        return;
    }
    std::printf("bytes per bound function: %.0f (128 vs 64 bound members of eight signatures: %llu vs %llu bytes)\n",
                static_cast<double>(large - small) / 64.0, static_cast<unsigned long long>(large),
                static_cast<unsigned long long>(small));
}

constexpr const char* kLeanCall =
    "lean hand-written lua_CFunction called directly: self userdata's metatable compared, object pointer read "
    "from the userdata, two numbers read, call, number pushed";
constexpr const char* kHeavyCall =
    "hand-written lua_CFunction called directly that reads its self through the binder's object lookup";
constexpr const char* kLeanGet =
    "lean hand-written getter called directly: self userdata's metatable compared, object pointer read from "
    "the userdata, call, number pushed";
BENCH_RATIO("BM_Call_WrapperDirect", "BM_Call_LeanDirect", "(goal <= 1.10x)", kLeanCall);
BENCH_RATIO("BM_Call_Scheme", "BM_Call_LeanDirect", "(goal <= 4.00x)", kLeanCall);
BENCH_RATIO("BM_Property_Read", "BM_Get_LeanDirect", "(goal <= 3.00x)", kLeanGet);
BENCH_RATIO("BM_Call_WrapperDirect", "BM_Call_HandDirect", "(heavier anchor, no goal)", kHeavyCall);
BENCH_RATIO("BM_Call_Scheme", "BM_Call_HandStub", "(heavier anchor through the same stub, no goal)",
            "the heavier hand-written function called as a method through the binder's stub and csstripParam");
BENCH_RATIO("BM_Property_Read", "BM_Property_Hand", "(heavier anchor through the same lookup, no goal)",
            "the heavier hand-written getter (binder's object lookup) read as a property through cs_index");
BENCH_RATIO("BM_Push_Cached", "BM_Push_RawRegistry", "(no goal set)",
            "bare lua_rawgeti of a registry table plus lua_pushlightuserdata/lua_rawget");
BENCH_RATIO("BM_PushNew_Object", "BM_PushNew_Bare", "(new object pushed and collected; no goal set)",
            "the same host object made, lua_newuserdata plus lua_setmetatable with a metatable whose __gc does "
            "nothing");
// The binary cost of the binding form, printed after the ratios.
BENCH_AFTER_RUN(PrintBytesPerBoundFunction);

}  // namespace
