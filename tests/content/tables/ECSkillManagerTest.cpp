// The skill tables: shared performs, the Force rule, the displacement override, the move and jump
// windows, the duplicate and attribute failures, and the look-ups.
#include "content/tables/ECSkillManager.h"

#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"
#include "system/Exception.h"

namespace {

using VornicEngine::LogType;

// Perform 100 stands in both skills with a different Time, Force and AnmName, which is what the
// sharing test relies on. The empty attributes, the zero EndTime and the Unknown element are
// inputs of the tests below as well.
const char* const kSkills1 = R"(<?xml version="1.0" encoding="utf-8"?>
<Skills>
  <Skill ID="1" Type="1" Name="Slash" Rank="2" CtrlRank="3" Move="1" CastInCtrl="" MinDistance="1" MaxDistance="5">
    <Perform ID="100" Time="0.5" Force="ab" AnmName="slash" SkillGfxID1="7" SkillSfxID4="9" IsGrab="1" HideWeapon="" FrozenDur="0.2"/>
    <Perform ID="101" Time="0.25" Force="x" WeaponModel="" HideWing="1" HideWingEndTime=""/>
    <MoveJumpInfo Type="1" PerformIdx="0" BeginTime="0.5" EndTime="0"/>
    <MoveJumpInfo Type="2" PerformIdx="1" BeginTime="0.8" EndTime="1.2" UpTimeRatio="0.3" UpAcceleration="4"/>
    <Unknown ID="5"/>
  </Skill>
  <Skill ID="2" Type="4" MinDistance="1" MaxDistance="5">
    <Perform ID="100" Time="9" Force="cd" AnmName="ignored"/>
    <ChangeSelfPosInfo Type="3" PerformIdx="1" DistToDestRatio="0.5" MinDisplace="2" MaxDisplace="8" Pass="1" ServerMove="2"/>
  </Skill>
</Skills>)";

// Perform 102 has no Time, so skill 3 ends with a total time of 0.
const char* const kSkills2 = R"(<Skills><Skill ID="3" Type="3"><Perform ID="102" Force=""/></Skill></Skills>)";

// All four height offsets are present because the loader demands each of them, though it accepts
// an empty one as 0.
const char* const kGfx = R"(<Gfx>
  <G ID="7" FilePath="fx/slash.fx" Time="0.1" RefBone="hand" Pos_x="1" Pos_y="2" Pos_z="3" AutoPosRot="1"
     AsChild="TRUE" SkillTargetPos="false" MaleYOff="0.5" FemaleYOff="" LuoliYOff="0" ShotaYOff="-1"/>
</Gfx>)";

// Perform 500 appears under both sub-object skills with different scales, so the map entry and the
// skills' own lists can be told apart.
const char* const kSubObjects = R"(<Sub>
  <S ID="50"><Perform ID="500" GfxID="7" GfxModelScale="0" GfxDelay="0.3"/><Perform ID="501" GfxModelScale="2"/></S>
  <S ID="51"><Perform ID="500" GfxModelScale="3"/></S>
</Sub>)";

class ECSkillManagerTest : public TableFixture {
protected:
    // These are the four files Init reads, in the order of the parameters. A test replaces one of
    // them and leaves the others valid, so the failure it sees comes from that table.
    void WriteAll(const std::string& skills1 = kSkills1, const std::string& skills2 = kSkills2,
                  const std::string& gfx = kGfx, const std::string& sub = kSubObjects) {
        Write("Configs/SkillData_1.xml", skills1);
        Write("Configs/SkillData_2.xml", skills2);
        Write("Configs/SkillGfxData.xml", gfx);
        Write("Configs/SubObjectSkillData_1.xml", sub);
    }
    ECSkillManager m;
};

