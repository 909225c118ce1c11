// The skill bindings from a real VM over tables loaded from the pack files: the manager's look-ups
// and loads, the skill's hand-written readers (self look-ups, performs by index and id, move-jump
// windows, force strings with and without stack room, effect delays), the perform's fields and short
// readers, skill effects, move-jump records and sub-object skills, and the list setters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TableBindingFixture.h"
#include "support/LogCapture.h"

namespace BindingTest {
namespace {

// Perform 10 stands at index 0 and index 2 of skill 1, with 20 between them, which tests searches
// by id against searches by index. The times 0.5, 0.25 and 0.5 add up to the expected life time of
// 1.25. In skill 2 only the first perform has an animation name, and skill 3 has a single perform
// without one; the effect delay cases depend on this. UpAcceleration is the value that scripts
// read back through get_UpDisplace.
const char* const kSkills1 = R"(<Skills>
  <Skill ID="1" Type="1" Name="Slash" Rank="2" MinDistance="1.5" MaxDistance="5">
    <Perform ID="10" Time="0.5" Force="ab" AnmName="" SkillGfxID1="7" SkillGfxID4="8"/>
    <Perform ID="20" Time="0.25" Force="cd" AnmName=""/>
    <Perform ID="10" Time="0.5" Force="ab"/>
    <MoveJumpInfo Type="2" PerformIdx="1" BeginTime="0.5" EndTime="1" UpTimeRatio="0.25" UpAcceleration="4"/>
  </Skill>
  <Skill ID="2" Type="3">
    <Perform ID="30" Force="" Time="0.5" AnmName="a"/>
    <Perform ID="31" Force="" Time="0.3" AnmName=""/>
    <Perform ID="32" Force="" Time="0.2" AnmName=""/>
  </Skill>
  <Skill ID="3" Type="3"><Perform ID="33" Force="" Time="1" AnmName=""/></Skill>
</Skills>)";
// The second pack is present but holds no skills, so the expected values come from the first one
// alone.
const char* const kSkills2 = R"(<Skills/>)";
// Effect 7 has a position and no rotation, and effect 8 has neither, so reading the rotation of 8
// shows that missing offsets become 0,0,0.
const char* const kGfx = R"(<Gfx>
  <G ID="7" FilePath="fx/slash.fx" Time="0.1" RefBone="hand" Pos_x="1" Pos_y="2" Pos_z="3" AutoPosRot="1"
     AsChild="TRUE" SkillTargetPos="false" MaleYOff="0.5" FemaleYOff="" LuoliYOff="0" ShotaYOff="-1"/>
  <G ID="8" FilePath="fx/plain.fx" Time="0" RefBone="" AutoPosRot="0" AsChild="false" SkillTargetPos="false"
     MaleYOff="0" FemaleYOff="0" LuoliYOff="0" ShotaYOff="0"/>
</Gfx>)";
// These performs carry nothing but ids, so what is read from them beyond the id is a default, such
// as the model scale of 1.
const char* const kSubObjects = R"(<Sub>
  <S ID="50"><Perform ID="500"/><Perform ID="501"/><Perform ID="502"/></S>
</Sub>)";

// Writes the skill, effect and sub-object tables, loads them through a script manager and leaves
// the loaded records as globals that the cases read and change.
class SkillBindings : public TableBindingFixture {
protected:
    void SetUp() override {
        TableBindingFixture::SetUp();
        Write("Configs/SkillData_1.xml", kSkills1);
        Write("Configs/SkillData_2.xml", kSkills2);
        Write("Configs/SkillGfxData.xml", kGfx);
        Write("Configs/SubObjectSkillData_1.xml", kSubObjects);
        // The globals are fetched once after Init, so a case that changes p10 or s2 changes the
        // manager's own record. The helper n counts results, which tells no result from one nil.
        // The helper ids walks up to table.maxn, so holes in a list are printed as nil.
        Run(R"(
            mgr = ECSkillManager.Create()
            loaded = mgr:Init()
            s1, s2, s3 = mgr:GetSkill(1), mgr:GetSkill(2), mgr:GetSkill(3)
            p10, p20 = mgr:GetPerform(10), mgr:GetPerform(20)
            gfx = mgr:GetSkillGfx(7)
            sub = mgr:GetSubObjectSkill(50)
            function n(f, ...) return select('#', f(...)) end
            function ids(t) local o = {} for i = 1, table.maxn(t) do o[i] = t[i] and tostring(t[i]:get_ID()) or 'nil' end return table.concat(o, ',') end
        )");
        // Comes last, so messages from the loading above are not taken for messages of the test
        // itself.
        log.clear();
    }
};

