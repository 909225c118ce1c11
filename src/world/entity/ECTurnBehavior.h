#pragma once
// ECTurnBehavior: turns the entity's facing to a direction over the time the angle takes at the
// given speed (degrees per second), by spherical interpolation. A zero direction keeps the turn's
// previous set-up (a fresh turn then finishes at its first tick without turning); a missing owner
// finishes it.

#include "engine/math/Vector3.h"
#include "world/entity/ECBehavior.h"

class ECTurnBehavior : public ECBehavior {
    SYSTEM_TYPE(ECTurnBehavior, ECBehavior, "ECTurnBehavior")
public:
    ECTurnBehavior() : ECBehavior(BehaviorType::Turn, /*ticksWithoutScripts=*/true) {}
    static Ref<ECTurnBehavior> Create();

    void SetData(const VornicEngine::Vector3& vDest, float speed, OnBehaviorFinsh onFinish);
    bool Tick(float dt) override;

    // The unit vector a fraction t of the way from unit a to unit b along the great circle.
    static VornicEngine::Vector3 SlerpDir(const VornicEngine::Vector3& a, const VornicEngine::Vector3& b, float t);

    VornicEngine::Vector3 _startdir;
    VornicEngine::Vector3 _destdir;
    float _totaltime = 0.0f;
    float _timepassed = 0.0f;
};
