/*
 * Reports the start and the end of a drama to the scripts, using `started` and `isFinished` to
 * make each call once per run. OnUpdate and Stop both end in FinishDrama, which clears `started`
 * so that a later enable announces the drama again.
 */
#include "content/drama/CGLuaDrama.h"

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"

using LuaInterface::LuaDLL;
using LuaInterface::LuaStatic;
using LuaInterface::wLua;

SYSTEM_TYPE_CREATABLE(CGLuaDrama);

void CGLuaDrama::OnEnable() {
    WDrama::OnEnable();
    if (started) return;
    // Set before the VM check: a drama enabled without a VM counts as started all the same.
    started = true;
    if (wLua::L == nullptr) return;
    lua_State* L = wLua::L->L();
    LuaDLL::lua_getglobal(L, "Drama_Init");
    LuaStatic::AddGameObject2Lua(L, this);
    LuaDLL::lua_pushstring(L, identity());
    wLua::L->Call(2);
}

void CGLuaDrama::OnUpdate() {
    WDrama::OnUpdate();
    if (!isFinished && IsFinish()) FinishDrama();
}

void CGLuaDrama::Stop() {
    if (!isFinished) FinishDrama();
}

void CGLuaDrama::FinishDrama() {
    started = false;
    // Set before the script call, so a Stop from inside "Drama_Finish" does not finish the drama a
    // second time.
    isFinished = true;
    if (wLua::L == nullptr) return;
    lua_State* L = wLua::L->L();
    LuaDLL::lua_getglobal(L, "Drama_Finish");
    LuaDLL::lua_pushstring(L, identity());
    LuaStatic::AddGameObject2Lua(L, this);
    wLua::L->Call(2);
}
