// The trigger relay: the script callback hears (the other collider, 1) on enter and (…, 0) on exit.

#include <gtest/gtest.h>

#include "EntityFixture.h"
#include "bridge/LuaRegistryRef.h"
#include "engine/physics/BoxCollider.h"
#include "world/entity/ECMonoEventBehavor.h"

namespace {

// Drives a trigger zone through the engine's own steps, moving a second collider in and out, while
// a Lua function appends each relayed call to a table that is compared as one string at the end.
TEST_F(EntityFixture, TriggerRelayCallsTheScriptOnEnterAndExit) {
    Run("seen = {} function relay(other, state) seen[#seen + 1] = tostring(other ~= nil) .. state end");
    auto zone = System::MakeRef<VornicEngine::GameObject>("zone");
    zone->AddComponent<VornicEngine::BoxCollider>()->SetisTrigger(true);
    auto* relay = zone->AddComponent<ECMonoEventBehavor>();
    relay->CallLuaFunc(nullptr, 1, "none yet");  // no callback: nothing
    // The function is left on top of the Lua stack for CreateRef, so nothing may be pushed between
    // these two calls.
    LuaInterface::LuaDLL::lua_getglobal(L, "relay");
    relay->SetCallBack(LuaInterface::LuaRegistryRef::CreateRef(L));
    auto mover = System::MakeRef<VornicEngine::GameObject>("mover");
    mover->transform()->Setposition({5, 0, 0});
    mover->AddComponent<VornicEngine::BoxCollider>();
    Step();
    mover->transform()->Setposition({0.5f, 0, 0});
    // Two steps inside must add just one entry; a repeated enter call would break the exact text
    // asserted below.
    Step(2);
    mover->transform()->Setposition({5, 0, 0});
    Step();
    Run("assert(table.concat(seen, ',') == 'true1,true0', table.concat(seen, ','))");
    VornicEngine::Object::DestroyImmediate(zone.Get());
}

}  // namespace
