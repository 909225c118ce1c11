#pragma once
// One stage of a skill: its animations, effects, sounds, control effect on the target and the
// weapon, wing and model switches during it. Performs are shared between skills by id. Strings that
// a table does not give stay nullopt (null for the scripts).
#include <optional>
#include <string>
#include <vector>

#include "content/tables/SkillEnums.h"
#include "system/Object.h"

class ECPerform : public System::Object {
    SYSTEM_TYPE(ECPerform, System::Object, "ECPerform")
public:
    static constexpr int FxIDNum = 4;

    // FxIDNum entries as loaded; the scripts may store an array of any length.
    std::vector<int32_t> SkillGfxIDs = std::vector<int32_t>(FxIDNum);
    std::vector<int32_t> SkillSfxIDs = std::vector<int32_t>(FxIDNum);
    int32_t ID = 0;
    float TTL = 0.0f;
    std::optional<std::string> AnmName;
    std::optional<std::string> AnmDamage;
    std::optional<std::string> AnmDamageOnPlayer;
    std::optional<std::string> AnmVehicle;
    e_Ctrl_Type CtrlType = e_Ctrl_Type::None;
    e_Ctrl_Arg CtrlArg = e_Ctrl_Arg::None;
    EXP_ATTACK_TYPE AttackType = static_cast<EXP_ATTACK_TYPE>(0);
    int32_t Att = 0;
    int32_t HitGfxID = 0;
    int32_t HitSfxID = 0;
    float ShoutOdds = 0.0f;
    float GfxDelay = 0.0f;
    int32_t iCanCancel = -1;
    float FrozenDur = -1.0f;
    float FrozenSpeed = -1.0f;
    float RagdollMagMin = -1.0f;
    float RagdollMagMax = -1.0f;
    e_Perform_Type Type = static_cast<e_Perform_Type>(0);
    e_Perform_Type2 Type2 = e_Perform_Type2::Pray;
    bool Grab = false;
    bool bHideWeapon = false;
    bool Weak = false;
    bool bHidePlayer = false;
    int32_t WeaponModel = 0;
    float WeaponModelChangeTime = 0.0f;
    float PlayerModelHideTime = 0.0f;
    bool OffHandWeaponShow = false;
    float OffHandWeaponShowTime = 0.0f;
    bool HideWing = false;
    float HideWingBeginTime = 0.0f;
    float HideWingEndTime = 0.0f;
    int32_t GfxModel = 0;
    int32_t GfxModel_MonsterTempl = 0;
    int32_t GfxModel_PlayerTempl = 0;
    int32_t GfxModelShader = 0;
    float GfxModelScale = 1.0f;
    std::optional<std::string> GfxModelAnm;
    std::optional<std::string> GfxModelAnmLoop;
};
