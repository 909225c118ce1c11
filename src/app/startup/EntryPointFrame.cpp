// The bootstrap's per-frame work: profiler hook, resume detection, resource update, the release-all
// request, the frame timers, the game instance, the extra-download reports and "TickGame"; the late
// frame; pause, resume and quit; and the end of the application.
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "app/services/BiLogUploader.h"
#include "app/startup/DownloadLink.h"
#include "app/startup/ECGameInst.h"
#include "app/startup/EntryPoint.h"
#include "app/startup/EntryPointCache.h"
#include "assets/ResourceManager.h"
#include "update/ResourceUpdate.h"
#include "world/entity/ECWorldServices.h"
#include "bridge/LuaQProfiler.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "system/NativeLibrary.h"
#include "bridge/wLua.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"

using LuaInterface::LuaDLL;
using LuaInterface::wLua;
using VornicEngine::Debug;
using VornicEngine::Time;

namespace {

const NativeEntry<void (*)(int32_t)> s_luaProfilerUpdate{"exp_lua_profiler_update"};

// Calls a script global with one number or boolean argument; a script failure is logged by the call.
// With no VM (closed already) the call fails with the clear error of wLua::Open.
void CallGlobal(const char* name, double number) {
    LuaInterface::LuaState& vm = wLua::Open();
    lua_State* L = vm.L();
    LuaDLL::lua_getglobal(L, name);
    LuaDLL::lua_pushnumber(L, number);
    vm.Call(1);
}

void CallGlobal(const char* name, bool flag) {
    LuaInterface::LuaState& vm = wLua::Open();
    lua_State* L = vm.L();
    LuaDLL::lua_getglobal(L, name);
    LuaDLL::lua_pushboolean(L, flag);
    vm.Call(1);
}

bool KillsOwnProcess(VornicEngine::RuntimePlatform platform) {
    using VornicEngine::RuntimePlatform;
    return platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::Android ||
           platform == RuntimePlatform::WindowsPlayer;
}

}  // namespace

void EntryPoint::UpdateEntryPointCache() {
    const double now = EntryPointCache::Now();
    const double gap = now - EntryPointCache::LastUpdateTime();
    if (gap > EntryPointCache::kResumeGapSeconds) {
        Debug::Log("EntryPoint just resumed after " + std::to_string(static_cast<int64_t>(gap)) + " s");
        EntryPointCache::SetLastResumeTime(now);
    }
    EntryPointCache::SetLastUpdateTime(now);
}

void EntryPoint::Update() {
    if (mLuaProfiler) s_luaProfilerUpdate(Time::frameCount());
    UpdateEntryPointCache();
    ResourceUpdate::Tick(Time::deltaTime());
    LuaInterface::LuaQProfiler::Update();
    if (!m_bInited) return;
    if (m_bReleaseAllFlag) {
        ReleaseAll();
        return;
    }
    try {
        CurTime = Time::time();
        DeltaTime = Time::deltaTime();
        ECWorldServices::TimesChanged();
        TickTimers(false);
        float unscaledDelta = DeltaTime;
        ECGameInst::Instance().Tick(DeltaTime, unscaledDelta);
        // Extra downloads report from their worker threads; their script callbacks run here.
        DownloadLink::DeliverReports(wLua::Open().L());
        CallGlobal("TickGame", static_cast<double>(unscaledDelta));
    } catch (const std::bad_alloc&) {
        // The traceback would need memory that is not there.
        Debug::LogOutOfMemory();
    } catch (const std::exception& e) {
        Debug::LogException(e);
        // The failure may be that there is no VM: then there is no script traceback to add.
        if (wLua::L != nullptr)
            Debug::LogBuilt(VornicEngine::LogType::Error,
                            [] { return LuaInterface::LuaStatic::GetTraceBack(wLua::L->L(), "Lua traceback:"); });
    }
}

void EntryPoint::LateUpdate() {
    if (!m_bInited) return;
    try {
        ECGameInst::Instance().LateTick(DeltaTime);
        CallGlobal("LateTickGame", static_cast<double>(DeltaTime));
        TickTimers(true);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

void EntryPoint::OnApplicationPause(bool pauseStatus) {
    BiLogUploader::UploadLog(BiLogUploader::CodePauseResume, pauseStatus ? "pause" : "resume", "");
    if (!m_bInited) return;
    try {
        CallGlobal("OnApplicationPause", pauseStatus);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

void EntryPoint::OnApplicationQuit() { BiLogUploader::UploadLog(BiLogUploader::CodeQuit); }

void EntryPoint::ReleaseAll() {
    OnApplicationQuit();
    VornicEngine::Object::Destroy(gameObject());
    AssetUtility::ResourceManager::UnloadAllResources();
    // Memory is released as owners go, so there is no collector to run; the script VM collects its
    // garbage instead, before and after the engine drops the assets nothing uses any more.
    // A VM closed already has nothing left to collect; the assets are dropped all the same.
    lua_State* L = wLua::L != nullptr ? wLua::L->L() : nullptr;
    if (L != nullptr) LuaDLL::lua_gc(L, LuaInterface::LuaGCOptions::LUA_GCCOLLECT, 0);
    VornicEngine::Resources::UnloadUnusedAssets();
    if (L != nullptr && wLua::L != nullptr) LuaDLL::lua_gc(L, LuaInterface::LuaGCOptions::LUA_GCCOLLECT, 0);
}

void EntryPoint::ExitGame() {
    if (KillsOwnProcess(VornicEngine::Application::platform())) {
        if (s_processKiller != nullptr) {
            s_processKiller();
            return;
        }
        Debug::LogWarning("--- GetCurrentProcess: NULL!");
    }
    VornicEngine::Application::Quit();
}

void EntryPoint::KillOwnProcess() { ::kill(::getpid(), SIGKILL); }
