// The pools' calls that scripts make while a fight runs, with repetitions: the effect pool's
// RequestFx (a reference self, a text and an integer, an object result), paired with the GiveBack
// that returns the instance, and a sound instance's Play (a number, a boolean and a callback slot).
// Each runs through the binding's wrapper (called directly and through the class table's stub),
// beside a hand-written lua_CFunction doing the same conversions, self check and call (directly and
// through the same stub), and beside the same calls made from C++ without the VM.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaRegistryRef.h"
#include "bridge/LuaStatic.h"
#include "content/effects/FxCache.h"
#include "content/effects/FxCacheMan.h"
#include "content/sound/SoundOne.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/assets/BundleContainer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Player.h"
#include "support/BenchBundlePack.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;

// Used for the script's global path, for the C++ calls and as the key into the pool's m_fxCaches,
// so all of them reach the same cache.
constexpr const char* kPath = "e/fire";

// The self of a hand-written anchor: a live object of class T at index 1, else "nullobj call".
template <typename T>
T* HandSelf(lua_State* L, Ref<System::Object>& hold) {
    // The reference belongs to the caller, so the object stays held while the caller works with
    // the raw pointer returned here.
    hold = LuaDLL::lua_isnoneornil(L, 1) ? nullptr : Funcs::GetObj(L, 1);
    auto* self = System::As<T>(hold.Get());
    // Nil, an object of another type and an object that is no longer alive all end in the same
    // error.
    if (self == nullptr || !VornicEngine::IsAlive(self)) {
        LuaStatic::traceback(L, "nullobj call");
        // Raises the error and does not return, so the return below is reached only with a live
        // self.
        LuaDLL::lua_error(L);
    }
    return self;
}