using Case = ScriptCase;

class SkillCases : public SkillBindings, public ::testing::WithParamInterface<Case> {};

TEST_P(SkillCases, Answer) {
    const Case& c = GetParam();
    // Set-up runs as a chunk of its own, so what the expression needs from it must be global or
    // stored in a bound object.
    if (*c.setup != '\0') Run(c.setup);
    ExpectCase(Eval(c.expression), c);
}

// Id 0 and a missing id argument both give nil for a skill, just as the unknown id 9 does. A
// second manager knows no skills until it is loaded, so the tables belong to the manager and not
// to the class. PerformsShared shows that indexes 0 and 2 of skill 1 are the one object that the
// manager returns for id 10.
INSTANTIATE_TEST_SUITE_P(
    Manager, SkillCases,
    ::testing::Values(
        Case{"Loaded", "", "loaded", "true"},
        Case{"SkillZeroNilMissing", "",
             "res(ECSkillManager_.GetSkill_, mgr, 0) .. res(ECSkillManager_.GetSkill_, mgr) .. "
             "res(ECSkillManager_.GetSkill_, mgr, 9)",
             "nilnilnil"},
        Case{"TwoManagersApart", "other = ECSkillManager.Create()",
             "tostring(other ~= mgr) .. res(ECSkillManager_.GetSkill_, other, 1)", "truenil"},
        Case{"GfxZeroIsNilButLookedUp", "",
             "res(ECSkillManager_.GetSkillGfx_, mgr, 0) .. res(ECSkillManager_.HasSkillGfx_, mgr, 0)", "nilfalse"},
        Case{"HasGfx", "", "res(ECSkillManager_.HasSkillGfx_, mgr, 7) .. res(ECSkillManager_.HasSkillGfx_, mgr, 9)",
             "truefalse"},
        Case{"SubObjectPerform", "", "mgr:GetSubObjectPerform(501):get_ID()", "501"},
        Case{"InitWithoutSelf", "", "res(ECSkillManager_.Init_)", "~ECSkillManager expected, got nil"},
        Case{"InitWithAnotherClass", "", "res(ECSkillManager_.Init_, s1)", "~ECSkillManager expected, got ECSkill"},
        Case{"GetSkillNullObj", "", "res(ECSkillManager_.GetSkill_, nil, 1)", "~nullobj call"},
        Case{"PerformsShared", "", "tostring(s1:GetPerform(0) == p10 and s1:GetPerform(2) == p10)", "true"}),
    [](const auto& info) { return std::string(info.param.name); });

