#pragma once
// ECJumpBehavior: a ballistic jump to a destination: a rise to the apex (up height above the start,
// at most the highest fly height) in the upward time, then a fall to the landing height in the rest
// of the total time, moving horizontally at a constant velocity. Inconsistent times refuse the jump.
// A missing owner ends it.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "world/entity/ECBehavior.h"

enum class JUMP_PHASE : int32_t { JP_UPWARD = 0, JP_DOWNWARD = 1, JP_END = 2 };

class ECJumpBehavior : public ECBehavior {
    SYSTEM_TYPE(ECJumpBehavior, ECBehavior, "ECJumpBehavior")
public:
    using Vector3 = VornicEngine::Vector3;

    ECJumpBehavior() : ECBehavior(BehaviorType::Jump) {}
    static Ref<ECJumpBehavior> Create();

    // False (and the jump invalid) when total_time < upward_time, upward_time < 0 or
    // total_time <= 0, or without an owner.
    bool SetData(int32_t idSkill, const Vector3& dest, bool bDestYNeedFix, float up_height, float total_time,
                 float upward_time, OnBehaviorFinsh on_finish);
    void ChangeTargetPos(const Vector3& vDest);
    bool Tick(float dt) override;
    void DragToDestPos() override;
    int32_t Skill() const { return _idSkill; }

    float _MaxHeight = 0.0f;
    float _UpAcceleration = 0.0f;
    float _DownAcceleration = 0.0f;
    Vector3 _Destination;
    Vector3 _HoriVelocity;
    float _StartYVelocity = 0.0f;
    Vector3 _StartPos;
    float _StopHeight = 0.0f;
    float _LastScecond = 0.0f;
    float _UpwardTime = 0.0f;
    float _DownTime = 0.0f;
    int32_t _idSkill = 0;
    JUMP_PHASE _CurPhase = JUMP_PHASE::JP_UPWARD;
};
