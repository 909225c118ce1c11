/*
 * Fills the script tables of the events that create actors. Most kinds only run a key table
 * through PushKeys; the game player kind builds nested lists by hand and refuses arrays that are
 * too short. The RemapReferences overrides pass the start transforms through the instantiation
 * map, each after its base class has done the same for its own references.
 */
#include "content/drama/CGLuaEventCreate.h"

#include "engine/core/InstantiateMap.h"
#include "system/Exception.h"

using namespace CutsceneData;
using LuaInterface::LuaDLL;

SYSTEM_TYPE_CREATABLE(CGLuaEventCreateHostPlayer);
SYSTEM_TYPE_CREATABLE(CGLuaEventCreateNPCByTID);
SYSTEM_TYPE_CREATABLE(CGLuaEventCreatePlayer);
SYSTEM_TYPE_CREATABLE(CGLuaEventCreateTeamMember);
SYSTEM_TYPE_CREATABLE(CGLuaEventRideOn);
SYSTEM_TYPE_CREATABLE(CGLuaEventCreateGamePlayer);

namespace {

using Host = CGLuaEventCreateHostPlayer;
// The key "bySexSchool" reads the member `sexSchool`; the two names differ, so a search for one
// misses the other.
constexpr Key<Host> kHostKeys[] = {
    {"id", &String<&Host::id>},
    {"scale", &Number<&Host::scale>},
    {"hide", &Boolean<&Host::hide>},
    {"bySexSchool", &Boolean<&Host::sexSchool>},
    {"hideShadow", &Boolean<&Host::hideShadow>},
    {"wingShow", &Boolean<&Host::wingShow>},
    {"initPos", &ObjectIfSet<&Host::initPos>},
};

using Npc = CGLuaEventCreateNPCByTID;
constexpr Key<Npc> kNpcKeys[] = {
    {"id", &String<&Npc::id>},
    {"TID", &Number<&Npc::TID>},
    {"scale", &Number<&Npc::scale>},
    {"hide", &Boolean<&Npc::hide>},
    {"initPos", &ObjectIfSet<&Npc::initPos>},
};

using Player = CGLuaEventCreatePlayer;
// Used for CGLuaEventRideOn too: a row added here also reaches the table of a mounted player.
constexpr Key<Player> kPlayerKeys[] = {
    {"id", &String<&Player::id>},      {"resourceID", &Number<&Player::resourceID>}, {"scale", &Number<&Player::scale>},
    {"hide", &Boolean<&Player::hide>}, {"initPos", &ObjectIfSet<&Player::initPos>},
};

using Member = CGLuaEventCreateTeamMember;
// The script key is "posInTeam", without the member's prefix.
constexpr Key<Member> kMemberKeys[] = {
    {"id", &String<&Member::id>},      {"posInTeam", &Number<&Member::m_posInTeam>}, {"scale", &Number<&Member::scale>},
    {"hide", &Boolean<&Member::hide>}, {"initPos", &ObjectIfSet<&Member::initPos>},
};

using Ride = CGLuaEventRideOn;
constexpr Key<Ride> kRideKeys[] = {
    {"driverid", &String<&Ride::driverid>},
    {"shadow", &Boolean<&Ride::shadow>},
};

// A list of the first `count` entries, numbered from 1; an array shorter than that is a template
// fault, reported instead of read past its end.
template <typename T, typename Push>
void PushList(lua_State* L, const char* key, const std::vector<T>& values, size_t count, Push push) {
    // Checked before anything is pushed. With one id where two are needed this throws;
    // CGLuaEvent::OnStart then restores the stack, which drops the half-filled table, and
    // "DramaEvent_Start" is not called. Entries beyond `count` are ignored.
    if (values.size() < count) {
        throw System::InvalidOperationException(std::string("CGLuaEventCreateGamePlayer: \"") + key + "\" holds " +
                                                std::to_string(values.size()) + " entries, " + std::to_string(count) +
                                                " needed");
    }
    LuaDLL::lua_newtable(L);
    for (size_t i = 0; i < count; ++i) {
        push(values[i]);
        // The value is on top and the list just below it at -2; the call pops the value, so the
        // list is on top again for the next round. Entry 0 becomes list index 1, as Lua counts.
        LuaDLL::lua_rawseti(L, -2, static_cast<int32_t>(i + 1));
    }
    // The finished list is now on top, with the data table at -2; storing it pops the list and
    // leaves the stack as PushList found it.
    LuaDLL::lua_setfield(L, -2, key);
}

}  // namespace