TEST_F(ECSkillManagerTest, LoadsAllFourTables) {
    WriteAll();
    ASSERT_TRUE(m.Init());
    EXPECT_EQ(m.SkillMap.size(), 3u);
    // Four Perform elements give three entries, 100, 101 and 102, because the shared one is stored
    // once.
    EXPECT_EQ(m.PerformMap.size(), 3u);

    const Ref<ECSkill> slash = m.GetSkill(1);
    ASSERT_TRUE(slash);
    EXPECT_EQ(slash->Name, std::optional<std::string>("Slash"));
    EXPECT_EQ(slash->Rank, 2);
    EXPECT_EQ(slash->CtrlRank, 3);
    EXPECT_TRUE(slash->CanPushMove);
    EXPECT_FALSE(slash->CastInCtrl);  // empty: not read
    EXPECT_TRUE(slash->StartByClient());
    EXPECT_TRUE(slash->StopByClient());
    EXPECT_EQ(slash->PerformCount, 2);
    // The skill's time is the sum of its performs: 0.5 + 0.25 = 0.75.
    EXPECT_FLOAT_EQ(slash->TTL, 0.75f);
    EXPECT_FLOAT_EQ(slash->GetLifeTime(), 0.75f);
    // Without a ChangeSelfPosInfo element the displacement range is the skill's MinDistance and
    // MaxDistance.
    EXPECT_EQ(slash->MinDisplace, 1.0f);
    EXPECT_EQ(slash->MaxDisplace, 5.0f);
    EXPECT_FALSE(slash->ChangeSelfPos);
    EXPECT_EQ(m.GetSkill(3)->Name, std::nullopt);

    const Ref<ECPerform> p = m.GetPerform(100);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->AnmName, std::optional<std::string>("slash"));
    // AnmDamage is absent from the element, yet it holds an empty string, while an absent AnmName,
    // as on perform 101, is nullopt. One check for "not given" does not serve both fields.
    EXPECT_EQ(p->AnmDamage, std::optional<std::string>(""));
    // The attributes are numbered from 1 and the arrays from 0, so SkillGfxID1 lands in slot 0 and
    // SkillSfxID4 in slot 3.
    EXPECT_EQ(p->SkillGfxIDs[0], 7);
    EXPECT_EQ(p->SkillSfxIDs[3], 9);
    EXPECT_TRUE(p->Grab);
    EXPECT_FALSE(p->bHideWeapon);
    EXPECT_FLOAT_EQ(p->FrozenDur, 0.2f);
    // An absent FrozenSpeed or iCanCancel reads as -1, which keeps it apart from a 0 written in
    // the table.
    EXPECT_EQ(p->FrozenSpeed, -1.0f);
    EXPECT_EQ(p->iCanCancel, -1);
    const Ref<ECPerform> p101 = m.GetPerform(101);
    EXPECT_EQ(p101->AnmName, std::nullopt);
    EXPECT_TRUE(p101->HideWing);
    // An empty WeaponModel reads as 0, unlike an empty skill ID, which throws.
    EXPECT_EQ(p101->WeaponModel, 0);

    const Ref<ECSkillGfx> gfx = m.GetSkillGfx(7);
    ASSERT_TRUE(gfx);
    EXPECT_TRUE(m.HasSkillGfx(7));
    EXPECT_EQ(gfx->FilePath, "fx/slash.fx");
    EXPECT_EQ(gfx->Pos.z, 3.0f);
    EXPECT_EQ(gfx->AutoPosRot, e_SkillGfxAutoPosRot::AutoPos);
    EXPECT_TRUE(gfx->AsChild);
    EXPECT_FALSE(gfx->SkillTargetPos);
    EXPECT_FALSE(gfx->AnmScope);
    EXPECT_EQ(gfx->FemaleYOff, 0.0f);
    EXPECT_EQ(gfx->ShotaYOff, -1.0f);
}

