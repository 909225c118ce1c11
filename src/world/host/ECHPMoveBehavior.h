#pragma once
// ECHPMoveBehavior: the host player's move towards a destination, or in its facing direction when
// there is none, walking, taking off, flying, falling or in the special jump. Each tick it
// integrates the motion, probes for buildings in the way and slides along them, checks the step on
// the walk map, solves the height and reports to the server at least every half second of
// movement. Recycled through the behaviour cache.

#include "world/host/ECHPBehavior.h"

class ECHPMoveBehavior : public ECHPBehavior {
    SYSTEM_TYPE(ECHPMoveBehavior, ECHPBehavior, "ECHPMoveBehavior")
public:
    ECHPMoveBehavior() : ECHPBehavior(BehaviorType::HPMove) {}
    // From the behaviour cache, or a new one.
    static Ref<ECHPMoveBehavior> Create();

    // Sets the move up and sends one report; nothing without a scene object.
    void SetData(BehaviorSubType eSubType, float fJumpOrFreefallDur, FlyUpDown eFlyUpDown, const Vector3& vDest,
                 float speed, OnBehaviorFinsh onFinish, bool bSkillMove, float JumpSpeedV, float JumpUpG,
                 float JumpDownG, float JumpMaxTime, bool bFreefallVertdown);
    // Changes course or state without a report; the callback and the jump parameters stay.
    void ChangeParam(BehaviorSubType eSubType, float fJumpOrFreefallDur, FlyUpDown eFlyUpDown, const Vector3& vDest,
                     float speed, bool bSkillMove, bool bFreefallVertdown);
    bool InnerChangeParam(BehaviorSubType eSubType, float fJumpOrFreefallDur, FlyUpDown eFlyUpDown,
                          const Vector3& vDest, float speed, bool bSkillMove, bool bFreefallVertdown);
    // After a slide: heads for the destination (or the facing) again from the current position.
    void AdjustData();
    bool TickInternal(float dt) override;

    const Vector3& Dest() const { return m_vDest; }
    float Dist() const { return m_fDist; }
    bool HasDestPos() const { return m_bHasDestPos; }
    const Vector3& AdjustDir() const { return m_vAdjustDir; }

private:
    // A stop report and the move marked finished; true.
    bool Stop();

    Vector3 m_vDest;
    float m_fTotalTimeH = 0.0f;
    float m_fDist = 0.0f;
    bool m_bHasDestPos = false;
    Vector3 m_vAdjustDir;
};
