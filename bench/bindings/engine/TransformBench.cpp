// The transform binding beside its anchors, with repetitions:
// - a property read (the child count: its getter called, and read as a property through the object
//   lookup) and a method call (the ancestor test, an object argument and a boolean result): the wrapper
//   called directly and through the whole scheme, beside a hand-written lua_CFunction doing the same
//   conversions and self check, called directly and through the same stub and lookup;
// - the scene object's plain-number readers beside the vector forms they shortcut (GetPosXYZ against
//   get_position, TransformPointXYZ against TransformPoint), printed side by side;
// - registering the transform's 47 functions (the binder's Register pass) beside pushing 47 C
//   functions with lua_pushcclosure and lua_setfield into a new table; printed, no goal.
#include <benchmark/benchmark.h>

#include <string>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bindings/engine/LuaTransform.h"
#include "bridge/Funcs.h"
#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;
using VornicEngine::Transform;

// The count goes back as one integer. A std::exception thrown on the way is caught here and handed
// to wlua_error, so it does not unwind through the VM's own frames.
int HandChildCount(lua_State* L) {
    try {
        // Holds the object for the whole call: HandSelf fills it and returns a raw pointer, which
        // childCount then uses.
        Ref<System::Object> obj;
        LuaDLL::lua_pushinteger(L, bench_support::HandSelf<Transform>(L, obj)->childCount());
        return 1;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

int HandIsChildOf(lua_State* L) {
    try {
        Ref<System::Object> obj;
        Transform* self = bench_support::HandSelf<Transform>(L, obj);
        // A missing or nil argument becomes a null Ref, which is a valid input here and reaches
        // IsChildOf as a null pointer.
        Ref<System::Object> arg = LuaDLL::lua_isnoneornil(L, 2) ? nullptr : Funcs::GetObj(L, 2);
        auto* other = System::As<Transform>(arg.Get());
        // The cast gives null both for no object and for an object of another type. Testing arg as
        // well tells them apart: nil passes through, while a GameObject, say, ends in the cast
        // error.
        if (arg != nullptr && other == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
        LuaDLL::lua_pushboolean(L, self->IsChildOf(other));
        return 1;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// Only its address matters: the plain registration pushes it under each name and never calls it.
int Nothing(lua_State*) { return 0; }

// Builds the scene and the script side once. The constructor's order matters: the bindings are
// registered first, then the objects are pushed as globals, then the hand-written functions join
// the class table, and the loops are defined last.
struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        root = MakeRef<GameObject>("root");
        child = MakeRef<GameObject>("child");
        // The root is the child's parent, so t:IsChildOf(up) is true on each turn and the call
        // loops return n. The child has no children of its own, so the getter loops add 0 each
        // time and return 0.
        child->transform()->SetParent(root->transform(), false);
        child->transform()->SetlocalPosition({1, 2, 3});
        // Each push leaves one value on the stack and the lua_setglobal after it takes that value
        // off, so the stack is level again after each pair.
        Funcs::AddObj(L, child.Get());
        LuaDLL::lua_setglobal(L, "go");
        Funcs::AddObj(L, child->transform());
        LuaDLL::lua_setglobal(L, "t");
        Funcs::AddObj(L, root->transform());
        LuaDLL::lua_setglobal(L, "up");
        LuaDLL::lua_pushcfunction(L, &HandChildCount);
        LuaDLL::lua_setglobal(L, "handChildCount");
        LuaDLL::lua_pushcfunction(L, &HandIsChildOf);
        LuaDLL::lua_setglobal(L, "handIsChildOf");
        // The hand-written functions also stand in the transform's class table, with the scheme's stubs,
        // so a call or property read reaches them along the same path as the binder's.
        LuaDLL::setCurrentMtName("Transform_");
        // Leaves the class table on top of the stack. Once a function is pushed over it the table
        // sits at -2, which is the index both field calls below use.
        LuaStatic::GetClassTable(L, Transform::StaticType());
        LuaDLL::lua_pushcfunction(L, &HandChildCount);
        // The get_ prefix is what makes this a property: the scripts read t.handChildCount without
        // a call and also call t:get_handChildCount(), and this one entry serves both.
        LuaDLL::wlua_setcfuncfield(L, -2, "get_handChildCount");
        LuaDLL::lua_pushcfunction(L, &HandIsChildOf);
        LuaDLL::wlua_setcfuncfield(L, -2, "HandIsChildOf");
        // Removes the class table, which has stayed on the stack through both field calls.
        LuaDLL::lua_pop(L, 1);
        // The stub the scheme compiles, over the hand-written functions.
        state->DoString(
            "function loopGetHandDirect(n) local s = 0 for i = 1, n do s = s + handChildCount(t) end return s end\n"
            "function loopGetHandStub(n) local s = 0 for i = 1, n do s = s + t:get_handChildCount() end return s end\n"
            "function loopPropertyHand(n) local s = 0 for i = 1, n do s = s + t.handChildCount end return s end\n"
            "function loopProperty(n) local s = 0 for i = 1, n do s = s + t.childCount end return s end\n"
            "function loopGetWrapperDirect(n) local f = Transform_.get_childCount_ local s = 0"
            " for i = 1, n do s = s + f(t) end return s end\n"
            "function loopGetScheme(n) local s = 0 for i = 1, n do s = s + t:get_childCount() end return s end\n"
            "function loopCallHandDirect(n) local s = 0 for i = 1, n do if handIsChildOf(t, up) then s = s + 1 end end"
            " return s end\n"
            "function loopCallHandStub(n) local s = 0 for i = 1, n do if t:HandIsChildOf(up) then s = s + 1 end "
            "end"
            " return s end\n"
            "function loopCallWrapperDirect(n) local f = Transform_.IsChildOf_ local s = 0"
            " for i = 1, n do if f(t, up) then s = s + 1 end end return s end\n"
            "function loopCallScheme(n) local s = 0 for i = 1, n do if t:IsChildOf(up) then s = s + 1 end end return s "
            "end\n"
            "function loopPosXYZ(n) local s = 0 for i = 1, n do local x, y, z = go:GetPosXYZ() s = s + x end return s "
            "end\n"
            "function loopPosVector(n) local s = 0 for i = 1, n do s = s + go:get_position().x end return s end\n"
            "function loopPointXYZ(n) local p = {x = 1, y = 0, z = 0} local s = 0"
            " for i = 1, n do local x, y, z = t:TransformPointXYZ(p) s = s + x end return s end\n"
            "function loopPointVector(n) local p = {x = 1, y = 0, z = 0} local s = 0"
            " for i = 1, n do s = s + t:TransformPoint(p).x end return s end",
            true);
    }
    // These references own the scene for as long as the Vm lives. The globals t and up were pushed
    // from raw transform pointers taken from these two objects.
    Ref<GameObject> root;
    Ref<GameObject> child;
};

// Built on the first call and shared by the benchmarks after that, so whatever one of them changes
// in the VM is there for the next.
Vm& TheVm() {
    static Vm vm;
    return vm;
}

// Script calls made per benchmark iteration. The one entry from C++ into the loop function is
// spread over them: an entry of 1000 ns would add 1 ns to each call.
constexpr int kCalls = 1000;

// The loop is found by its global name in the script, so the string must match a function defined
// in the Vm constructor; the C++ compiler cannot check it. TheVm() is evaluated before the timed
// work starts, which keeps the set-up out of the figure.
void RunLoop(benchmark::State& state, const char* loop) {
    bench_support::RunScriptLoop(state, TheVm().L, loop, kCalls);
}

void BM_Transform_GetHandDirect(benchmark::State& s) { RunLoop(s, "loopGetHandDirect"); }
void BM_Transform_GetHandStub(benchmark::State& s) { RunLoop(s, "loopGetHandStub"); }
void BM_Transform_GetWrapperDirect(benchmark::State& s) { RunLoop(s, "loopGetWrapperDirect"); }
void BM_Transform_GetScheme(benchmark::State& s) { RunLoop(s, "loopGetScheme"); }
// The property forms have no call in the script text; the getter runs from inside the field read.
void BM_Transform_PropertyHand(benchmark::State& s) { RunLoop(s, "loopPropertyHand"); }
void BM_Transform_PropertyRead(benchmark::State& s) { RunLoop(s, "loopProperty"); }
void BM_Transform_CallHandDirect(benchmark::State& s) { RunLoop(s, "loopCallHandDirect"); }
void BM_Transform_CallHandStub(benchmark::State& s) { RunLoop(s, "loopCallHandStub"); }
void BM_Transform_CallWrapperDirect(benchmark::State& s) { RunLoop(s, "loopCallWrapperDirect"); }
void BM_Transform_CallScheme(benchmark::State& s) { RunLoop(s, "loopCallScheme"); }
// The script receives three numbers and adds only x, as the vector form does, so both loops do the
// same arithmetic.
void BM_GameObject_PosXYZ(benchmark::State& s) { RunLoop(s, "loopPosXYZ"); }
void BM_GameObject_PosVector(benchmark::State& s) { RunLoop(s, "loopPosVector"); }
void BM_Transform_PointXYZ(benchmark::State& s) { RunLoop(s, "loopPointXYZ"); }
void BM_Transform_PointVector(benchmark::State& s) { RunLoop(s, "loopPointVector"); }

// The binder's Register pass of the transform (47 functions, their stubs and the class table).
void BM_Register_Transform(benchmark::State& state) {
    Vm& vm = TheVm();
    vm.Enter();
    const LuaGenerated::LuaClassBinding& b = LuaGenerated::LuaVornicEngine::LuaTransform::Binding();
    // The same binding goes into the same VM on each pass, so this times registering over what
    // earlier passes left, not into a fresh VM.
    for (auto _ : state) LuaGenerated::Register(vm.L, b);
    // Counts functions, not passes: 10 iterations over 47 functions are 470 items, which makes the
    // rate comparable with the plain anchor's.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.functions.size()));
}

// The anchor: the same number of C functions set into a new table with lua_pushcclosure/lua_setfield.
void BM_Register_Plain(benchmark::State& state) {
    Vm& vm = TheVm();
    vm.Enter();
    const LuaGenerated::LuaClassBinding& b = LuaGenerated::LuaVornicEngine::LuaTransform::Binding();
    for (auto _ : state) {
        LuaDLL::lua_newtable(vm.L);
        // Walks the binding's own entries, so the names and their number match the pass it is
        // compared with.
        for (const LuaGenerated::LuaFunctionEntry& e : b.functions) {
            LuaDLL::lua_pushcclosure(vm.L, &Nothing, 0);
            // Takes the function off the stack and leaves the table on top for the next entry.
            LuaDLL::lua_setfield(vm.L, -2, e.name);
        }
        // Drops the finished table. Without this the stack would grow by one slot per iteration.
        LuaDLL::lua_pop(vm.L, 1);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.functions.size()));
}

constexpr int kRepetitions = 15;
// The function's name becomes the benchmark's name, and the ratio lines below refer to it as a
// string, so renaming one means changing both.
BENCHMARK(BM_Transform_GetHandDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_GetHandStub)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_GetWrapperDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_GetScheme)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_PropertyHand)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_PropertyRead)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_CallHandDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_CallHandStub)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_CallWrapperDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_CallScheme)->Repetitions(kRepetitions);
BENCHMARK(BM_GameObject_PosXYZ)->Repetitions(kRepetitions);
BENCHMARK(BM_GameObject_PosVector)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_PointXYZ)->Repetitions(kRepetitions);
BENCHMARK(BM_Transform_PointVector)->Repetitions(kRepetitions);
BENCHMARK(BM_Register_Transform)->Repetitions(kRepetitions);
BENCHMARK(BM_Register_Plain)->Repetitions(kRepetitions);