TEST_F(ECSkillManagerTest, SharedPerformsFirstWinsForceKeptPerSkill) {
    WriteAll();
    ASSERT_TRUE(m.Init());
    const Ref<ECSkill> first = m.GetSkill(1);
    const Ref<ECSkill> second = m.GetSkill(2);
    struct Case {
        const char* what;
        Ref<ECSkill> skill;
        std::vector<std::optional<std::string>> forces;
        float ttl;
    };
    // A dropped Force leaves no gap. Skill 1 has two performs and one entry in ForceParams, so the
    // two lists must not be walked with the same index.
    const Case cases[] = {
        {"first skill: \"ab\" kept, one-character \"x\" dropped", first, {"ab"}, 0.75f},
        {"second skill: its own Force on the shared perform", second, {"cd"}, 0.5f},
        {"an empty Force is allowed and dropped", m.GetSkill(3), {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.skill->ForceParams, c.forces);
        EXPECT_FLOAT_EQ(c.skill->TTL, c.ttl);
    }
    // One object, with the first definition's attributes.
    EXPECT_EQ(first->PerformList[0].Get(), second->PerformList[0].Get());
    EXPECT_EQ(second->PerformList[0]->AnmName, std::optional<std::string>("slash"));
    // The Time of 9 in the second definition is thrown away with its AnmName, and skill 2 sums the
    // shared perform's 0.5 instead.
    EXPECT_FLOAT_EQ(second->PerformList[0]->TTL, 0.5f);
}

TEST_F(ECSkillManagerTest, ChangeSelfPosOverridesTheDistances) {
    WriteAll();
    ASSERT_TRUE(m.Init());
    // Skill 2 gives 1 and 5 as its distances and 2 and 8 in its ChangeSelfPosInfo, and the latter
    // pair replaces the former.
    const Ref<ECSkill> s = m.GetSkill(2);
    EXPECT_TRUE(s->ChangeSelfPos);
    EXPECT_EQ(s->ChangeSelfPosType, e_ChangeSelfPos_Type::Target);
    // The index is stored as read. Skill 2 has a single perform, so 1 lies outside its list, and
    // the loader does not refuse it.
    EXPECT_EQ(s->ChangeSelfPosPerformIdx, 1);
    EXPECT_EQ(s->DistToDestRatio, 0.5f);
    EXPECT_EQ(s->MinDisplace, 2.0f);
    EXPECT_EQ(s->MaxDisplace, 8.0f);
    EXPECT_TRUE(s->Passable);
    EXPECT_FALSE(s->ServerMove);  // only 1 counts
    EXPECT_FALSE(s->MultiMove);
}

TEST_F(ECSkillManagerTest, MoveJumpWindowsAndPerformIndices) {
    WriteAll();
    ASSERT_TRUE(m.Init());
    const Ref<ECSkill> s = m.GetSkill(1);
    ASSERT_EQ(s->SkillMoveJumpInfoList.size(), 2u);
    // The value of the UpAcceleration attribute is what this field holds.
    EXPECT_EQ(s->SkillMoveJumpInfoList[1]->UpDisplace, 4.0f);
    struct Case {
        float time;
        bool started;
        int expected;  // index in the list, -1 for none
    };
    // At 1.0 started, both windows fit, since an EndTime of 0 does not close the first one, and
    // the earlier entry wins. When not started, the result is the first window still ahead: 0.4 is
    // before 0.5 and gives 0, 0.6 is past 0.5 but before 0.8 and gives 1, and 2.0 is past both. At
    // 0.3 started, neither window has opened.
    const Case cases[] = {{1.0f, true, 0}, {0.4f, false, 0}, {0.6f, false, 1}, {0.3f, true, -1}, {2.0f, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.time) + (c.started ? " started" : " not started"));
        const Ref<ECSkillMoveJumpInfo> info = s->GetMoveJumpInfo(c.time, c.started);
        EXPECT_EQ(info.Get(), c.expected < 0 ? nullptr : s->SkillMoveJumpInfoList[c.expected].Get());
    }
    // An index of -1 matches whichever perform the entry names. The jump entry belongs to perform
    // 1, so asking for a jump on perform 0 fails below, while asking for any type there finds the
    // move entry.
    EXPECT_TRUE(s->HasMoveJumpInfo(-1, e_SkillMoveJumpInfo_Type::Jump));
    EXPECT_TRUE(s->HasMoveJumpInfo(0, e_SkillMoveJumpInfo_Type::Any));
    EXPECT_FALSE(s->HasMoveJumpInfo(0, e_SkillMoveJumpInfo_Type::Jump));
    // The argument is a position in the skill's own list and not a perform ID, and a position
    // outside the list gives null at either end.
    EXPECT_EQ(s->GetPerform(1).Get(), m.GetPerform(101).Get());
    EXPECT_FALSE(s->GetPerform(2));
    EXPECT_FALSE(s->GetPerform(-1));
}

