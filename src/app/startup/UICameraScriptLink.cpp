/*
 * Hooks a script call into the camera's click pointer; the handler returns quietly until the
 * bootstrap is initialised and a script state exists.
 */
#include "app/startup/UICameraScriptLink.h"

#include "app/startup/EntryPoint.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "ui/toolkit/input/UICamera.h"

using LuaInterface::LuaDLL;

void UICameraScriptLink::Install() { UICamera::onClickScript = &UICameraScriptLink::OnClickUICamera; }

void UICameraScriptLink::Uninstall() { UICamera::onClickScript = nullptr; }

void UICameraScriptLink::OnClickUICamera(const VornicEngine::Vector2& pos) {
    EntryPoint* entry = EntryPoint::Instance();
    if (entry == nullptr || !entry->IsInited()) return;
    LuaInterface::LuaState* state = LuaInterface::wLua::L;
    if (state == nullptr || state->L() == nullptr) return;
    lua_State* L = state->L();
    // The function goes on the stack first, then its one argument, which the 1 in Call counts.
    LuaDLL::lua_getglobal(L, "OnClickUICamera");
    LuaInterface::LuaStatic::WriteVector2ToLua(L, pos);
    state->Call(1);
}
