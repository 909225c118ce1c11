// The resource loading functions: loads by path through the resource manager, with a completion
// callback or at once, the loader switches, an artificial hold-back of load results (SetResDelay)
// and the resource versions of the login.
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "assets/FileLoader.h"
#include "assets/ResourceLoader.h"
#include "assets/ResourceManager.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "net/game/ECGameSession.h"
#include "script_api/GameLuaArgs.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"

namespace {

using AssetUtility::ResourceManager;
using LuaInterface::LuaDLL;
using VornicEngine::Debug;

// One AsyncLoad: the serial of the VM that asked (0 once delivered), the path and the registry
// reference of the script callback. The reference is released when the result is delivered to a live
// VM; a result that arrives once that VM is gone (even with another one at its address) is dropped
// with it.
struct PendingLoad {
    uint64_t serial;
    std::string path;
    int32_t ref;

    void Complete(const ResourceManager::Asset& asset) {
        LuaInterface::LuaState* vm = LuaInterface::wLua::Of(serial);
        if (vm == nullptr) return;
        lua_State* L = vm->L();
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
        LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, ref);
        serial = 0;  // delivered: a second delivery does nothing
        if (LuaDLL::lua_isnil(L, -1)) {
            LuaDLL::lua_pop(L, 1);
            return;
        }
        LuaDLL::lua_pushvalue(L, -1);  // the lower copy stays for the reports
        // The kept copy's description: pushed again and read (which pops it).
        const auto describe = [&] {
            LuaDLL::lua_pushvalue(L, -1);
            return LuaInterface::wLua::L->GetFunctionInfo().value_or("");
        };
        if (VornicEngine::IsAlive(asset)) {
            LuaInterface::LuaStatic::AddGameObject2Lua(L, asset.Get());
        } else {
            Debug::LogWarning("LuaAsyncLoadResource failed to load: " + path + ", cb: " + describe());
            LuaDLL::lua_pushnil(L);
        }
        if (LuaInterface::wLua::L->PCallWithFunctionInfo(1, 0)) {
            LuaDLL::lua_pop(L, 1);
            return;
        }
        const std::string error = LuaDLL::lua_tostring(L, -1).value_or("");
        LuaDLL::lua_pop(L, 1);
        Debug::LogError("@LoadCallBack:" + describe() + "@@@" + error);
        LuaDLL::lua_pop(L, 1);
    }
};

GameLuaInterface::RandomSource& ResDelayRandom() {
    static GameLuaInterface::RandomSource s_source = [] {
        static std::mt19937_64 s_engine{std::random_device{}()};
        return std::uniform_real_distribution<double>(0.0, 1.0)(s_engine);
    };
    return s_source;
}

// Waits `seconds` of scaled game time, then delivers.
VornicEngine::Routine DeliverLater(float seconds, std::shared_ptr<PendingLoad> load, ResourceManager::Asset asset) {
    co_yield VornicEngine::WaitForSeconds{seconds};
    load->Complete(asset);
}

// A flag argument that is a boolean gives its value; anything else the default.
bool FlagOr(lua_State* L, int32_t position, bool fallback) {
    return LuaDLL::lua_isboolean(L, position) ? LuaDLL::lua_toboolean(L, position) : fallback;
}

}  // namespace

void GameLuaInterface::SetResDelayRandom(RandomSource source) {
    if (source) ResDelayRandom() = std::move(source);
}

int GameLuaInterface::SetDefaultSyncIO(lua_State* L) {
    m_bDefaultSyncIO = GameLuaArgs::Bool(L, 1);
    return 0;
}

int GameLuaInterface::SetDefaultCreateImmidiate(lua_State* L) {
    m_bDefaultCreateImmediate = GameLuaArgs::Bool(L, 1);
    return 0;
}

int GameLuaInterface::SetLoadTimeLimit(lua_State* L) {
    AssetUtility::ResourceLoader::SetLoadTimeLimit(GameLuaArgs::Float(L, 1));
    return 0;
}

int GameLuaInterface::SetCreateImmidiateThreshold(lua_State* L) {
    AssetUtility::ResourceLoader::SetCreateImmidiateThreshold(GameLuaArgs::Int(L, 1));
    return 0;
}

int GameLuaInterface::EnableCreateImmidiateThreshold(lua_State* L) {
    AssetUtility::ResourceLoader::EnableCreateImmidiateThreshold = GameLuaArgs::Bool(L, 1);
    return 0;
}

int GameLuaInterface::SetResDelay(lua_State* L) {
    m_resDelay = GameLuaArgs::Float(L, 1);
    m_resDelayOnCache = GameLuaArgs::Bool(L, 2);
    return 0;
}

int GameLuaInterface::GetResDelay(lua_State* L) {
    LuaDLL::lua_pushnumber(L, m_resDelay);
    LuaDLL::lua_pushboolean(L, m_resDelayOnCache);
    return 2;
}

