// One frame of many entities, each with a move behaviour, a script timer and a region list, beside
// a hand-written loop doing the same work over plain structs; and a script notification (the
// entity table's method through the bridge) beside a bare lua_pcall of the same function. The
// entity figures run at 1,000, 10,000 and 100,000 entities so that their growth shows.
//
// Both sides do the same script work: every entity table is an instance of a class that has
// "OnChangeRegion" (as the game's entities do), which both call when an entity leaves or enters
// its region, and both write "m_DistToHost" into the table every half second. Everything else the
// anchor does in plain arithmetic: follow, timer check, region test, move step, distance.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "support/RatioReporter.h"
#include "app/startup/ECWorldServicesLink.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "world/entity/ECObjectComponent.h"

namespace {

using LuaInterface::LUA_REGISTRYINDEX;
using LuaInterface::LuaDLL;
using VornicEngine::Vector3;

constexpr float kDelta = 0.016f;

// The frame time the bootstrap would store, read by the entities.
class BenchWorld : public ECWorldServicesLink {
public:
    float DeltaTime() const override { return kDelta; }
    float CurTime() const override { return VornicEngine::Time::time(); }
};

struct Vm {
    Vm() : state(std::make_unique<LuaInterface::LuaState>()) {
        LuaInterface::wLua::L = state.get();
        ECWorldServices::Install(&world);
        state->DoString(
            "function noop() end  ent = { OnClick = function(self) end }"
            "  EntityClass = { OnChangeRegion = function(self, id) self.region = id end }"
            "  EntityClass.__index = EntityClass",
            "bench", true);
    }
    ~Vm() {
        VornicEngine::Player::Instance().Reset();
        ECWorldServices::Install(nullptr);
        LuaInterface::wLua::L = nullptr;
    }
    int Ref(const char* global) {
        lua_State* L = state->L();
        LuaDLL::lua_getglobal(L, global);
        return LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    }
    // A new instance of the entity class, as a registry reference.
    int NewEntityTable() {
        lua_State* L = state->L();
        LuaDLL::lua_newtable(L);
        LuaDLL::lua_getglobal(L, "EntityClass");
        LuaDLL::lua_setmetatable(L, -2);
        return LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    }
    BenchWorld world;
    std::unique_ptr<LuaInterface::LuaState> state;
};

template <int N>
void BM_EntityFrame(benchmark::State& state) {
    VornicEngine::Debug::SetEchoToStandardError(false);
    VornicEngine::Player::Instance().Reset();
    Vm vm;
    std::vector<Ref<VornicEngine::GameObject>> objects;
    objects.reserve(N);
    for (int i = 0; i < N; ++i) {
        auto go = MakeRef<VornicEngine::GameObject>("entity");
        go->transform()->Setposition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        auto* e = go->AddComponent<ECObjectComponent>();
        e->InitObjRef(vm.NewEntityTable(), false);
        e->AddMoveBehavior(BehaviorSubType::None, {1e7f, 0, 1e7f}, 1.0f, nullptr);
        e->AddTimer(1e6f, false, vm.Ref("noop"), ECObjectComponent::NoRef);
        e->AddRegion(1, 0, 0, 50, 50);
        objects.push_back(go);
    }
    VornicEngine::Player::Instance().Step(kDelta);  // Start
    for (auto _ : state) VornicEngine::Player::Instance().Step(kDelta);
    state.SetItemsProcessed(state.iterations() * N);
    objects.clear();
}

// The same per-entity work over plain structs: follow, timer, region and its notification, move
// step, distance report.
struct PlainEntity {
    Vector3 pos;
    Vector3 follow;
    float timerElapsed = 0, timerTtl = 1e6f;
    float l = 0, t = 0, r = 50, b = 50;
    int region = -1;
    Vector3 dest{1e7f, 0, 1e7f};
    Vector3 dir;
    float dist = 0, speed = 1;
    float lastReport = -1000;
    int table = -2;
};

template <int N>
void BM_PlainEntityLoop(benchmark::State& state) {
    Vm vm;
    lua_State* L = vm.state->L();
    std::vector<PlainEntity> items(N);
    for (int i = 0; i < N; ++i) {
        PlainEntity& e = items[static_cast<size_t>(i)];
        e.pos = e.follow = {static_cast<float>(i % 100), 0, static_cast<float>(i / 100)};
        const Vector3 off = e.dest - e.pos;
        e.dir = off.normalized();
        e.dist = off.magnitude();
        e.table = vm.NewEntityTable();
    }
    float now = 0;
    const Vector3 host{0, 0, 0};
    for (auto _ : state) {
        now += kDelta;
        for (PlainEntity& e : items) {
            e.pos = e.follow;
            e.timerElapsed += kDelta;
            if (e.timerElapsed >= e.timerTtl) e.timerElapsed = 0;
            const bool inside = e.pos.x >= e.l && e.pos.x < e.r && e.pos.z >= e.t && e.pos.z < e.b;
            const int region = inside ? 1 : -1;
            if (region != e.region) {
                e.region = region;
                LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, e.table);
                LuaDLL::lua_getfield(L, -1, "OnChangeRegion");
                LuaDLL::lua_pushvalue(L, -2);
                LuaDLL::lua_pushinteger(L, region);
                LuaDLL::lua_pcall(L, 2, 0, 0);
                LuaDLL::lua_pop(L, 1);
            }
            if ((e.pos - e.dest).magnitude() >= 0.05f) {
                const float step = e.speed * kDelta;
                if (e.dist > step) {
                    e.dist -= step;
                    e.pos += e.dir * step;
                }
            }
            e.follow = e.pos;
            if (now > e.lastReport + 0.5f) {
                e.lastReport = now;
                const float dx = e.pos.x - host.x, dz = e.pos.z - host.z;
                const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz);
                LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, e.table);
                LuaDLL::lua_pushnumber(L, d);
                LuaDLL::lua_setfield(L, -2, "m_DistToHost");
                LuaDLL::lua_pop(L, 1);
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * N);
}

