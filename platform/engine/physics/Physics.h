#pragma once
// VornicEngine::Physics: casts and trigger contacts over the colliders that are enabled on active
// objects (nothing is simulated: no bodies move by themselves, no forces, no solid contacts).
//
// Casts test every participating collider whose object's layer is in the mask; the closest contact
// wins, "all" casts give one contact per collider, nearest first. Triggers are hit while
// queriesHitTriggers is on (the default). A cast ignores a collider it starts inside or touching,
// and a zero direction hits nothing.
//
// Trigger contacts: once per frame, before the frame's Update, every pair of a trigger and another
// collider (on another object) whose world boxes overlap is compared with the previous frame's
// pairs; a new pair sends "OnTriggerEnter" and a pair that came apart "OnTriggerExit" to both
// objects, each with the other collider as the argument (no receiver required). A pair whose
// collider was disabled, deactivated or destroyed is forgotten without a message. Pairs whose two
// colliders, or whose two layers, are set to ignore each other make no contact.
//
// Shapes beyond the ray and the sphere: a capsule sweeps and overlaps as spheres along its segment
// (spaced at most half the radius apart, at most 64); a box sweeps and overlaps as the axis-aligned
// box around it, against each collider's world box. The "non-alloc" forms fill the caller's list
// from the front, nearest first, as many as fit, and return how many they filled.

#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

class Collider;

// Whether a query hits triggers: as queriesHitTriggers says (UseGlobal), never, or always.
enum class QueryTriggerInteraction : int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
public:
    static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
    static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int32_t AllLayers = -1;

    static bool queriesHitTriggers() { return s_queriesHitTriggers; }
    static void SetqueriesHitTriggers(bool hit) { s_queriesHitTriggers = hit; }

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers) {
        return Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask);
    }
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int32_t layerMask = DefaultRaycastLayers) {
        return SphereCast(ray.origin(), radius, ray.direction(), hit, maxDistance, layerMask);
    }
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity,
                                              int32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int32_t layerMask = DefaultRaycastLayers) {
        return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask);
    }
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = Mathf::Infinity,
                                                 int32_t layerMask = DefaultRaycastLayers);

    // The forms with the trigger mode; the shorter forms above use UseGlobal.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                        int32_t layerMask, QueryTriggerInteraction triggers);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              int32_t layerMask, QueryTriggerInteraction triggers);
    static int32_t RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                                   float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The segment from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance, int32_t layerMask,
                                                 QueryTriggerInteraction triggers);
    static int32_t SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                      std::vector<RaycastHit>& results, float maxDistance = Mathf::Infinity,
                                      int32_t layerMask = DefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule by the centres of its end spheres and its radius.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hit, float maxDistance = Mathf::Infinity,
                            int32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> CapsuleCastAll(
        const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
        float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int32_t CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                       const Vector3& direction, std::vector<RaycastHit>& results,
                                       float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A box by its centre, half extents and orientation (a zero rotation is taken as none).
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = Quaternion::identity(), float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                              const Vector3& direction,
                                              const Quaternion& orientation = Quaternion::identity(),
                                              float maxDistance = Mathf::Infinity,
                                              int32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int32_t BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                   std::vector<RaycastHit>& results,
                                   const Quaternion& orientation = Quaternion::identity(),
                                   float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Overlaps: the colliders whose world box touches the shape, in the order they were enabled.
    static std::vector<Ref<Collider>> OverlapSphere(
        const Vector3& center, float radius, int32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int32_t OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Ref<Collider>>& results,
                                         int32_t layerMask = AllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Ref<Collider>> OverlapCapsule(
        const Vector3& point1, const Vector3& point2, float radius, int32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int32_t OverlapCapsuleNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                          std::vector<Ref<Collider>>& results, int32_t layerMask = AllLayers,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckCapsule(const Vector3& point1, const Vector3& point2, float radius,
                             int32_t layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Ref<Collider>> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                 const Quaternion& orientation = Quaternion::identity(),
                                                 int32_t layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int32_t OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                      std::vector<Ref<Collider>>& results,
                                      const Quaternion& orientation = Quaternion::identity(),
                                      int32_t layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion::identity(),
                         int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The axis-aligned box (centre, half size) swept against the colliders' world boxes, every
    // collider met once, nearest first; the colliders in `skip` are not met.
    static std::vector<RaycastHit> SweepBox(const Vector3& center, const Vector3& halfSize, const Vector3& direction,
                                            float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers,
                                            const std::vector<const Collider*>& skip = {});

    // Contacts between two colliders, or between two layers (0..31; others throw
    // ArgumentOutOfRangeException), made ignored or not again. A null collider throws
    // ArgumentNullException.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);

    // The trigger step of the frame (the Player runs it); tests may run it between frames.
    static void SyncTriggers();
    // The colliders taking part now.
    static size_t colliderCount() { return Colliders().size(); }

private:
    friend class Collider;
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static std::vector<Collider*>& Colliders();
    // Participating, on a layer of the mask, and a trigger only where `triggers` lets triggers in.
    static bool Accepts(const Collider* c, int32_t layerMask, QueryTriggerInteraction triggers);
    // The pair, or the pair of their layers, is set to ignore contacts.
    static bool IgnoresContact(const Collider* a, const Collider* b);
    // The nearest contact, or every contact, of a sphere of `radius` (0: ray).
    static bool Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                     int32_t layerMask, RaycastHit& hit,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> CastAll(const Vector3& origin, const Vector3& direction, float radius,
                                           float maxDistance, int32_t layerMask,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every contact of spheres of `radius` at `centres` swept together (a collider's contact is its
    // nearest among them), nearest first.
    static std::vector<RaycastHit> SweepSpheres(const std::vector<Vector3>& centres, float radius,
                                                const Vector3& direction, float maxDistance, int32_t layerMask,
                                                QueryTriggerInteraction triggers);

    // The colliders whose world box `touches` says meet the shape.
    template <typename Touches>
    static std::vector<Ref<Collider>> Overlap(int32_t layerMask, QueryTriggerInteraction triggers, Touches&& touches);

    static inline bool s_queriesHitTriggers = true;
};

}  // namespace VornicEngine
