/*
 * Polls the Escape key on each update and passes press and release on to a Lua global as true and
 * false, while the quit hint goes straight to a native function.
 */
#include "device/ShowQuitTips.h"

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "system/NativeLibrary.h"
#include "bridge/wLua.h"
#include "engine/input/Input.h"

using LuaInterface::LuaDLL;
using LuaInterface::wLua;

void ShowQuitTips::Update() {
    if (VornicEngine::Input::GetKeyUp(VornicEngine::KeyCode::Escape)) {
        DoReturnFunction(false);
    } else if (VornicEngine::Input::GetKeyDown(VornicEngine::KeyCode::Escape)) {
        DoReturnFunction(true);
    }
}

void ShowQuitTips::DoReturnFunction(bool bDown) {
    // With no Lua state the key event is dropped, not queued.
    if (wLua::L == nullptr) return;
    lua_State* L = wLua::L->L();
    if (L == nullptr) return;
    LuaDLL::lua_getglobal(L, "OnReturnFunction");
    LuaDLL::lua_pushboolean(L, bDown);
    wLua::L->Call(1);
}

void ShowQuitTips::ShowQuitHint() {
    static const NativeEntry<void (*)()> s_showQuitTips{"showQuitTips"};
    s_showQuitTips();
}
