// The world, scene and device functions: the entity component attach, grounding, regions, the
// scene's light probes and reflection source, the screen-sleep requests and two test hooks.
#include "bridge/LuaStatic.h"
#include "engine/render/Cubemap.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Transform.h"
#include "script_api/GameLuaArgs.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "system/Format.h"
#include "world/entity/ECObjectComponent.h"

namespace {

using LuaInterface::LuaDLL;
using VornicEngine::Debug;

}  // namespace

// Adds an entity component to the scene object (a second call adds a second one) and links it to
// the script entity, argument 1.
int GameLuaInterface::AddECObjectComponent(lua_State* L) {
    VornicEngine::GameObject& go = GameLuaArgs::CheckGameObject(L, 2);
    const bool isHost = GameLuaArgs::Bool(L, 3);
    LuaDLL::lua_pushvalue(L, 1);
    const int32_t ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    go.AddComponent<ECObjectComponent>()->InitObjRef(ref, isHost);
    return 0;
}

// Puts the object on the support plane below the point (a ray from 50 above it), or at height 0
// over none.
int GameLuaInterface::NotifyObjectPos(lua_State* L) {
    const GameLuaArgs args(L, "NotifyObjectPos: param");
    args.Check(1, GameLuaArgs::Kind::Userdata, "gameobject");
    args.Check(2, GameLuaArgs::Kind::Table, "vector3");
    VornicEngine::GameObject& go = GameLuaArgs::CheckGameObject(L, 1);
    const VornicEngine::Vector3 pos = GameLuaArgs::Vector3(L, 2);
    Debug::LogFormat("NotifyObjectPos y: {0}", pos.y);
    const float height = GameUtilHost::Current().GetSupportPlaneHeight({pos.x, pos.y + 50.0f, pos.z}, 0.0f);
    Debug::LogFormat("NotifyObjectPos ground: {0}", height);
    go.transform()->Setposition({pos.x, height, pos.z});
    return 0;
}

int GameLuaInterface::AddRegion(lua_State* L) {
    GameLuaArgs::CheckEntity(L, 1).AddRegion(GameLuaArgs::Int(L, 2), GameLuaArgs::Float(L, 3), GameLuaArgs::Float(L, 4),
                                             GameLuaArgs::Float(L, 5), GameLuaArgs::Float(L, 6));
    return 0;
}

int GameLuaInterface::ClearRegions(lua_State* L) {
    GameLuaArgs::CheckEntity(L, 1).ClearRegions();
    return 0;
}

// nil: an empty set. A table: each value in iteration order becomes the scene's light probes (the
// last valid one stays); a value that is no light-probe set is logged and skipped, a handle that
// names no object stops the walk with the traceback-only error.
int GameLuaInterface::SetLightprobes(lua_State* L) {
    if (LuaDLL::lua_isnoneornil(L, 1)) {
        VornicEngine::LightmapSettings::SetlightProbes(MakeRef<VornicEngine::LightProbes>());
        return 0;
    }
    if (!LuaDLL::lua_istable(L, 1)) RaisePlain(L, "SetLightprobes: param 1 must be table");
    int32_t count = 0;
    LuaDLL::lua_pushnil(L);
    while (LuaDLL::lua_next(L, 1)) {
        ++count;
        System::Object* found = GameLuaArgs::FindObject(L, -1);
        if (found == nullptr) GameLuaArgs::RaiseMissing(L);
        if (auto* probes = System::As<VornicEngine::LightProbes>(found)) {
            VornicEngine::LightmapSettings::SetlightProbes(Ref<VornicEngine::LightProbes>(probes));
        } else {
            Debug::LogError(System::Format::String("SetLightprobes #{0} must be a LightProbes", count));
        }
        LuaDLL::lua_pop(L, 1);
    }
    return 0;
}

// The probe's baked cube map becomes the scene's custom reflection (none when it bakes no cube map).
int GameLuaInterface::SetReflectionProbe(lua_State* L) {
    if (LuaDLL::lua_isnoneornil(L, 1)) return 0;
    VornicEngine::GameObject& go = GameLuaArgs::CheckGameObject(L, 1);
    auto* probe = go.GetComponent<VornicEngine::ReflectionProbe>();
    if (probe == nullptr) GameLuaArgs::RaiseMissing(L);
    VornicEngine::RenderSettings::SetdefaultReflectionMode(VornicEngine::DefaultReflectionMode::Custom);
    VornicEngine::RenderSettings::SetcustomReflection(
        Ref<VornicEngine::Cubemap>(System::As<VornicEngine::Cubemap>(probe->bakedTexture())));
    return 0;
}

int GameLuaInterface::AddSleepTimeoutController(lua_State* L) {
    LuaDLL::lua_pushnumber(L, GameUtilHost::Current().AddSleepTimeoutController());
    return 1;
}

int GameLuaInterface::SetSleepTimeoutController(lua_State* L) {
    GameUtilHost::Current().SetSleepTimeoutController(GameLuaArgs::Int(L, 1), GameLuaArgs::Int(L, 2),
                                                      GameLuaArgs::Int(L, 3));
    return 0;
}

int GameLuaInterface::RemoveSleepTimeoutController(lua_State* L) {
    GameUtilHost::Current().RemoveSleepTimeoutController(GameLuaArgs::Int(L, 1));
    return 0;
}

int GameLuaInterface::SimuCrash(lua_State* /*L*/) {
    GameUtilHost::Current().SimuCrash();
    return 0;
}

// A place for a debugger's breakpoint: reads its arguments and does nothing else.
int GameLuaInterface::PauseTrigger(lua_State* L) {
    if (LuaDLL::lua_isnumber(L, 1)) static_cast<void>(GameLuaArgs::Int(L, 1));
    if (LuaDLL::lua_isstring(L, 2)) static_cast<void>(GameLuaArgs::String(L, 2));
    return 0;
}
