/*
 * Passes each trigger update on to the scripts, after the base update has run, and lists in
 * kTrapKeys the settings the trap kind puts into its table.
 */
#include "content/drama/CGLuaEventTrigger.h"

using namespace CutsceneData;

SYSTEM_TYPE_CREATABLE(CGLuaEventTrapTrigger);

namespace {

using Trap = CGLuaEventTrapTrigger;
constexpr Key<Trap> kTrapKeys[] = {
    {"id", &String<&Trap::id>},
    {"radius", &Number<&Trap::radius>},
    {"isHostPlayer", &Boolean<&Trap::isHostPlayer>},
};

}  // namespace

void CGLuaEventTrigger::OnUpdate() {
    CGLuaEvent::OnUpdate();
    CallWithDataTable("DramaEvent_Update");
}

void CGLuaEventTrapTrigger::PushDataToLua(lua_State* L) { PushKeys(L, *this, kTrapKeys); }