// GetNextPerform searches from the last match: 10 is also at index 2, where nothing follows, so
// the answer is nil. The delay at index 2 of skill 2 is 0.5 + 0.3 = 0.8, the times of the performs
// before it. Returning 300 force strings needs more than Lua's 20 guaranteed stack slots. After
// the perform list is set to nil, the count still reads 3 while the life time is 0, hence "nil30".
// A list setter keeps the entries before a bad one, so {p10, 5, p20} leaves only 10.
INSTANTIATE_TEST_SUITE_P(
    Skill, SkillCases,
    ::testing::Values(
        // Performs 10, 20, 10.
        Case{"NextAfterLastTen", "", "res(ECSkill_.GetNextPerform_, s1, 10)", "nil"},
        Case{"NextAfterTwenty", "", "s1:GetNextPerform(20) == s1:GetPerform(2)", "true"},
        Case{"NextOfMissing", "", "res(ECSkill_.GetNextPerform_, s1, 99)", "nil"},
        Case{"Contains", "", "res(ECSkill_.ContainsPerform_, s1, 20) .. res(ECSkill_.ContainsPerform_, s1, 99)",
             "truefalse"},
        Case{"PerformOutside", "", "res(ECSkill_.GetPerform_, s1, -1) .. res(ECSkill_.GetPerform_, s1, 3)", "nilnil"},
        Case{"PerformWithoutIndexIsFirst", "", "s1:GetPerform() == p10", "true"},
        Case{"MoveJumpFiveValues", "", "res(ECSkill_.GetMoveJumpInfo_, s1, 1)", "2,0.5,1,0.25,4"},
        Case{"MoveJumpNone", "", "n(ECSkill_.GetMoveJumpInfo_, s1, 0) .. res(ECSkill_.GetMoveJumpInfo_, s1, 0)",
             "1nil"},
        Case{"ForceStrings", "", "res(ECSkill_.GetForceParams_, s1)", "ab,cd,ab"},
        Case{"NoForceStringsNoResults", "", "n(ECSkill_.GetForceParams_, s2)", "0"},
        Case{"ForceStringsPastTwentySlots", "local t = {} for i = 1, 300 do t[i] = 'f' .. i end s2:set_ForceParams(t)",
             "n(ECSkill_.GetForceParams_, s2) .. ',' .. select(300, s2:GetForceParams())", "300,f300"},
        Case{"ForceStringNumbersAndNull", "s2:set_ForceParams({1, {}, 'x'})",
             "res(ECSkill_.get_ForceParams_, s2) .. ' ' .. res(ECSkill_.GetForceParams_, s2)", "~ERR"},
        Case{"ForceStringNumberText", "s2:set_ForceParams({12})", "res(ECSkill_.GetForceParams_, s2)", "12"},
        Case{"DistanceRange", "", "res(ECSkill_.GetDistanceRange_, s1)", "1.5,5"},
        Case{"LifeTime", "", "res(ECSkill_.GetLifeTime_, s1)", "1.25"},
        Case{"Ids", "",
             "res(ECSkill_.GetID_, s1) .. res(ECSkill_.GetRank_, s1) .. res(ECSkill_.GetSkillType_, s1) .. "
             "res(ECSkill_.GetName_, s1)",
             "121Slash"},
        Case{"NullName", "", "res(ECSkill_.GetName_, s3) .. ' ' .. res(ECSkill_.get_Name_, s3)", "~ERR"},
        // A 0.5 with a name, B 0.3 and C 0.2 without.
        Case{"DelayAtTwo", "", "string.format('%.6f', s2:GetGfxAddonDelayTime(2))", "0.800000"},
        Case{"DelayAtOne", "", "res(ECSkill_.GetGfxAddonDelayTime_, s2, 1)", "0.5"},
        Case{"DelayAtZeroWithName", "", "res(ECSkill_.GetGfxAddonDelayTime_, s2, 0)", "0"},
        Case{"DelayFirstWithoutName", "", "res(ECSkill_.GetGfxAddonDelayTime_, s3, 0)", "0"},
        Case{"DelayOutside", "", "res(ECSkill_.GetGfxAddonDelayTime_, s2, 5)", "~ERR"},
        Case{"ClientFlagsType1", "s2:set_Type(1)",
             "res(ECSkill_.get_StartByClient_, s2) .. res(ECSkill_.get_UpdateByClient_, s2) .. "
             "res(ECSkill_.get_StopByClient_, s2)",
             "truetruetrue"},
        Case{"ClientFlagsType4", "s2:set_Type(4)",
             "res(ECSkill_.get_StartByClient_, s2) .. res(ECSkill_.get_UpdateByClient_, s2) .. "
             "res(ECSkill_.get_StopByClient_, s2)",
             "truefalsefalse"},
        Case{"ClassOutsideEnum", "s2:set_Class(99)", "res(ECSkill_.get_Class_, s2) .. res(ECSkill_.InDamageClass_, s2)",
             "99false"},
        Case{"BlessClass", "s2:set_Class(5)", "res(ECSkill_.InBlessClass_, s2)", "true"},
        Case{"TtlNarrowed", "s2:set_TTL(0.1)", "string.format('%.17g', s2:get_TTL())", "0.10000000149011612"},
        Case{"TtlNaN", "s2:set_TTL(0/0)", "tostring(s2:get_TTL() ~= s2:get_TTL())", "true"},
        Case{
            "PerformListNil", "s2:set_PerformList(nil)",
            "res(ECSkill_.GetPerform_, s2, 0) .. res(ECSkill_.get_PerformCount_, s2) .. res(ECSkill_.GetLifeTime_, s2)",
            "nil30"},
        Case{"PerformListPartial", "r = res(ECSkill_.set_PerformList_, s2, {p10, 5, p20})",
             "r .. ' ' .. ids(s2:get_PerformList())", "~ 10"},
        Case{"PerformListPartialError", "r = res(ECSkill_.set_PerformList_, s2, {p10, 5})", "r", "~ERR"},
        Case{"PerformListNullEntry", "s2:set_PerformList({p10, nil, p20})",
             "ids(s2:get_PerformList()) .. ' ' .. res(ECSkill_.ContainsPerform_, s2, 20)", "~10,nil,20 ERR"},
        Case{"PerformListCopy", "local t = s1:get_PerformList() t[1] = nil", "ids(s1:get_PerformList())", "10,20,10"},
        Case{"MoveJumpListOtherClass", "", "res(ECSkill_.set_SkillMoveJumpInfoList_, s1, {p10})", "~ERR"}),
    [](const auto& info) { return std::string(info.param.name); });

