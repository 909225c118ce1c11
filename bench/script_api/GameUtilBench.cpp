// GameUtil calls from a real VM beside their anchors in the same run:
// - NotifyObjectPos (a handle and a 3-vector) against a hand-written lua_CFunction that does the same
//   reads, the same two log lines and the same ground query and placement;
// - AddMoveBehavior with a script callback against a hand-written lua_CFunction that does the same
//   reads and adds the same move with a callback made once (both are called from C with the same
//   arguments, and both clear the behaviour after each add, which releases a script callback uncalled);
// - a 3-vector result through the scripts' _Vector3Ctor_ (Lerp) beside three plain numbers (no goal:
//   it shows what the constructor costs).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "support/RatioReporter.h"
#include "app/startup/ECWorldServicesLink.h"
#include "app/startup/GameUtilHostLink.h"
#include "bindings/Lua_Register.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "world/entity/ECObjectComponent.h"

namespace {

using LuaInterface::LuaDLL;
using VornicEngine::Vector3;

// The same work as NotifyObjectPos, written by hand for this one call.
int HandNotifyObjectPos(lua_State* L) {
    if (!LuaDLL::lua_isuserdata(L, 1)) return luaL_error(L, "param 1 must be gameobject");
    if (!LuaDLL::lua_istable(L, 2)) return luaL_error(L, "param 2 must be vector3");
    auto* go = System::As<VornicEngine::GameObject>(LuaInterface::LuaStatic::FindObj(L, 1));
    if (go == nullptr || !VornicEngine::IsAlive(go)) return luaL_error(L, "no object");
    const Vector3 pos = LuaInterface::LuaStatic::ReadVector3FromLua(L, 2);
    VornicEngine::Debug::LogFormat("NotifyObjectPos y: {0}", pos.y);
    const float height = GameUtilHost::Current().GetSupportPlaneHeight({pos.x, pos.y + 50.0f, pos.z}, 0.0f);
    VornicEngine::Debug::LogFormat("NotifyObjectPos ground: {0}", height);
    go->transform()->Setposition({pos.x, height, pos.z});
    return 0;
}

// Three plain numbers where Lerp gives a script 3-vector.
int HandLerpNumbers(lua_State* L) {
    const Vector3 a = LuaInterface::LuaStatic::ReadVector3FromLua(L, 1);
    const Vector3 b = LuaInterface::LuaStatic::ReadVector3FromLua(L, 2);
    const float t = static_cast<float>(LuaDLL::lua_tonumber(L, 3));
    const Vector3 v = a + (b - a) * t;
    LuaDLL::lua_pushnumber(L, v.x);
    LuaDLL::lua_pushnumber(L, v.y);
    LuaDLL::lua_pushnumber(L, v.z);
    return 3;
}

// The same reads and checks as AddMoveBehavior, adding the move with a callback made once in place of
// one made around the script function.
int HandAddMoveBehavior(lua_State* L) {
    static const OnBehaviorFinsh s_prepared = [](BehaviorFinishState) {};
    if (!LuaDLL::lua_isuserdata(L, 1)) return luaL_error(L, "param 1 must be gameobject");
    auto* go = System::As<VornicEngine::GameObject>(LuaInterface::LuaStatic::FindObj(L, 1));
    auto* entity = go != nullptr && VornicEngine::IsAlive(go) ? go->GetComponent<ECObjectComponent>() : nullptr;
    if (entity == nullptr) return luaL_error(L, "no entity");
    if (!LuaDLL::lua_isnumber(L, 2) || !LuaDLL::lua_istable(L, 3) || !LuaDLL::lua_isnumber(L, 4) ||
        !LuaDLL::lua_isfunction(L, 5)) {
        return luaL_error(L, "bad argument");
    }
    entity->AddMoveBehavior(static_cast<BehaviorSubType>(LuaDLL::lua_tointeger(L, 2)),
                            LuaInterface::LuaStatic::ReadVector3FromLua(L, 3),
                            static_cast<float>(LuaDLL::lua_tonumber(L, 4)), s_prepared);
    return 0;
}

class BenchWorld : public ECWorldServicesLink {
public:
    float DeltaTime() const override { return 0.016f; }
    float CurTime() const override { return 0.0f; }
};

struct Vm {
    Vm() : state(std::make_unique<LuaInterface::LuaState>()) {
        // The log lines go to the handlers at once (this is the main thread), nothing is queued.
        VornicEngine::Debug::SetMainThread();
        VornicEngine::Debug::SetEchoToStandardError(false);
        LuaInterface::wLua::L = state.get();
        L = state->L();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(L);
        const std::string dir = GC_SOURCE_DIR "/demo/scripts";
        state->DoString("package.path = '" + dir + "/?.lua;' .. package.path", true);
        state->DoFile(dir + "/CSBridge.lua");
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        GameLuaInterface::Register(L);
        GameUtilHostLink::Install();
        ECWorldServices::Install(&world);
        LuaDLL::lua_pushcclosure(L, &HandNotifyObjectPos, 0);
        LuaDLL::lua_setglobal(L, "HandNotifyObjectPos");
        LuaDLL::lua_pushcclosure(L, &HandAddMoveBehavior, 0);
        LuaDLL::lua_setglobal(L, "HandAddMoveBehavior");
        LuaDLL::lua_pushcclosure(L, &HandLerpNumbers, 0);
        LuaDLL::lua_setglobal(L, "HandLerpNumbers");
        go = MakeRef<VornicEngine::GameObject>("bench entity");
        entity = go->AddComponent<ECObjectComponent>();
        LuaInterface::LuaStatic::AddGameObject2Lua(L, go.Get());
        LuaDLL::lua_setglobal(L, "h");
        state->DoString("v = {x = 1, y = 2, z = 3} w = {x = 4, y = 5, z = 6} function cb(state) end", "bench", true);
    }
    ~Vm() {
        VornicEngine::Player::Instance().Reset();
        go = nullptr;
        ECWorldServices::Install(nullptr);
        GameUtilHost::Install(nullptr);
        LuaInterface::wLua::L = nullptr;
        state.reset();
        LuaInterface::LuaStatic::Clear();
    }
    // Compiles `return function() for i = 1, 1000 do <call> end end` and keeps the function.
    int Compile(const std::string& call) {
        const std::string chunk = "return function() for i = 1, 1000 do " + call + " end end";
        LuaDLL::luaL_loadbuffer(L, chunk, "bench");
        LuaDLL::lua_call(L, 0, 1);
        return LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    }
    void RunCompiled(int ref) {
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
        LuaDLL::lua_call(L, 0, 0);
    }