int HandRequestFx(lua_State* L) {
    try {
        Ref<System::Object> hold;
        FxCacheMan* self = HandSelf<FxCacheMan>(L, hold);
        // An empty optional means the argument gave no text, and the next line turns that into an
        // exception before it can be dereferenced.
        const std::optional<std::string> name = LuaDLL::lua_tostring(L, 2);
        if (!name) throw System::ArgumentNullException("Value cannot be null.\nParameter name: name");
        // The helper pushes the instance, and its return value is passed on as the number of
        // results.
        return LuaStatic::AddGameObject2Lua(L, self->RequestFx(*name, LuaDLL::lua_tointeger(L, 3)));
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

int HandGiveBack(lua_State* L) {
    try {
        Ref<System::Object> hold;
        FxCacheMan* self = HandSelf<FxCacheMan>(L, hold);
        Ref<System::Object> fx = LuaDLL::lua_isnoneornil(L, 2) ? nullptr : Funcs::GetObj(L, 2);
        auto* fxone = System::As<FxOne>(fx.Get());
        // Unlike an optional argument, nil is an error here, and so is an object that is not an
        // FxOne: both leave the cast null.
        if (fxone == nullptr)
            throw System::NullReferenceException("Object reference not set to an instance of an object.");
        self->GiveBack(fxone);
        return 0;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

int HandPlay(lua_State* L) {
    try {
        Ref<System::Object> hold;
        SoundOne* self = HandSelf<SoundOne>(L, hold);
        Ref<LuaRegistryRef> callback;
        // Any other value in this slot, nil included, leaves the callback null. The loops below
        // pass nil, so they pay for this test but not for creating a reference.
        if (LuaDLL::lua_isfunction(L, 4)) {
            // CreateRef is given only the state, so the function is copied to the top of the stack
            // for it.
            LuaDLL::lua_pushvalue(L, 4);
            callback = LuaRegistryRef::CreateRef(L);
        }
        self->Play(static_cast<float>(LuaDLL::lua_tonumber(L, 2)), LuaDLL::lua_toboolean(L, 3), std::move(callback));
        return 0;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// Registers `f` in the class table of `type` under `name`, with the scheme's stub, and as a global.
void AddHand(lua_State* L, const System::Type& type, const char* name, lua_CFunction f, const char* global) {
    // The class table's name is the type's name with an underscore, as in FxCacheMan_, and is set
    // before the field is added.
    LuaDLL::setCurrentMtName(type.Name() + "_");
    LuaStatic::GetClassTable(L, type);
    LuaDLL::lua_pushcfunction(L, f);
    LuaDLL::wlua_setcfuncfield(L, -2, name);
    LuaDLL::lua_pop(L, 1);
    // The function is pushed a second time because the first copy went into the class table. The
    // global gives the direct loops a way to call it without the stub.
    LuaDLL::lua_pushcfunction(L, f);
    LuaDLL::lua_setglobal(L, global);
}

struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Debug::SetMainThread();
        // The packed object below names its component by this same text, so the two strings must
        // match, and the type has to be known before the effect is loaded.
        VornicEngine::AssetBundle::RegisterComponentType(
            "Bench.Effect", [](GameObject& go) { go.AddComponent<VornicEngine::MeshRenderer>(); });
        VornicEngine::BundleContainer container;
        container.entries = {{VornicEngine::BundleContainer::Kind::GameObject, "fire",
                              VornicEngine::BundleContainer::PackTexts({"Bench.Effect"})}};
        pack.Add("fire", container);
        // The pack must be mounted before LoadTemplate runs, since the effect is loaded from it.
        pack.Mount();

        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        pool = FxCacheMan::Instance();
        // A failed load is only remembered here; the benchmarks check the flag and report it
        // themselves.
        loaded = LoadTemplate();
        soundObject = MakeRef<GameObject>("sound");
        // A raw pointer to a component of soundObject, which is why the Vm keeps a reference to
        // that object.
        sound = soundObject->AddComponent<SoundOne>();
        sound->EnsureAudioSource().Setclip(MakeRef<VornicEngine::AudioClip>("chime", 1000, 1, 1000));

        AddHand(L, FxCacheMan::StaticType(), "HandRequestFx", &HandRequestFx, "handRequestFx");
        AddHand(L, FxCacheMan::StaticType(), "HandGiveBack", &HandGiveBack, "handGiveBack");
        AddHand(L, SoundOne::StaticType(), "HandPlay", &HandPlay, "handPlay");
        LuaStatic::AddGameObject2Lua(L, pool);
        LuaDLL::lua_setglobal(L, "pool");
        LuaStatic::AddGameObject2Lua(L, sound);
        LuaDLL::lua_setglobal(L, "snd");
        // The effect loops give each instance back before asking for the next, so a loop never has
        // more than one out and the pool does not grow with n. They return n because there is
        // nothing to sum.
        state->DoString(
            std::string("path = '") + kPath +
                "'\n"
                "function loopFxHandDirect(n) for i = 1, n do handGiveBack(pool, handRequestFx(pool, path, 10)) end "
                "return n end\n"
                "function loopFxHandStub(n) for i = 1, n do pool:HandGiveBack(pool:HandRequestFx(path, 10)) end "
                "return n end\n"
                "function loopFxWrapperDirect(n) local rq, gb = FxCacheMan_.RequestFx_, FxCacheMan_.GiveBack_ "
                "for i = 1, n do gb(pool, rq(pool, path, 10)) end return n end\n"
                "function loopFxScheme(n) for i = 1, n do pool:GiveBack(pool:RequestFx(path, 10)) end return n end\n"
                "function loopPlayHandDirect(n) for i = 1, n do handPlay(snd, 0, false, nil) end return n end\n"
                "function loopPlayHandStub(n) for i = 1, n do snd:HandPlay(0, false, nil) end return n end\n"
                "function loopPlayWrapperDirect(n) local f = SoundOne_.Play_ for i = 1, n do f(snd, 0, false, nil) "
                "end return n end\n"
                "function loopPlayScheme(n) for i = 1, n do snd:Play(0, false, nil) end return n end",
            true);
    }

    // Steps frames until the effect's template has loaded.
    bool LoadTemplate() {
        // The first request creates the cache entry and starts the load. It may return null, which
        // is why the result is tested before it is given back.
        FxOne* first = pool->RequestFx(kPath, 10);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Loading moves on as the player steps its frames, so waiting alone would not finish it.
        // The yield lets other threads run between frames, and the steady clock bounds the wait at
        // ten seconds.
        while (pool->m_fxCaches.at(kPath)->m_loading) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            VornicEngine::Player::Instance().Step(0.02f);
            std::this_thread::yield();
        }
        // Returns the instance used to start the load, so the measured loops begin with none out.
        if (first != nullptr) pool->GiveBack(first);
        // A load that has ended may still have failed, so success is judged by the asset being
        // there and not by the loading flag.
        return static_cast<bool>(pool->m_fxCaches.at(kPath)->m_asset);
    }

    // As a member it is built before the constructor body runs, which adds the container to it and
    // mounts it.
    BenchBundlePack pack{"bench-binding-pools", "e.png", "E"};
    // Comes from Instance() and is not owned by this struct.
    FxCacheMan* pool = nullptr;
    bool loaded = false;
    Ref<GameObject> soundObject;
    SoundOne* sound = nullptr;
};

// Built on first use, including the wait for the effect, so the first benchmark to run triggers
// the set-up before its timed loop.
Vm& TheVm() {
    static Vm vm;
    return vm;
}

constexpr int kCalls = 1000;

// Without the template the effect loops would not measure the pool's normal path, so the run is
// marked as failed instead of giving a figure. The sound loops go through the same check, though
// they do not use the effect.
void RunLoop(benchmark::State& state, const char* loop) {
    if (!TheVm().loaded) {
        state.SkipWithError("the effect template did not load");
        return;
    }
    bench_support::RunScriptLoop(state, TheVm().L, loop, kCalls);
}

void BM_Fx_RequestHandDirect(benchmark::State& s) { RunLoop(s, "loopFxHandDirect"); }
void BM_Fx_RequestHandStub(benchmark::State& s) { RunLoop(s, "loopFxHandStub"); }
void BM_Fx_RequestWrapperDirect(benchmark::State& s) { RunLoop(s, "loopFxWrapperDirect"); }
void BM_Fx_RequestScheme(benchmark::State& s) { RunLoop(s, "loopFxScheme"); }
void BM_Sound_PlayHandDirect(benchmark::State& s) { RunLoop(s, "loopPlayHandDirect"); }
void BM_Sound_PlayHandStub(benchmark::State& s) { RunLoop(s, "loopPlayHandStub"); }
void BM_Sound_PlayWrapperDirect(benchmark::State& s) { RunLoop(s, "loopPlayWrapperDirect"); }
void BM_Sound_PlayScheme(benchmark::State& s) { RunLoop(s, "loopPlayScheme"); }

// The same calls from C++, as many per iteration as a script loop makes.
void BM_Fx_RequestFromCpp(benchmark::State& state) {
    Vm& vm = TheVm();
    if (!vm.loaded) {
        state.SkipWithError("the effect template did not load");
        return;
    }
    for (auto _ : state) {
        // The same pair as in the script loops, with the instance going straight back, so the C++
        // side also has one out at a time.
        for (int i = 0; i < kCalls; ++i) vm.pool->GiveBack(vm.pool->RequestFx(kPath, 10));
    }
    // One item is a request together with its give-back: 10 iterations of 1000 make 10000 items,
    // not 20000.
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_Sound_PlayFromCpp(benchmark::State& state) {
    SoundOne* sound = TheVm().sound;
    for (auto _ : state) {
        // The same arguments as the script's snd:Play(0, false, nil), so the difference is the
        // crossing from Lua and its conversions.
        for (int i = 0; i < kCalls; ++i) sound->Play(0.0f, false, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

constexpr int kRepetitions = 15;
// The fastest of the repetitions stands for each figure, and the repetitions are interleaved so
// that drifting load on the machine falls on both sides of a ratio.
BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
BENCHMARK(BM_Fx_RequestFromCpp)->Repetitions(kRepetitions);
BENCHMARK(BM_Fx_RequestHandDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_Fx_RequestHandStub)->Repetitions(kRepetitions);
BENCHMARK(BM_Fx_RequestWrapperDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_Fx_RequestScheme)->Repetitions(kRepetitions);
BENCHMARK(BM_Sound_PlayFromCpp)->Repetitions(kRepetitions);
BENCHMARK(BM_Sound_PlayHandDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_Sound_PlayHandStub)->Repetitions(kRepetitions);
BENCHMARK(BM_Sound_PlayWrapperDirect)->Repetitions(kRepetitions);
BENCHMARK(BM_Sound_PlayScheme)->Repetitions(kRepetitions);

BENCH_RATIO("BM_Fx_RequestWrapperDirect", "BM_Fx_RequestHandDirect", "(RequestFx + GiveBack; goal <= 1.30x)",
            "hand-written lua_CFunction called directly: the same conversions, self check and call");
// Stub against stub: the look-up is in both figures, so the goal bears on the wrapper alone.
BENCH_RATIO("BM_Fx_RequestScheme", "BM_Fx_RequestHandStub", "(same stub; goal <= 1.30x)",
            "the same hand-written function called through the same stub");
// Shows the whole price of calling from a script, the loop in the VM included, so it carries no
// goal.
BENCH_RATIO("BM_Fx_RequestWrapperDirect", "BM_Fx_RequestFromCpp", "(the binding against plain C++ calls)");
BENCH_RATIO("BM_Sound_PlayWrapperDirect", "BM_Sound_PlayHandDirect", "(goal <= 1.30x)",
            "hand-written lua_CFunction called directly: the same conversions, self check and call");
BENCH_RATIO("BM_Sound_PlayScheme", "BM_Sound_PlayHandStub", "(same stub; goal <= 1.30x)",
            "the same hand-written function called through the same stub");
BENCH_RATIO("BM_Sound_PlayWrapperDirect", "BM_Sound_PlayFromCpp", "(the binding against plain C++ calls)");
// Loading the template stepped the shared player, so it is reset once the benchmarks are done.
BENCH_AFTER_RUN([] { VornicEngine::Player::Instance().Reset(); });

}  // namespace
