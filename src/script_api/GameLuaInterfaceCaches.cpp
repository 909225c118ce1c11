// The resource cache, unloading and resource log functions: the instance cache (ResCacheMan), the
// unloading routine that waits for running loads, the asset manager's and file loader's logs.
#include <string>

#include "assets/FileLoader.h"
#include "assets/ResCacheMan.h"
#include "assets/ResourceManager.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "script_api/GameLuaArgs.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"

namespace {

using AssetUtility::ResourceManager;
using LuaInterface::LuaDLL;
constexpr int32_t kNoRef = LuaInterface::LUA_NOREF;

// Unloads once no load runs, then, a frame after the engine's unloading, calls the callback of the
// reference (when it is a function) on the VM that asked, if that VM (told by its serial, as a later VM
// may stand at the same address) is still the process's one.
VornicEngine::Routine UnloadUnusedAssetsThenCall(uint64_t serial, int32_t ref) {
    co_await ResourceManager::UnloadUnusedAssetsRoutine();
    LuaInterface::LuaState* vm = LuaInterface::wLua::Of(serial);
    if (ref == kNoRef || vm == nullptr) co_return;
    lua_State* L = vm->L();
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
    LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, ref);
    if (LuaDLL::lua_isfunction(L, -1)) {
        vm->Call(0);
    } else {
        LuaDLL::lua_pop(L, 1);
    }
}

}  // namespace

int GameLuaInterface::FindResCache(lua_State* L) {
    ResCacheMan::entry ent;
    if (!ResCacheMan::Instance().FindResCache(GameLuaArgs::String(L, 1), ent)) {
        LuaDLL::lua_pushnil(L);
        LuaDLL::lua_pushnil(L);
        return 2;
    }
    LuaInterface::LuaStatic::AddGameObject2Lua(L, ent.res.Get());
    LuaInterface::LuaStatic::AddGameObject2Lua(L, VornicEngine::IsAlive(ent.asset) ? ent.asset.Get() : nullptr);
    return 2;
}

// Nothing for an argument 2 that is no object handle; a handle (2, or a non-nil 3) that names no
// live object raises the traceback-only error.
int GameLuaInterface::AddResCache(lua_State* L) {
    if (!LuaDLL::lua_isuserdata(L, 2)) return 0;
    auto& instance = GameLuaArgs::Check<VornicEngine::Object>(L, 2);
    Ref<VornicEngine::Object> asset;
    if (!LuaDLL::lua_isnoneornil(L, 3))
        asset = Ref<VornicEngine::Object>(&GameLuaArgs::Check<VornicEngine::Object>(L, 3));
    ResCacheMan::Instance().AddResCache(GameLuaArgs::String(L, 1), Ref<VornicEngine::Object>(&instance), asset);
    return 0;
}

int GameLuaInterface::UpdateResCache(lua_State* L) {
    LuaDLL::lua_pushnumber(L, ResCacheMan::Instance().UpdateResCache(GameLuaArgs::Int(L, 1)));
    return 1;
}

int GameLuaInterface::RemoveAllResCache(lua_State* /*L*/) {
    ResCacheMan::Instance().RemoveAll();
    return 0;
}

int GameLuaInterface::GetResCacheCount(lua_State* L) {
    LuaDLL::lua_pushnumber(L, ResCacheMan::Instance().CacheCount());
    return 1;
}

int GameLuaInterface::SetMaxResCacheCount(lua_State* L) {
    ResCacheMan::Instance().max_cache_count = GameLuaArgs::Int(L, 1);
    return 0;
}

int GameLuaInterface::SetMaxResCacheTime(lua_State* L) {
    ResCacheMan::Instance().max_cache_time = GameLuaArgs::Float(L, 1);
    return 0;
}

// The callback is the last argument given (nil or none: unload and call nothing).
int GameLuaInterface::UnloadUnusedAssets(lua_State* L) {
    VornicEngine::MonoBehaviour& host = GameUtilHost::Current().RoutineHost();
    int32_t ref = kNoRef;
    const int32_t top = LuaDLL::lua_gettop(L);
    if (top >= 1 && !LuaDLL::lua_isnil(L, top)) {
        LuaDLL::lua_pushvalue(L, top);
        ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    }
    host.StartCoroutine(UnloadUnusedAssetsThenCall(LuaInterface::wLua::Serial(), ref));
    return 0;
}

int GameLuaInterface::ReleaseAll(lua_State* /*L*/) {
    GameUtilHost::Current().SetReleaseAllFlag();
    return 0;
}

int GameLuaInterface::DisableBundleAfterAssetReleased(lua_State* L) {
    ResourceManager::Instance().SetDisableBundleAfterAssetReleased(GameLuaArgs::Bool(L, 1));
    return 0;
}

// The cached resources whose loaded asset is a texture of any kind.
int GameLuaInterface::getTextureAssetCacheCount(lua_State* L) {
    static const std::function<bool(const ResourceManager::Asset&)> s_isTexture =
        [](const ResourceManager::Asset& asset) { return System::As<VornicEngine::Texture>(asset.Get()) != nullptr; };
    LuaDLL::lua_pushnumber(L, ResourceManager::GetResourceCacheCount(s_isTexture));
    return 1;
}

int GameLuaInterface::IsMiniPackRes(lua_State* L) {
    LuaDLL::lua_pushboolean(L, ResourceManager::IsMiniPackRes(GameLuaArgs::String(L, 1)));
    return 1;
}

int GameLuaInterface::EnableResLog(lua_State* L) {
    ResourceManager::EnableLog(GameLuaArgs::Bool(L, 1), GameLuaArgs::Bool(L, 2));
    return 0;
}

int GameLuaInterface::GetResLog(lua_State* L) {
    LuaDLL::lua_pushstring(L, ResourceManager::GetLog());
    return 1;
}

int GameLuaInterface::DumpLoadedRes(lua_State* /*L*/) {
    ResourceManager::DumpLoadedRes();
    return 0;
}

int GameLuaInterface::ClearLoadedRes(lua_State* /*L*/) {
    ResourceManager::ClearLoadedRes();
    return 0;
}

int GameLuaInterface::DumpResDepends(lua_State* L) {
    ResourceManager::DumpResDepends(GameLuaArgs::String(L, 1));
    return 0;
}

int GameLuaInterface::EnableIOLog(lua_State* L) {
    AssetUtility::FileLoader::EnableLog(GameLuaArgs::Bool(L, 1));
    return 0;
}

int GameLuaInterface::GetIOLog(lua_State* L) {
    LuaDLL::lua_pushstring(L, AssetUtility::FileLoader::GetLog());
    return 1;
}
