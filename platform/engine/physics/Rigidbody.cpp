/*
 * Turns forces, torques and explosions into immediate velocity changes, and derives missing mass
 * properties from the combined world box of the body's colliders. The linear and angular paths
 * both go through Change, which applies the force mode, and drop a non-finite result before it
 * reaches the stored velocity. Derived values are computed again on each call, so they follow
 * collider changes until an explicit value is stored. Sweeps gather the same colliders and hand
 * their shapes to Physics.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsGeometry.h"
#include "engine/core/Transform.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(VornicEngine::Rigidbody);

namespace VornicEngine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The colliders on the body's object and below it.
std::vector<const Collider*> BodyColliders(const GameObject* go) {
    std::vector<const Collider*> out;
    if (go == nullptr) return out;
    for (const Collider* c : go->GetComponentsInChildren<Collider>(true)) {
        if (IsAlive(c)) out.push_back(c);
    }
    return out;
}

}  // namespace

// Only living joints on this very object block the removal; joints on children are not looked at.
bool Rigidbody::AllowDestroyAlone() const {
    const GameObject* go = gameObject();
    if (go == nullptr) return true;
    for (const CharacterJoint* joint : go->GetComponents<CharacterJoint>()) {
        if (IsAlive(joint)) {
            Debug::LogError("Can't remove Rigidbody because CharacterJoint depends on it");
            return false;
        }
    }
    return true;
}

// The argument order matters: std::max returns its first argument when the comparison with NaN
// fails. The floor keeps the division by mass in AddForce finite.
void Rigidbody::Setmass(float mass) { m_mass = std::max(1e-7f, mass); }

bool Rigidbody::freezeRotation() const {
    const int32_t bits = static_cast<int32_t>(RigidbodyConstraints::FreezeRotation);
    // Comparing with the full mask demands all three axes: constraints of 16 give false, 126 gives
    // true.
    return (m_constraints & bits) == bits;
}

void Rigidbody::SetfreezeRotation(bool freeze) {
    const int32_t bits = static_cast<int32_t>(RigidbodyConstraints::FreezeRotation);
    // Position bits survive either way: clearing 126 leaves 14.
    m_constraints = freeze ? (m_constraints | bits) : (m_constraints & ~bits);
}

std::optional<Bounds> Rigidbody::CollidersBox() const {
    std::optional<Bounds> box;
    for (const Collider* c : BodyColliders(gameObject())) {
        // The first collider seeds the box, so the union never takes in a default box at the
        // origin; an empty result tells callers there are no colliders.
        if (!box) {
            box = c->bounds();
        } else {
            box->Encapsulate(c->bounds());
        }
    }
    return box;
}

Vector3 Rigidbody::centerOfMass() const {
    if (m_centerOfMass) return *m_centerOfMass;
    const std::optional<Bounds> box = CollidersBox();
    const Transform* t = transform();
    // The box is in world space, so its centre is brought into local space to match a value set by
    // hand.
    return box && t != nullptr ? t->InverseTransformPoint(box->center) : Vector3::zero();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform* t = transform();
    return t != nullptr ? t->TransformPoint(centerOfMass()) : centerOfMass();
}

// Uses the solid box formula, where each axis depends on the other two sizes. Mass 12 and size
// (1,2,3) give k = 1 and (13,10,5). Without colliders it falls back to ones, so torques still have
// something to divide by.
Vector3 Rigidbody::inertiaTensor() const {
    if (m_inertiaTensor) return *m_inertiaTensor;
    const std::optional<Bounds> box = CollidersBox();
    if (!box) return Vector3::one();
    const Vector3 s = box->size();
    const float k = m_mass / 12.0f;
    return {k * (s.y * s.y + s.z * s.z), k * (s.x * s.x + s.z * s.z), k * (s.x * s.x + s.y * s.y)};
}

Vector3 Rigidbody::position() const {
    const Transform* t = transform();
    return t != nullptr ? t->position() : Vector3::zero();
}

void Rigidbody::Setposition(const Vector3& p) {
    if (Transform* t = transform(); t != nullptr) t->Setposition(p);
}

Quaternion Rigidbody::rotation() const {
    const Transform* t = transform();
    return t != nullptr ? t->rotation() : Quaternion::identity();
}

void Rigidbody::Setrotation(const Quaternion& q) {
    if (Transform* t = transform(); t != nullptr) t->Setrotation(q);
}

void Rigidbody::SetDensity(float density) {
    if (const std::optional<Bounds> box = CollidersBox()) {
        const Vector3 s = box->size();
        // Going through Setmass keeps a flat box, whose volume is zero, at the minimum mass.
        Setmass(density * s.x * s.y * s.z);
    }
}

// Force and Impulse divide by mass or inertia, while Force and Acceleration multiply by the step.
// An amount of 10 on mass 2 gives 0.1 for Force, 5 for Impulse, 0.2 for Acceleration and 10 for
// VelocityChange.
Vector3 Rigidbody::Change(const Vector3& amount, ForceMode mode, const Vector3& inverse) const {
    switch (mode) {
        case ForceMode::Force:
            return Vector3::Scale(amount, inverse) * kFixedStep;
        case ForceMode::Impulse:
            return Vector3::Scale(amount, inverse);
        case ForceMode::Acceleration:
            return amount * kFixedStep;
        case ForceMode::VelocityChange:
            return amount;
    }
    return Vector3::zero();  // an unknown mode changes nothing
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_isKinematic) return;
    const float inv = 1.0f / m_mass;
    const Vector3 change = Change(force, mode, {inv, inv, inv});
    // Once NaN or infinity entered the velocity, later additions could not remove it, so the
    // change is dropped and the sleep state stays as it was.
    if (!Finite(change)) return;
    m_velocity += change;
    m_sleeping = false;
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_isKinematic) return;
    const Vector3 inertia = inertiaTensor();
    // An axis without inertia gets an inverse of 0, so Force and Impulse do not turn the body
    // about it.
    const auto inverse = [](float i) { return i > 0.0f ? 1.0f / i : 0.0f; };
    const Vector3 change = Change(torque, mode, {inverse(inertia.x), inverse(inertia.y), inverse(inertia.z)});
    if (!Finite(change)) return;
    m_angularVelocity += change;
    // Scaling the whole vector caps the speed but keeps the axis: at a limit of 7, a speed of 14
    // is halved.
    if (const float top = m_angularVelocity.magnitude(); top > m_maxAngularVelocity && top > 0.0f) {
        m_angularVelocity *= m_maxAngularVelocity / top;
    }
    m_sleeping = false;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm starts at the centre of mass, so a force through that point adds no spin. The
    // same mode applies to both parts.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Lowering the source along world y tilts the push upwards. The distance for the falloff is
    // measured from this lowered point too.
    const Vector3 from = center - Vector3(0, upwardsModifier, 0);
    const Vector3 away = worldCenterOfMass() - from;
    const float distance = away.magnitude();
    if (radius > 0.0f && distance > radius) return;
    // The falloff is linear: at distance 4 of radius 10 the force is scaled by 0.6.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    AddForce(away.normalized() * (force * falloff), mode);
}

Vector3 Rigidbody::ClosestPointOnBounds(const Vector3& point) const {
    const std::optional<Bounds> box = CollidersBox();
    return box ? box->ClosestPoint(point) : position();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Adds the spin's contribution, angular velocity crossed with the arm from the centre of mass,
    // to the linear velocity.
    return m_velocity + Vector3::Cross(m_angularVelocity, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    const Transform* t = transform();
    return GetPointVelocity(t != nullptr ? t->TransformPoint(localPoint) : localPoint);
}

void Rigidbody::Sleep() {
    m_sleeping = true;
    m_velocity = Vector3::zero();
    m_angularVelocity = Vector3::zero();
}

std::vector<RaycastHit> Rigidbody::SweepTestAll(const Vector3& direction, float maxDistance,
                                                QueryTriggerInteraction triggers) const {
    const std::vector<const Collider*> own = BodyColliders(gameObject());
    const GameObject* go = gameObject();
    // Builds a bit mask of the layers this object's layer may collide with; an ignored pair leaves
    // its bit clear. Without an object all 32 bits are set.
    int32_t mask = 0;
    for (int32_t layer = 0; layer < 32; ++layer) {
        if (go == nullptr || !Physics::GetIgnoreLayerCollision(go->layer() & 31, layer)) mask |= 1 << layer;
    }
    // The true shapes of the body's colliders (endless planes and height fields do not move).
    std::vector<PhysicsGeometry::Convex> shape;
    // Infinite limits ask for the pieces without restricting them to a region.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (const Collider* c : own) {
        Vector3 point, normal;
        if (c->Participates() && !c->EndlessPlane(point, normal))
            c->Pieces({-kInf, -kInf, -kInf}, {kInf, kInf, kInf}, shape);
    }
    return Physics::SweepShape(shape, direction, maxDistance, mask, triggers, true, false, own);
}

// Runs the full sweep and keeps the front entry, so it relies on the order of the returned list.
// On a miss hit is left untouched.
bool Rigidbody::SweepTest(const Vector3& direction, RaycastHit& hit, float maxDistance,
                          QueryTriggerInteraction triggers) const {
    const std::vector<RaycastHit> all = SweepTestAll(direction, maxDistance, triggers);
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

}  // namespace VornicEngine