TEST_F(ECSkillManagerTest, SubObjectSkills) {
    WriteAll();
    ASSERT_TRUE(m.Init());
    const Ref<ECSubObjSkill> s = m.GetSubObjectSkill(50);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->PerformList.size(), 2u);
    EXPECT_EQ(s->PerformList[0]->GfxModelScale, 1.0f);  // 0 reads as 1
    // A sub-object perform has a single GfxID, which goes into the first slot of the array.
    EXPECT_EQ(s->PerformList[0]->SkillGfxIDs[0], 7);
    EXPECT_FLOAT_EQ(s->PerformList[0]->GfxDelay, 0.3f);
    EXPECT_EQ(s->PerformList[0]->GfxModelAnm, std::optional<std::string>(""));
    EXPECT_EQ(s->PerformList[1]->GfxModelScale, 2.0f);
    // A later perform of the same id replaces the map entry; both skills keep their own.
    EXPECT_EQ(m.GetSubObjectPerform(500)->GfxModelScale, 3.0f);
    EXPECT_EQ(s->PerformList[0]->GfxModelScale, 1.0f);
}

TEST_F(ECSkillManagerTest, LookUpsOfZeroAndUnknownIds) {
    WriteAll();
    ASSERT_TRUE(m.Init());
    EXPECT_FALSE(m.GetSkill(0));
    EXPECT_FALSE(m.GetSkill(999));
    EXPECT_FALSE(m.GetPerform(0));
    EXPECT_FALSE(m.GetSkillGfx(0));
    EXPECT_FALSE(m.GetSubObjectSkill(0));
    EXPECT_FALSE(m.GetSubObjectPerform(0));
    // Zero stands for "no such thing" and is silent in every look-up above. The count is taken
    // after GetSkill(999) too, so an unknown skill also gives null without a warning, unlike the
    // unknown performs and sub-object skills below.
    EXPECT_EQ(LogCount(LogType::Warning, "Failed"), 0);

    EXPECT_FALSE(m.GetPerform(12345));
    EXPECT_EQ(LogCount(LogType::Warning, "Failed to get perform, ID: 12345\nLua traceback:"), 1);
    EXPECT_FALSE(m.GetSubObjectSkill(77));
    EXPECT_EQ(LogCount(LogType::Warning, "Failed to get subobject skill, ID: 77"), 1);
    EXPECT_FALSE(m.GetSubObjectPerform(78));
    EXPECT_EQ(LogCount(LogType::Warning, "Failed to get subobject perform, ID: 78\nLua traceback:"), 1);
}

