#pragma once
// A timed move or jump window of a skill: in which perform, from when to when (an end time of 0 is
// open-ended), and the up-move's share of the time and height.
#include "content/tables/SkillEnums.h"
#include "system/Object.h"

class ECSkillMoveJumpInfo : public System::Object {
    SYSTEM_TYPE(ECSkillMoveJumpInfo, System::Object, "ECSkillMoveJumpInfo")
public:
    e_SkillMoveJumpInfo_Type Type = e_SkillMoveJumpInfo_Type::Any;
    int32_t PerformIdx = 0;
    float BeginTime = 0.0f;
    float EndTime = 0.0f;
    float UpTimeRatio = 0.0f;
    float UpDisplace = 0.0f;
};
