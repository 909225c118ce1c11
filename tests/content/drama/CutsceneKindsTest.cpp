// The 34 cutscene kinds: each is made by its type name alone, names itself by its class, and puts
// its keys into the scripts' table in its fixed order, with the "only when set" keys left out. The
// order is read with a real VM: the table handed to PushDataToLua records each new key it gets.
#include "DramaFixture.h"

#include "content/drama/CGLuaEventCreate.h"
#include "content/drama/CGLuaEventTimed.h"
#include "system/Type.h"

namespace drama_test {
namespace {

// KeysOf sees the order through the recorder's __newindex, which Lua calls for keys the table does
// not yet hold. rawset then stores the value without calling it again, so the table can be read
// afterwards, while a second write to the same key is not recorded. A key set to nil would still
// show, as "key=nil", so a key missing from the list was not set at all.
class CutsceneKinds : public DramaFixture {
protected:
    // The keys `kind` sets, in order, each as "key=value" for plain values and "key:type" for
    // tables, vectors and objects.
    std::vector<std::string> KeysOf(CGLuaEvent& kind) {
        // clang-format off
        Run("keys = {}\n"
            "recorder = setmetatable({}, { __newindex = function(t, k, v)\n"
            "  local shown = (type(v) == 'table' or type(v) == 'userdata') and (':' .. type(v)) or ('=' .. tostring(v))\n"
            "  keys[#keys + 1] = k .. shown\n"
            "  rawset(t, k, v)\n"
            "end })");
        // clang-format on
        LuaDLL::lua_getglobal(L, "recorder");
        // The height is taken with the recorder on top, where PushDataToLua expects its table. The
        // push must leave the table there and nothing above it, since a stray value would shift
        // what the caller reads next.
        const int32_t top = LuaDLL::lua_gettop(L);
        kind.PushDataToLua(L);
        EXPECT_EQ(LuaDLL::lua_gettop(L), top) << "the push left the stack changed";
        // Takes the recorder off by absolute height, so the lines below start from a known stack
        // even when the check above has failed.
        LuaDLL::lua_settop(L, top - 1);
        std::vector<std::string> out;
        LuaDLL::lua_getglobal(L, "keys");
        // The key list stays on top of the stack during the loop: each pass pushes one entry and
        // pops it again, which is what lets index -1 mean the list every time. Lua lists count
        // from 1.
        for (int32_t i = 1; i <= static_cast<int32_t>(LuaDLL::lua_objlen(L, -1)); ++i) {
            LuaDLL::lua_rawgeti(L, -1, i);
            out.push_back(LuaDLL::lua_tostring(L, -1).value_or("?"));
            LuaDLL::lua_pop(L, 1);
        }
        LuaDLL::lua_pop(L, 1);
        return out;
    }
};

// The keys are written as KeysOf shows them. "id=" is a key set to an empty string, which is not
// the same as a key left out. Numbers appear as Lua prints them, with 14 significant digits, so a
// float of 0.1 widened to a double reads 0.10000000149012.
struct KindCase {
    const char* name;
    std::vector<std::string> keys;
};

// Every kind with its default settings.
const std::vector<KindCase> kKinds = {
    {"CGLuaAttachWeapon", {"resourceID=", "hostid=", "hand=0"}},
    {"CGLuaEventAttachObj",
     {"hostid=", "attachmentid=", "hp=", "bonename=", "attach=true", "offset:table", "rotation:table"}},
    {"CGLuaEventCameraAttach", {"id="}},
    {"CGLuaEventCameraBloom",
     {"transitionTime=0", "duration=0", "speed=0.10000000149012", "sunIntensityStart=0", "sunIntensityEnd=0",
      "bloomIntensityStart=0", "bloomIntensityEnd=0", "bloomThresholdLinearStart=0", "bloomThresholdLinearEnd=0",
      "bloomSoftKneeStart=0", "bloomSoftKneeEnd=0", "edgeFadeWidthStart=0", "edgeFadeWidthEnd=0"}},
    {"CGLuaEventCameraDOF",
     {"transitionTime=0", "duration=0", "speed=0.10000000149012", "focalPointStart=0", "focalPointEnd=0",
      "smoothnessStart=0", "smoothnessEnd=0", "foregroundBlurExtrudeStart=0", "foregroundBlurExtrudeEnd=0"}},
    {"CGLuaEventCameraFilter", {"typeId=0"}},
    {"CGLuaEventChangeCamera", {"useCGCamera=true"}},
    {"CGLuaEventContinue", {"action=0", "continueTime=0"}},
    {"CGLuaEventControlInGameObj", {"action=0", "object=0", "npcId=0"}},
    {"CGLuaEventCreateHostPlayer",
     {"id=hostplayer", "scale=1", "hide=false", "bySexSchool=false", "hideShadow=false", "wingShow=false"}},
    {"CGLuaEventCreateNPCByTID", {"id=", "TID=0", "scale=1", "hide=false"}},
    {"CGLuaEventCreatePlayer", {"id=", "resourceID=0", "scale=1", "hide=false"}},
    {"CGLuaEventCreateTeamMember", {"id=", "posInTeam=0", "scale=1", "hide=false"}},
    {"CGLuaEventCustomer", {"type=0", "data="}},
    {"CGLuaEventHeadDisplay", {"isHide=false", "textID=0", "duration=0", "targetID=", "displayType=speak"}},
    {"CGLuaEventHideNPC", {"hide=true"}},
    {"CGLuaEventHideObj", {"hide=true", "id="}},
    {"CGLuaEventHideScene", {"hideScene=true", "hideUI=true"}},
    {"CGLuaEventHostPlayerChangeWeapon", {"inHand=false", "hostid="}},
    {"CGLuaEventMove", {"id=", "driverType=0", "targetid=", "offsetYForLuoli=false"}},
    {"CGLuaEventPlayAni",
     {"id=", "extraAni=false", "adjustByHostProfAndSex=false", "resourceID=0", "animation=", "loop=1", "speed=1",
      "starttime=0", "endtime=1"}},
    {"CGLuaEventPlayFx", {"id=", "resourceID=0", "time=-1"}},
    {"CGLuaEventPlayOther", {"event=", "type=0", "fxPath=0", "stringID=0"}},
    {"CGLuaEventRideDown", {"id="}},
    {"CGLuaEventRideOn", {"id=", "resourceID=0", "scale=1", "hide=false", "driverid=", "shadow=true"}},
    {"CGLuaEventScale", {"id=", "time=1", "scale=1"}},
    {"CGLuaEventScreenTint", {"color:userdata"}},
    {"CGLuaEventShake", {"id=", "intensity=0", "frequency=0", "time=0"}},
    {"CGLuaEventShowText", {"time=3", "resourceID=0"}},
    {"CGLuaEventSound", {"sound=", "soundType=0", "soundId=0"}},
    {"CGLuaEventTrapTrigger", {"id=", "radius=2", "isHostPlayer=false"}},
    {"CGLuaEventUITween", {"id="}},
    {"CGLuaEventWaitLoading", {"suspend=false"}},
};

TEST_F(CutsceneKinds, EveryKindPushesItsKeysInItsOrder) {
    // The master-and-apprentice pair needs its two entries per list; it has a case of its own below.
    EXPECT_EQ(kKinds.size(), 33u);
    // The whole key list is compared, so a changed default, an extra key or two keys in swapped
    // places all fail. The trace names the kind in question.
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        const System::Type* type = System::Type::FindByFullName(c.name);
        // Stops the test here, because the next line calls through the pointer.
        ASSERT_NE(type, nullptr);
        // The new object is taken into a Ref before the cast, so it is let go even when the cast
        // fails and the test ends early.
        Ref<System::Object> made(type->CreateInstance());
        auto* kind = dynamic_cast<CGLuaEvent*>(made.Get());
        ASSERT_NE(kind, nullptr) << "not made by its type name";
        // The scripts receive this name as the event's kind, so it has to equal the registered
        // type name.
        EXPECT_EQ(kind->GetEventType(), c.name);
        EXPECT_EQ(KeysOf(*kind), c.keys);
    }
}

TEST_F(CutsceneKinds, SetObjectsJoinTheTableAndSettingsChangeTheValues) {
    // Supplies the transform for the cases with a start position. It is held for the whole test
    // because the makers run later, in the loop.
    Ref<GameObject> spot = Node("Spot");
    struct Case {
        const char* label;
        std::function<Ref<CGLuaEvent>()> make;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {"HostPlayerWithInitPos",
         [&] {
             auto e = MakeRef<CGLuaEventCreateHostPlayer>();
             // With a position set, "initPos" appears as the last key. The same kind in the
             // default table leaves it out.
             e->initPos = Ref<VornicEngine::Transform>(spot->transform());
             e->sexSchool = true;
             // The returned Ref shares the object with e and keeps it alive once e goes out of
             // scope.
             return Ref<CGLuaEvent>(e.Get());
         },
         {"id=hostplayer", "scale=1", "hide=false", "bySexSchool=true", "hideShadow=false", "wingShow=false",
          "initPos:userdata"}},
        {"RideOnHoldsThePlayersKeysFirst",
         [&] {
             auto e = MakeRef<CGLuaEventRideOn>();
             // "initPos" has to come between the keys shared with the other players and the
             // mount's own "driverid" and "shadow". The optional key belongs to the shared part
             // and does not move to the end.
             e->initPos = Ref<VornicEngine::Transform>(spot->transform());
             e->driverid = "horse";
             return Ref<CGLuaEvent>(e.Get());
         },
         {"id=", "resourceID=0", "scale=1", "hide=false", "initPos:userdata", "driverid=horse", "shadow=true"}},
        {"HeadDisplayNames",
         [&] {
             auto e = MakeRef<CGLuaEventHeadDisplay>();
             // The enum value goes into the table as a lower-case word, not as its number.
             e->displayType = CGLuaEventHeadDisplay::DISPLAY_TYPE::SHOUT;
             return Ref<CGLuaEvent>(e.Get());
         },
         {"isHide=false", "textID=0", "duration=0", "targetID=", "displayType=shout"}},
        {"HeadDisplayTypeZeroStillSpeaks",
         [&] {
             auto e = MakeRef<CGLuaEventHeadDisplay>();
             // Reaches the value 0 by a cast, as a file could hold it. It must give "speak" and
             // not an empty or missing name.
             e->displayType = static_cast<CGLuaEventHeadDisplay::DISPLAY_TYPE>(0);
             return Ref<CGLuaEvent>(e.Get());
         },
         {"isHide=false", "textID=0", "duration=0", "targetID=", "displayType=speak"}},
        {"MasterAndApprentice",
         [&] {
             auto e = MakeRef<CGLuaEventCreateGamePlayer>();
             // Three ids on purpose: the third must not reach the table, which is checked after
             // the loop.
             e->ids = {"master", "pupil", "unused"};
             // The second pose is null to show that a missing place is allowed and that its slot
             // in the Lua list stays nil.
             e->initPoses = {Ref<VornicEngine::Transform>(spot->transform()), nullptr};
             e->scales = {1.0f, 0.5f};
             e->wingShows = {true, false};
             e->hides = {false, false};
             return Ref<CGLuaEvent>(e.Get());
         },
         {"displayType=master_apprentice", "ids:table", "initPoses:table", "scales:table", "wingShows:table",
          "hides:table"}},
    };
    // The pair has to remain the last case, because the checks after the loop read the global
    // "recorder" as the last KeysOf call left it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<CGLuaEvent> kind = c.make();
        EXPECT_EQ(KeysOf(*kind), c.keys);
    }
    // The pair's lists hold the first two entries, numbered from 1.
    Run("ids = recorder.ids; scales = recorder.scales; poses = recorder.initPoses");
    // A length of 2 shows that "unused" was dropped. 0.5 has an exact binary form, so comparing it
    // with == is sound. Type "userdata" for the first pose and nil for the second show that each
    // place keeps its own position in the list.
    Run("assert(#ids == 2 and ids[1] == 'master' and ids[2] == 'pupil')\n"
        "assert(scales[2] == 0.5)\n"
        "assert(type(poses[1]) == 'userdata' and poses[2] == nil)");
}

// A pair whose lists hold fewer than two entries is a template fault: an error naming the list, the
// stack as it was, and no script called.
TEST_F(CutsceneKinds, AShortMasterAndApprenticeListIsRefused) {
    auto pair = MakeRef<CGLuaEventCreateGamePlayer>();
    // One id where two are needed, so the push meets the fault at "ids", the first list it writes.
    pair->ids = {"master"};
    // The table PushDataToLua fills, made by hand here because no script takes part in this call.
    LuaDLL::lua_newtable(L);
    const int32_t top = LuaDLL::lua_gettop(L);
    try {
        pair->PushDataToLua(L);
        // Reached only when the push returns normally, so a short list that is quietly accepted
        // fails the test.
        ADD_FAILURE() << "no error";
    } catch (const System::Exception& e) {
        // The text must give the list, the count found and the count needed, here 1 and 2, so that
        // whoever edits the template can find the entry.
        EXPECT_NE(std::string(e.what()).find("\"ids\" holds 1 entries, 2 needed"), std::string::npos) << e.what();
    }
    // Cuts the stack back to below the table, whatever height the error left it at.
    LuaDLL::lua_settop(L, top - 1);
}

}  // namespace
}  // namespace drama_test