// Describes the anchor, the second name of a ratio, and is shared by the ratios that are measured
// against it.
constexpr const char* kHandGet =
    "hand-written getter called directly: self through the binder's object lookup, the count pushed";
constexpr const char* kHandCall =
    "hand-written IsChildOf called directly: self and the object argument through the binder's object lookup, "
    "the boolean pushed";
// The first name is divided by the second: 55 ns against 50 ns reads as 1.10x.
BENCH_RATIO("BM_Transform_GetWrapperDirect", "BM_Transform_GetHandDirect", "(goal <= 1.10x)", kHandGet);
BENCH_RATIO("BM_Transform_GetScheme", "BM_Transform_GetHandDirect", "(goal <= 4.00x)", kHandGet);
// Both sides pay for the stub and the method look-up, so what is left between them is the wrapper
// against the hand-written function.
BENCH_RATIO("BM_Transform_GetScheme", "BM_Transform_GetHandStub", "(same stub)");
BENCH_RATIO("BM_Transform_PropertyRead", "BM_Transform_GetHandDirect", "(goal <= 3.00x)", kHandGet);
BENCH_RATIO("BM_Transform_PropertyRead", "BM_Transform_PropertyHand", "(same lookup)");
BENCH_RATIO("BM_Transform_CallWrapperDirect", "BM_Transform_CallHandDirect", "(goal <= 1.10x)", kHandCall);
BENCH_RATIO("BM_Transform_CallScheme", "BM_Transform_CallHandDirect", "(goal <= 4.00x)", kHandCall);
BENCH_RATIO("BM_Transform_CallScheme", "BM_Transform_CallHandStub", "(same stub)");
// Below 1.00x means that returning three numbers is cheaper than returning a vector.
BENCH_RATIO("BM_GameObject_PosXYZ", "BM_GameObject_PosVector", "(three numbers against a vector table)");
BENCH_RATIO("BM_Transform_PointXYZ", "BM_Transform_PointVector", "(three numbers against a vector table)");
BENCH_RATIO("BM_Register_Transform", "BM_Register_Plain", "(per function; no goal)");

}  // namespace
