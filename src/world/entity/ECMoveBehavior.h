#pragma once
// ECMoveBehavior: a straight move of the entity to a destination at a constant speed. It snaps to
// the destination when it comes within 0.05 of it or when the next step would reach it. A missing
// owner ends the move.
//
// The distance test compares the squared distance where it lies clearly on one side of 0.05² and
// takes the square root only near the bound, so it decides exactly as the distance itself would.

#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "world/entity/ECBehavior.h"

class ECMoveBehavior final : public ECBehavior {
    SYSTEM_TYPE(ECMoveBehavior, ECBehavior, "ECMoveBehavior")
public:
    ECMoveBehavior() : ECBehavior(BehaviorType::Move, /*ticksWithoutScripts=*/true) {}
    // A cached move, or a new one.
    static Ref<ECMoveBehavior> Create();

    void SetECObj(ECObjectComponent* obj) override;
    // With no owner the move is refused (invalid).
    void SetData(BehaviorSubType eSubType, const VornicEngine::Vector3& vDest, float s, OnBehaviorFinsh onFinish);
    // Final: the owner calls it directly for a behaviour of type Move (the type names the class).
    bool Tick(float dt) final;
    // Tick for a caller that knows the owner is alive (the entity pass, stepping the owner): the
    // same step without the look at the owner, so it reads only the move's own second cache line
    // and the transform.
    bool TickForOwner(float dt);
    void DragToDestPos() override;

    VornicEngine::Vector3 m_vDest;
    float m_fSpeed = 0.0f;
    VornicEngine::Vector3 m_vDir;
    float m_fDist = 0.0f;

private:
    // The owner's transform cached by SetECObj, read as missing once the owner is gone.
    VornicEngine::Transform* Trans() const;
    Ref<VornicEngine::Transform> m_Trans;
};