// Fifteen repetitions each, interleaved with their anchors' (BENCH_SETTINGS below), so a burst of
// other load falls on figure and anchor alike; the ratios compare the fastest.
constexpr int kRepetitions = 15;
BENCHMARK(BM_PlainEntityLoop<1000>)->Repetitions(kRepetitions);
BENCHMARK(BM_EntityFrame<1000>)->Repetitions(kRepetitions);
BENCHMARK(BM_PlainEntityLoop<10000>)->Repetitions(kRepetitions);
BENCHMARK(BM_EntityFrame<10000>)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_PlainEntityLoop<100000>)->Repetitions(kRepetitions);
BENCHMARK(BM_EntityFrame<100000>)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// The engine's share of an entity frame: the same objects with an empty behaviour instead of the
// entity component, so the frame is the engine's update dispatch alone.
class EmptyBehaviour final : public VornicEngine::MonoBehaviour {
protected:
    void Update() override {}
};

template <int N>
void BM_EngineDispatchOnly(benchmark::State& state) {
    VornicEngine::Player::Instance().Reset();
    std::vector<Ref<VornicEngine::GameObject>> objects;
    objects.reserve(N);
    for (int i = 0; i < N; ++i) {
        auto go = MakeRef<VornicEngine::GameObject>("entity");
        go->AddComponent<EmptyBehaviour>();
        objects.push_back(go);
    }
    VornicEngine::Player::Instance().Step(kDelta);  // Start
    for (auto _ : state) VornicEngine::Player::Instance().Step(kDelta);
    state.SetItemsProcessed(state.iterations() * N);
    objects.clear();
    VornicEngine::Player::Instance().Reset();
}
BENCHMARK(BM_EngineDispatchOnly<10000>)->Unit(benchmark::kMillisecond);

// A notification: the entity table's method with self, through the bridge's protected call.
void BM_EntityNotification(benchmark::State& state) {
    VornicEngine::Player::Instance().Reset();
    Vm vm;
    auto go = MakeRef<VornicEngine::GameObject>("entity");
    auto* e = go->AddComponent<ECObjectComponent>();
    e->InitObjRef(vm.Ref("ent"), false);
    for (auto _ : state) e->OnClick();
}
BENCHMARK(BM_EntityNotification);

// The anchor: the same function pushed from the registry and called with self by a bare lua_pcall.
void BM_BareLuaPcall(benchmark::State& state) {
    Vm vm;
    lua_State* L = vm.state->L();
    const int table = vm.Ref("ent");
    for (auto _ : state) {
        LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, table);
        LuaDLL::lua_getfield(L, -1, "OnClick");
        LuaDLL::lua_pushvalue(L, -2);
        LuaDLL::lua_pcall(L, 1, 0, 0);
        LuaDLL::lua_pop(L, 1);
    }
}
BENCHMARK(BM_BareLuaPcall);

}  // namespace

BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
BENCH_RATIO("BM_EntityFrame<1000>", "BM_PlainEntityLoop<1000>",
            "goal: at most 3x (anchor: the hand-written loop over plain structs doing the same arithmetic and script "
            "calls)");
BENCH_RATIO("BM_EntityFrame<10000>", "BM_PlainEntityLoop<10000>",
            "goal: at most 3x, under 2 ms a frame (anchor: the same hand-written loop)");
BENCH_RATIO("BM_EntityFrame<100000>", "BM_PlainEntityLoop<100000>",
            "goal: at most 3x (anchor: the same hand-written loop)");
BENCH_RATIO("BM_EntityFrame<100000>", "BM_EntityFrame<10000>",
            "per entity, goal: at most 1.5x (anchor: the entity frame at 10,000 entities)");
BENCH_RATIO("BM_EngineDispatchOnly<10000>", "BM_PlainEntityLoop<10000>",
            "the engine's dispatch alone (for reference; anchor: the hand-written loop)");
BENCH_RATIO("BM_EntityNotification", "BM_BareLuaPcall",
            "(no goal; anchor: a bare lua_pcall of the same method with self)");
