#pragma once
// ECHPAutoMoveBehavior: walks, flies, falls or jumps the host straight to a destination the scripts
// give (a leg). It checks each step against the real-reachable walk map only (no building probe)
// and never starts a fall by itself; when something else has moved the host since its last step,
// it plans the leg again from where the host now is. Always made new.

#include "world/host/ECHPBehavior.h"

class ECHPAutoMoveBehavior : public ECHPBehavior {
    SYSTEM_TYPE(ECHPAutoMoveBehavior, ECHPBehavior, "ECHPAutoMoveBehavior")
public:
    ECHPAutoMoveBehavior() : ECHPBehavior(BehaviorType::HPAutoMove) {}
    static Ref<ECHPAutoMoveBehavior> Create() { return MakeRef<ECHPAutoMoveBehavior>(); }

    // Plans the leg from the current position and sends one report; nothing without a scene object.
    void SetData(BehaviorSubType eSubType, float fJumpOrFreefallDur, FlyUpDown eFlyUpDown, const Vector3& vDest,
                 float s, OnBehaviorFinsh onFinish, float JumpSpeedV, float JumpUpG, float JumpDownG,
                 float JumpMaxTime);
    bool TickInternal(float dt) override;

    const Vector3& Dest() const { return m_vDest; }
    float Dist() const { return m_fDist; }

private:
    // Plans the leg from the current position (the callback stays as it is).
    void Plan();

    Vector3 m_vDest;
    float m_fTotalTimeH = 0.0f;
    float m_fDist = 0.0f;
    Vector3 m_vLastPos;
};