// The self of each hand-written skill reader: the direct look-up group fails with the error results,
// the tried group raises "Lua traceback:"; another class is a cast failure in both.
INSTANTIATE_TEST_SUITE_P(
    SkillSelf, SkillCases,
    ::testing::Values(Case{"DirectNil", "", "res(ECSkill_.GetID_, nil)", "~ERR The given key was not present"},
                      Case{"DirectNumber", "", "res(ECSkill_.GetLifeTime_, 5)", "~ERR The given key"},
                      Case{"DirectTable", "", "res(ECSkill_.GetDistanceRange_, {})", "~ERR The given key"},
                      Case{"DirectOtherClass", "", "res(ECSkill_.GetRank_, p10)", "~ERR"},
                      Case{"TriedNil", "", "res(ECSkill_.GetPerform_, nil, 0)", "~RAISED Lua traceback:"},
                      Case{"TriedNumber", "", "res(ECSkill_.ContainsPerform_, 5, 1)", "~RAISED Lua traceback:"},
                      Case{"TriedTable", "", "res(ECSkill_.GetForceParams_, {})", "~RAISED Lua traceback:"},
                      Case{"TriedOtherClass", "", "res(ECSkill_.GetMoveJumpInfo_, p10, 0)", "~ERR"},
                      Case{"GeneratedNil", "", "res(ECSkill_.get_ID_, nil)", "~RAISED nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// The effect ids have two readers: the table form returns all five ids that were set, while the
// several-results form returns the first four and fails on an empty list. Unset slots read as 0,
// so ids 1 and 4 give 7,0,0,8. HitGfxShared sets 12 on p10 and reads it again through index 2 of
// skill 1, because both are one object. Text that is no number becomes 0, both in a list and in a
// single field. A nil self raises in the generated readers but gives an error result in the short
// ones.
INSTANTIATE_TEST_SUITE_P(
    Perform, SkillCases,
    ::testing::Values(
        Case{"FxIDNumWithout", "", "ECPerform.get_FxIDNum() .. ECPerform.get_FxIDNum(p10)", "44"},
        Case{"GfxIdsTable", "", "table.concat(p10:get_SkillGfxIDs(), ',')", "7,0,0,8"},
        Case{"GfxIdsResults", "", "res(ECPerform_.get_skill_gfx_ids_, p10)", "7,0,0,8"},
        Case{"FiveIds", "p10:set_SkillGfxIDs({7, 8, 9, 10, 11})",
             "table.concat(p10:get_SkillGfxIDs(), ',') .. ' ' .. res(ECPerform_.get_skill_gfx_ids_, p10)",
             "7,8,9,10,11 7,8,9,10"},
        Case{"EmptyIds", "p10:set_SkillGfxIDs(nil)",
             "#p10:get_SkillGfxIDs() .. ' ' .. res(ECPerform_.get_skill_gfx_ids_, p10)", "~0 ERR"},
        Case{"SoundIdsBadEntry", "p10:set_SkillSfxIDs({1, 'x', 3})", "table.concat(p10:get_SkillSfxIDs(), ',')",
             "1,0,3"},
        Case{"GrabZeroIsTrue", "p10:set_Grab(0)", "res(ECPerform_.get_Grab_, p10)", "true"},
        Case{"GrabNil", "p10:set_Grab(true) p10:set_Grab()", "res(ECPerform_.get_Grab_, p10)", "false"},
        Case{"TtlFromText", "p10:set_TTL('2.5')", "res(ECPerform_.get_ttl_, p10)", "2.5"},
        Case{"TtlBadText", "p10:set_TTL('abc')", "res(ECPerform_.get_TTL_, p10)", "0"},
        Case{"TtlSingle", "p10:set_TTL(0.1)", "string.format('%.17g', p10:get_ttl())", "0.10000000149011612"},
        Case{"TtlInfinite", "p10:set_TTL(1/0)", "res(ECPerform_.get_TTL_, p10)", "inf"},
        Case{"Type", "p10:set_Type(3) p10:set_Type2(7)", "res(ECPerform_.get_type_, p10)", "3,7"},
        Case{"HitGfxShared", "p10:set_HitGfxID(12)",
             "res(ECPerform_.GetHitGfxID_, p10) .. res(ECPerform_.get_HitGfxID_, s1:GetPerform(2))", "1212"},
        Case{"AttId", "p10:set_Att(4)", "res(ECPerform_.GetAttID_, p10) .. res(ECPerform_.get_id_, p10)", "410"},
        Case{"NilSelfGenerated", "", "res(ECPerform_.get_ID_, nil)", "~RAISED nullobj call"},
        Case{"NilSelfShort", "", "res(ECPerform_.get_id_, nil)", "~ERR The given key"},
        Case{"OtherClassShort", "", "res(ECPerform_.get_ttl_, s1)", "~ERR"},
        Case{"NullAnmName", "p10:set_AnmName(nil)",
             "res(ECPerform_.get_AnmName_, p10) .. ' ' .. res(ECPerform_.get_anm_name_, p10)", "~ERR"},
        Case{"ScaleDefault", "", "res(ECPerform_.get_GfxModelScale_, mgr:GetSubObjectPerform(500))", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A position is stored in single precision, so 0.1 comes back as 0.100000001490116 with 15 digits,
// while 2 and -3 are exact. Here a self of another class raises the same message as nil. The check
// for absent functions uses rawget so that a metatable cannot supply them or raise.
INSTANTIATE_TEST_SUITE_P(
    SkillGfx, SkillCases,
    ::testing::Values(
        Case{"PosXYZ", "", "res(ECSkillGfx_.getPosXYZ_, gfx)", "1,2,3"},
        Case{"NoOffsets", "", "res(ECSkillGfx_.getRotXYZ_, mgr:GetSkillGfx(8))", "0,0,0"},
        Case{"SetPosNarrowed", "gfx:set_Pos(_Vector3Ctor_(0.1, 2, -3))",
             "string.format('%.15g,%g,%g', gfx:getPosXYZ())", "0.100000001490116,2,-3"},
        Case{"PosTable", "", "gfx:get_Pos().y", "2"},
        Case{"BornTimeText", "gfx:set_BornTime('abc')", "res(ECSkillGfx_.get_BornTime_, gfx)", "0"},
        Case{"AsChildZero", "gfx:set_AsChild(0)", "res(ECSkillGfx_.get_AsChild_, gfx)", "true"},
        Case{"FilePathNil", "gfx:set_FilePath(nil)", "res(ECSkillGfx_.get_FilePath_, gfx)", "~ERR"},
        Case{"XYZWithoutSelf", "", "res(ECSkillGfx_.getPosXYZ_)", "~RAISED nullobj call"},
        Case{"XYZNilSelf", "", "res(ECSkillGfx_.getPosXYZ_, nil)", "~RAISED nullobj call"},
        Case{"XYZOtherClass", "", "res(ECSkillGfx_.getRotXYZ_, s1)", "~RAISED nullobj call"},
        Case{"NoIdFunctions", "",
             "tostring(rawget(ECSkillGfx_, 'get_ID_') == nil and rawget(ECSkillGfx_, 'get_AutoPosRot_') == nil)",
             "true"}),
    [](const auto& info) { return std::string(info.param.name); });

// MoveJumpFields joins type 2, perform index 1 and displacement 4 into "214". Reading the list
// twice gives two different tables that hold the same userdata. A setter that meets a bad second
// entry keeps the first, which leaves 500, while a nil in the middle is stored as an empty place
// and keeps the later entry at index 3. A type outside the known values is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    MoveJumpAndSubObject, SkillCases,
    ::testing::Values(Case{"MoveJumpFields", "mj = s1:get_SkillMoveJumpInfoList()[1]",
                           "res(ECSkillMoveJumpInfo_.get_Type_, mj) .. res(ECSkillMoveJumpInfo_.get_PerformIdx_, mj) "
                           ".. res(ECSkillMoveJumpInfo_.get_UpDisplace_, mj)",
                           "214"},
                      Case{"TypeOutside", "mj = s1:get_SkillMoveJumpInfoList()[1] mj:set_Type(7)",
                           "res(ECSkillMoveJumpInfo_.get_Type_, mj)", "7"},
                      Case{"MoveJumpNilSelf", "", "res(ECSkillMoveJumpInfo_.get_Type_, nil)", "~RAISED nullobj call"},
                      Case{"SubList", "", "ids(sub:get_PerformList())", "500,501,502"},
                      Case{"SubListSameUserdata", "",
                           "tostring(sub:get_PerformList() ~= sub:get_PerformList() and "
                           "sub:get_PerformList()[2] == sub:get_PerformList()[2])",
                           "true"},
                      Case{"SubListEmpty", "sub:set_PerformList({})", "#sub:get_PerformList()", "0"},
                      Case{"SubListPartial",
                           "p1 = sub:get_PerformList()[1] r = res(ECSubObjSkill_.set_PerformList_, sub, {p1, 5, p1})",
                           "r:sub(1, 3) .. ' ' .. ids(sub:get_PerformList())", "ERR 500"},
                      Case{"SubListHole", "local l = sub:get_PerformList() sub:set_PerformList({l[1], nil, l[3]})",
                           "ids(sub:get_PerformList())", "500,nil,502"},
                      Case{"SubListNotATable", "sub:set_PerformList('abc')", "#sub:get_PerformList()", "0"},
                      Case{"SubId", "sub:set_ID('x')", "res(ECSubObjSkill_.get_ID_, sub)", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillBindings, MissingPerformWarnsWithTraceback) {
    // The capture starts after the fixture has loaded its tables, so only messages from the calls
    // below are counted.
    EngineLogCapture engineLog;
    // Perform id 0 and an unknown skill id are both answered with nil and no message, in contrast
    // to the unknown perform id below.
    EXPECT_EQ(Eval("res(ECSkillManager_.GetPerform_, mgr, 0) .. res(ECSkillManager_.GetSkill_, mgr, 77)"), "nilnil");
    EXPECT_TRUE(engineLog.Empty()) << engineLog.Joined();
    EXPECT_EQ(Eval("res(ECSkillManager_.GetPerform_, mgr, 77)"), "nil");
    // Exactly one warning is wanted, with the script's traceback directly after the id, so that
    // the calling script can be found.
    EXPECT_EQ(
        engineLog.CountContaining(VornicEngine::LogType::Warning, "Failed to get perform, ID: 77\nLua traceback:"), 1)
        << engineLog.Joined();
}

TEST_F(SkillBindings, NullEntrySkippedByTheDelayIsLogged) {
    EngineLogCapture engineLog;
    // The table constructor leaves index 1 empty, which is index 0 on the C++ side, so the perform
    // that had the animation name is gone.
    Run("s2:set_PerformList({nil, mgr:GetPerform(31), mgr:GetPerform(32)})");
    // The walk back from index 2 adds the 0.3 of perform 31, then meets the empty place, logs it
    // and adds nothing for it. The digits are those of 0.3 in single precision.
    EXPECT_EQ(Eval("res(ECSkill_.GetGfxAddonDelayTime_, s2, 2)"), "0.30000001192093");
    EXPECT_TRUE(engineLog.Has("Can not find perform of index 0 in Skill 2")) << engineLog.Joined();
}

TEST_F(SkillBindings, InitAgainReloadsAndMissingFileIsTheErrorPair) {
    // Loading again makes new records, so a script that kept s1 holds an object the manager no
    // longer returns.
    EXPECT_EQ(Eval("res(ECSkillManager_.Init_, mgr) .. tostring(mgr:GetSkill(1) ~= s1)"), "truetrue");
    // The skill files are still there, so the failure below comes from the effect table alone.
    Remove("Configs/SkillGfxData.xml");
    EXPECT_NE(Eval("res(ECSkillManager_.Init_, mgr)").find("ERR"), std::string::npos);
}

}  // namespace
}  // namespace BindingTest