// AsyncLoad(path, callback[, cleanup[, syncIO[, createImmediate]]]): a cached resource is delivered
// inside the call; with a hold-back set, results wait between half and all of it (a cached one only
// when the hold-back also applies to the cache).
int GameLuaInterface::LuaAsyncLoadResource(lua_State* L) {
    if (!LuaDLL::lua_isstring(L, 1)) RaisePlain(L, "LuaAsyncLoadResource: first param must be string");
    if (!LuaDLL::lua_isfunction(L, 2)) RaisePlain(L, "LuaAsyncLoadResource: second param must be function");
    const std::string path = GameLuaArgs::String(L, 1);
    const bool cleanup = FlagOr(L, 3, true);
    const bool syncIO = FlagOr(L, 4, m_bDefaultSyncIO);
    const bool createImmediate = FlagOr(L, 5, m_bDefaultCreateImmediate);
    // A delay needs the bootstrap to wait on: asked before the reference is taken.
    VornicEngine::MonoBehaviour* delayHost = m_resDelay != 0.0f ? &GameUtilHost::Current().RoutineHost() : nullptr;

    LuaDLL::lua_pushvalue(L, 2);
    auto load = std::make_shared<PendingLoad>(
        PendingLoad{LuaInterface::wLua::Serial(), path, LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX)});
    const auto request = [&](ResourceManager::Callback completion) {
        if (cleanup) {
            ResourceManager::AsyncLoadResourceAndCleanUp(path, syncIO, createImmediate, std::move(completion));
        } else {
            ResourceManager::AsyncLoadResource(path, syncIO, createImmediate, std::move(completion));
        }
    };
    if (delayHost == nullptr) {
        request([load](const ResourceManager::Asset& asset) { load->Complete(asset); });
        return 0;
    }
    auto answeredAtOnce = std::make_shared<bool>(true);
    const float delay = m_resDelay;
    const bool onCache = m_resDelayOnCache;
    Ref<VornicEngine::MonoBehaviour> host(delayHost);
    request([load, answeredAtOnce, delay, onCache, host](const ResourceManager::Asset& asset) {
        if (!onCache && *answeredAtOnce) {
            load->Complete(asset);
            return;
        }
        float d = static_cast<float>(static_cast<double>(delay) * (0.5 + 0.5 * ResDelayRandom()()));
        if (!(d > 0.0f)) d = 0.0f;  // NaN and negative hold-backs deliver at the next frame
        if (!VornicEngine::IsAlive(host)) {
            load->Complete(asset);
            return;
        }
        host->StartCoroutine(DeliverLater(d, load, asset));
    });
    *answeredAtOnce = false;
    return 0;
}

int GameLuaInterface::LuaSyncLoadResource(lua_State* L) {
    if (!LuaDLL::lua_isstring(L, 1)) RaisePlain(L, "LuaSyncLoadResource: first param must be string");
    const std::string path = GameLuaArgs::String(L, 1);
    const bool cleanup = !(LuaDLL::lua_isboolean(L, 2) && !LuaDLL::lua_toboolean(L, 2));
    const ResourceManager::Asset asset =
        cleanup ? ResourceManager::LoadResourceAndCleanUp(path) : ResourceManager::LoadResource(path);
    if (VornicEngine::IsAlive(asset)) {
        LuaInterface::LuaStatic::AddGameObject2Lua(L, asset.Get());
    } else {
        Debug::LogWarning("LuaSyncLoadResource failed to load: " + path);
        LuaDLL::lua_pushnil(L);
    }
    return 1;
}

int GameLuaInterface::LuaUnloadCachedBundleRecursively(lua_State* L) {
    if (!LuaDLL::lua_isstring(L, 1)) RaisePlain(L, "LuaUnloadCachedBundleRecursively: first param must be string");
    ResourceManager::Instance().UnloadCachedBundleRecursively(GameLuaArgs::String(L, 1));
    return 0;
}

int GameLuaInterface::PrintResourceCache(lua_State* /*L*/) {
    ResourceManager::PrintAllResources();
    return 0;
}

int GameLuaInterface::ClearResourceCache(lua_State* /*L*/) {
    ResourceManager::UnloadAllResources();
    return 0;
}

int GameLuaInterface::SetFileLoaderLowPriority(lua_State* L) {
    AssetUtility::FileLoader::SetThreadPriority(GameLuaArgs::Bool(L, 1));
    return 0;
}

// A new table: the versions of the login by their keys as decimal text.
int GameLuaInterface::GetResouceVersions(lua_State* L) {
    LuaDLL::lua_newtable(L);
    for (const auto& [key, version] : ECGameSession::resource_versions()) {
        LuaDLL::lua_pushnumber(L, version);
        LuaDLL::lua_setfield(L, -2, std::to_string(key).c_str());
    }
    return 1;
}
