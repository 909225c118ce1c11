#pragma once
// VornicEngine::Physics: casts and trigger contacts over the colliders that are enabled on active
// objects (nothing is simulated: no bodies move by themselves, no forces, no solid contacts).
//
// Every query meets the true shapes (PhysicsGeometry: boxes, spheres and capsules under any turn
// and scale, endless planes, height fields and meshes as triangles), exactly up to rounding; a
// broad phase (a tree of the colliders' world boxes, Bullet's btDbvt) hands each query only the
// colliders whose boxes its path or shape meets. A collider whose size, centre or placement is not
// finite takes part in no query, and a query with a non-finite input meets nothing.
//
// Casts take every participating collider whose object's layer is in the mask; the closest
// contact wins, "all" casts give one contact per collider, nearest first. Triggers are hit while
// queriesHitTriggers is on (the default). A ray, a line and the single-hit casts and sweeps pass by
// a collider they start inside or touching; the "all" and "non-alloc" forms of the sphere, capsule
// and box casts report such a collider at distance 0 with a zero point and the normal against the
// direction. A zero direction, a negative distance and a zero-length cast hit nothing else.
//
// Trigger contacts: once per frame, before the frame's Update, every pair of a trigger and another
// collider (on another object) whose true shapes meet or touch (the broad phase finds those near
// each trigger) is compared with the previous frame's pairs; a new pair sends "OnTriggerEnter" and
// a pair that came apart "OnTriggerExit" to both objects, each with the other collider as the
// argument (no receiver required). A pair whose collider was disabled, deactivated or destroyed is
// forgotten without a message. Pairs whose two colliders, or whose two layers, are set to ignore
// each other make no contact.
//
// The "non-alloc" forms fill the caller's list from the front, nearest first, as many as fit, and
// return how many they filled.

#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

class Collider;
namespace PhysicsGeometry {
struct Convex;
}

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

    // Overlaps: the colliders that touch or hold the shape, in the order they were enabled.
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

    // The axis-aligned box (centre, half size) swept against the colliders, every collider met
    // once, nearest first; the colliders in `skip` are not met.
    static std::vector<RaycastHit> SweepBox(const Vector3& center, const Vector3& halfSize, const Vector3& direction,
                                            float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers,
                                            const std::vector<const Collider*>& skip = {});
    // The convex pieces `shape` (world space) swept together along `direction`: every collider met
    // (`all`) or the nearest alone, nearest first, a collider's contact its nearest over the
    // pieces; the colliders in `skip` are not met. With `reportStartsInside`, a collider the shape
    // already meets or touches is reported at distance 0 (zero point, normal against the
    // direction); otherwise it is passed by.
    static std::vector<RaycastHit> SweepShape(const std::vector<PhysicsGeometry::Convex>& shape,
                                              const Vector3& direction, float maxDistance, int32_t layerMask,
                                              QueryTriggerInteraction triggers, bool all, bool reportStartsInside,
                                              const std::vector<const Collider*>& skip = {});
    // The colliders that touch or hold any of the pieces `shape`, in the order they were enabled.
    static std::vector<Ref<Collider>> OverlapShape(const std::vector<PhysicsGeometry::Convex>& shape, int32_t layerMask,
                                                   QueryTriggerInteraction triggers);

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
    // The collider's box is to be taken again before the next query.
    static void MarkDirty(Collider* collider);
    // Brings the broad phase up to date: the boxes of the colliders marked, and of those whose
    // shape may change unseen (meshes, height fields).
    static void Refresh();
    // The participating colliders whose boxes the box lo..hi meets on its way along the unit `dir`
    // for `length` (0: where it stands), and every endless plane.
    static void Candidates(const Vector3& lo, const Vector3& hi, const Vector3& dir, double length,
                           std::vector<Collider*>& out);
    // The nearest contact, or every contact, of a sphere of `radius` (0: ray).
    static bool Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                     int32_t layerMask, RaycastHit& hit,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> CastAll(const Vector3& origin, const Vector3& direction, float radius,
                                           float maxDistance, int32_t layerMask,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                           bool reportStartsInside = false);

    static inline bool s_queriesHitTriggers = true;
};

}  // namespace VornicEngine
