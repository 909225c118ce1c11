/*
 * Forwards each query to the engine's static physics calls and copies back the point and distance
 * of a hit. The object holds no data, so a single shared instance serves all callers.
 */
#include "app/services/ECEnginePhysicsQueries.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"

using VornicEngine::Physics;
using VornicEngine::RaycastHit;

const ECEnginePhysicsQueries& ECEnginePhysicsQueries::Instance() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const ECEnginePhysicsQueries instance;
    return instance;
}

bool ECEnginePhysicsQueries::Raycast(const VornicEngine::Vector3& origin, const VornicEngine::Vector3& direction,
                                     float maxDistance, int32_t layerMask, ECCastHit& hit) const {
    RaycastHit h;
    // On a miss `hit` keeps what the caller had in it, so read it only after true.
    if (!Physics::Raycast(origin, direction, h, maxDistance, layerMask)) return false;
    hit.point = h.point;
    hit.distance = h.distance;
    return true;
}

bool ECEnginePhysicsQueries::SphereCast(const VornicEngine::Vector3& origin, float radius,
                                        const VornicEngine::Vector3& direction, float maxDistance, int32_t layerMask,
                                        ECCastHit& hit) const {
    RaycastHit h;
    if (!Physics::SphereCast(origin, radius, direction, h, maxDistance, layerMask)) return false;
    hit.point = h.point;
    hit.distance = h.distance;
    return true;
}

int32_t ECEnginePhysicsQueries::GetMask(std::string_view layerName) const {
    return VornicEngine::LayerMask::GetMask({layerName});
}
