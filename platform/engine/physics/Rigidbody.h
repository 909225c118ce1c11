#pragma once
// VornicEngine::Rigidbody: a body of the physics, as data (nothing is simulated: no step moves it).
// Forces and torques change its velocities at once, by the force mode, over one fixed step of 0.02 s
// where the mode needs a time (kinematic bodies take none); moves within the step set the pose now.
// Its mass properties follow its colliders (those on its object and below) until set: the centre
// of mass is their boxes' centre, the inertia tensor that of their box, the density's mass their
// boxes' volume. Sweeps move the colliders' world boxes along a direction against the other
// colliders (Physics). A joint on the same object depends on it: removing the body alone while
// such a joint is there is refused, with an error, as the engine does; remove the joint first.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

// Engine codes.
enum class ForceMode : int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
enum class CollisionDetectionMode : int32_t { Discrete = 0, Continuous = 1, ContinuousDynamic = 2 };
enum class RigidbodyInterpolation : int32_t { None = 0, Interpolate = 1, Extrapolate = 2 };
// Constraint bits: freeze position x 2, y 4, z 8; rotation x 16, y 32, z 64.
enum class RigidbodyConstraints : int32_t { None = 0, FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126 };

class Rigidbody : public Component {
    SYSTEM_TYPE(Rigidbody, Component, "VornicEngine.Rigidbody")
    COMPONENT_COPY(Rigidbody)
public:
    static constexpr float kFixedStep = 0.02f;

    const Vector3& velocity() const { return m_velocity; }
    void Setvelocity(const Vector3& v) { m_velocity = v; }
    const Vector3& angularVelocity() const { return m_angularVelocity; }
    void SetangularVelocity(const Vector3& v) { m_angularVelocity = v; }
    float drag() const { return m_drag; }
    void Setdrag(float v) { m_drag = v; }
    float angularDrag() const { return m_angularDrag; }
    void SetangularDrag(float v) { m_angularDrag = v; }
    float mass() const { return m_mass; }
    void Setmass(float mass);  // at least 1e-7 (NaN too)
    bool useGravity() const { return m_useGravity; }
    void SetuseGravity(bool use) { m_useGravity = use; }
    float maxDepenetrationVelocity() const { return m_maxDepenetrationVelocity; }
    void SetmaxDepenetrationVelocity(float v) { m_maxDepenetrationVelocity = v; }
    bool isKinematic() const { return m_isKinematic; }
    void SetisKinematic(bool kinematic) { m_isKinematic = kinematic; }
    // All three rotation axes frozen; setting it sets or clears them.
    bool freezeRotation() const;
    void SetfreezeRotation(bool freeze);
    // Bits as given (no check).
    int32_t constraints() const { return m_constraints; }
    void Setconstraints(int32_t bits) { m_constraints = bits; }
    CollisionDetectionMode collisionDetectionMode() const { return m_collisionDetection; }
    void SetcollisionDetectionMode(CollisionDetectionMode mode) { m_collisionDetection = mode; }
    // Local space; the computed one until set (and after ResetCenterOfMass).
    Vector3 centerOfMass() const;
    void SetcenterOfMass(const Vector3& c) { m_centerOfMass = c; }
    Vector3 worldCenterOfMass() const;
    const Quaternion& inertiaTensorRotation() const { return m_inertiaTensorRotation; }
    void SetinertiaTensorRotation(const Quaternion& q) { m_inertiaTensorRotation = q; }
    // The diagonal; the computed one until set (and after ResetInertiaTensor).
    Vector3 inertiaTensor() const;
    void SetinertiaTensor(const Vector3& t) { m_inertiaTensor = t; }
    bool detectCollisions() const { return m_detectCollisions; }
    void SetdetectCollisions(bool detect) { m_detectCollisions = detect; }
    bool useConeFriction() const { return m_useConeFriction; }
    void SetuseConeFriction(bool use) { m_useConeFriction = use; }
    // The object's world pose.
    Vector3 position() const;
    void Setposition(const Vector3& p);
    Quaternion rotation() const;
    void Setrotation(const Quaternion& q);
    RigidbodyInterpolation interpolation() const { return m_interpolation; }
    void Setinterpolation(RigidbodyInterpolation mode) { m_interpolation = mode; }
    // Solver counts, each under two names (at least 1).
    int32_t solverIterations() const { return m_solverIterations; }
    void SetsolverIterations(int32_t n) { m_solverIterations = n < 1 ? 1 : n; }
    int32_t solverVelocityIterations() const { return m_solverVelocityIterations; }
    void SetsolverVelocityIterations(int32_t n) { m_solverVelocityIterations = n < 1 ? 1 : n; }
    float sleepVelocity() const { return m_sleepVelocity; }
    void SetsleepVelocity(float v) { m_sleepVelocity = v; }
    float sleepAngularVelocity() const { return m_sleepAngularVelocity; }
    void SetsleepAngularVelocity(float v) { m_sleepAngularVelocity = v; }
    float sleepThreshold() const { return m_sleepThreshold; }
    void SetsleepThreshold(float v) { m_sleepThreshold = v; }
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetmaxAngularVelocity(float v) { m_maxAngularVelocity = v; }

