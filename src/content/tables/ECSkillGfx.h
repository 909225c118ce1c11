#pragma once
// One skill effect: the effect file, when it is born, where it is placed (a bone, an offset and a
// rotation, automatic placement) and the height offsets by the caster's body type.
#include <optional>
#include <string>

#include "content/tables/SkillEnums.h"
#include "engine/math/Vector3.h"
#include "system/Object.h"

class ECSkillGfx : public System::Object {
    SYSTEM_TYPE(ECSkillGfx, System::Object, "ECSkillGfx")
public:
    int32_t ID = 0;
    std::optional<std::string> FilePath;  // null only once a script clears it
    float BornTime = 0.0f;
    std::optional<std::string> RefBone;
    VornicEngine::Vector3 Pos;
    VornicEngine::Vector3 Rot;
    e_SkillGfxAutoPosRot AutoPosRot = e_SkillGfxAutoPosRot::None;
    bool AsChild = false;
    bool SkillTargetPos = false;
    bool AnmScope = false;
    float MaleYOff = 0.0f;
    float FemaleYOff = 0.0f;
    float LuoliYOff = 0.0f;
    float ShotaYOff = 0.0f;
};
