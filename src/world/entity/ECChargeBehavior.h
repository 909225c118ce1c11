#pragma once
// ECChargeBehavior: a timed charge or dash to a destination on the ground (or, flying, at its own
// height when that is above the ground), at the velocity that arrives when the time is up. A time
// of 0 or less is refused with a warning; one below 0.01 s places the entity at once and ends
// without a finish callback. A missing owner ends it.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "world/entity/ECBehavior.h"

class ECChargeBehavior : public ECBehavior {
    SYSTEM_TYPE(ECChargeBehavior, ECBehavior, "ECChargeBehavior")
public:
    using Vector3 = VornicEngine::Vector3;

    ECChargeBehavior() : ECBehavior(BehaviorType::Charge) {}
    static Ref<ECChargeBehavior> Create();

    bool SetData(bool bHostPlayer, int32_t idSkill, BehaviorSubType eSubType, const Vector3& vDest, float time,
                 OnBehaviorFinsh onFinish, float fExt, float fAboveH1, float fAboveH2, float fAboveHFinal);
    void ChangeTargetPos(const Vector3& vDest);
    bool Tick(float dt) override;
    void DragToDestPos() override;
    void OnRemoved(bool /*replace*/) override {}
    int32_t Skill() const { return _idSkill; }
    bool IsHostPlayer() const { return _bHostPlayer; }

    Vector3 _Destination;
    Vector3 _Velocity;
    float _FinishedTime = 0.0f;
    bool _bHostPlayer = false;
    float _fExt = 0.0f;
    float _fAboveH1 = 0.0f;
    float _fAboveH2 = 0.0f;
    float _fAboveHFinal = 0.0f;
    int32_t _idSkill = 0;

private:
    // The flying rule: a flying charge keeps its requested height unless it lies below h.
    float FlyingHeight(const Vector3& vDest, float h) const;
};
