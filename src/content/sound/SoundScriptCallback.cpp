#include "content/sound/SoundScriptCallback.h"

#include <utility>

#include "bridge/LuaDLL.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "system/Exception.h"

using LuaInterface::LuaDLL;
using LuaInterface::LuaLog;
using LuaInterface::LuaRegistryRef;
using LuaInterface::wLua;

namespace {

// The thread running in the VM now; null when there is no VM.
lua_State* RunningState() { return wLua::L != nullptr ? wLua::L->L() : nullptr; }

}  // namespace

void SoundScriptCallback::Release(Ref<LuaRegistryRef>& slot) {
    Ref<LuaRegistryRef> taken = std::exchange(slot, nullptr);
    if (!taken) return;
    if (lua_State* L = RunningState()) taken->Unref(L);
}

void SoundScriptCallback::CallOnce(Ref<LuaRegistryRef>& slot, std::optional<bool> argument) {
    Ref<LuaRegistryRef> taken = std::exchange(slot, nullptr);
    if (!taken) return;
    lua_State* L = RunningState();
    if (L == nullptr) return;
    if (!taken->hasNonNilRef()) {
        taken->Unref(L);
        return;
    }
    try {
        taken->PushValue(L);
    } catch (const System::Exception& e) {
        // A reference of another VM: say so and let it go, without stopping the sound's own steps.
        LuaLog::Error(e.Message());
        taken->Unref(L);
        return;
    }
    taken->Unref(L);
    if (argument) LuaDLL::lua_pushboolean(L, *argument);
    wLua::L->Call(argument ? 1 : 0);
}
