#pragma once
// The skill tables' enumerations, with the values the tables and the scripts use.
#include <cstdint>

enum class e_Skill_Type : int32_t { Client = 1, Server = 3, Mix = 4 };

enum class e_SkillClass : int32_t {
    TYPE_ATTACK = 0,
    TYPE_BLESS = 1,
    TYPE_CURSE = 2,
    TYPE_PASSIVE = 3,
    TYPE_ASSIST = 4,
    TYPE_BLESS_FRIEND = 5,
    TYPE_CATCH = 6,
    TYPE_XP = 7,
    TYPE_COUNT = 8,
};

enum class e_SkillTimeType : int32_t { Normal = 0, Instant = 1 };

enum class e_SkillTarget_Type : int32_t { Object = 0, None = 1 };

enum class e_ChangeSelfPos_Type : int32_t { None = 0, TurnToTarget = 1, TurnToDir = 2, Target = 3, Dir = 4 };

enum class e_SkillMoveJumpInfo_Type : int32_t { Any = 0, Move = 1, Jump = 2 };

enum class e_Perform_Type : int32_t { Cancelable = 1, Root = 2, Verbose = 3 };

enum class e_Perform_Type2 : int32_t {
    Pray = 0,
    Perform = 1,
    Interval = 2,
    Cycle = 3,
    MovableCycle = 4,
    PerformCharge = 11,
    PerformChannel = 12,
    CycleMash = 31,
    MovableCharge = 41,
    MovablePerform = 42,
    StandHurtBreakCharge = 111,
    StandDodgeBreakCharge = 112,
    MoveHurtBreakCharge = 411,
    MoveDodgeBreak = 412,
};

enum class e_Ctrl_Type : int32_t {
    None = 0,
    Hurt = 1,
    Crash = 2,
    Float = 3,
    Float2 = 4,
    PostFall = 5,
    Fall = 6,
    Fall2 = 7,
    Fall3 = 8,
    PostStand = 9,
    GrabToFloat = 10,
    PostFloat = 11,
    Bound = 12,
};

enum class e_Ctrl_Arg : int32_t { None = 0, Push1 = 1, Pull1 = 2, Push2 = 3, Pull2 = 4, Pull3 = 5 };

enum class e_SkillGfxAutoPosRot : int32_t { None = 0, AutoPos = 1, AutoRot = 2 };

// The attack kinds 0..31 (the game's schools, a monster kind, four materials times four edge kinds,
// four spare values) as the tables number them; EXPATKTYPE_COUNT counts them.
enum class EXP_ATTACK_TYPE : int32_t { EXPATKTYPE_COUNT = 32 };