TEST_F(ECSkillManagerTest, DuplicateIdStopsTheLoadAndLaterTablesStayUnread) {
    // The three sizes are what each map holds after the failed Init. They show how far the load
    // came, since nothing already added is taken out again.
    struct Case {
        const char* what;
        std::string skills1, skills2, gfx, sub;
        const char* error;
        const char* initLine;
        size_t skills, gfxCount, subCount;
    };
    // Skill 9 follows the duplicate, so an expected size of 1 proves that the load stops there and
    // does not skip the row and go on.
    const std::string dupSkill =
        R"(<S><Skill ID="1"><Perform ID="1" Force=""/></Skill><Skill ID="1"/><Skill ID="9"/></S>)";
    const std::string dupGfx = R"(<G><G ID="7" MaleYOff="" FemaleYOff="" LuoliYOff="" ShotaYOff=""/><G ID="7"/></G>)";
    const std::string dupSub = R"(<S><S ID="50"/><S ID="50"/></S>)";
    // The tables load as skills 1, skills 2, effects, sub-objects. In the second case the first
    // file's two skills are in when the second file fails, which gives 2, 0, 0. In the third all 3
    // skills and one effect are in, and the sub-objects are never reached.
    const Case cases[] = {
        {"skill in the first file", dupSkill, kSkills2, kGfx, kSubObjects, "Failed to add skill, ID: 1",
         "Failed to load skill data", 1, 0, 0},
        {"skill across the files", kSkills1, R"(<S><Skill ID="2"/></S>)", kGfx, kSubObjects,
         "Failed to add skill, ID: 2", "Failed to load skill data", 2, 0, 0},
        {"skill effect", kSkills1, kSkills2, dupGfx, kSubObjects, "Failed to add existed skill gfx",
         "Failed to load skill gfx data", 3, 1, 0},
        {"sub-object skill", kSkills1, kSkills2, kGfx, dupSub, "Failed to add subobject skill, ID: 50",
         "Failed to load subobject skill data", 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ECSkillManager manager;
        WriteAll(c.skills1, c.skills2, c.gfx, c.sub);
        EXPECT_FALSE(manager.Init());
        EXPECT_EQ(LogCount(LogType::Error, c.error), 1);
        // The levels are added together because the line must appear once in total. The check
        // further down then pins the level for skills.
        EXPECT_EQ(LogCount(LogType::Error, c.initLine) + LogCount(LogType::Warning, c.initLine), 1);
        EXPECT_EQ(manager.SkillMap.size(), c.skills);
        EXPECT_EQ(manager.SkillGfxMap.size(), c.gfxCount);
        EXPECT_EQ(manager.SubObjectSkillMap.size(), c.subCount);
        // Init's own line for skills is a warning, the others errors.
        if (std::string(c.initLine) == "Failed to load skill data") {
            EXPECT_EQ(LogCount(LogType::Warning, c.initLine), 1);
        }
        std::filesystem::remove_all(Root() / "layer" / "Configs");
        // The counts above cover the whole log. Without this, the second case would find "Failed
        // to load skill data" twice.
        ClearLog();
    }
}

TEST_F(ECSkillManagerTest, BrokenTablesThrowToTheCaller) {
    struct Case {
        const char* what;
        std::string skills1, gfx;
        const char* message;
    };
    // Malformed input throws, where a duplicate makes Init return false. Force and the height
    // offsets may be empty but not absent, and an ID may not be empty.
    const Case cases[] = {
        {"Perform without Force", R"(<S><Skill ID="1"><Perform ID="1"/></Skill></S>)", kGfx, "\"Force\" is missing"},
        {"number that does not parse", R"(<S><Skill ID="1" Rank="two"/></S>)", kGfx, "\"Rank\" is not a whole number"},
        {"empty number", R"(<S><Skill ID=""/></S>)", kGfx, "\"ID\" is not a whole number"},
        {"float that does not parse", R"(<S><Skill ID="1"><Perform ID="1" Force="" Time="fast"/></Skill></S>)", kGfx,
         "\"Time\" is not a decimal number"},
        {"XML error", R"(<S><Skill ID="1"></S>)", kGfx, "XML error"},
        {"effect without a height offset", kSkills1, R"(<G><G ID="7" MaleYOff="" FemaleYOff="" LuoliYOff=""/></G>)",
         "\"ShotaYOff\" is missing"},
        {"effect boolean not true or false", kSkills1,
         R"(<G><G ID="7" AsChild="1" MaleYOff="" FemaleYOff="" LuoliYOff="" ShotaYOff=""/></G>)",
         "is not true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ECSkillManager manager;
        WriteAll(c.skills1, kSkills2, c.gfx, kSubObjects);
        try {
            manager.Init();
            ADD_FAILURE() << "no error";
        } catch (const System::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A missing file.
    std::filesystem::remove(Root() / "layer" / "Configs" / "SkillData_2.xml");
    EXPECT_THROW(m.Init(), System::IO::IOException);
    EXPECT_EQ(m.SkillMap.size(), 2u);  // the first file's skills stay
}

}  // namespace
