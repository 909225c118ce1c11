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
// collider was disabled, deactivated or destroyed is forgotten without a message.

#include <cstdint>
#include <vector>

#include "engine/Mathf.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Vector3.h"

namespace VornicEngine {

class Collider;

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

    // The trigger step of the frame (the Player runs it); tests may run it between frames.
    static void SyncTriggers();
    // The colliders taking part now.
    static size_t colliderCount() { return Colliders().size(); }

private:
    friend class Collider;
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static std::vector<Collider*>& Colliders();
    // The nearest contact, or every contact, of a sphere of `radius` (0: ray).
    static bool Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                     int32_t layerMask, RaycastHit& hit);
    static std::vector<RaycastHit> CastAll(const Vector3& origin, const Vector3& direction, float radius,
                                           float maxDistance, int32_t layerMask);

    static inline bool s_queriesHitTriggers = true;
};

}  // namespace VornicEngine
