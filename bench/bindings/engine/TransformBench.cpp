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
#include "bindings/engine/EngineBindings.h"
#include "bridge/Funcs.h"
#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/RatioReporter.h"
#include "support/BoundScriptBenchVm.h"
#include "support/ScriptBenchVm.h"
#include "support/ScriptLoops.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;
using VornicEngine::Transform;

int HandChildCount(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        Ref<System::Object> obj;
        LuaDLL::lua_pushinteger(L, bench_support::HandSelf<Transform>(L, obj)->childCount());
        return 1;
    });
}

int HandIsChildOf(lua_State* L) {
    return bench_support::HandCall(L, [&] {
        Ref<System::Object> obj;
        Transform* self = bench_support::HandSelf<Transform>(L, obj);
        Ref<System::Object> arg = LuaDLL::lua_isnoneornil(L, 2) ? nullptr : Funcs::GetObj(L, 2);
        auto* other = System::As<Transform>(arg.Get());
        if (arg != nullptr && other == nullptr) throw System::InvalidCastException("Specified cast is not valid.");
        LuaDLL::lua_pushboolean(L, self->IsChildOf(other));
        return 1;
    });
}

int Nothing(lua_State*) { return 0; }

struct Vm : bench_support::BoundScriptBenchVm {
    Vm() {
        root = MakeRef<GameObject>("root");
        child = MakeRef<GameObject>("child");
        child->transform()->SetParent(root->transform(), false);
        child->transform()->SetlocalPosition({1, 2, 3});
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
        LuaStatic::GetClassTable(L, Transform::StaticType());
        LuaDLL::lua_pushcfunction(L, &HandChildCount);
        LuaDLL::wlua_setcfuncfield(L, -2, "get_handChildCount");
        LuaDLL::lua_pushcfunction(L, &HandIsChildOf);
        LuaDLL::wlua_setcfuncfield(L, -2, "HandIsChildOf");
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
    Ref<GameObject> root;
    Ref<GameObject> child;
};

constexpr int kCalls = 1000;

// The binder's Register pass of the transform (47 functions, their stubs and the class table).
void BM_Register_Transform(benchmark::State& state) {
    Vm& vm = bench_support::TheVm<Vm>();
    vm.Enter();
    const LuaGenerated::LuaClassBinding& b = LuaGenerated::LuaVornicEngine::LuaTransform::Binding();
    for (auto _ : state) LuaGenerated::Register(vm.L, b);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.functions.size()));
}

// The anchor: the same number of C functions set into a new table with lua_pushcclosure/lua_setfield.
void BM_Register_Plain(benchmark::State& state) {
    Vm& vm = bench_support::TheVm<Vm>();
    vm.Enter();
    const LuaGenerated::LuaClassBinding& b = LuaGenerated::LuaVornicEngine::LuaTransform::Binding();
    for (auto _ : state) {
        LuaDLL::lua_newtable(vm.L);
        for (const LuaGenerated::LuaFunctionEntry& e : b.functions) {
            LuaDLL::lua_pushcclosure(vm.L, &Nothing, 0);
            LuaDLL::lua_setfield(vm.L, -2, e.name);
        }
        LuaDLL::lua_pop(vm.L, 1);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.functions.size()));
}

constexpr int kRepetitions = 15;
// Each benchmark by name and the script loop it times (bench_support::RegisterScriptLoops).
[[maybe_unused]] const bool kLoopsRegistered = bench_support::RegisterScriptLoops<Vm>(
    {
        {"BM_Transform_GetHandDirect", "loopGetHandDirect"},
        {"BM_Transform_GetHandStub", "loopGetHandStub"},
        {"BM_Transform_GetWrapperDirect", "loopGetWrapperDirect"},
        {"BM_Transform_GetScheme", "loopGetScheme"},
        {"BM_Transform_PropertyHand", "loopPropertyHand"},
        {"BM_Transform_PropertyRead", "loopProperty"},
        {"BM_Transform_CallHandDirect", "loopCallHandDirect"},
        {"BM_Transform_CallHandStub", "loopCallHandStub"},
        {"BM_Transform_CallWrapperDirect", "loopCallWrapperDirect"},
        {"BM_Transform_CallScheme", "loopCallScheme"},
        {"BM_GameObject_PosXYZ", "loopPosXYZ"},
        {"BM_GameObject_PosVector", "loopPosVector"},
        {"BM_Transform_PointXYZ", "loopPointXYZ"},
        {"BM_Transform_PointVector", "loopPointVector"},
    },
    kRepetitions, kCalls);
BENCHMARK(BM_Register_Transform)->Repetitions(kRepetitions);
BENCHMARK(BM_Register_Plain)->Repetitions(kRepetitions);

constexpr const char* kHandGet =
    "hand-written getter called directly: self through the binder's object lookup, the count pushed";
constexpr const char* kHandCall =
    "hand-written IsChildOf called directly: self and the object argument through the binder's object lookup, "
    "the boolean pushed";
BENCH_RATIO("BM_Transform_GetWrapperDirect", "BM_Transform_GetHandDirect", "(goal <= 1.10x)", kHandGet);
BENCH_RATIO("BM_Transform_GetScheme", "BM_Transform_GetHandDirect", "(goal <= 4.00x)", kHandGet);
BENCH_RATIO("BM_Transform_GetScheme", "BM_Transform_GetHandStub", "(same stub)");
BENCH_RATIO("BM_Transform_PropertyRead", "BM_Transform_GetHandDirect", "(goal <= 3.00x)", kHandGet);
BENCH_RATIO("BM_Transform_PropertyRead", "BM_Transform_PropertyHand", "(same lookup)");
BENCH_RATIO("BM_Transform_CallWrapperDirect", "BM_Transform_CallHandDirect", "(goal <= 1.10x)", kHandCall);
BENCH_RATIO("BM_Transform_CallScheme", "BM_Transform_CallHandDirect", "(goal <= 4.00x)", kHandCall);
BENCH_RATIO("BM_Transform_CallScheme", "BM_Transform_CallHandStub", "(same stub)");
BENCH_RATIO("BM_GameObject_PosXYZ", "BM_GameObject_PosVector", "(three numbers against a vector table)");
BENCH_RATIO("BM_Transform_PointXYZ", "BM_Transform_PointVector", "(three numbers against a vector table)");
BENCH_RATIO("BM_Register_Transform", "BM_Register_Plain", "(per function; no goal)");

}  // namespace
