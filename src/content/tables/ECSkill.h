#pragma once
// One skill as the client knows it: its performs (stages), timed move and jump windows, ranks, the
// displacement rules of skills that move the caster, and the tests the scripts ask of it.
#include <optional>
#include <string>
#include <vector>

#include "content/tables/ECPerform.h"
#include "content/tables/ECSkillMoveJumpInfo.h"
#include "content/tables/SkillEnums.h"
#include "system/Object.h"
#include "system/Ref.h"

class ECSkill : public System::Object {
    SYSTEM_TYPE(ECSkill, System::Object, "ECSkill")
public:
    int32_t ID = 0;
    std::optional<std::string> Name;
    std::vector<Ref<ECPerform>> PerformList;
    int32_t PerformCount = 0;
    std::vector<Ref<ECSkillMoveJumpInfo>> SkillMoveJumpInfoList;
    float TTL = 0.0f;
    std::vector<std::optional<std::string>> ForceParams;  // a script may store null entries
    int32_t Rank = 0;
    int32_t CtrlRank = 0;
    e_SkillClass Class = e_SkillClass::TYPE_ATTACK;
    e_SkillTimeType TimeType = e_SkillTimeType::Normal;
    e_SkillTarget_Type AttackType = e_SkillTarget_Type::Object;
    e_ChangeSelfPos_Type ChangeSelfPosType = e_ChangeSelfPos_Type::None;
    e_Skill_Type Type = static_cast<e_Skill_Type>(0);
    bool CastInCtrl = false;
    bool CanPushMove = false;
    bool ChangeSelfPos = false;
    int32_t ChangeSelfPosPerformIdx = 0;
    float DistToDestRatio = 0.0f;
    float MinDisplace = 0.0f;
    float MaxDisplace = 0.0f;
    int32_t MountConditionMask = 1;
    int32_t CooldownID = 0;
    float CooldownTime = 0.0f;
    bool Passable = false;
    bool ServerMove = false;
    bool MultiMove = false;

    bool InDamageClass() const { return Class == e_SkillClass::TYPE_ATTACK || Class == e_SkillClass::TYPE_CURSE; }
    bool InBlessClass() const { return Class == e_SkillClass::TYPE_BLESS || Class == e_SkillClass::TYPE_BLESS_FRIEND; }
    bool StartByClient() const { return Type == e_Skill_Type::Client || Type == e_Skill_Type::Mix; }
    bool UpdateByClient() const { return Type == e_Skill_Type::Client; }
    bool StopByClient() const { return Type == e_Skill_Type::Client; }

    // The performs' lengths added up anew; a null entry in the list fails (null reference).
    float GetLifeTime() const;
    // The perform at that index, null outside 0 .. PerformCount - 1.
    Ref<ECPerform> GetPerform(int32_t iPerformIdx) const;
    // A window of that perform (any perform for a negative index) and that type (any for Any).
    bool HasMoveJumpInfo(int32_t iPerformIdx, e_SkillMoveJumpInfo_Type eType) const;
    // Not started: the first window that begins after fTime; started: the first that is open at fTime.
    Ref<ECSkillMoveJumpInfo> GetMoveJumpInfo(float fTime, bool bStarted) const;
};
