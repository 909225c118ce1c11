#pragma once
// A control effect on a skill's target, in the skill tables' vocabulary; the tables do not fill it.
#include "content/tables/SkillEnums.h"
#include "system/Object.h"

class ECCtrlInfo : public System::Object {
    SYSTEM_TYPE(ECCtrlInfo, System::Object, "ECCtrlInfo")
public:
    e_Ctrl_Type Type = e_Ctrl_Type::None;
    float TTL = 0.0f;
    float Displace = 0.0f;
    int32_t PostType = 0;
    int32_t JudgeMask = 0;
};
