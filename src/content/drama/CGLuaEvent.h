#pragma once
// CGLuaEvent: the base of the cutscene events, whose work is mostly done by the scripts. When the
// event starts running it fills a new script table with its settings (PushDataToLua) and calls
// "DramaEvent_Start"(table, type name, drama identity, event); the table is then held in the
// registry (`mLuaDataTable`, -2 while none is held) until the event is released, when
// "DramaEvent_Release" gets the same four arguments and the table is let go. Without a drama, or
// without a VM, no script is called. A failing or missing script function is logged by the bridge.
#include <string>

#include "bridge/LuaDLL.h"
#include "content/drama/WEvent.h"
#include "engine/core/NotCopied.h"

class CGLuaEvent : public RQK::WEvent {
    SYSTEM_TYPE(CGLuaEvent, RQK::WEvent, "CGLuaEvent")
public:
    static constexpr int32_t kNoReference = -2;

    VornicEngine::NotCopied<int32_t> mLuaDataTable{kNoReference};

    // Pushes the event object (its cached userdata).
    virtual void AddEventToLua(lua_State* L);
    // Sets the kind's keys into the table on top of the stack.
    virtual void PushDataToLua(lua_State* L) = 0;

    void OnStart() override;
    void OnUpdate() override { WEvent::OnUpdate(); }
    void ReleaseResource() override;

protected:
    // The VM's running state, or null without a VM.
    static lua_State* ScriptState();
    // Calls the named global with the held table, the type name, the identity and the event; the
    // table stays held. Nothing without a held table or a VM.
    void CallWithDataTable(const char* function);
    // Pushes the four arguments of the event functions after the function: table (from the registry
    // reference), type name, identity, event.
    void PushEventArguments(lua_State* L, int32_t tableRef);
};
