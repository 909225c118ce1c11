// The physics and mesh bindings beside their anchors, with repetitions:
// - a ray cast through the binding (the out-hit form, a boolean and a boxed hit) against the same
//   query called from C, over a floor of 64 box colliders; the plain-table form (RayCastByVec)
//   printed beside the out-hit form;
// - reading the 10,000 positions of a mesh (get_vertices: a new table of new vector tables) against a
//   hand-written lua_CFunction pushing the same vectors into a table; the share of the script-side
//   vector constructor (the same pushes without the table) printed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaStatic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Transform.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"

namespace {

using namespace LuaInterface;
using VornicEngine::Mesh;
using VornicEngine::Vector3;

constexpr int kCasts = 1000;
constexpr int kVertices = 10000;

// The anchor of the positions read: the self check, a new table, a new vector per position.
int HandVertices(lua_State* L) {
    try {
        Ref<System::Object> obj;
        const std::vector<Vector3>& v = bench_support::HandSelf<Mesh>(L, obj)->vertices();
        LuaDLL::lua_createtable(L, static_cast<int32_t>(v.size()), 0);
        for (size_t i = 0; i < v.size(); ++i) {
            LuaStatic::WriteVector3ToLua(L, v[i]);
            LuaDLL::lua_rawseti(L, -2, static_cast<int32_t>(i + 1));
        }
        return 1;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// The vector constructor's share: the same pushes, each vector dropped at once.
int VectorsOnly(lua_State* L) {
    Ref<System::Object> obj;
    const std::vector<Vector3>& v = bench_support::HandSelf<Mesh>(L, obj)->vertices();
    for (const Vector3& p : v) {
        LuaStatic::WriteVector3ToLua(L, p);
        LuaDLL::lua_pop(L, 1);
    }
    LuaDLL::lua_pushinteger(L, static_cast<int32_t>(v.size()));
    return 1;
}

struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        for (int x = 0; x < 8; ++x) {
            for (int z = 0; z < 8; ++z) {
                auto go = MakeRef<VornicEngine::GameObject>("tile");
                go->transform()->Setposition({static_cast<float>(x), 0.0f, static_cast<float>(z)});
                go->AddComponent<VornicEngine::BoxCollider>();
                tiles.push_back(go);
            }
        }
        mesh = MakeRef<Mesh>("grid");
        std::vector<Vector3> positions;
        for (int i = 0; i < kVertices; ++i) positions.push_back({static_cast<float>(i % 100), 0.0f, i / 100.0f});
        mesh->Setvertices(std::move(positions));
        Funcs::AddObj(L, mesh.Get());
        LuaDLL::lua_setglobal(L, "m");
        LuaDLL::lua_pushcfunction(L, &HandVertices);
        LuaDLL::lua_setglobal(L, "handVertices");
        LuaDLL::lua_pushcfunction(L, &VectorsOnly);
        LuaDLL::lua_setglobal(L, "vectorsOnly");
        state->DoString(
            "local o, d = {x = 3.5, y = 10, z = 3.5}, {x = 0, y = -1, z = 0}\n"
            "function loopRaycast(n) local s = 0 for i = 1, n do local ok, hit = Physics.Raycast_5(o, d, 100, -1)"
            " if ok then s = s + 1 end end return s end\n"
            "function loopRayCastByVec(n) local s = 0 for i = 1, n do local ok, hit = Physics.RayCastByVec(o, d, 100, "
            "-1) if ok then s = s + 1 end end return s end\n"
            "function loopVertices(n) local s = 0 for i = 1, n do s = s + #m:get_vertices() end return s end\n"
            "function loopHandVertices(n) local s = 0 for i = 1, n do s = s + #handVertices(m) end return s end\n"
            "function loopVectorsOnly(n) local s = 0 for i = 1, n do s = s + vectorsOnly(m) end return s end",
            true);
    }
    std::vector<Ref<VornicEngine::GameObject>> tiles;
    Ref<Mesh> mesh;
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

void BM_Raycast_FromC(benchmark::State& state) {
    TheVm();
    const Vector3 origin{3.5f, 10.0f, 3.5f}, direction{0.0f, -1.0f, 0.0f};
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < kCasts; ++i) {
            VornicEngine::RaycastHit hit;
            if (VornicEngine::Physics::Raycast(origin, direction, hit, 100.0f, -1)) ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kCasts);
}
void BM_Raycast_Binding(benchmark::State& s) { bench_support::RunScriptLoop(s, TheVm().L, "loopRaycast", kCasts); }
void BM_Raycast_ByVec(benchmark::State& s) { bench_support::RunScriptLoop(s, TheVm().L, "loopRayCastByVec", kCasts); }
void BM_MeshVertices_Binding(benchmark::State& s) { bench_support::RunScriptLoop(s, TheVm().L, "loopVertices", 1); }
void BM_MeshVertices_Hand(benchmark::State& s) { bench_support::RunScriptLoop(s, TheVm().L, "loopHandVertices", 1); }
void BM_MeshVertices_VectorsOnly(benchmark::State& s) {
    bench_support::RunScriptLoop(s, TheVm().L, "loopVectorsOnly", 1);
}

// The fastest of 15 repetitions, interleaved with those of the program's other files (each reaches
// its own VM: bench_support::ScriptBenchVm).
constexpr int kRepetitions = 15;
BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
BENCHMARK(BM_Raycast_FromC)->Repetitions(kRepetitions);
BENCHMARK(BM_Raycast_Binding)->Repetitions(kRepetitions);
BENCHMARK(BM_Raycast_ByVec)->Repetitions(kRepetitions);
BENCHMARK(BM_MeshVertices_Binding)->Repetitions(kRepetitions);
BENCHMARK(BM_MeshVertices_Hand)->Repetitions(kRepetitions);
BENCHMARK(BM_MeshVertices_VectorsOnly)->Repetitions(kRepetitions);

BENCH_RATIO("BM_Raycast_Binding", "BM_Raycast_FromC", "(goal <= 1.50x)",
            "Physics::Raycast with an out hit called from C over the same 64 box colliders");
BENCH_RATIO("BM_Raycast_ByVec", "BM_Raycast_Binding", "(plain hit table against the out-hit form)");
BENCH_RATIO("BM_MeshVertices_Binding", "BM_MeshVertices_Hand", "(goal <= 1.20x)",
            "hand-written lua_CFunction: self check, a new table, a new vector table per position");
BENCH_RATIO("BM_MeshVertices_VectorsOnly", "BM_MeshVertices_Hand", "(the vector constructor's share)");

}  // namespace