    std::unique_ptr<LuaInterface::LuaState> state;
    lua_State* L = nullptr;
    BenchWorld world;
    Ref<VornicEngine::GameObject> go;
    ECObjectComponent* entity = nullptr;
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

void RunLoop(benchmark::State& st, const std::string& call) {
    Vm& vm = TheVm();
    const int ref = vm.Compile(call);
    for (auto _ : st) vm.RunCompiled(ref);
    st.SetItemsProcessed(st.iterations() * 1000);
    LuaDLL::luaL_unref(vm.L, LuaInterface::LUA_REGISTRYINDEX, ref);
}

void BM_NotifyObjectPos(benchmark::State& st) { RunLoop(st, "GameUtil.NotifyObjectPos(h, v)"); }
void BM_HandNotifyObjectPos(benchmark::State& st) { RunLoop(st, "HandNotifyObjectPos(h, v)"); }
BENCHMARK(BM_NotifyObjectPos);
BENCHMARK(BM_HandNotifyObjectPos);

// One call of the global function `name`(h, 0, w, 3, cb) from C, then the entity's behaviours are
// cleared (which releases a script callback uncalled), so every add makes a new behaviour.
void AddMoveLoop(benchmark::State& st, const char* name) {
    Vm& vm = TheVm();
    lua_State* L = vm.L;
    const std::string chunk = std::string("return ") + name + ", h, w, cb";
    LuaDLL::luaL_loadbuffer(L, chunk, "bench");
    LuaDLL::lua_call(L, 0, 4);
    int refs[4];
    for (int i = 3; i >= 0; --i) refs[i] = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    for (auto _ : st) {
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, refs[0]);
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, refs[1]);
        LuaDLL::lua_pushnumber(L, 0);
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, refs[2]);
        LuaDLL::lua_pushnumber(L, 3);
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, refs[3]);
        LuaDLL::lua_call(L, 5, 0);
        vm.entity->ClearAllBehavior();
    }
    for (int ref : refs) LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, ref);
}
void BM_AddMoveBehavior(benchmark::State& st) { AddMoveLoop(st, "GameUtil.AddMoveBehavior"); }
void BM_HandAddMoveBehavior(benchmark::State& st) { AddMoveLoop(st, "HandAddMoveBehavior"); }
BENCHMARK(BM_AddMoveBehavior);
BENCHMARK(BM_HandAddMoveBehavior);

void BM_Vector3ResultThroughTheConstructor(benchmark::State& st) { RunLoop(st, "local r = GameUtil.Lerp(v, w, 0.5)"); }
void BM_ThreeNumberResults(benchmark::State& st) { RunLoop(st, "local x, y, z = HandLerpNumbers(v, w, 0.5)"); }
BENCHMARK(BM_Vector3ResultThroughTheConstructor);
BENCHMARK(BM_ThreeNumberResults);

}  // namespace

// The machine is shared: repetitions run interleaved and the medians are compared.
BENCH_SETTINGS(BenchSupport::Pick::Median, true);
BENCH_RATIO("BM_NotifyObjectPos", "BM_HandNotifyObjectPos", "goal: at most 1.3x");
BENCH_RATIO("BM_AddMoveBehavior", "BM_HandAddMoveBehavior", "goal: at most 1.5x");
BENCH_RATIO("BM_Vector3ResultThroughTheConstructor", "BM_ThreeNumberResults", "no goal: the constructor's cost");