    // The mass of the colliders' boxes at `density` (no colliders: the mass stays).
    void SetDensity(float density);
    // Forces and torques in world or local space; a non-finite change is dropped.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // The force, and the torque it makes about the centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Pushes away from `center` (moved down by `upwardsModifier`), falling off to nothing at `radius`
    // (a radius of 0 or less reaches everywhere at full force).
    void AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    Vector3 ClosestPointOnBounds(const Vector3& point) const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;
    void MovePosition(const Vector3& p) { Setposition(p); }
    void MoveRotation(const Quaternion& q) { Setrotation(q); }
    // Sleeping stops the body; a force wakes it.
    void Sleep();
    bool IsSleeping() const { return m_sleeping; }
    void WakeUp() { m_sleeping = false; }
    void ResetCenterOfMass() { m_centerOfMass.reset(); }
    void ResetInertiaTensor() { m_inertiaTensor.reset(); }
    // The body's colliders swept along `direction`: the first hit, or every collider met.
    bool SweepTest(const Vector3& direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<RaycastHit> SweepTestAll(const Vector3& direction, float maxDistance = Mathf::Infinity,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    void SetMaxAngularVelocity(float v) { m_maxAngularVelocity = v; }

protected:
    bool AllowDestroyAlone() const override;

private:
    // The world box around the body's colliders, and whether it has any.
    std::optional<Bounds> CollidersBox() const;
    // The velocity change of `amount` by the mode, over the mass (or `inverse` per axis for torques).
    Vector3 Change(const Vector3& amount, ForceMode mode, const Vector3& inverse) const;

    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_mass = 1.0f;
    bool m_isKinematic = false;
    bool m_detectCollisions = true;
    bool m_useGravity = true;
    float m_maxDepenetrationVelocity = 1e32f;
    int32_t m_constraints = 0;
    CollisionDetectionMode m_collisionDetection = CollisionDetectionMode::Discrete;
    std::optional<Vector3> m_centerOfMass;
    Quaternion m_inertiaTensorRotation = Quaternion::identity();
    std::optional<Vector3> m_inertiaTensor;
    bool m_useConeFriction = false;
    RigidbodyInterpolation m_interpolation = RigidbodyInterpolation::None;
    int32_t m_solverIterations = 6;
    int32_t m_solverVelocityIterations = 1;
    float m_sleepVelocity = 0.14f;
    float m_sleepAngularVelocity = 0.14f;
    float m_sleepThreshold = 0.005f;
    float m_maxAngularVelocity = 7.0f;
    bool m_sleeping = false;
};

}  // namespace VornicEngine