void CGLuaEventCreateHostPlayer::PushDataToLua(lua_State* L) { PushKeys(L, *this, kHostKeys); }
void CGLuaEventCreateNPCByTID::PushDataToLua(lua_State* L) { PushKeys(L, *this, kNpcKeys); }
void CGLuaEventCreatePlayer::PushDataToLua(lua_State* L) { PushKeys(L, *this, kPlayerKeys); }
void CGLuaEventCreateTeamMember::PushDataToLua(lua_State* L) { PushKeys(L, *this, kMemberKeys); }

void CGLuaEventRideOn::PushDataToLua(lua_State* L) {
    // The template argument is spelled out because `*this` is a CGLuaEventRideOn while the rows
    // are typed for its base, so deduction would find two different types.
    PushKeys<CGLuaEventCreatePlayer>(L, *this, kPlayerKeys);
    PushKeys(L, *this, kRideKeys);
}

void CGLuaEventCreateGamePlayer::PushDataToLua(lua_State* L) {
    const bool pair = displayType == DISPLAY_TYPE::MASTER_APPRENTICE;
    // For another display type the count is 0: the five lists are still set, but empty, and the
    // arrays may have any length.
    const size_t count = pair ? 2 : 0;
    LuaDLL::lua_pushstring(L, pair ? "master_apprentice" : "");
    LuaDLL::lua_setfield(L, -2, "displayType");
    PushList(L, "ids", ids, count, [&](const std::string& v) { LuaDLL::lua_pushstring(L, v); });
    PushList(L, "initPoses", initPoses, count,
             [&](const Ref<VornicEngine::Transform>& v) { LuaInterface::LuaStatic::AddGameObject2Lua(L, v.Get()); });
    PushList(L, "scales", scales, count, [&](float v) { LuaDLL::lua_pushnumber(L, v); });
    PushList(L, "wingShows", wingShows, count, [&](bool v) { LuaDLL::lua_pushboolean(L, v); });
    PushList(L, "hides", hides, count, [&](bool v) { LuaDLL::lua_pushboolean(L, v); });
}

// A copied event would otherwise keep the `initPos` of the event it was copied from, even where
// that transform was copied along with it.
void CGLuaEventCreateHostPlayer::RemapReferences(const VornicEngine::InstantiateMap& map) {
    CGLuaEvent::RemapReferences(map);
    initPos = map.Map(initPos);
}
void CGLuaEventCreateNPCByTID::RemapReferences(const VornicEngine::InstantiateMap& map) {
    CGLuaEvent::RemapReferences(map);
    initPos = map.Map(initPos);
}
// CGLuaEventRideOn inherits this override; it adds no object references of its own.
void CGLuaEventCreatePlayer::RemapReferences(const VornicEngine::InstantiateMap& map) {
    CGLuaEvent::RemapReferences(map);
    initPos = map.Map(initPos);
}
void CGLuaEventCreateTeamMember::RemapReferences(const VornicEngine::InstantiateMap& map) {
    CGLuaEvent::RemapReferences(map);
    initPos = map.Map(initPos);
}
void CGLuaEventCreateGamePlayer::RemapReferences(const VornicEngine::InstantiateMap& map) {
    CGLuaEvent::RemapReferences(map);
    // Taken by reference so that the mapped transform replaces the entry in the list itself.
    for (auto& pose : initPoses) pose = map.Map(pose);
}
