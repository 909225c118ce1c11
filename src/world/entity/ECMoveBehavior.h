#pragma once
// ECMoveBehavior: a straight move of the entity to a destination at a constant speed. It snaps to
// the destination when it comes within 0.05 of it or when the next step would reach it. A missing
// owner ends the move.
//
// The distance test compares the squared distance where it lies clearly on one side of 0.05² and
// takes the square root only near the bound, so it decides exactly as the distance itself would.

#include <limits>

#include "engine/math/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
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
    // and the transform. Inline: the pass calls it for every moving entity.
    bool TickForOwner(float dt) {
        // The owner's transform is set with the owner (SetECObj): a behaviour without one has none.
        if (!VornicEngine::IsAlive(m_Trans)) return true;
        VornicEngine::Transform* t = m_Trans.Get();
        const VornicEngine::Vector3 cur = t->position();
        if (WithinSnap((cur - m_vDest).sqrMagnitude())) {
            t->Setposition(m_vDest);
            return true;
        }
        const float step = m_fSpeed * dt;
        if (m_fDist <= step) {
            t->Setposition(m_vDest);
            return true;
        }
        // A speed that is no number, or infinitely backwards, moves nothing (a script's bad value must
        // not carry the entity off to no place).
        if (!(step >= -std::numeric_limits<float>::max())) return false;
        m_fDist -= step;
        t->Setposition(cur + m_vDir * step);
        return false;
    }
    void DragToDestPos() override;

    VornicEngine::Vector3 m_vDest;
    float m_fSpeed = 0.0f;
    VornicEngine::Vector3 m_vDir;
    float m_fDist = 0.0f;

private:
    // (a distance) < 0.05, decided from its square: the square root only where the rounding of the
    // squares could tip the answer. A square that is no number falls through to the root (false).
    static bool WithinSnap(float squared) {
        constexpr float kSnap = 0.05f;
        if (squared < 0.0024f) return true;   // sqrt(0.0024) = 0.04899 < 0.05
        if (squared > 0.0026f) return false;  // sqrt(0.0026) = 0.05099 > 0.05
        return VornicEngine::Mathf::Sqrt(squared) < kSnap;
    }
    // The owner's transform cached by SetECObj, read as missing once the owner is gone.
    VornicEngine::Transform* Trans() const;
    Ref<VornicEngine::Transform> m_Trans;
};
