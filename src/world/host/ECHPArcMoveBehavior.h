#pragma once
// ECHPArcMoveBehavior: moves the host along a circular arc about a centre point to a destination,
// for the time the arc's length takes at the given speed, turning its facing with the arc. Its
// reports carry the direction it was made with. Always made new.

#include "world/host/ECHPBehavior.h"

class ECHPArcMoveBehavior : public ECHPBehavior {
    SYSTEM_TYPE(ECHPArcMoveBehavior, ECHPBehavior, "ECHPArcMoveBehavior")
public:
    ECHPArcMoveBehavior() : ECHPBehavior(BehaviorType::HPArcMove) {}
    static Ref<ECHPArcMoveBehavior> Create() { return MakeRef<ECHPArcMoveBehavior>(); }

    // Plans the arc from the current position and sends one report; nothing without a scene object.
    // A speed that is not above 0, or a start at the centre, gives an arc that ends at its first tick.
    void SetData(BehaviorSubType eSubType, const Vector3& vDest, const Vector3& vO, float s, OnBehaviorFinsh onFinish);
    // Plans the arc again from the current position at the new speed (one report).
    void ChangeSpeed(float s);
    bool TickInternal(float dt) override;

    float AngularVelocity() const { return m_fAngularVelocity; }
    float TimeLeft() const { return m_ftime; }

private:
    Vector3 m_vDest;
    Vector3 m_vO;
    float m_fAngularVelocity = 0.0f;
    float m_ftime = 0.0f;
};
